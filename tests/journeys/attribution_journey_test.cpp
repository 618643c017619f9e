/*
 * Runs the app twice on one data folder and reads back, through the server's administration, the
 * attribution records it left. The first run, inside RunInChild, refuses the sale; the second must
 * carry that refusal in its own launch record and then deletes the account. The order matters,
 * since the second run expects two launches, one of them from the first.
 */
#include "backend/accounts/authenticator.h"
#include "engine/io/files.h"
#include "server/administration.h"
#include "tests/journeys/journey.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

/// What reaches the attribution stand-in of the app's own server, by the settings and the account's deletion.
class AttributionJourney : public Journey {
protected:
    // Matches the kind with a space after it, so a longer first word that merely begins with it is
    // not taken. Each call reads the records anew, which lets Until poll for one still to come.
    static std::vector<std::string> Records(const std::string& kind) {
        std::vector<std::string> lines;
        for (const std::string& line : server::Administration(JoinPath(DataFolder(), "server")).AttributionRecords()) {
            if (line.starts_with(kind + " ")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    void OpenSettings() {
        app.Until([] { return MainMenuUI::IsActive; });
        app.Until("Spotlight");
        app.Tap("ProfileTab");
        app.Until("OpenSettings");
        app.Tap("OpenSettings");
        app.Until("DoNotSell");
    }
};

TEST_F(AttributionJourney, RefusingTheSaleExcludesEveryPartnerAndDeletingTheAccountErasesTheInstallation) {
    RunInChild([&] {
        Start();
        OpenSettings();
        app.Until([] { return Records("launch").size() == 1; });
        EXPECT_THAT(Records("launch")[0], testing::HasSubstr("install user=\"" + Authenticator::CurrentUser.id + "\""));
        app.Tap("DoNotSell");
        app.Until(
            [] { return Records("installation").size() == 1 && Contains(Records("installation")[0], "[\"all\"]"); });
    });

    Start();
    OpenSettings();
    app.Until([] { return Records("launch").size() == 2; });
    EXPECT_THAT(Records("launch")[1],
                testing::HasSubstr(R"( open user=")" + Authenticator::CurrentUser.id + R"(" excluded=["all"])"));
    // Ten turns at most, so an entry that never shows cannot loop forever.
    for (int turn = 0; turn < 10 && !app.IsVisible("Delete my Tavrik account"); ++turn) {
        app.TurnWheel(app.PointOn("DoNotSell"), -3);
        app.Wait(0.3);
    }
    app.Tap("Delete my Tavrik account");
    app.Until("DeleteAccountPanel/Delete");
    app.Wait(1);
    // The button is held down for five seconds, not tapped.
    app.Press(app.PointOn("DeleteAccountPanel/Delete"));
    app.Wait(5);
    app.Release();
    app.Until("Your account is deleted", 30);
    EXPECT_TRUE(Records("launch").empty());
    EXPECT_TRUE(Records("installation").empty());
}

}  // namespace
}  // namespace tavrik
