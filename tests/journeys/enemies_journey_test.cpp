/*
 * Places characters around a player, lets the game run and judges their behaviour by position,
 * action state and lost hitpoints. Each test fills the scene with Put first and keeps the ids,
 * then starts it and finds the live characters by those ids. Distances and waiting times are
 * chosen together, so moving a character or changing a wait can make a check pass or fail for
 * another reason.
 */
#include "assets/gameplay/characters/in_game_template_catalogue.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_character_behaviour.h"
#include "behaviours/ai/x_ai_targetting.h"
#include "behaviours/player_speech_bubble_canvas.h"
#include "core/facades/tavrik_object_registry.h"
#include "core/messages/messages.h"
#include "engine/math/random.h"
#include "engine/platform/screen.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/ui/canvas_group.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {

namespace {

// The lookups go through live objects and dereference them unchecked, so they may be used only
// once the scene has loaded and with ids that Put gave out.
class EnemiesJourney : public GameJourney {
protected:
    EnemiesJourney() {
        // A fixed seed gives the random draws the same start in every test.
        Random::Seed(7);
        Screen::SetWindowSize(800, 450);
    }

    // The many hitpoints let the player outlive the hits that the tests wait for.
    void PutToughPlayer(Vector3 position = {}) {
        PutPlayer(position, {{"CustomMaxHitpoints", "1000"}}).activeControlsIndex = 1;
    }
    static CustomValue Behaving(AiBehaviorType type) {
        return {"CustomAiBehavior", std::to_string(static_cast<int>(type))};
    }
    static X_Asset& Npc(int id) { return *TavrikObjectRegistry::GetAssetById(id); }
    static X_AI& MindOf(int id) { return *Npc(id).GetComponent<X_AI>(); }
    static ActionState StateOf(int id) { return MindOf(id).Behaviour->ActionState; }
    static Vector3 PlaceOf(int id) { return Npc(id).transform->Position(); }
    float GapTo(int id) { return Distance(PlaceOf(id), Player().transform->Position()); }
    void AwaitHit(double seconds) {
        // The hitpoints are captured once, when the lambda is made, so any later drop below that
        // value counts as a hit.
        app.Until(
            [this, before = Player().Health->CurrentHitpoints] { return Player().Health->CurrentHitpoints < before; },
            seconds);
    }
};

TEST_F(EnemiesJourney, EachKindNoticesThePlayerAndKeepsHitting) {
    const std::vector<std::string> slugs = {"x_zombie1", "x_orc",   "x_skeleton", "x_trooper",
                                            "x_spider",  "x_slime", "x_turret",   "x_arenabot"};
    // Arenas lie 60 apart, from x = -210 for index 0 to x = 210 for index 7. That is more than the
    // 50 within which the player is noticed, so only one enemy at a time joins in.
    const auto arena = [](std::size_t index) { return Vector3{static_cast<float>(index) * 60 - 210, 0, 0}; };
    PutToughPlayer({0, 0, -100});
    for (std::size_t index = 0; index < slugs.size(); ++index) {
        Put(slugs[index], arena(index) + Vector3{4, 0, 12});
    }
    Play();
    for (std::size_t index = 0; index < slugs.size(); ++index) {
        SCOPED_TRACE(slugs[index]);
        MovePlayerTo(arena(index));
        for (int hit = 0; hit < 3; ++hit) {
            ASSERT_NO_THROW(AwaitHit(15));
        }
        // The player has id 1, so the enemy at index 0 has id 2. It is killed so that it cannot
        // follow to the next arena.
        Npc(static_cast<int>(index) + 2).Kill();
    }
}

TEST_F(EnemiesJourney, ReactsAfterAMomentAndGivesUpOutOfSight) {
    PutToughPlayer({0, 0, -30});
    const int guard = Put("x_zombie1", {0, 0, 30}).id;
    // Four walls close a box around {20, 0, 0}, each 1.9 from its middle. The one turned by 180
    // degrees, for example, stands at z = -1.9.
    for (const float turn : {0, 90, 180, 270}) {
        const Quaternion facing = Quaternion::Euler(0, turn, 0);
        Put("x_wall", Vector3{20, 0, 0} + facing * Vector3{0, 0, 1.9f}).rotation = facing;
    }
    Play();
    app.Wait(3);
    EXPECT_EQ(StateOf(guard), ActionState::Idle) << "beyond 50";

    MovePlayerTo({0, 0, -10});
    // The gap is now 40 instead of 60. The target is taken within a second, but the charge has to
    // follow between 0.7 and 1.6 seconds later.
    app.Until([&] { return MindOf(guard).Targetting->AttackingTarget.IsAlive(); }, 1);
    const double noticed = Clock::Now();
    app.Until([&] { return StateOf(guard) == ActionState::Charge; }, 1.6);
    EXPECT_GT(Clock::Now() - noticed, 0.7);

    app.Wait(1);
    MovePlayerTo({20, 0, 0});
    const double hidden = Clock::Now();
    app.Until([&] { return StateOf(guard) == ActionState::Idle; }, 5);
    // The lower bound shows that the guard keeps up the chase for a while after losing sight of
    // the player.
    EXPECT_GT(Clock::Now() - hidden, 2.9);
}

TEST_F(EnemiesJourney, RoundsAWallAndJumpsALowOne) {
    PutToughPlayer({0, 0, -4});
    const int orc = Put("x_orc", {0.3f, 0, 9}).id;
    Put("x_wall", {0, 0, 6});
    // This row is sunk by 2.35 so that it can be jumped, and is wide enough to make the jump the
    // way to go.
    for (const float x : {-8, -4, 0, 4, 8}) {
        Put("x_wall", {x, -2.35f, 0});
    }
    Play();
    // A hit from the player sets the orc on its target, so the test does not depend on its seeing
    // past the wall.
    Npc(orc).Health->TakeDamage(1, 0, {}, &Player(), false);
    AwaitHit(15);
    EXPECT_LT(PlaceOf(orc).z, 0);
}

TEST_F(EnemiesJourney, RestsWhileBuildingAndAttacksInEveryTestPlay) {
    PutToughPlayer();
    const int orc = Put("x_orc", {0, 0, 8}).id;
    Build();
    // The second round also shows that stopping a test play puts the orc back at z = 8 and at
    // rest.
    for (int run = 0; run < 2; ++run) {
        app.Wait(3);
        EXPECT_NEAR(PlaceOf(orc).z, 8, 0.01);
        StartTestPlay();
        AwaitHit(10);
        StopTestPlay();
    }
}

TEST_F(EnemiesJourney, StopsAtACliff) {
    PutToughPlayer({0, 10.3f, -10});
    const int orc = Put("x_orc", {0, 10.3f, 5}).id;
    // The tiles leave a gap between the player's at z = -10 and the orc's at z = 0 and 4. The orc
    // has to come to the edge, below z = 1, and still be up on the floor.
    for (const float z : {-10, 0, 4}) {
        Put("x_floortile", {0, 10, z});
    }
    Play();
    app.Wait(12);
    EXPECT_GT(PlaceOf(orc).y, 10);
    EXPECT_LT(PlaceOf(orc).z, 1);
}

TEST_F(EnemiesJourney, AHitAlertsOnlyNearAllies) {
    PutToughPlayer();
    // All three stand at least 20 from the player, so with a sight of 5 none notices by itself.
    // The ally 5 from the victim is alerted, the one 7 away is not.
    const CustomValue shortSighted{"CustomChargingDistance", "5"};
    const int hit = Put("x_zombie1", {0, 0, 20}, {shortSighted}).id;
    const int near = Put("x_zombie1", {5, 0, 20}, {shortSighted}).id;
    const int far = Put("x_zombie1", {-7, 0, 20}, {shortSighted}).id;
    Play();
    app.Wait(1);
    Npc(hit).Health->TakeDamage(1, 0, {}, &Player(), false);
    app.Wait(1);
    EXPECT_EQ(StateOf(hit), ActionState::Charge);
    EXPECT_EQ(StateOf(near), ActionState::Charge);
    EXPECT_EQ(StateOf(far), ActionState::Idle);
}

TEST_F(EnemiesJourney, EachBehaviourDoesWhatItsDescriptionSays) {
    PutToughPlayer();
    // With a sight of 12 the guard at 10 and the coward at 5 notice the player. The hunter at 45
    // does not, yet it has to come at least 13 nearer.
    const CustomValue sight{"CustomChargingDistance", "12"};
    const int guard = Put("x_zombie1", {10, 0, 0}, {Behaving(AiBehaviorType::StandGuard), sight}).id;
    const int coward = Put("x_zombie1", {-5, 0, 0}, {Behaving(AiBehaviorType::Flee), sight}).id;
    const int hunter = Put("x_zombie1", {0, 0, 45}, {Behaving(AiBehaviorType::Deathmatch), sight}).id;
    const int lost = Put("x_zombie1", {0, 0, -30}, {Behaving(AiBehaviorType::Patrolling)}).id;
    const int sheep = Put("x_sheep", {30, 0, 30}).id;
    Play();
    app.Wait(7);
    EXPECT_NEAR(PlaceOf(guard).x, 10, 0.1);
    EXPECT_GT(Npc(guard).transform->Forward().x, 0.99);
    EXPECT_GT(GapTo(coward), 15);
    EXPECT_LT(GapTo(hunter), 32);
    EXPECT_LT(GapTo(lost), 20) << "without waypoints it acts as the default does";
    EXPECT_GT(Distance(PlaceOf(sheep), {30, 0, 30}), 3);
}

TEST_F(EnemiesJourney, ACompanionFollowsAndTakesOnTheAttacker) {
    PutToughPlayer();
    const int companion =
        Put("x_knight", {-3, 0, 0}, {Behaving(AiBehaviorType::AutoDefendPlayer), {"CustomChargingDistance", "5"}}).id;
    const int foe = Put("x_zombie1", {15, 0, 15}, {Behaving(AiBehaviorType::StandGuard)}).id;
    Play();
    app.Wait(1.5);
    app.Key("W", 2);
    app.Wait(4);
    EXPECT_LT(GapTo(companion), 4);

    // One point of damage in the foe's name makes it the attacker. The foe stands guard out of the
    // companion's own sight of 5, so its lost health shows that the companion went for it.
    Player().Health->TakeDamage(1, 0, {}, &Npc(foe), false);
    app.Until([&] { return Npc(foe).Health->HPFill() < 1; }, 12);
}

TEST_F(EnemiesJourney, ASpeechBubbleShowsTheNewestLineAsPlainTextForItsWholeTime) {
    PutToughPlayer();
    Play();
    const auto bubble = InGameTemplateCatalogue::Instance()->CharacterGui.NewSpeechBubble(Player());
    const auto say = [this](const char* line) {
        MessageBroker::Instance().Publish(SendInGameMessageEvent{.Asset = &Player(), .Message = line});
    };
    say("Hello");
    app.Wait(10);
    say("<b>Follow me</b>");
    // The new line has to restart the time. The bubble still shows 14 seconds after the second
    // line, 24 after the first, and is gone 2 seconds later.
    app.Wait(14);
    EXPECT_TRUE(app.IsVisible("<b>Follow me</b>"));
    app.Wait(2);
    EXPECT_EQ(bubble->GetComponentInChildren<CanvasGroup>()->alpha, 0);
}

}  // namespace

}  // namespace tavrik
