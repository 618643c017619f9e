/*
 * Plays three runs of the app in child processes, one after another, against a single server that
 * the fixture holds. The helpers wait for a named element, ask where it is and then tap or drag
 * there, so a step fails at the element that did not come. The order of the runs matters: the
 * first leaves a draft, the second opens and publishes it, and the third finds the published game
 * from a data folder of its own. App state is checked inside the child that has it, while the
 * attribution records come from the server's folder and can also be read between runs.
 */
#include <cmath>
#include <cstdio>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "backend/accounts/authenticator.h"
#include "engagement/notifications/push_notifications_manager.h"
#include "engine/io/files.h"
#include "engine/io/text.h"
#include "engine/platform/notifications.h"
#include "engine/platform/screen.h"
#include "game/play/game_manager.h"
#include "server/administration.h"
#include "server/local_server.h"
#include "tests/journeys/journey.h"
#include "tests/journeys/pilot.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

/// A new user's whole way through the app, by taps, drags and keys alone, on a server that outlives each run: the
/// gates, the menu, a game made, played and published, and a second user who finds it. What a run reads of the app
/// is only where to look, as a person looks at the screen.
class Road : public Journey {
protected:
    // Sets the flag before the app starts; CreateGame later reads it to decide whether there is a
    // guided tutorial to skip.
    void Begin(bool isNew) {
        isNewUser = isNew;
        Start({.serverUrl = server.Url()});
    }

