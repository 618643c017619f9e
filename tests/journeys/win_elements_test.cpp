/*
 * Plays small scenes built in code, each around one way to win or lose, and checks that the
 * outcome comes at the right moment and not before. A case fills the scene with the player and its
 * elements, starts it, then brings the end about by moving the player or an object, by dealing
 * damage or by letting time pass. Many cases replay afterwards, to show that timers, collectibles
 * and positions start afresh. Assets are looked up by ids that follow the order of placement, with
 * the player first, so adding an element in between shifts the ids used below it.
 */
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/rules/x_get_picked_up_flag.h"
#include "assets/model/x_assets.h"
#include "core/messages/messages.h"
#include "game/play/cutscene_manager.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "tests/journeys/game_journey.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

// The setting stores the faction as the number of its enum value in text form, so reordering the
// enum would change what it means.
CustomValue Side(Faction faction) {
    return {"CustomFraction", ToText(static_cast<int>(faction))};
}

class WinElements : public GameJourney {
protected:
    void Defeat(int assetId) {
        X_Asset& victim = *X_Assets::GetAssetById(assetId);
        // Damage far beyond any health used here. The player is named as the attacker unless the
        // victim is on the player's own side, where no attacker is given.
        victim.Health->TakeDamage(1e6f, 0, {}, FactionManager::IsSameFaction(&victim, &Player()) ? nullptr : &Player(),
                                  true);
        app.Wait(0.1);
    }

    /// Along z, a little above the foot of a checkpoint.
    void Cross(Vector3 gate, float from, float to) {
        // The middle stop is a tenth of the way out on the starting side. From -3 to 3 the offsets
        // are -3, -0.3 and 3, which passes the gate; from -3 to -3 they are -3, -0.3 and -3, which
        // comes close and backs out.
        for (const float offset : {from, from / 10, to}) {
            MovePlayerTo(gate + Vector3{0, 0.5f, offset});
        }
    }

    void PlayAgain() {
        Choose("Play again");
        AwaitRun();
    }
};

TEST_F(WinElements, TheDefenceLastsTheSumOfItsElementsOnEveryReplay) {
    PutPlayer();
    Put("x_banner", {4, 0, 4});
    Put("x_nexusgood", {-4, 0, 4}, {{"DefendTimer", "30"}});
    Play();
    // A total of 90 seconds shows 1:29 just after the start. The nexus is set to 30, which leaves
    // 60 for the banner's own default.
    app.Until("1:29", 1);
    Defeat(2);
    EXPECT_TRUE(GameManager::IsRunning());
    Defeat(3);
    app.Until("Game over", 1);

    PlayAgain();
    app.Until("1:29", 1);
    // With at most a second spent on the check above, 85 more leave the 90 second defence
    // unfinished; the 6 seconds allowed next reach past its end.
    app.Wait(85);
    EXPECT_TRUE(GameManager::IsRunning());
    app.Until("You win!", 6);
    PlayAgain();
    app.Until("1:29", 1);
}

TEST_F(WinElements, DestroyingTheLastEnemyObjectiveWins) {
    PutPlayer();
    Put("x_bannerevil", {4, 0, 4});
    Put("x_nexusevil", {-4, 0, 4});
    Play();
    Defeat(2);
    EXPECT_TRUE(GameManager::IsRunning());
    Defeat(3);
    app.Until("You win!", 1);
    EXPECT_EQ(GameManager::GamePlaySession.destroyedObjectives, 2);
}

TEST_F(WinElements, TheLastCollectibleWins) {
    PutPlayer();
    Put("x_star", {0, 0, 6});
    Put("x_star", {0, 0, 12});
    Play();
    // The second pass shows that both stars are back after a replay and that one of them alone
    // still does not win.
    for (int run = 0; run < 2; ++run) {
        app.Wait(1);
        MovePlayerTo({0, 0, 6});
        app.Wait(1.5);
        EXPECT_TRUE(Gui::IsGameplayActive());
        MovePlayerTo({0, 0, 12});
        app.Until("You win!", 2);
        PlayAgain();
    }
}

TEST_F(WinElements, ARaceDrainsTheScoreUntilEveryCheckpointIsCrossed) {
    const Vector3 near{0, 0, 8};
    const Vector3 far{0, 0, 240};
    PutPlayer();
    Put("x_checkpoint", near);
    Put("x_checkpoint", far);
    Play();
    app.Wait(2);
    // Fits a drain of about 10 points a second from 100: 100 - 2 x 10 = 80. A replay with no
    // crossing then runs out after some ten seconds, inside the 13 allowed at the end.
    EXPECT_NEAR(GameManager::Score, 80, 8);

    Cross(near, -3, -3);
    EXPECT_LT(GameManager::Score, 100) << "Backing out passes nothing";
    Cross(near, -3, 3);
    // The score was under 100 a moment ago, so the crossing itself has to bring more than 150.
    EXPECT_GT(GameManager::Score, 250);
    app.Wait(1);
    ASSERT_TRUE(Gui::IsGameplayActive()) << "The far checkpoint is culled, and still counts";

    // Stops short of the gate and waits, so that the culled checkpoint can be active again before
    // it is crossed.
    MovePlayerTo(far + Vector3{0, 0, -6});
    app.Wait(2);
    Cross(far, -3, 3);
    app.Until("You win!", 1);
    PlayAgain();
    app.Until("Game over", 13);
}

