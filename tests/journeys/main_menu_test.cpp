/*
 * Drives the main menu through taps, swipes and the Escape key, against a local server reached
 * through a proxy. The proxy lets a test replace an answer, make a request fail, heal it again, or
 * count what the app asked for. Most tests open the menu first and then act; faults and answers
 * that the first page must meet are set before that. Results are read from the visible controls,
 * and where the screen can't show them, from preferences, files, the headless host or the proxy.
 */
#include "backend/accounts/authenticator.h"
#include "core/preferences/preference_constants.h"
#include "core/preferences/preference_utils.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/net/http.h"
#include "engine/platform/browser.h"
#include "engine/platform/host.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/screen.h"
#include "engine/scene/loaded_scene.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "hosted/rooms/room_client.h"
#include "savegames/drafts/draft_utils.h"
#include "server/administration.h"
#include "server/local_server.h"
#include "tests/journeys/journey.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/test_world.h"
#include "ui/account/moderation/block_user_service.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/profile/public_profile_screen.h"
#include "ui/menu/search/search_screen.h"
#include "ui/menu/shell/in_app_review_handler.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/shell/menu_navigation.h"
#include "ui/menu/shell/web_view_panel.h"

namespace tavrik {

namespace {

/// The app in its menu, with the sample games on a server whose answers a test can replace.
class MainMenuJourney : public Journey {
protected:
    void OpenMenu() {
        Start({.serverUrl = proxy.Url()});
        app.Until([] { return MainMenuUI::IsActive; });
        app.Wait(1);
    }

    // The pause lets a screen finish opening or closing, so that the next look or tap doesn't meet
    // it halfway.
    void TapAndSettle(const std::string& target) {
        app.Tap(target);
        app.Wait(0.5);
    }

    /// Games with the titles "Game N", and without covers.
    void AnswerWithGames(const std::string& match, const std::string& operation, int first, int count) {
        // Builds the list by hand: a first of 1 and a count of 3 give g1, g2 and g3, with a comma
        // before all but the first. The operation names the field that holds the list, while match
        // picks the requests that get it. Doubled braces in the format stand for plain ones.
        std::string games;
        for (int i = first; i < first + count; ++i) {
            games += Format(R"({1}{{"id": "g{0}", "title": "Game {0}"}})", i, i > first ? "," : "");
        }
        proxy.Answer(match, 200, R"({"data": {")" + operation + R"(": [)" + games + "]}}");
    }

    // Gives up after 40 turns without failing, so the caller must still check for the target. The
    // small extra turn at the end moves a target that has just come into view further from the
    // edge.
    void ScrollTo(const std::string& target) {
        for (int i = 0; i < 40 && !app.IsVisible(target); ++i) {
            app.TurnWheel(Screen::Size() / 2, -4);
            app.Wait(0.3);
        }
        app.TurnWheel(Screen::Size() / 2, -1);
        app.Wait(0.5);
    }

