/*
 * Changes sensitivity, control size and volume on the settings screen inside RunInChild, then
 * opens the game again and checks that they were kept and take effect. The first run leaves the
 * width of its Jump button in Preferences for the second to compare with. Widths are read from the
 * text of app.List().
 */
#include <regex>

#include "core/preferences/settings.h"
#include "engine/audio/mixer.h"
#include "engine/io/preferences.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {
namespace {

class SettingsJourney : public GameJourney {
protected:
    void OpenSettings() {
        Play(Edition::Phone);
        app.Tap("Pause");
        app.Tap("Settings");
        app.Wait(0.5);
    }

    /// From where the slider stands now to the right end of its bar.
    void DragToTheEnd(const std::string& slider) {
        const Vector2 handle = app.PointOn(slider + "/Handle");
        app.Drag(handle, handle + Vector2{400, 0}, 0.3);
    }

    // Gives 0 when nothing matches, so the check for more than 40 also fails if the button is
    // missing.
    float WidthOf(const std::string& name) const {
        // Kept in a local because the match points into this string.
        const std::string list = app.List();
        std::smatch found;
        const std::regex line("\"" + name + "\" at [0-9]+ [0-9]+ size ([0-9]+)x");
        return std::regex_search(list, found, line) ? std::stof(found[1]) : 0;
    }
};

TEST_F(SettingsJourney, ChangedSettingsAreKeptAndAppliedAfterARestart) {
    PutPlayer();
    RunInChild([&] {
        OpenSettings();
        EXPECT_FLOAT_EQ(Settings::Sensitivity(), 7);
        EXPECT_FLOAT_EQ(Settings::ControlsScale(), 0.75f);
        app.Tap("CloseSettings");
        app.Tap("Resume");
        EXPECT_GT(WidthOf("Jump"), 40);
        Preferences::SetFloat("test.jumpWidth", WidthOf("Jump"));
        app.Key("Escape");  // The phone's back key pauses as the button does.
        app.Until("Paused", 1);
        app.Tap("Settings");
        app.Tap("VolumeField");
        app.Key("Ctrl+A");
        app.Type("0");
        app.Key("Return");
        DragToTheEnd("Sensitivity");
        DragToTheEnd("ControlsSize");
    });

    OpenSettings();
    EXPECT_FLOAT_EQ(Settings::Sensitivity(), 14);
    EXPECT_FLOAT_EQ(Settings::ControlsScale(), 1.2f);
    EXPECT_TRUE(Settings::MuteMasterAudioGroup());
    EXPECT_LE(Mixer::Gain(""), 0.001f);
    app.Tap("CloseSettings");
    app.Tap("Resume");
    // Width should grow with the scale, by 1.2 / 0.75 = 1.6: a button 50 wide before is now 80,
    // give or take 3.
    EXPECT_NEAR(WidthOf("Jump"), Preferences::GetFloat("test.jumpWidth") * 1.2f / 0.75f, 3);
}

}  // namespace
}  // namespace tavrik
