/*
 * Sets traps, doors, portals and a savepoint around a player and checks what they do once play
 * runs. A test places its props first, calls Play or the test loop, and then lets game time pass,
 * so the expected numbers depend on the order and the length of the waits. Damage is read through
 * Hurt, which refills the player before it waits, so measurements that follow one another do not
 * add up.
 */
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/gameplay/props/x_teleporter.h"
#include "assets/gameplay/props/x_trap_asset.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/model/x_composites.h"
#include "engine/physics/collider.h"
#include "savegames/records/play_savegame.h"
#include "tests/assets/gameplay/characters/playground.h"

namespace tavrik {
namespace {

class WorkingProps : public Playground {
protected:
    /// The damage that the player takes in that time.
    float Hurt(double seconds) {
        player->Health->CurrentHitpoints = player->Health->MaxHitpoints();
        app.Wait(seconds);
        return player->Health->MaxHitpoints() - player->Health->CurrentHitpoints;
    }
};

TEST_F(WorkingProps, AFlameBurnsByTurnsAfterItsDelay) {
    Place("x_flametrap", {0, 0, 0}).As<X_TrapAsset>()->customStartDelay = 1;
    player->transform->SetPosition({0, 0.7f, 0});
    Play();
    // The three windows adjoin: nothing up to 2.8 - StartingTime seconds after Play, the flame in
    // the next 2.4, a pause in the last 1.5. Moving one boundary shifts the later ones too.
    EXPECT_EQ(Hurt(2.8 - StartingTime), 0);
    EXPECT_GT(Hurt(2.4), 30);
    EXPECT_EQ(Hurt(1.5), 0);
}

TEST_F(WorkingProps, SpikesStrikeOnceInEachInterval) {
    Place("x_spiketrap", {0, 0, 0});
    player->transform->SetPosition({0, 0.2f, 0});
    Play();
    EXPECT_EQ(Hurt(1.5), 0);
    // Each window has to hold exactly one strike of about 25; a second one would give about 50 and
    // break the tolerance of 5.
    EXPECT_NEAR(Hurt(2), 25, 5);
    EXPECT_NEAR(Hurt(2.5), 25, 5);
}

TEST_F(WorkingProps, ABladeAndASawHurtWhoeverRunsThrough) {
    Place("x_bladetrap", {0, 0, 4});
    Place("x_sawtrap", {0, 0, 12});
    Play();
    // Zero seconds leaves the key down while Hurt does the waiting, so the player runs on through
    // both traps without a stop between the measurements.
    Hold(KeyCode::W, 0);
    EXPECT_NEAR(Hurt(2), 40, 8);
    EXPECT_NEAR(Hurt(1.5), 20, 4);
}

TEST_F(WorkingProps, AMineIgnoresSceneryAndGoesOffUnderThePlayer) {
    const auto mine = Place("x_landmine", {0, 0, 2});
    // The rock lies about 1.27 from the mine, 0.9 along both x and z.
    Place("x_rock", {0.9f, 0, 2.9f});
    Play();
    app.Wait(1);
    EXPECT_FALSE(mine->IsDead());
    Hold(KeyCode::W, 0.45);
    Release(KeyCode::W, 0);
    // Hurt refills the hit points after the walk, so the blast must come after the release to be
    // counted.
    EXPECT_GT(Hurt(1), 20);
}

TEST_F(WorkingProps, ABlockCrumblesAndIsWholeForTheNextRun) {
    const auto block = Place("x_breakingblock", {0, 4, 0});
    const auto piece = block->transform->FindDescendant("Piece1");
    const Vector3 whole = piece->Position();
    player->transform->SetPosition({0, 4.75f, 0});
    for (int run = 0; run < 2; ++run) {
        Play();
        EXPECT_GT(Feet().y, 4.6f);
        app.Wait(2.5);
        EXPECT_LT(Feet().y, 1.5f);
        EXPECT_LT(piece->Position().y, 2);
        // The player is not placed again for the second run, so the check of the feet at its start
        // also shows that stopping put the player back on the block.
        StopTestPlay();
        EXPECT_LT(Distance(piece->Position(), whole), 0.01f);
    }
}

TEST_F(WorkingProps, APortalDoesNotSendBackWhoHasJustArrived) {
    const auto portal = Place("x_portal", {0, 0, 3}).As<X_Teleporter>();
    const auto sister = portal->SisterPortal();
    portal->Composites->DetachChildren({});
    // The player walks along z, so an x above 20 can only come from the teleport.
    sister->transform->SetPosition({30, 0, 0});
    EXPECT_EQ(portal->LockableProperties, sister->LockableProperties);
    Play();
    Hold(KeyCode::W, 0);
    app.Until([&] { return Feet().x > 20; }, 2);
    // The player stands in the sister portal for two seconds with no key held; being sent back
    // would bring x to about 0.
    Release(KeyCode::W, 2);
    EXPECT_LT(Distance(Feet(), {30, 0.25f, 0}), 1);

    sister->Lock();
    player->transform->SetPosition({0, 0.3f, 3});
    app.Wait(0.5);
    EXPECT_LT(Feet().x, 1);
    EXPECT_TRUE(portal->GetLock());
}

TEST_F(WorkingProps, ADoorSwingsAwayAndFollowsAHastySecondToggle) {
    const auto door = Place("x_door", {0, 0, 3});
    // How far the leaf's outer end is from the door's plane at z = 3. It is positive when the leaf
    // swings towards +z, away from a player at the origin, and negative once the player stands at
    // z = 6.
    const auto tip = [&] { return door->transform->FindDescendant("Leaf")->TransformPoint({1.5f, 0, 0}).z - 3; };
    const auto toggle = [&](double seconds) {
        player->Controls->DoInteractiveAction(PlayerActions::Door, door);
        app.Wait(seconds);
    };
    Play();
    toggle(1);
    EXPECT_GT(tip(), 1);
    EXPECT_FALSE(door->Collider->IsEnabled());
    toggle(1);
    player->transform->SetPosition({0, 0, 6});
    toggle(1);
    EXPECT_LT(tip(), -1);

    // The door is open here. The first toggle begins to close it and the next comes 0.1 seconds
    // later, in mid-swing, so the door must turn round and end open again.
    toggle(0.1);
    toggle(1);
    EXPECT_FALSE(door->Collider->IsEnabled());
    EXPECT_LT(tip(), -1);
}

TEST_F(WorkingProps, ALockedDoorStaysShutAlsoThroughAPlaySave) {
    X_DoorHandle& door = *Place("x_door", {0, 0, 3})->DoorHandle;
    door.LockableProperties->isManuallyEnabled = true;
    door.LockableProperties->pointsAmount = 5;
    door.OnRestoreSnapshot();
    Play();
    door.OnDoorToggle(player, DoorState::Open);
    EXPECT_EQ(door.doorState, DoorState::Closed);

    // The same door saved twice, first locked and then unlocked and open. Loading both in that
    // order shows that the second load undoes the lock set by the first.
    PlaySavegameAsset locked, open;
    door.OnPlaySave(locked);
    door.Unlock();
    door.OnDoorToggle(player, DoorState::Open);
    door.OnPlaySave(open);
    door.OnRestoreSnapshot();
    door.OnPlayLoad(locked);
    EXPECT_TRUE(door.GetLock());
    door.OnPlayLoad(open);
    app.Wait(0.2);
    EXPECT_FALSE(door.GetLock());
    EXPECT_FALSE(door.Asset->Collider->IsEnabled());
}

TEST_F(WorkingProps, ASavepointIsWhereTheFallenPlayerComesBack) {
    const auto savepoint = Place("x_savepoint", {0, 0, 5});
    player->Health->CustomAdditionalLives = 1;
    Play();
    EXPECT_FALSE(GameMechanics::CurrentSavepoint);
    Hold(KeyCode::W, 3);
    Release(KeyCode::W, 0);
    // Far beyond the savepoint at z = 5, so coming back close to it cannot be mistaken for a
    // respawn where the fall began.
    player->transform->SetPosition({0, -20, 20});
    app.Wait(3.5);
    EXPECT_FALSE(player->IsDead());
    EXPECT_LT(Distance(Feet(), savepoint->transform->Position()), 1);
}

}  // namespace
}  // namespace tavrik