    // The order of these two members matters: the proxy needs the server's port when it is built,
    // and being declared later it is also destroyed first.
    server::LocalServer server{{.dataFolder = JoinPath(DataFolder(), "server")}};
    FaultProxy proxy{server.Port()};
};

TEST_F(MainMenuJourney, AGameFromTheFeedIsPlayedAndLeftForItsPage) {
    OpenMenu();
    // Nothing has been played yet, so this row must be absent; the end of the test finds it there.
    EXPECT_FALSE(app.IsVisible("Jump back in"));
    app.Tap("FeaturedGames/Body/Cards/Viewport/Content/GameCell 0");
    app.Until("PlayGame");
    app.Tap("PlayGame");
    app.Until([] { return !MainMenuUI::IsActive && GameManager::IsRunning() && !LoadingScreen::IsVisible(); }, 60);
    // Copied while the game runs, as the page is compared with it after the game has been left.
    const std::string title = GameManager::CurrentGame->title;

    AsyncSceneLoader::BackToMenu();
    app.Until("PlayGame");
    app.Wait(1);
    // The way back leads to the page of the game that was played, not to the feed it was found in.
    // Escape then goes on from there to the feed.
    EXPECT_EQ(MainMenuUI::ActiveScreen, MainMenuUI::Screens::GameScreen);
    EXPECT_TRUE(app.IsVisible(title));
    EXPECT_EQ(InAppReviewHandler::Instance->NumberOfGamesPlayed(), 1);

    app.Key("Escape");
    app.Until("Spotlight");
    ScrollTo("Jump back in");
    EXPECT_TRUE(app.IsVisible("Jump back in"));
}

// The list opened by "See all" lies over the tabs. Choosing another tab must close both it and the
// play screen, and going back must show the feed again without the profile.
TEST_F(MainMenuJourney, ATabClosesWhatLiesOverTheTabs) {
    OpenMenu();
    TapAndSettle("FeaturedGames/Body/Header/SeeAll");
    EXPECT_TRUE(MainMenuUI::SearchScreen()->IsActive());

    TapAndSettle("ProfileTab");
    EXPECT_TRUE(MainMenuUI::SearchScreen()->IsInactive());
    EXPECT_TRUE(MainMenuUI::PlayScreen()->IsInactive());
    EXPECT_TRUE(app.IsVisible("Anonymous"));

    TapAndSettle("PlayTab");
    EXPECT_TRUE(app.IsVisible("Spotlight"));
    EXPECT_FALSE(app.IsVisible("Anonymous"));
}

TEST_F(MainMenuJourney, TheProfileFollowsASignInAndASignOut) {
    // The account is written straight into the server's data folder, before the app starts, so no
    // sign-up screen is involved.
    server::Administration(JoinPath(DataFolder(), "server")).CreateAccount("ada@example.org", "long enough", "Ada");
    OpenMenu();
    TapAndSettle("ProfileTab");
    // The sign-in goes through the authenticator and not the form, while the profile is open. The
    // page has to change without being opened again, and the same holds for the sign-out.
    ASSERT_TRUE(Await(Authenticator::LoginWithEmailAndPassword("ada@example.org", "long enough")));
    app.Until("Move my account");
    EXPECT_TRUE(app.IsVisible("Username"));
    EXPECT_TRUE(app.IsVisible("ProfileTab/Symbol/UserPortrait"));
    EXPECT_FALSE(app.IsVisible("Create an account"));

    Await(Authenticator::LogoutAsync());
    app.Until("Create an account");
    EXPECT_FALSE(app.IsVisible("Ada"));
}

TEST_F(MainMenuJourney, AFeedThatFailedCanBeTriedAgain) {
    // Set before the menu opens, so that the very first request for the feed fails.
    proxy.Inject("listGames", Fault::NotFound);
    OpenMenu();
    EXPECT_FALSE(app.IsVisible("Spotlight"));

    // The server answers again from here, but the feed is asked for anew by the tap.
    proxy.Heal();
    app.Tap("Try again");
    app.Until("Spotlight");
    app.Until("Featured");
}

TEST_F(MainMenuJourney, TheCarouselStopsAtItsEndsButWrapsByItself) {
    // Three games make both ends known: "Game 1" has nothing before it and "Game 3" nothing after
    // it.
    AnswerWithGames("isSuperFeatured", "listGames", 1, 3);
    OpenMenu();
    // The drag is centred on the picture. A distance of 300 runs from 150 left of the point to 150
    // right of it, and -300 runs the other way.
    const auto swipe = [&](float distance) {
        const Vector2 start = app.PointOn("Featured/Shade") - Vector2{distance / 2, 0};
        app.Drag(start, start + Vector2{distance, 0}, 0.1);
        app.Wait(1);
    };
    swipe(300);
    EXPECT_FALSE(app.IsVisible("Previous"));

    swipe(-300);
    EXPECT_TRUE(app.IsVisible("Game 2"));
    EXPECT_EQ(MainMenuUI::ActiveScreen, MainMenuUI::Screens::PlayScreen) << "A swipe is no tap";

    app.Tap("Next");
    // The carousel still rests on the last game after 4.5 and has wrapped to the first after 6 in
    // all, so its own turn comes between the two. The swipe and the button don't wrap.
    app.Wait(4.5);
    EXPECT_TRUE(app.IsVisible("Game 3"));
    EXPECT_FALSE(app.IsVisible("Next"));
    app.Wait(1.5);
    EXPECT_TRUE(app.IsVisible("Game 1"));
}

TEST_F(MainMenuJourney, ANewCreatorStartsOnTheBuildTab) {
    OpenMenu();
    // Start has left the app with a settled user. Removing the key and setting the sessions to 1
    // makes a new creator of them, and the menu must then look at its features again to notice.
    Preferences::DeleteKey(TavrikPreferenceConstants::FTUEKey);
    TavrikPreferenceUtils::SetNumSessions(1);
    MainMenuUI::CheckAndShowFeatures();
    app.Wait(0.5);
    TapAndSettle("CreateGames");
    EXPECT_EQ(MainMenuUI::MenuNavigation()->SelectedButton, MenuNavigationButtonGroup::BuildTab);
    EXPECT_FALSE(Preferences::HasKey(TavrikPreferenceConstants::FTUEKey)) << "Only a first game settles the choice";
}

// The desktop edition builds in the game scene of its own name, which must exist: a template chosen there opens the
// editor, and its pause menu leads back to the menu.
TEST_F(MainMenuJourney, InTheStudioEditionATemplateOpensTheEditorAndLeadsBack) {
    // Start is called directly, as OpenMenu names no edition.
    Start({.edition = Edition::Studio, .serverUrl = proxy.Url()});
    app.Until([] { return MainMenuUI::IsActive; });
    // The proxy relays no room service, so the app's first connection to it fails when its time is up. Where that
    // falls while a game scene is up, "Oops!" leads back to the menu, as it should, and an escape key would answer it.
    app.Until([] { return RoomClient::State() == ConnectionState::Disconnected; }, 15);
    app.Wait(1);
    TapAndSettle("BuildTab");
    app.UntilGone("LoadingDrafts");
    // The tabs stay put while the drafts load, and a moment after; a user taps again.
    for (int tries = 0; tries < 10 && !app.IsVisible("Village Green"); ++tries) {
        TapAndSettle("TemplatesTab");
    }
    app.Tap("Village Green");
    app.Until([] { return Gui::IsBuildMode() && !LoadingScreen::IsVisible(); }, 60);
    EXPECT_EQ(LoadedScene::Active().Name(), "TavrikStudio");
    // The editor's bar must be up before Escape is pressed, so that the key opens the pause menu.
    app.Until("InventoryBar");
    app.Key("Escape");
    app.Tap("Save and leave");
    app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible(); });
}