    void PassTheGates() {
        app.Until("ConfirmAge");
        const Vector2 slider = app.PointOn("AgeSlider");
        // Starts 100 left of the slider's point and ends 60 left of it, a drag of 40 to the right.
        app.Drag(slider - Vector2{100, 0}, slider - Vector2{60, 0}, 0.5);
        app.Tap("ConfirmAge");
        app.Until("Accept and continue");
        app.Tap("Accept and continue");
        app.Until("Just look around");
        app.Tap("Just look around");
        // The menu can be active while the loading screen still covers it, so both are asked
        // before anything is tapped.
        app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible(); });
        app.Until("Spotlight");
    }

    void CreateGame() {
        app.Tap("BuildTab");
        app.Until("CreateGame");
        app.Tap("CreateGame");
        AwaitEditor();
        if (isNewUser) {
            SkipGuidedTutorial();
        }
    }

    // Serves each way into the editor: a new game, the return from a test play and an opened
    // draft. Build mode alone is not enough, as the loading screen may still lie over it, and
    // loading gets up to 60 seconds. The last second lets the view settle before the next gesture.
    void AwaitEditor() {
        app.Until([] { return Gui::IsBuildMode() && !LoadingScreen::IsVisible(); }, 60);
        app.Until("StartTestPlay");
        app.Wait(1);
    }

    /// Drags the bar's entry out into the world and lets it go there.
    void PlaceFromBar(const std::string& entry, Vector2 where) {
        // The drag starts on the entry itself, so the entry has to be scrolled into view first.
        ShowInBar(entry);
        app.Drag(app.PointOn("InventoryBar/" + entry), where, 0.8);
        app.Wait(0.5);
        // A new user meets the video lesson of an asset that has one at its first drop.
        if (app.IsVisible("GotIt")) {
            app.Tap("GotIt");
            app.UntilGone("GotIt");
        }
        // A drop may leave the asset's properties open, where they would be in the way of the next
        // gesture. Does nothing when there is no Close to tap.
        CloseProperties();
    }

    /// Swipes the bar sideways, which only scrolls it, until the entry shows whole.
    void ShowInBar(const std::string& entry) {
        const std::string target = "InventoryBar/" + entry;
        const Vector2 bar = app.PointOn("InventoryBar");
        for (int swipe = 0; swipe < 12 && !IsWhole(target); ++swipe) {
            // The first six swipes drag to the right, from 120 left of the bar's point to 120
            // right of it, and the next six go back, so entries off either end are reached. After
            // twelve the loop ends even if the entry is not whole.
            const float direction = swipe < 6 ? 1.f : -1.f;
            app.Drag(bar - Vector2{direction * 120, 0}, bar + Vector2{direction * 120, 0}, 0.3);
            // Lets the scrolling come to rest, so that IsWhole and the later drag use a position
            // that holds.
            app.Wait(0.6);
        }
    }

    bool IsWhole(const std::string& target) {
        if (!app.IsVisible(target)) {
            return false;
        }
        const Vector2 point = app.PointOn(target);
        const Vector2 bar = app.PointOn("InventoryBar");
        // Being visible is not enough, since an entry may be cut off at the bar's end. Its point
        // must lie within 0.4 of the screen's width from the bar's: on a screen 1000 wide, less
        // than 400 to either side.
        return std::abs(point.x - bar.x) < Screen::Size().x * 0.4f;
    }

    void CloseProperties() {
        if (app.IsVisible("Close")) {
            app.Tap("Close");
            app.Wait(0.3);
        }
    }

    /// Adds library assets to the bar through the search.
    void AddFromLibrary(const std::vector<std::pair<std::string, std::string>>& searches) {
        app.Tap("CollectionButton");
        app.Until("Search");
        for (const auto& [words, slug] : searches) {
            app.Tap("Search");
            // Selects what the previous search left in the field, so that typing replaces it.
            app.Key("Ctrl+A");
            app.Type(words);
            app.Until(slug, 5);
            app.Tap(slug);
        }
        app.Tap("Confirm");
        app.UntilGone("Confirm");
        // The picked assets may reach the bar some time after the dialog has closed, so each is
        // awaited before a caller drags it.
        for (const auto& [words, slug] : searches) {
            app.Until("InventoryBar/" + slug, 15);
        }
    }

    void Sculpt(Vector2 where, double seconds) {
        app.Tap("OpenGameMenu");
        app.Until("OpenTerrain");
        app.Tap("OpenTerrain");
        app.Until("Raise");
        // A new user's first visit to the terrain plays its lesson over it.
        app.Wait(0.5);
        if (app.IsVisible("GotIt")) {
            app.Tap("GotIt");
            app.UntilGone("GotIt");
        }
        app.Tap("Add");
        // Moving by a single unit over the whole time makes this in effect a press held in one
        // place, and the seconds set how long the tool works there.
        app.Drag(where, where + Vector2{1, 1}, seconds);
        app.Tap("Back");
        app.Wait(0.5);
        if (app.IsVisible("Close")) {
            app.Tap("Close");
        }
        app.Wait(0.5);
    }

    /// Taps a placed asset where the screen shows it.
    void TapAsset(const std::string& slug) {
        const std::string listing = app.Assets();
        // The space after the slug keeps it from matching a longer slug that begins the same way.
        // If the slug is not listed, line is npos, the next search finds nothing either, and the
        // one assertion catches both cases.
        const std::size_t line = listing.find(slug + " ");
        const std::size_t screen = listing.find("screen ", line);
        ASSERT_NE(screen, std::string::npos) << slug << " is not on the screen:\n" << listing;
        float x = 0;
        float y = 0;
        std::sscanf(listing.c_str() + screen, "screen %f %f", &x, &y);
        app.TapAt({x, y});
    }

    // The asset is dereferenced unchecked, so it must be in the loaded scene.
    static Vector3 Where(const std::string& slug) { return X_Assets::GetAssetBySlug(slug)->transform->Position(); }

    /// Runs to the point, turning the view with a finger.
    void RunTo(Vector3 point) {
        Pilot pilot{app, Pilot::Looking::Swipe};
        pilot.RunTo(point, 1, 20);
        pilot.Stop();
    }

    /// The reminders of that type that the app has recorded, by their data.
    static std::vector<std::string> Reminders(PushNotificationType type) {
        std::vector<std::string> data;
        // Reads the manager of the running app, so it is called inside a child run.
        for (const PushNotification& reminder : PushNotificationsManager::instance->MetaData().Notifications()) {
            if (reminder.Type == type) {
                data.push_back(reminder.Data);
            }
        }
        return data;
    }

    /// What the attribution stand-in has received, of one kind of line.
    std::vector<std::string> Attribution(const std::string& kind) const {
        std::vector<std::string> lines;
        for (const std::string& line : server::Administration(JoinPath(DataFolder(), "server")).AttributionRecords()) {
            if (line.starts_with(kind + " ")) {
                // Drops the kind and the word after it by looking for the second space from
                // kind.size() + 1 on. For "event", the search starts at index 6, just past "event
                // ", and what follows the next space is kept, such as "game_play" {}. A line
                // without a second space comes back whole, because npos + 1 is 0.
                lines.push_back(line.substr(line.find(' ', kind.size() + 1) + 1));
            }
        }
        return lines;
    }

    // Built with the fixture, before the first child starts, so it goes on serving while the runs
    // come and go.
    server::LocalServer server{{.dataFolder = JoinPath(DataFolder(), "server")}};
};

