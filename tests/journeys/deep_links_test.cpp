/*
 * Sends links to the running app and checks which page opens, how many drafts there are and what
 * the crash log says. A link arrives as the launch address set before the start, through the
 * listener, or by Links::Activate while the app runs. A game link has worked once PlayGame shows;
 * a copy link has worked once the draft count rises. Copies hold MainMenuUI::IsInteractionLocked
 * while they run, so the tests wait for its release before they go on.
 */
#include "core/config/web_constants.h"
#include "core/preferences/preference_constants.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/links.h"
#include "hosted/crash_log.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "tests/journeys/game_pages_journey.h"
#include "ui/menu/links/deep_link_manager.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

using DeepLinks = GamePagesJourney;

// Tests take this count before they act and compare against it, so drafts that a profile already
// holds do not matter.
int DraftCount() {
    return DraftsMetaDataController::Instance().NumDrafts();
}

// The log need not exist yet, so the check comes first and ReadFile is not asked for a missing
// file.
std::string CrashFile() {
    const std::string path = JoinPath(DataFolder(), CrashLog::FileName);
    return FileExists(path) ? ReadFile(path) : "";
}

TEST_F(DeepLinks, LaunchLinkOpensTheGamePageWhoseBackLeadsToPlay) {
    // The address is set before OpenMenu, so the link is already waiting when the menu comes up.
    Links::SetLaunchAddress("tavrik://game/sky-steps");
    OpenMenu();
    app.Until("PlayGame");
    EXPECT_TRUE(app.IsVisible("Sky Steps"));
    app.Tap("Back");
    app.UntilGone("GameScreen");
    app.Until("Feed");
    Links::SetLaunchAddress("");
}

TEST_F(DeepLinks, ALinkHandedOverAsTheAppBeginsOpensOnceTheMenuHasStarted) {
    // A second start hands its link over as soon as the app listens, before the app's first frame has woken anything
    // that takes links.
    ASSERT_TRUE(Links::Listen(DataFolder()));
    // Stops the listener on every way out, including the early return of a failed ASSERT below.
    const ScopeExit stop([] { Links::StopListening(); });
    ASSERT_TRUE(Links::HandOver(DataFolder(), "tavrik://game/sky-steps"));
    Start();
    app.Until("PlayGame");
    EXPECT_TRUE(app.IsVisible("Sky Steps"));
    app.Tap("Back");
    app.UntilGone("GameScreen");
    app.Until("Feed");
}

TEST_F(DeepLinks, AFreshProfileOpensItsLaunchLinkOnceTheGatesAndTheFirstRunChoiceArePassed) {
    // Has to be set before Start, so that the age gate, the terms and the first-run choice all
    // come up.
    isNewUser = true;
    Links::SetLaunchAddress("tavrik://game/sky-steps");
    Start();
    app.Until("ConfirmAge");
    app.Wait(1);
    const Vector2 slider = app.PointOn("AgeSlider");
    app.Drag(slider - Vector2{100, 0}, slider - Vector2{60, 0}, 0.5);
    app.Wait(1);
    app.Tap("ConfirmAge");
    app.Until("Accept and continue");
    app.Tap("Accept and continue");
    app.Until("Play games");
    // A page that opened too early would need time to appear, so the check for its absence comes
    // only after this pause.
    app.Wait(2);
    EXPECT_FALSE(app.IsVisible("PlayGame")) << "the page waits for the answer";
    app.Tap("Play games");
    app.Until("PlayGame");
    EXPECT_TRUE(app.IsVisible("Sky Steps"));
    app.Tap("Back");
    app.UntilGone("GameScreen");
    app.Until("Spotlight");
    // The launch link is held back quietly. A game link activated while the choice is open logs
    // this text instead, as GameLinksWaitForTheFirstRunChoiceButCopiesDoNot shows.
    EXPECT_THAT(CrashFile(), testing::Not(testing::HasSubstr("Cannot open a game link")));
    Links::SetLaunchAddress("");
}

TEST_F(DeepLinks, CopyLinkCopiesOnceEachTimeItIsActivated) {
    OpenMenu();
    const int before = DraftCount();
    Links::Activate("https://tavrik.example/?copy-game=sky-steps");
    // The lock is expected as soon as Activate returns, with no wait in between.
    EXPECT_TRUE(MainMenuUI::IsInteractionLocked);
    app.Until("Game saved to your drafts!");
    app.Until([] { return !MainMenuUI::IsInteractionLocked; });
    EXPECT_EQ(DraftCount(), before + 1);

    // Showing the drafts again copies nothing; the link again copies again.
    app.Tap("PlayTab");
    app.Wait(1);
    OpenBuildTab();
    app.Wait(1);
    EXPECT_EQ(DraftCount(), before + 1);
    Links::Activate("https://tavrik.example/?copy-game=sky-steps");
    app.Until([&] { return DraftCount() == before + 2; });
    app.Until([] { return !MainMenuUI::IsInteractionLocked; });
    app.UntilGone("Game saved to your drafts!");
    app.Wait(2);

    // The backend's refusal of the unknown game may have the alerts' place before the copy's own says so.
    Links::Activate("https://tavrik.example/?copy-game=no-such-game");
    // A refused copy has to give the lock back too. Its release marks the end of the attempt, so
    // the count is read after it.
    app.Until([] { return !MainMenuUI::IsInteractionLocked; });
    EXPECT_EQ(DraftCount(), before + 2);
}