TEST_F(MainMenuJourney, APublicProfilePagesBlocksAndForgetsTheLastUser) {
    OpenMenu();
    // The name holds a tag on purpose: it must appear letter for letter and not be taken as
    // markup.
    proxy.Answer("getUser(", 200, R"({"data": {"getUser": {"id": "ada", "username": "<b>Ada"}}})");
    AnswerWithGames("listGamesByUser", "listGamesByUser", 0, 24);
    MainMenuUI::PublicProfileScreen()->ShowProfile("ada", MainMenuUI::PlayScreen().Get());
    app.Until("<b>Ada");
    app.Until("Game 0");
    app.Wait(1);

    // The answer is replaced before the scrolling starts, so the next page brings games 24 to 26.
    // The first page held 24 games, numbered from 0.
    AnswerWithGames("listGamesByUser", "listGamesByUser", 24, 3);
    ScrollTo("Game 26");
    EXPECT_TRUE(app.IsVisible("Game 26"));
    // Two requests in all: the first page and one more, however many turns of the wheel it took to
    // get there.
    ASSERT_EQ(proxy.Count("listGamesByUser"), 2);
    const FaultProxy::Request secondPage = proxy.Requests("listGamesByUser").back();
    // Spaces are removed so that the check doesn't depend on how the request is laid out.
    EXPECT_PRED2(Contains, Replace(secondPage.line + secondPage.body, " ", ""), "offset:24");

    BlockUserService::Instance()->BlockUser("ada");
    app.Until("You have blocked this user, so their games are hidden.");
    EXPECT_FALSE(app.IsVisible("Game 26"));

    // The next user can't be loaded, so whatever the page still shows would belong to the last
    // one. Neither the old name nor the button to block may remain.
    proxy.Inject("getUser(", Fault::NotFound);
    MainMenuUI::PublicProfileScreen()->ShowProfile("bob", MainMenuUI::PublicProfileScreen().Get());
    app.Wait(1);
    EXPECT_FALSE(app.IsVisible("<b>Ada"));
    EXPECT_FALSE(app.IsVisible("BlockUser"));

    // The second profile was opened from the profile page itself, yet one Escape must reach the
    // feed and not go round in a circle.
    app.Key("Escape");
    app.Until("Spotlight");
    app.Until([] { return MainMenuUI::PublicProfileScreen()->IsInactive(); });
}

