/*
 * Checks that preferences written in one process are read back by a later one, whether the earlier
 * process ended normally or crashed.
 */
#include "engine/io/preferences.h"
#include "engine/platform/lifecycle.h"
#include "tests/journeys/journey.h"

namespace tavrik {
namespace {

TEST_F(Journey, SettingsSurviveQuittingAndBeingKilledWhileMinimised) {
    RunInChild([&] {
        Start();
        Preferences::SetInt("beforeQuit", 1);
    });
    RunInChild(
        [&] {
            Start();
            Preferences::SetInt("beforePause", 2);
            // The crash follows directly, so the value must already be stored once pausing
            // returns.
            Lifecycle::SetPaused(true);
        },
        Ending::Crash);

    Start();
    EXPECT_EQ(Preferences::GetInt("beforeQuit"), 1);
    EXPECT_EQ(Preferences::GetInt("beforePause"), 2);
}

}  // namespace
}  // namespace tavrik