TEST_F(WinElements, TheBallWinsInTheOtherGoalAndLosesInOnesOwn) {
    PutPlayer();
    Put("x_soccer_ball", {0, 0, 4});
    Put("x_soccer_goal", {10, 0, 10});
    Put("x_soccer_goal", {-10, 0, 10}, {Side(Faction::Good)});
    Play();
    // Places the ball directly in the goal that has no side set. After the replay the same is done
    // in the Good goal, and the opposite outcome is expected.
    X_Assets::GetAssetById(2)->transform->SetPosition({10, 0, 10.8f});
    app.Until("You win!", 1);
    PlayAgain();
    X_Assets::GetAssetById(2)->transform->SetPosition({-10, 0, 10.8f});
    app.Until("Game over", 1);
}

TEST_F(WinElements, AnEnemyFlagIsCarriedDroppedAndBroughtHome) {
    const Vector3 home{0, 0.3f, -8};
    const Vector3 away{0, 0.3f, 12};
    // The extra life lets the player die while carrying the flag without ending the game.
    PutPlayer({}, {{"CustomAdditionalLives", "1"}});
    Put("x_capture_the_flag", home.WithY(0));
    Put("x_capture_the_flag", away.WithY(0), {Side(Faction::Evil)});
    Play();
    // Id 3 is the Evil flag, the second one placed. The reference is kept across the replay to
    // check that the flag returns to its place.
    const auto flag = X_Assets::GetAssetById(3)->GetComponentInChildren<X_GetPickedUp_Flag>();
    const auto stayAt = [&](Vector3 place) {
        MovePlayerTo(place);
        app.Wait(0.5);
    };
    stayAt(home);
    EXPECT_FALSE(Player().GetComponentInChildren<X_GetPickedUp_Flag>());
    stayAt(away);
    ASSERT_EQ(flag->Picker, &Player());

    stayAt({10, 0, 0});
    Player().Health->TakeDamage(1e6f, 0, {}, nullptr, true);
    // Leaves time to come back to life. The flag must have no carrier by then and lie where the
    // player fell.
    app.Wait(6);
    EXPECT_FALSE(flag->Picker);
    EXPECT_LT(Distance(flag->transform->Position(), {10, 0, 0}), 1);

    stayAt({10, 0, 1});
    stayAt(home);
    app.Until("You win!", 1);
    PlayAgain();
    EXPECT_LT(Distance(flag->transform->Position(), away), 0.1f);
}

TEST_F(WinElements, ANeutralPlayerWinsAtTheFinishButNotByFalling) {
    struct : Object {
        // Each event appends a word, so the exact text at the end proves the order and also that
        // neither outcome was announced twice.
        std::string outcomes;
    } heard;
    MessageBroker::Instance().Subscribe<GameWinEvent>({&heard, [&] { heard.outcomes += "won "; }});
    MessageBroker::Instance().Subscribe<GameLossEvent>({&heard, [&] { heard.outcomes += "lost "; }});
    PutPlayer({}, {Side(Faction::Neutral)});
    Put("x_parkour_finish", {0, 0, 6});
    Play();
    GameManager::GamePlaySession.id = "reported";
    MovePlayerTo({0, -20, 0});
    app.Until("Game over", 10);
    PlayAgain();
    MovePlayerTo({0, 0.3f, 6});
    app.Until("You win!", 1);
    app.Wait(0.1);
    EXPECT_EQ(heard.outcomes, "lost won ");
}

TEST_F(WinElements, EveryKindIsMarkedWithACupInTheEditor) {
    PutPlayer();
    for (const char* slug : {"x_parkour_finish", "x_star", "x_trophy", "x_checkpoint", "x_banner"}) {
        // Spreads the elements along x by the number of records so far. With the player as the
        // first record, x runs -6, -3, 0, 3, 6.
        Put(slug, {static_cast<float>(game.assetsInScene.size()) * 3 - 9, 0, 6});
    }
    game.editorCameraPosition = {0, 6, -6};
    Build();
    for (const char* name : {"X_Parkour_Finish", "X_Star", "X_Trophy", "X_Checkpoint", "X_Banner"}) {
        app.Until(std::string(name) + "/Cup", 3);
    }
    EXPECT_TRUE(app.IsVisible("X_Banner/Timer"));
    EXPECT_FALSE(app.IsVisible("X_Star/Timer"));
}

TEST_F(WinElements, DeathmatchIsWonAtTheEliminationCountAfterItsCutscene) {
    game.gameMode = GameModes::TeamDeathmatch;
    game.teamDeathMatchEliminationCount = 2;
    PutPlayer();
    Put("x_knight", {20, 0, 0}, {Side(Faction::Evil)});
    Put("x_knight", {-20, 0, 0}, {Side(Faction::Evil)});
    Put("x_knight", {0, 0, -20}, {Side(Faction::Team3)});
    Play();
    EXPECT_TRUE(Scene::CutsceneManager()->IsCutsceneRunning);
    // The opening cutscene has to be over before the first elimination.
    app.Until([] { return !Scene::CutsceneManager()->IsCutsceneRunning; }, 4);

    Defeat(2);
    EXPECT_EQ(GameManager::Factions().GetFactionScore(Faction::Good), 1);
    // Reaches the count of 2 while the Team3 knight still stands. The game stops running at once,
    // but the winning text comes later, hence the check that it is not yet visible.
    Defeat(3);
    EXPECT_FALSE(GameManager::IsRunning());
    EXPECT_FALSE(app.IsVisible("You win!"));
    app.Until("You win!", 8);
}

}  // namespace
}  // namespace tavrik