TEST_F(MainMenuJourney, TheSettingsUnblockAUser) {
    OpenMenu();
    // No account has this id, so the entry must be listed and removable without one.
    BlockUserService::Instance()->BlockUser("someone-who-left");
    TapAndSettle("ProfileTab");
    TapAndSettle("OpenSettings");
    app.Tap("BlockedUsers");
    app.Until("Unblock");
    app.Wait(1);
    app.Tap("Unblock");
    app.UntilGone("Unblock");
    EXPECT_TRUE(BlockUserService::Instance()->BlockedUsersList().empty());
}

TEST_F(MainMenuJourney, EveryWebPageTheMenuOpensIsOneTheServerHas) {
    OpenMenu();
    TapAndSettle("Community");
    TapAndSettle("ProfileTab");
    TapAndSettle("OpenSettings");
    const std::vector<std::string> pages{"Help and support",   "Contact us",     "Community guidelines",
                                         "Terms of service",   "Privacy policy", "Copyright and takedowns",
                                         "Third-party notices"};
    for (const std::string& page : pages) {
        ScrollTo(page);
        TapAndSettle(page);
    }
    const std::vector<std::string>& links = HeadlessHost::Get().openedLinks;
    // The extra link comes from "Community", tapped before the list of pages, which makes eight in
    // all.
    ASSERT_EQ(links.size(), pages.size() + 1);
    for (const std::string& link : links) {
        // Opening a link proves little by itself, so the test fetches each address as a browser
        // would and expects a page.
        EXPECT_EQ(Await(Http::Send({.url = link, .headers = {{"Accept", "text/html"}}})).statusCode, 200) << link;
    }
}

// Every Escape must take back one step: from the reset form to the login form, then out of it, and
// from the notices to the settings before the settings close too.
TEST_F(MainMenuJourney, EscapeStepsBackOutOfSigningInAndTheNotices) {
    OpenMenu();
    TapAndSettle("ProfileTab");
    TapAndSettle("LogInWithEmail");
    TapAndSettle("ForgotPasswordLink");
    app.Key("Escape");
    app.Until("SubmitLogin");
    EXPECT_FALSE(app.IsVisible("SubmitReset"));
    app.Key("Escape");
    app.UntilGone("SubmitLogin");

    TapAndSettle("OpenSettings");
    TapAndSettle("ModerationNotices");
    app.Key("Escape");
    app.UntilGone("LeaveNotices");
    // The pause separates the two presses, so that the second one meets the settings and not a
    // closing page.
    app.Wait(0.5);
    app.Key("Escape");
    app.UntilGone("BlockedUsers");
    EXPECT_TRUE(app.IsVisible("OpenSettings"));
}

