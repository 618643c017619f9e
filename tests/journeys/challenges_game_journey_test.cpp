/*
 * Plays real games in the running app and checks what challenges make of them: progress, season
 * XP, completion cards and the stored file. The tests first let the season settle after the login
 * reward, because that reward brings XP and a card of its own. Two of them then hold chosen
 * challenges and act in the game, reading progress back through the service's writer. The card
 * tests poll the panel while it is open, since its timing and its effect on the cursor are what
 * they check.
 */
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "backend/records/game_data.h"
#include "challenges/challenges_service.h"
#include "controls/input/mouse_cursor_handler.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/scenes/async_scene_loader.h"
#include "tests/challenges/held_challenges.h"
#include "tests/journeys/game_journey.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/challenges/challenges_ui.h"

namespace tavrik {
namespace {

class ChallengesInAGame : public GameJourney {
protected:
    static ChallengesSeasonDataWriter& Writer() { return ChallengesService::Instance->Writer(); }
    // Gives -1 for a challenge that isn't held, which keeps it apart from one that is held with no
    // progress.
    static int ProgressOf(const std::string& id) {
        const auto* record = Writer().Storage().Find({id});
        return record ? record->Progress : -1;
    }

    /// The card that shows, or the area where the cards go.
    static Ref<SceneObject> Card(const char* name = "Card") {
        // Comes back empty when there is no panel or no descendant of that name, so callers must
        // check before using it.
        const Ref<ChallengeCompleteUIPanel> panel = UiManager::GetPanel<ChallengeCompleteUIPanel>();
        const Ref<Transform> card = panel ? panel->transform->FindDescendant(name) : Ref<Transform>();
        return card ? Ref<SceneObject>(card->sceneObject) : Ref<SceneObject>();
    }

    /// Until the first login's tier is granted and its card has gone, so that the store holds nothing else.
    void AwaitSettledSeason() {
        // The XP has to be awaited first: before the login reward arrives the lists can be empty
        // and the panel closed, and the second wait would pass too early.
        app.Until([] { return ChallengesService::Instance && ChallengeUtils::SeasonXp() > 0; });
        app.Until([] {
            return Writer().Pending().empty() && Writer().CompletedChallenges().empty() &&
                   !UiManager::IsPanelOpen<ChallengeCompleteUIPanel>();
        });
    }

    /// The texts that the completion card showed, each with the game time at which it came.
    struct Cards : Object {
        std::vector<std::pair<std::string, double>> shown;
        // Counts the events that announce the season bar's animation, not the cards.
        int barMessages = 0;