TEST_F(Road, ANewUserMakesAGamePlaysItPublishesItAndASecondUserFindsIt) {
    const std::string title = "Flag Run";
    RunInChild([&] {
        Begin(true);
        app.Until("ConfirmAge");
        // No launch may be reported while the user has not yet passed the age and consent gates.
        EXPECT_TRUE(Attribution("launch").empty());
        PassTheGates();
        // The record arrives some time after the gates, so it is awaited before its text is read.
        app.Until([&] { return Attribution("launch").size() == 1; });
        EXPECT_THAT(Attribution("launch")[0],
                    testing::StartsWith("app=com.tavrik.app install user=\"" + Authenticator::CurrentUser.id + "\""));

        app.Tap("FeaturedGames/Body/Cards/Viewport/Content/GameCell 0");
        app.Until("PlayGame");
        app.Tap("PlayGame");
        app.Until([] { return GameManager::IsRunning() && !LoadingScreen::IsVisible(); }, 60);
        app.Wait(1);
        {
            Pilot pilot{app, Pilot::Looking::Swipe};
            pilot.ClimbSkySteps();
        }
        app.Until("You win!", 5);
        app.Until("Leave");
        app.Tap("Leave");
        app.Until("PlayGame");
        app.Wait(1);

        CreateGame();
        // A user who has published nothing gets the first draft's reminders.
        EXPECT_EQ(Reminders(PushNotificationType::NewDraftUnpublishedReminder).size(), 2u);
        const Vector2 screen = Screen::Size();
        // Places are fractions of the screen, so they suit different sizes: at 1000 by 500 this
        // one is {150, 175}.
        Sculpt({screen.x * 0.15f, screen.y * 0.35f}, 1.5);
        // The zombie has to be added before PlaceFromBar can find it; the other three assets are
        // taken from the bar as it stands.
        AddFromLibrary({{"zombie", "x_zombie1"}});
        const Vector2 hero{screen.x * 0.5f, screen.y * 0.62f};
        PlaceFromBar("x_knight", hero);
        PlaceFromBar("x_parkour_finish", {screen.x * 0.5f, screen.y * 0.3f});
        PlaceFromBar("x_coin", {screen.x * 0.35f, screen.y * 0.45f});
        PlaceFromBar("x_zombie1", {screen.x * 0.2f, screen.y * 0.2f});

        // A quicker hero.
        TapAsset("x_knight");
        app.Until("Stats");
        app.Tap("Stats");
        app.Tap("WalkSpeed/Field");
        app.Key("Ctrl+A");
        app.Type("12");
        app.Key("Return");
        app.Tap("Back");
        CloseProperties();
        // Kept for the comparison after the test play.
        const Vector3 start = Where("x_knight");

        app.Tap("StartTestPlay");
        app.Until([] { return GameManager::IsRunning() && !LoadingScreen::IsVisible(); }, 60);
        app.Wait(1);
        RunTo(Where("x_parkour_finish"));
        app.Until("You win!", 5);
        app.Until("Back to building");
        app.Tap("Back to building");
        AwaitEditor();
        // The test play ran the knight to the finish, so this shows that going back to building
        // restores the scene as it was placed.
        EXPECT_LT((Where("x_knight") - start).Length(), 0.01f);

        app.Tap("PauseEditor");
        app.Tap("Quit");
        // The draft listed here is what the second run opens.
        app.Until("Unpublished Drafts");
    });

    RunInChild([&] {
        // The same data folder as before, so this user is known and the gates are not met again.
        Begin(false);
        app.Until("Spotlight");
        app.Tap("BuildTab");
        app.Until("Unpublished Drafts");
        app.Tap("Card");
        AwaitEditor();
        // Shows that the draft was saved with every placed asset, the one from the library
        // included.
        for (const char* slug : {"x_knight", "x_parkour_finish", "x_coin", "x_zombie1"}) {
            EXPECT_TRUE(X_Assets::GetAssetBySlug(slug)) << slug;
        }

        app.Tap("OpenPublish");
        app.Tap("CaptureCover");
        app.Tap("Shutter");
        app.Until("CoverFrame/Cover");
        app.Tap("PublishGame");
        app.Until("PublishAnonymously");
        app.Tap("PublishAnonymously");
        app.Tap("GameTitle");
        app.Key("Ctrl+A");
        app.Type(title);
        app.Tap("GameDescription");
        app.Type("Run to the flag before the zombie gets you.");
        app.Tap("Genre");
        app.Tap("Adventure");
        app.Tap("ChooseCover");
        app.Until("Cover0/Chosen");
        app.Tap("SubmitGame");
        app.Until("ShareGame", 60);
        // The server's records carry over between runs, so the first run's two events count among
        // the four. The last one may come after the share button shows.
        app.Until([&] { return Attribution("event").size() == 4; });
        // Publishing ends the draft's reminders and begins the game's, which name it.
        EXPECT_TRUE(Reminders(PushNotificationType::NewDraftUnpublishedReminder).empty());
        const std::vector<std::string> published = Reminders(PushNotificationType::NewGamePublishedReminder);
        ASSERT_EQ(published.size(), 2u);
        EXPECT_EQ(published[0], published[1]);
        EXPECT_FALSE(published[0].empty());
        // The checks above read the app's own record; this one asks what the platform holds, where
        // both texts must name the game.
        const std::vector<LocalNotifications::Notification> pending = LocalNotifications::Pending();
        EXPECT_EQ(std::ranges::count_if(pending, [&](const auto& reminder) { return Contains(reminder.body, title); }),
                  2);
    });
    // The first run played a game and built one from a template, the second opened the draft and published it.
    EXPECT_THAT(Attribution("launch"),
                testing::ElementsAre(testing::HasSubstr(" install "), testing::HasSubstr(" open ")));
    EXPECT_THAT(Attribution("event"), testing::ElementsAre("\"game_play\" {}", "\"game_build\" {}", "\"game_build\" {}",
                                                           "\"game_upload\" {}"));

    RunInChild([&] {
        // A fresh folder makes this a different user, who meets the gates again. Attribution looks
        // under the current data folder, so it would not find the server's records from here on.
        SetDataFolder(JoinPath(DataFolder(), "second"));
        Begin(true);
        PassTheGates();
        app.Tap("Search");
        app.Until("SearchField");
        app.Tap("SearchField");
        app.Type(title);
        app.Key("Return");
        app.Until("Results/Viewport/Content/Card");
        app.Tap("Results/Viewport/Content/Card");
        app.Until("PlayGame");
        app.Tap("PlayGame");
        app.Until([] { return GameManager::IsRunning() && !LoadingScreen::IsVisible(); }, 60);
        app.Wait(1);
        RunTo(Where("x_parkour_finish"));
        app.Until("You win!", 5);
        app.Until("Leave");
        app.Tap("Leave");
        app.Until("PlayGame");
        app.Wait(1);
        app.Tap("Like");
        app.Wait(1);
        // The tabs and the comments lie under the cover and the game's details.
        const auto scrollTo = [&](const std::string& target) {
            // Stops after ten turns whether or not the target shows; the tap or wait that follows
            // is what fails then.
            for (int turn = 0; turn < 10 && !app.IsVisible(target); ++turn) {
                app.TurnWheel(app.PointOn("GameList"), -1);
                app.Wait(0.2);
            }
        };
        scrollTo("CommentsTab");
        app.Tap("CommentsTab");
        app.Wait(0.5);
        scrollTo("NewComment");
        app.Until("NewComment");
        app.Tap("NewComment");
        app.Type("Made it past the zombie!");
        app.Tap("SendComment");
        app.Wait(1);
        // Turns further down to where the sent comment is listed, and later back up by more than
        // that, to reach the copy button.
        app.TurnWheel(app.PointOn("GameList"), -6);
        app.Until("just now");
        app.Until("Made it past the zombie!");
        app.TurnWheel(app.PointOn("GameList"), 12);
        app.Tap("CopyGame");
        app.Until("Game saved to your drafts!");
        app.Tap("Dismiss");
        app.Tap("BuildTab");
        app.Until("Unpublished Drafts");
        app.Tap("Card");
        AwaitEditor();
        // The copy must hold the same four assets that the first user placed.
        for (const char* slug : {"x_knight", "x_parkour_finish", "x_coin", "x_zombie1"}) {
            EXPECT_TRUE(X_Assets::GetAssetBySlug(slug)) << slug;
        }
    });
}

}  // namespace
}  // namespace tavrik