TEST_F(MainMenuJourney, DraftsAreWipedOnlyOnceTheAccountIsDeleted) {
    OpenMenu();
    // A file at a draft's path is enough here, as the test asks whether it exists and not what it
    // holds.
    const std::string draft = DraftUtils::DraftFilePath("precious");
    WriteFile(draft, "{}");
    TapAndSettle("ProfileTab");
    TapAndSettle("OpenSettings");
    ScrollTo("DeleteAccount");
    // A tap isn't enough to delete: the button has to be held down, here for 3.2.
    const auto holdToDelete = [&] {
        TapAndSettle("DeleteAccount");
        app.Press(app.PointOn("Hold to delete"));
        app.Wait(3.2);
        app.Release();
    };

    // With the server refusing, the account still exists, so the draft and the preference must
    // both survive. The same gesture is repeated once the server answers.
    proxy.Inject("deleteUserMe", Fault::NotFound);
    holdToDelete();
    app.Until("Oops!");
    EXPECT_TRUE(FileExists(draft));
    EXPECT_TRUE(Preferences::HasKey(TavrikPreferenceConstants::FTUEKey));
    TapAndSettle("OK");

    proxy.Heal();
    holdToDelete();
    app.Until("Your account is deleted");
    // The wait allows the file to go a little later than the message appears.
    app.Until([&] { return !FileExists(draft); });
    EXPECT_FALSE(Preferences::HasKey(TavrikPreferenceConstants::FTUEKey));
    app.Tap("Close Tavrik");
    EXPECT_TRUE(Lifecycle::IsQuitRequested());
}

TEST_F(MainMenuJourney, AWebPageEndsInOneAnswerOrOneCancel) {
    OpenMenu();
    // Collects every callback in order, so that a missing or a doubled one shows in the final
    // text.
    std::string outcomes;
    const auto open = [&] {
        const auto owner = MainMenuUI::PlayScreen();
        UiManager::OpenPanel<WebViewPanel>(
            WebViewUiData{.ResponseMessageReceivedCallback = {owner,
                                                              [&](const BrowserMessage& message) {
                                                                  outcomes += message.arguments.at("code");
                                                              }},
                          .WebViewCancelCallback = {owner, [&] { outcomes += "cancel "; }},
                          .Url = "https://example.org/"},
            UiLayer::System);
        app.Wait(0.5);
    };
    open();
    TapAndSettle("CloseWebView");
    open();
    app.Key("Escape");
    app.UntilGone("CloseWebView");
    open();
    // The test plays the part of the web page here by calling the address that the browser would
    // return to, with the code as its argument.
    Await(Http::Send({.url = Browser::ReturnAddress() + "?code=answer"}));
    app.UntilGone("CloseWebView");
    // One entry for each opening: the close button, Escape and the answer. The answer must not be
    // followed by a cancel when its panel closes.
    EXPECT_EQ(outcomes, "cancel cancel answer");
    EXPECT_EQ(HeadlessHost::Get().openedLinks.size(), 3u);
}

TEST_F(MainMenuJourney, EachReviewQuestionComesOnceAndNoneAfterAYes) {
    OpenMenu();
    InAppReviewHandler& review = *InAppReviewHandler::Instance;
    // One created game raises the first question. After a "No", the same count must not raise it
    // again.
    review.SetNumberOfGamesCreated(1);
    review.CheckGameReviewStatus();
    app.Until("Do you like Tavrik?");
    EXPECT_FALSE(app.IsVisible("PopupConfirm/Title"));
    TapAndSettle("No");
    EXPECT_FALSE(review.IsGameReviewPopupReady());

    // Three played games raise the question a second time, on a count of its own. A "Yes" marks
    // the app as reviewed and sets that count back to 0.
    review.SetNumberOfGamesPlayed(3);
    review.CheckGameReviewStatus();
    TapAndSettle("Yes");
    EXPECT_TRUE(InAppReviewHandler::IsGameReviewed());
    EXPECT_EQ(review.NumberOfGamesPlayed(), 0);
}

}  // namespace

}  // namespace tavrik
