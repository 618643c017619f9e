#include <gtest/gtest.h>

#include "core/preferences/settings.h"
#include "engine/io/preferences.h"
#include "engine/platform/screen.h"

namespace tavrik {
namespace {

// A resolution multiplier scales the display's size, turned like the screen, into a full-screen mode; without a
// display size, as on a phone, it does nothing, and reading it always answers 1.
TEST(ResolutionSetting, ScalesTheDisplaysSizeTurnedLikeTheScreenAndNeedsOne) {
    const Vector2 window = Screen::WindowSize();
    Settings::DefaultResolution.reset();
    Screen::SetFullScreen(false);
    Settings::SetResolution(0.5f);
    EXPECT_FALSE(Screen::IsFullScreen()) << "no display size known";

    Settings::DefaultResolution = Vector2i{1920, 1080};
    Screen::SetWindowSize(1280, 720);
    Settings::SetResolution(0.75f);
    ASSERT_TRUE(Screen::FullScreenResolution());
    EXPECT_EQ(*Screen::FullScreenResolution(), (Vector2{1440, 810}));
    EXPECT_FLOAT_EQ(Settings::Resolution(), 1) << "read, it starts again at the whole size";
    EXPECT_FALSE(Preferences::HasKey("ResolutionMulti"));

    Screen::SetWindowSize(450, 800);
    Settings::SetResolution(0.5f);
    EXPECT_EQ(*Screen::FullScreenResolution(), (Vector2{540, 960})) << "a tall screen turns it";

    Screen::SetFullScreen(false);
    Settings::SetResolution(0.5f);
    EXPECT_FALSE(Screen::IsFullScreen()) << "the same multiplier again changes nothing";

    Settings::SetResolution(1);
    Settings::DefaultResolution.reset();
    Screen::SetFullScreen(false);
    Screen::SetWindowSize(static_cast<int>(window.x), static_cast<int>(window.y));
}

}  // namespace
}  // namespace tavrik
