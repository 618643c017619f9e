/*
 * Tries weapons in the player's hands and enemies against the player: damage, rate of fire,
 * reloading, aiming, and how the body and the weapon appear on screen. Tests go through
 * PutFighter, PutDummy and Begin in that order, then strike with the attack button or through
 * FireAt. Those on WeaponsInView run once in each of two control schemes. Input stays pressed
 * until it is released, and several tests rely on that.
 */
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/pickups/weapon_pickup_custom_values.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/parts/x_weapon_flashlight.h"
#include "assets/weapons/parts/x_weapon_scope.h"
#include "assets/weapons/projectiles/projectile.h"
#include "assets/weapons/view/reactive_crosshair.h"
#include "behaviours/ai/x_ai.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/tavrik_camera.h"
#include "engine/animation/constraints.h"
#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "tests/assets/gameplay/combat/arena.h"

namespace tavrik {
namespace {

class Weapons : public Arena {
protected:
    /// One shot from the body's centre, whatever the view aims at.
    void FireAt(X_Weapon& weapon, Vector3 point) {
        // Starting at the body takes the camera and the crosshair out of the result. The direction
        // passed on is the whole way to the point and is not normalised.
        const Vector3 body = Player().Anatomy->bodyCenter->Position();
        weapon.Shoot->ShootWeapon(body, body, point - body, Infinity);
    }
};

/// By the index of the control scheme.
class WeaponsInView : public Weapons, public testing::WithParamInterface<int> {
protected:
    // Set during construction, since PutFighter copies view into the player's record at the start
    // of the test.
    WeaponsInView() { view = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(FirstAndThirdPerson, WeaponsInView, testing::Values(0, 1));

TEST_P(WeaponsInView, ASwordHurtsTwoNeighboursOnceAtItsHitMoment) {
    PutFighter();
    const int enemies[] = {PutDummy({-0.5f, 0, 1.3f}), PutDummy({0.5f, 0, 1.3f})};
    const int behind = PutDummy({0, 0, -1.2f});
    Begin({"x_sword"});
    EXPECT_FALSE(FindComponent<ReactiveCrosshair>());

    Attack();
    // With the 0.04 seconds of the button this is 0.12 after the press, when the swing has begun
    // but must not have hurt anyone yet.
    app.Wait(0.08);
    EXPECT_EQ(Hitpoints(enemies[0]), 100);
    app.Wait(1);
    for (const int enemy : enemies) {
        // One hit costs about 30; if the swing counted twice, about 40 would be left.
        EXPECT_NEAR(Hitpoints(enemy), 70, 5.71);
    }
    EXPECT_EQ(Hitpoints(behind), 100);
    EXPECT_FALSE(Player().Attack->IsAttacking());
}

TEST_P(WeaponsInView, AHeldGunEmptiesAtItsRateAndReloads) {
    PutFighter();
    Begin({"x_autorifle"});
    X_Weapon& rifle = *Player().Attack->CurrentWeapon;
    const double start = Clock::Now();
    InputFeed::Press(KeyCode::MouseLeft);
    app.Until([&] { return rifle.Ammo->CurrentMagazineAmmo == 0; }, 4);
    const double emptied = Clock::Now();
    EXPECT_GT(emptied - start, 2.9);
    EXPECT_EQ(rifle.Gun->CurrentRecoil, 1);

    // The button is still down, so the first shot later than the empty magazine marks the end of
    // the reload, about 1.55 seconds on.
    app.Until([&] { return rifle.Gun->LastAttackTime > emptied; }, 2);
    EXPECT_NEAR(Clock::Now() - emptied, 1.55, 0.1);
    InputFeed::Release(KeyCode::MouseLeft);
    app.Wait(0.1);
    // Read a little after the release, so that a last shot is already counted and the next second
    // must not use any more.
    const int left = rifle.Ammo->CurrentMagazineAmmo;
    app.Wait(1);
    EXPECT_EQ(rifle.Ammo->CurrentMagazineAmmo, left);
    EXPECT_EQ(rifle.Gun->CurrentRecoil, 0);
}

TEST_P(WeaponsInView, EveryWeaponHurtsWhatItIsAimedAtAndComesToRest) {
    const std::vector<std::string> slugs{"x_axe",       "x_greatsword", "x_spear",      "x_oldbow",    "x_wand",
                                         "x_firestaff", "x_bomb",       "x_bolt9mm",    "x_autorifle", "x_burstrifle",
                                         "x_shotgun",   "x_launcher",   "x_sniperrifle"};
    PutFighter({{"IsInvincible", "True"}});
    // The target has to outlast thirteen weapons, hence 9000 hit points, and must not be pushed
    // out of reach of the close ones. The player is invincible because blasts go off only about
    // two units away.
    SaveGameSceneAsset& giant =
        Put("x_zombie1", {0, 0, 2.2f}, {{"CustomMaxHitpoints", "9000"}, {"CustomIsMovable", "False"}});
    giant.scale = giant.targetScale = giant.createdScale = Vector3::One * 3;
    const int target = giant.id;
    Begin(slugs);
    const Vector3 stand = Player().transform->Position();
    for (const std::string& slug : slugs) {
        SCOPED_TRACE(slug);
        // Back to the same spot, so that an attack which moves the player does not change the
        // range of the next weapon.
        MovePlayerTo(stand);
        Wield(slug);
        app.Wait(0.5);
        const float before = Hitpoints(target);
        Attack(0.25);
        app.Wait(2);
        EXPECT_LT(Hitpoints(target), before);
        EXPECT_FALSE(Player().Attack->IsAttacking());
    }
}

TEST_F(Weapons, TheScopeNarrowsTheViewUntilTheWeaponGoes) {
    PutFighter();
    Begin({"x_sniperrifle"});
    InputFeed::Press(KeyCode::MouseRight);
    app.Wait(1);
    // With a multiplier of 0.5, for example, the view would narrow from 60 to 45.
    EXPECT_NEAR(Cameras::ActiveCamera->fieldOfView, 60 - 30 * Cameras::ActiveTavrikCamera->ScopeMultiplier, 0.1);
    // The right button is still held, so it is the loss of the scope that must bring the view back
    // to 60.
    Wield("x_fist");
    app.Wait(0.1);
    EXPECT_EQ(Cameras::ActiveCamera->fieldOfView, 60);
}

TEST_F(Weapons, ARocketAtYourFeetHurtsEveryoneNearAndYou) {
    PutFighter({{"CustomMaxHitpoints", "500"}});
    const int near = PutDummy({2.5f, 0, 1}, {{"CustomMaxHitpoints", "500"}});
    const int far = PutDummy({-4, 0, 1});
    Begin({"x_launcher"});
    // The rocket lands half a unit in front of the player. The near enemy is about 2.55 from there
    // and loses as much as the player, some 80 points; the far one is about 4.03 away and loses
    // nothing.
    FireAt(*Player().Attack->CurrentWeapon, Player().transform->Position() + Vector3{0, 0, 0.5f});
    app.Wait(0.3);
    EXPECT_NEAR(Hitpoints(PlayerId), 420, 15.3);
    EXPECT_NEAR(Hitpoints(near), 420, 15.3);
    EXPECT_EQ(Hitpoints(far), 100);
}

TEST_F(Weapons, AnArrowOutlivesItsBowAndAHeadshotCountsMore) {
    PutFighter();
    const int enemy = PutDummy({0, 0, 25}, {{"CustomMaxHitpoints", "500"}});
    Begin({"x_oldbow"});
    X_Weapon& bow = *Player().Attack->CurrentWeapon;
    // 1.6 above the feet is the head, which loses about 100; the shot at 0.6 further down costs
    // about 40.
    FireAt(bow, At(enemy).transform->Position() + Vector3{0, 1.6f, 0});
    app.Wait(1);
    EXPECT_NEAR(Hitpoints(enemy), 400, 19.1);

    Hitpoints(enemy) = 500;
    FireAt(bow, At(enemy).transform->Position() + Vector3{0, 0.6f, 0});
    Wield("x_fist");
    // The bow has been swapped for the fist while the arrow is still on its way. At 0.3 seconds it
    // has not arrived, and by one second it has to hurt all the same.
    app.Wait(0.3);
    EXPECT_EQ(Hitpoints(enemy), 500);
    app.Wait(0.7);
    EXPECT_NEAR(Hitpoints(enemy), 460, 7.7);
    // Inactive projectiles are searched too, so spent arrows must be gone and not merely hidden.
    EXPECT_TRUE(FindComponents<Projectile>(Include::Inactive).empty());
}

TEST_F(Weapons, AnUprightScreenKeepsTheBodyAndTheWeaponInSight) {
    PutFighter();
    Begin({"x_autorifle"});
    // The screen fractions below are meant for an upright window, so the test ends here in any
    // other.
    ASSERT_TRUE(Screen::IsPortrait());
    // Whether the body lies between the screen's left edge and the crosshair, once the camera has settled.
    app.Until(
        [this] {
            const Camera& eye = *Cameras::ActiveCamera;
            const Vector3 body = Player().Anatomy->GetBoundCenter();
            const Vector3 side = eye.transform->Right() * Player().Anatomy->GetMaxWidthExtents();
            return eye.WorldToViewport(body - side).x > 0.05f && eye.WorldToViewport(body + side).x < 0.5f;
        },
        3);

    Player().Controls->SetActiveControls(0);
    Player().Controls->StartControls();
    app.Wait(1);
    const Vector3 held = Cameras::ActiveCamera->WorldToViewport(Player().Attack->CurrentWeapon->transform->Position());
    EXPECT_GT(held.x, 0.5f) << "in the right hand";
    EXPECT_LT(held.x, 0.85f) << "and not at the edge";
}

TEST_F(Weapons, TheOffHandHoldsARifleAndLetsGoOfAPistol) {
    PutFighter();
    // The last record is the player just put there; the model must be changed before Begin starts
    // the play.
    game.assetsInScene.back().slug = "x_astronaut";
    Begin({"x_autorifle", "x_bolt9mm"});
    const CharacterRigSettings& rig = Player().CharacterAsset->RigSettings;
    const Vector3 grip =
        Player().Attack->CurrentWeapon->RigSettings.SecondaryGripPoint->TransformPoint({0.05f, -0.03f, 0.04f});
    EXPECT_LT(Distance(rig.HandLeft.HandBone->Position(), grip), 0.03f);
    Wield("x_bolt9mm");
    EXPECT_FALSE(rig.RigLayer->IsEnabled());
}

TEST_F(Weapons, EveryKindOfEnemyCanHurtThePlayerButNotAtOnceToDeath) {
    const char* slugs[] = {"x_zombie1", "x_orc",   "x_skeleton", "x_trooper", "x_turret",
                           "x_wolf",    "x_slime", "x_spider",   "x_ghost"};
    PutFighter({{"CustomIsMovable", "False"}});
    for (const char* slug : slugs) {
        // The scene grows with each Put, so x rises by 3 each time and the enemies stand side by
        // side until their turn.
        Put(slug, {3.0f * static_cast<float>(game.assetsInScene.size()), 0, 5}).activeControlsIndex = 1;
    }
    Begin();
    for (const char* slug : slugs) {
        SCOPED_TRACE(slug);
        X_Asset& enemy = *X_Assets::GetAssetBySlug(slug);
        enemy.transform->SetPosition({0, enemy.transform->Position().y, 5});
        // Takes back what Begin did, for this enemy alone, so the others stay passive and the
        // damage can be put down to one slug.
        enemy.CharacterAsset->AI->OverrideAI(false);
        Hitpoints(PlayerId) = 100;
        // A timeout in Until becomes a failure of this enemy, and the loop goes on with the next.
        EXPECT_NO_THROW(app.Until([] { return Hitpoints(PlayerId) < 100; }, 8));
        app.Wait(1.5);
        EXPECT_GT(Hitpoints(PlayerId), 10);
        // Removed before the next turn, so that it cannot add to the damage of its successor.
        X_Assets::RemoveAsset(&enemy, false);
        app.Wait(0.5);
    }
}

TEST_F(Weapons, AFlashlightDrainsAndRecharges) {
    PutFighter();
    Begin({"x_flashlight"});
    X_Weapon& torch = *Player().Attack->CurrentWeapon;
    Attack();
    torch.Ammo->CurrentMagazineAmmo = 11;
    // The button is held to the end, so the light must go out because the charge runs down from
    // 11, and the recharge has to work without a release.
    InputFeed::Press(KeyCode::MouseRight);
    app.Wait(1);
    EXPECT_TRUE(torch.Flashlight->IsLightActive());
    app.Wait(2);
    EXPECT_FALSE(torch.Flashlight->IsLightActive());
    app.Wait(8);
    EXPECT_TRUE(torch.Ammo->IsFullAmmo());
}

TEST_F(Weapons, PowerComparesWithWhatWouldBeReplaced) {
    PutFighter();
    Begin({"x_shield", "x_burstrifle"});
    X_CharacterAsset& player = *Player().CharacterAsset;
    X_Weapon& shield = *player.Attack->CurrentWeaponLeft;
    const WeaponPickupCustomValues better{.CustomAttackDamageMultiplier = 2, .CustomDefenseBuffAmount = 0.4f};
    EXPECT_EQ(WeaponsHelper::CalculateWeaponPowerDifference(player, shield, &better), 15);
    EXPECT_EQ(Wield("x_burstrifle").GetPowerValue(&better), 180);
}

}  // namespace
}  // namespace tavrik