TEST_F(DeepLinks, LinksThatCannotBeOpenedLeaveTheMenuAsItWas) {
    OpenMenu();
    // The case of an escape matters: the value game%2fsky-steps is refused and logged still
    // escaped, while game%2Fsky-steps opens the page in ASecondLinkDuringACopyGivesTheMenuBack. A
    // link that names copy-game twice copies nothing, which the draft count after the loop
    // confirms.
    const struct {
        std::string link;
        std::string logged;  ///< Empty where nothing is to be said.
    } cases[] = {
        {"tavrik://game/", "Error while trying to open game: Game slug is null or empty"},
        {"tavrik://game/no-such-game", "Can not get game data for deeplink with game slug no-such-game"},
        {"tavrik://shop/x", "Could not parse Attribution deeplink with value shop/x"},
        {WebConstants::BrowserRootURL() + "l/x?deep_link_value=game%2fsky-steps",
         "Could not parse Attribution deeplink with value game%2fsky-steps"},
        {"https://tavrik.example/?copy-game=sky-steps&copy-game=sky-steps", ""},
        {"https://tavrik.example/?deep_link_value=game/sky-steps&deep_link_value=x", ""},
        {"tavrik://authentication?code=game/sky-steps", ""},
    };
    const int drafts = DraftCount();
    // One app serves all the cases and its log keeps growing, so a new case needs a text that no
    // earlier case has logged.
    for (const auto& [link, logged] : cases) {
        Links::Activate(link);
        app.Wait(1.5);
        EXPECT_FALSE(app.IsVisible("PlayGame")) << link;
        EXPECT_FALSE(MainMenuUI::IsInteractionLocked) << link;
        if (!logged.empty()) {
            EXPECT_THAT(CrashFile(), testing::HasSubstr(logged)) << link;
        }
    }
    EXPECT_EQ(DraftCount(), drafts);
    EXPECT_THAT(CrashFile(), testing::HasSubstr("Game slug is null or empty. Deeplink value: game/"));

    // The same link opens its page in other tests; here only the server's answer to the lookup
    // differs.
    proxy->Inject("getGameBySlug", Fault::ServerError);
    Links::Activate("tavrik://game/sky-steps");
    app.Wait(1.5);
    EXPECT_FALSE(app.IsVisible("PlayGame"));
    EXPECT_THAT(CrashFile(), testing::HasSubstr("Can not get game data for deeplink with game slug sky-steps"));
}

TEST_F(DeepLinks, GameLinksWaitForTheFirstRunChoiceButCopiesDoNot) {
    OpenMenu();
    // Taking the key away with the menu already up puts the profile back before the first-run
    // choice.
    Preferences::DeleteKey(TavrikPreferenceConstants::FTUEKey);
    Links::Activate(WebConstants::BrowserRootURL() + "l/x?deep_link_value=game%2Fsky-steps");
    app.Wait(1.5);
    EXPECT_FALSE(app.IsVisible("PlayGame"));
    EXPECT_THAT(CrashFile(), testing::HasSubstr("Cannot open a game link until the First Time User Experience"));

    const int drafts = DraftCount();
    Links::Activate("https://tavrik.example/?copy-game=sky-steps");
    app.Until([&] { return DraftCount() == drafts + 1; });
    app.Until([] { return !MainMenuUI::IsInteractionLocked; });
}

TEST_F(DeepLinks, ASecondLinkDuringACopyGivesTheMenuBack) {
    // Before the menu is up, the copy waits for it.
    Start();
    ASSERT_FALSE(MainMenuUI::IsActive);
    const int drafts = DraftCount();
    Links::Activate("https://tavrik.example/?copy-game=sky-steps");
    EXPECT_TRUE(MainMenuUI::IsInteractionLocked);
    Links::Activate("tavrik://game/sky-steps");
    // The second link has to free the menu at once, although the copy that locked it is still
    // waiting.
    EXPECT_FALSE(MainMenuUI::IsInteractionLocked);
    app.Until("PlayGame");
    app.Wait(1);
    // The copy is dropped and not just put off: a second after the page opened there is still no
    // new draft.
    EXPECT_EQ(DraftCount(), drafts);
    EXPECT_FALSE(MainMenuUI::IsInteractionLocked);

    // With the attribution link's escapes in capitals, its value opens the game.
    app.Tap("Back");
    app.UntilGone("GameScreen");
    Links::Activate(WebConstants::BrowserRootURL() + "l/x?af=1&deep_link_value=game%2Fsky-steps");
    app.Until("PlayGame");
}

}  // namespace
}  // namespace tavrik