        // Meant to be called on every poll. It records a text only when it differs from the last
        // one, so a card that stays up counts once, and two cards in a row with the same text
        // would count as one.
        void Watch(const Ref<SceneObject>& card) {
            if (!card || !card->IsActiveInHierarchy()) {
                return;
            }
            const Ref<Transform> text = card->transform->FindDescendant("Description");
            const std::string& now = text->sceneObject->GetComponent<TextLabel>()->Text();
            if (shown.empty() || shown.back().first != now) {
                shown.emplace_back(now, Clock::Now());
            }
        }
    };
};

// The first run earns the rewards inside RunInChild. Start then opens the app again on the data
// that run left behind, and progress and XP must be the same as before.
TEST_F(ChallengesInAGame, OneKillDoingTwoTiersPlaysTwoCardsSidewaysOverTheGameAndIsNotPaidAgainAfterARestart) {
    RunInChild([&] {
        Screen::SetWindowSize(800, 450);
        // The large hitpoints keep the player alive beside the zombie while the season settles and
        // the cards play.
        PutPlayer({}, {{"CustomMaxHitpoints", "100000"}}).activeControlsIndex = 1;
        const int zombie = Put("x_zombie1", {0, 0, 9}).id;
        Play(Edition::Phone);
        AwaitSettledSeason();
        const int xp = ChallengeUtils::SeasonXp();
        HoldChallenges(Writer(), {{"daily_kills"}, {"season1_kills"}});
        // Each challenge is left one kill short, 4 of 5 and 24 of 25, so a single kill completes
        // both at once.
        Writer().Storage().Find({"daily_kills"})->Progress = 4;
        Writer().Storage().Find({"season1_kills"})->Progress = 24;

        Cards cards;
        MessageBroker::Instance().Subscribe<ChallengeCompleteAnimationTriggeredEvent>(
            {&cards, [&] { ++cards.barMessages; }});
        // The player is passed as the source of the damage, so that the kill counts as theirs.
        TavrikObjectRegistry::GetAssetById(zombie)->Health->TakeDamage(100000, 0, {}, &Player(), false);
        app.Until([] { return UiManager::IsPanelOpen<ChallengeCompleteUIPanel>(); }, 10);
        const Ref<SceneObject> card = Card("Cards");
        ASSERT_TRUE(card);
        EXPECT_EQ(card->GetComponent<UiRect>()->AnchorMin().x, 0.55f) << "sideways the card keeps to the top right";
        // The polling itself records the cards, so Watch runs before the check that ends the wait.
        app.Until([&] {
            cards.Watch(Card());
            return !UiManager::IsPanelOpen<ChallengeCompleteUIPanel>();
        });
        const double closedAt = Clock::Now();
        ASSERT_EQ(cards.shown.size(), 2u);
        EXPECT_EQ(cards.shown[0].first, "Defeat 5 enemies");
        EXPECT_EQ(cards.shown[1].first, "Defeat 25 enemies");
        // The second card's text follows the first after 0.4 s. The panel then stays for another
        // 0.4 s and 2 s more, about 2.4 s after the second text appeared.
        EXPECT_NEAR(cards.shown[1].second - cards.shown[0].second, 0.4, 0.05);
        EXPECT_NEAR(closedAt - cards.shown[1].second, 0.4 + 2, 0.1) << "it closes 2 s after the last card";
        EXPECT_EQ(cards.barMessages, 1) << "the bar moves once, after both cards";
        // The two tiers pay 75 and 200, so the XP grows by 275 in one go.
        EXPECT_EQ(ChallengeUtils::SeasonXp(), xp + 75 + 200);
        EXPECT_EQ(ProgressOf("season1_kills"), 25);

        // Back on the play page the bar climbs from level 1 to level 3, where the XP now is.
        AsyncSceneLoader::BackToMenu();
        app.Until("SeasonEntry", 30);
        const auto level = [] {
            const Ref<Transform> number = SceneObject::Find("SeasonEntry")->transform->FindDescendant("Number");
            return number->sceneObject->GetComponent<TextLabel>()->Text();
        };
        // The XP is already stored at this point, but the bar still shows the old level and has to
        // climb within 3 seconds.
        EXPECT_EQ(level(), "1");
        app.Until([&] { return level() == "3"; }, 3);
    });
    Start();
    AwaitSettledSeason();
    // Leaves time for a repeated payment or card to show up before the checks below.
    app.Wait(3);
    EXPECT_EQ(ProgressOf("daily_kills"), 5);
    EXPECT_EQ(ProgressOf("season1_kills"), 25);
    // 50 from the first login plus 75 and 200 makes 325.
    EXPECT_EQ(ChallengeUtils::SeasonXp(), 50 + 75 + 200) << "nothing is paid twice";
    EXPECT_FALSE(UiManager::IsPanelOpen<ChallengeCompleteUIPanel>());
}

TEST_F(ChallengesInAGame, AGameLeftAt29SecondsCountsNothingAndOneLeftAt65CountsAPlayAndASessionUnit) {
    PutPlayer();
    Play(Edition::Phone);
    AwaitSettledSeason();
    HoldChallenges(Writer(), {{"weekly_gamesession"}, {"season1_playgames"}});
    // Measures unscaled time, so the game's time scale doesn't stretch the wait. Counting starts
    // at the call: time already spent in the game, such as settling the season, comes on top. Ends
    // on the menu, from where the next game can be started.
    const auto leaveAfter = [&](double seconds) {
        const double start = Clock::UnscaledNow();
        app.Until([&] { return Clock::UnscaledNow() - start >= seconds; }, seconds + 1);
        AsyncSceneLoader::BackToMenu();
        app.Until("SeasonEntry", 30);
    };
    leaveAfter(29);
    EXPECT_EQ(ProgressOf("season1_playgames"), 0);
    EXPECT_EQ(ProgressOf("weekly_gamesession"), 0);

    GameData published;
    // The same local game is started again, this time under a record that uses its id as both id
    // and slug. The challenges held earlier are still in place.
    published.id = published.slug = game.id;
    published.title = game.name;
    AsyncSceneLoader::Play(published, {}, std::make_shared<SaveGame>(game));
    AwaitRun();
    leaveAfter(65);
    // The first game added nothing, so both values come from this one alone.
    EXPECT_EQ(ProgressOf("season1_playgames"), 1);
    EXPECT_EQ(ProgressOf("weekly_gamesession"), 1);
    // What the session counted is on the device at once.
    auto stored = ChallengesProgressionDataSerializer::FromText(
        ReadFile(JoinPath(DataFolder(), "Challenges/Challenges_Progression_1.json")));
    stored.SyncCollections();
    // Stops the test here if the record is missing, as the next line dereferences it.
    ASSERT_TRUE(stored.Find({"season1_playgames"}));
    EXPECT_EQ(stored.Find({"season1_playgames"})->Progress, 1);
}

TEST_F(ChallengesInAGame, ACardClosingOverAPopupLeavesTheCursorFreeForThePopup) {
    PutPlayer();
    Play(Edition::Web);
    AwaitSettledSeason();
    // The lock must be on to begin with, otherwise a free cursor later would prove nothing.
    ASSERT_TRUE(MouseCursorHandler::IsLocked()) << "a desktop player looks around with the mouse";
    UiManager::OpenPanel<GenericNotificationPanel>(
        GenericNotificationData{.TitleLocaKey = "notification.error", .ConfirmButtonLocaKey = "Ok"}, UiLayer::Popup);
    app.Until([] { return !MouseCursorHandler::IsLocked(); }, 1);
    // Opens the card directly, with no challenge completed. It closes by itself, and that closing
    // must not lock the cursor again while the popup is still open.
    ChallengeCompleteUIPanel::OpenForCompletion();
    app.Until([] { return UiManager::IsPanelOpen<ChallengeCompleteUIPanel>(); }, 1);
    app.Until([] { return !UiManager::IsPanelOpen<ChallengeCompleteUIPanel>(); }, 5);
    EXPECT_FALSE(MouseCursorHandler::IsLocked()) << "the popup's buttons still take the pointer";
    app.Tap("Confirm");
    // Only once the popup is confirmed does the cursor go back to the game.
    app.Until([] { return MouseCursorHandler::IsLocked(); }, 2);
}

}  // namespace
}  // namespace tavrik
