/*
 * Measures how the player and moving assets travel, by speed, height, distance and animation
 * state, on ground built from slabs and placed assets. Obstacles are mostly set up before Play,
 * then keys are held through the Playground helpers while Each or Peak watches every frame.
 * Expected values follow from the geometry, so moving a slab or changing a speed means working
 * them out again. Times are often counted from the start of play, which is why StartingTime is
 * subtracted in places.
 */
#include "assets/gameplay/characters/x_abilities.h"
#include "assets/gameplay/characters/x_ability.h"
#include "assets/gameplay/movement/figures_world_ui.h"
#include "assets/gameplay/movement/rotation_parameters_modifier.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move_character.h"
#include "assets/gameplay/movement/x_move_platform.h"
#include "assets/gameplay/movement/x_under_water.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/frame_loop.h"
#include "savegames/records/save_game_asset.h"
#include "tests/assets/gameplay/characters/playground.h"

namespace tavrik {
namespace {

class Movement : public Playground {
protected:
    // The name of the state that the animator's "Body" layer is in now.
    std::string Legs() const {
        return player->Anim->animator->CurrentState(player->Anim->animator->LayerIndex("Body")).name;
    }

    /// The greatest height of the feet over that time.
    float Peak(double seconds) {
        // Starts below any height, so feet that stay under zero are reported correctly too.
        float peak = -Infinity;
        Each(seconds, [&] { peak = std::max(peak, Feet().y); });
        return peak;
    }
};

TEST_F(Movement, SprintsAtFullStickJumpsAndStops) {
    Play();
    Hold(KeyCode::W, 1);
    EXPECT_NEAR(player->Rigid->Velocity().z, 4.5f, 0.05f);
    Release(KeyCode::W, 0.4);
    EXPECT_LT(player->Rigid->Velocity().Length(), 0.05f);

    app.Key("Space", 0.05);
    // The key press has already lifted the player off, and a second jump is refused until it
    // lands.
    EXPECT_FALSE(player->Jump->StartJump()) << "in the air";
    EXPECT_NEAR(Peak(0.5), 1.75f, 0.1f);
    EXPECT_NE(Legs(), "Move");
    app.Wait(0.7);
    EXPECT_NEAR(Feet().y, 0, 0.02f);
    EXPECT_EQ(Legs(), "Move");
}

TEST_F(Movement, IsEvenAtAnyFrameRate) {
    Play();
    Hold(KeyCode::W, 1);
    for (const double rate : {30, 60, 144}) {
        // One frame at the new rate passes unmeasured, so the change of rate does not fall into
        // the comparison.
        FrameLoop::Step(1 / rate);
        for (int frame = 0; frame < rate; ++frame) {
            const Vector3 before = Feet();
            FrameLoop::Step(1 / rate);
            // The way of one frame times the rate gives units per second: at 60 frames, 0.075 * 60
            // = 4.5.
            ASSERT_NEAR((Feet().z - before.z) * rate, 4.5, 0.05) << rate;
            ASSERT_NEAR(Feet().y, before.y, 0.002) << rate;
        }
    }
}

TEST_F(Movement, ClimbsALowStepWithoutHoppingButNoWall) {
    // Centred at 0.2 and 0.4 high, the step has its top at 0.4, so a peak under 0.45 leaves no
    // room for a hop.
    Slab({0, 0.2f, 6}, {4, 0.4f, 6});
    // A wall of low blocks, whose joints are no steps.
    for (const float y : {0.6f, 1.0f, 1.4f, 1.8f, 2.2f, 2.6f}) {
        Slab({0, y, 8}, {4, 0.4f, 1});
    }
    Play();
    // Zero seconds only presses the key; the time passes in Peak while it stays down.
    Hold(KeyCode::W, 0);
    EXPECT_LT(Peak(1.5), 0.45f);
    EXPECT_GT(Feet().z, 5.5f) << "the step has slowed it down";
    EXPECT_LT(Peak(1.5), 0.45f);
    // The wall's front is at 7.5, and the player's centre stops about 0.35 before it.
    EXPECT_NEAR(Feet().z, 7.15f, 0.05f);

    // Pressed against the wall, it jumps as high as anywhere.
    app.Key("Space", 0.05);
    // From the step at 0.4, a jump of 1.75 reaches about 2.15.
    EXPECT_GT(Peak(0.5), 2.05f);
}

TEST_F(Movement, KeepsItsSpeedAndItsFeetOnTheGroundOverStairs) {
    Place("x_stairs", {0, 0, 5});
    // Turned round, so the first flight leads up and this one down again.
    Place("x_stairs", {0, 0, 9}, 180);
    Play();
    Hold(KeyCode::W, 0);
    int airborneFrames = 0;
    float peak = 0;
    Each(3, [&] {
        airborneFrames += !player->Anatomy->IsGrounded();
        peak = std::max(peak, Feet().y);
    });
    EXPECT_NEAR(peak, 3, 0.15f);
    // Full speed for 3 seconds would give 13.5, so little may be lost on the stairs.
    EXPECT_GT(Feet().z, 11.8f);
    EXPECT_LT(airborneFrames, 10);
}

TEST_F(Movement, NeitherClimbsNorJumpsFromASteepSlope) {
    Slab({0, 0, 4}, {6, 0.1f, 12})->SetEulerAngles({-60, 0, 0});
    Play();
    Hold(KeyCode::W, 0);
    EXPECT_LT(Peak(3), 0.6f);
    Release(KeyCode::W, 0);
    // At z = 6 the slope is about 3.6 high, 2 * tan 60 plus its thickness, so the player drops
    // onto it from just above.
    player->transform->SetPosition({0, 4.2f, 6});
    app.Wait(0.2);
    EXPECT_FALSE(player->Jump->StartJump());
}

TEST_F(Movement, LandsOnAThinFloorFromAGreatHeight) {
    Slab({0, 3, 0}, {4, 0.05f, 4});
    Play();
    // The floor is 0.05 thick, and at only 3 units a second a frame of 1/60 already covers that. A
    // fall from here is far faster and would skip the floor if only end positions were tested.
    player->transform->SetPosition({0, 150, 0});
    app.Wait(2);
    EXPECT_EQ(Legs(), "Fall");
    app.Wait(4);
    EXPECT_NEAR(Feet().y, 3.025f, 0.03f);
}

TEST_F(Movement, RidesAPlatformOutAndBackWithItsLoad) {
    const auto platform = Place("x_movingplatform", {0, 1, 0});
    const auto crate = Place("x_crate", {0, 1.7f, 1});
    player->transform->SetPosition({0, 1.7f, -1});
    Play();
    const auto aboard = [&](const Ref<X_Asset>& asset) {
        return asset->transform->Position().x - platform->transform->Position().x;
    };
    const float seat = aboard(player);
    float farthest = 0;
    // Play has already used up StartingTime, so the loop ends at 10 seconds of play, when the
    // platform is back from its farthest point at 10.
    Each(10 - StartingTime, [&] {
        farthest = std::max(farthest, platform->transform->Position().x);
        EXPECT_NEAR(aboard(player), seat, 0.01f);
    });
    EXPECT_NEAR(farthest, 10, 0.05f);
    EXPECT_NEAR(platform->transform->Position().x, 0, 0.2f);
    EXPECT_NEAR(aboard(crate), 0, 0.3f);
    EXPECT_GT(crate->transform->Position().y, 1.6f);
}

TEST_F(Movement, APlatformReadsTheOlderDistanceAndStaysPutWithoutAny) {
    const auto platform = Place("x_movingplatform", {5, 1, 5});
    SaveGameSceneAsset record;
    // When the older single distance is present it wins: its 0 replaces the vertical 7, and the
    // horizontal switch stays on despite "False".
    record.customValues = {{"CustomMovingDistance", "0"},
                           {"CustomMovingDistanceVertical", "7"},
                           {"CustomIsHorizontalMovementEnabled", "False"}};
    platform->MovePlatform->LoadCustomizableValues(record);
    EXPECT_EQ(platform->MovePlatform->MovingDistanceVertical(), 0);
    EXPECT_TRUE(platform->MovePlatform->IsHorizontalMovementEnabled());
    Play();
    app.Wait(1);
    EXPECT_EQ(platform->transform->Position(), (Vector3{5, 1, 5}));
}

TEST_F(Movement, ThePreviewShowsTheFarEndOfAPlatformsWay) {
    const auto platform = Place("x_movingplatform", {5, 1, 5}, 90);
    platform->MovePlatform->CustomIsVerticalMovementEnabled = true;
    const auto preview = FindComponent<FiguresWorldUI>();
    const auto box = preview->GetComponentInChildren<MeshRenderer>();
    preview->DrawFigures(platform);
    // The yaw of 90 turns the platform's way from +x to -z, so ten units lead from z = 5 to -5.
    // The vertical movement raises the box as well.
    EXPECT_LT(Distance(box->transform->Position(), {5, 11.5f, -5}), 0.01f);
    preview->DrawFigures(Place("x_oak", {9, 0, 9}));
    EXPECT_FALSE(box->IsEnabled());
}

TEST_F(Movement, ARotatingPlatformTakesThePlayerRound) {
    Place("x_rotatingplatform", {-1.2f, 0, 0});
    player->transform->SetPosition({0, 0.68f, 0});
    app.Wait(0.2);
    Play();
    app.Wait(3.1 - StartingTime);
    // The player starts 1.2 to the right of the platform's centre and ends 1.2 in front of it
    // towards -z, a quarter turn on.
    EXPECT_LT(Distance(Feet().XZ(), {-1.2f, -1.2f}), 0.15f) << Feet().x << " " << Feet().z;
}

TEST_F(Movement, ATrampolineThrowsAgainAndAgain) {
    Place("x_trampoline", {0, 0, 0});
    player->transform->SetPosition({0, 3, 0});
    Play();
    for (int bounce = 0; bounce < 3; ++bounce) {
        // Each window holds one full bounce. The peak lies well above the drop height of 3 and
        // must neither fade nor grow from one to the next.
        EXPECT_NEAR(Peak(1.8), 6.6f, 0.3f);
    }
}

TEST_F(Movement, ADashGoesFiveUnitsAndRechargesInNineSeconds) {
    Play();
    const auto dash = [&] {
        const float before = Feet().z;
        player->Abilities->StartAbility(0, {});
        app.Wait(1);
        return Feet().z - before;
    };
    EXPECT_NEAR(dash(), 5.1f, 0.15f);
    EXPECT_NEAR(dash(), 0, 0.01f);
    // Two measured dashes took 2 seconds, so this makes 4.5 of the 9 and the fill is one half.
    // Another 4.6 brings it to 9.1, and the dash is ready.
    app.Wait(2.5);
    EXPECT_NEAR(player->Abilities->Abilities[0]->cooldownFill(), 0.5f, 0.01f);
    app.Wait(4.6);
    Slab({0, 1, Feet().z + 3}, {4, 2, 0.1f});
    // The wall's face is 2.95 ahead, less the 0.35 the player keeps from a wall.
    EXPECT_NEAR(dash(), 2.6f, 0.05f) << "through a thin wall";

    // The dash was used a moment ago, so it could not start again unless the cleaning up had also
    // reset its recharge.
    player->CleanUp();
    player->Abilities->StartAbility(0, {});
    EXPECT_TRUE(player->Abilities->IsActing()) << "made anew";
}

TEST_F(Movement, SwimsInAPoolAndLeapsOut) {
    Place("x_pool", {0, 0, 0});
    player->transform->SetPosition({0, 3, 0});
    Play();
    app.Wait(0.4);
    EXPECT_TRUE(player->UnderWater->IsUnderWater());
    EXPECT_GT(player->Rigid->Velocity().y, -2) << "the water brakes the fall";
    EXPECT_EQ(Legs(), "Swim");
    Hold(KeyCode::W, 0);
    // Twelve strokes of 0.3 seconds, with W still held, carry the player over the edge.
    for (int stroke = 0; stroke < 12; ++stroke) {
        app.Key("Space", 0.3);
    }
    EXPECT_GT(Feet().z, 3.5f);
    EXPECT_FALSE(player->UnderWater->InsideWater());
}

TEST(RotationParametersModifier, SeesTheMovementFromTheAim) {
    const struct {
        Vector2 aim;
        Vector2 stride;
    } cases[] = {{{0, 1}, {0, 1}}, {{1, 0}, {-1, 0}}, {{-1, 0}, {1, 0}}, {{0, -1}, {0, -1}}};
    // The movement is always upwards, and the result says where that lies as seen from the aim:
    // aiming right, it is to the left, (-1, 0); aiming down, it is backwards, (0, -1).
    for (const auto& [aim, stride] : cases) {
        const RotationParametersModifier upwards(0, 1, aim.x, aim.y);
        EXPECT_NEAR(upwards.GetNewMove_X(), stride.x, 1e-6);
        EXPECT_NEAR(upwards.GetNewMove_Y(), stride.y, 1e-6);
    }
}

}  // namespace
}  // namespace tavrik
