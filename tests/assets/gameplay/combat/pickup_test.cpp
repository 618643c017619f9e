/*
 * Checks when pickups are taken, what they give and in what state they come back. The tests put
 * them in the scene with custom values, start play, and then either move the player onto them or
 * call PickupWeapon, because walking over a weapon does not take it. Waits leave room for the
 * flight to the player and for the change of weapon.
 */
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/weapons/attacks/x_weapon_attack.h"
#include "game/play/game_manager.h"
#include "tests/assets/gameplay/combat/arena.h"

namespace tavrik {
namespace {

using Pickups = Arena;

TEST_F(Pickups, AHeartWaitsUntilItIsNeededAndEnemiesLeaveIt) {
    PutFighter();
    const int heart = Put("x_heart", {0, 0, 1}).id;
    const int enemy = PutDummy({1, 0, 1});
    Begin();
    Hitpoints(enemy) = 50;
    // The player is at full health and the hurt enemy stands one unit from the heart, so neither
    // may use it up in this second.
    app.Wait(1);
    ASSERT_TRUE(X_Assets::GetAssetById(heart));

    Hitpoints(PlayerId) = 50;
    app.Wait(0.6);
    EXPECT_EQ(Hitpoints(PlayerId), 75);
    EXPECT_FALSE(X_Assets::GetAssetById(heart));
}

TEST_F(Pickups, ComeBackWholeAfterEveryTestPlay) {
    PutFighter();
    const int coin = Put("x_coin", {0, 0, 5}, {{"CustomPoinz", "7"}}).id;
    Build();
    // The second run is stopped while the coin flies to the player.
    for (const auto& [seconds, score] : {std::pair{0.6, 7}, {0.12, 0}, {0.6, 7}}) {
        StartTestPlay();
        app.Wait(1.1);
        MovePlayerTo(At(coin).transform->Position());
        app.Wait(seconds);
        EXPECT_EQ(GameManager::Score, score);
        StopTestPlay();
        app.Wait(0.6);
        // Looked at 0.6 seconds after the stop, so that a flight still running on from the play
        // would show as a hidden or wrongly scaled coin.
        EXPECT_TRUE(At(coin).sceneObject->IsActiveInHierarchy());
        EXPECT_EQ(At(coin).transform->LocalScale(), Vector3::One);
    }
}

TEST_F(Pickups, AWeaponKeepsItsCreatorsValuesThroughADrop) {
    PutFighter();
    const int sword = Put("x_sword_pickup", {0, 0, 1}, {{"CustomAttackDamageMultiplier", "7"}}).id;
    const int spear = Put("x_spear_pickup", {1, 0, 0}).id;
    Begin();
    EXPECT_EQ(Player().Attack->CurrentWeapon->slug, "x_fist") << "walking over a weapon does not take it";

    const auto take = [&](X_Asset& pickup) {
        Player().Controls->PickupWeapon(&pickup);
        app.Wait(1.5);
        return Player().Attack->CurrentWeapon;
    };
    EXPECT_EQ(take(At(sword))->Attack->AssetDamageMultiplier(), 7);
    EXPECT_EQ(take(At(spear))->slug, "x_spear");
    // Taking the spear made the player drop the sword. It is looked up by slug, since the id in
    // sword belongs to the pickup that was already taken.
    const Ref<X_Asset> dropped = X_Assets::GetAssetBySlug("x_sword_pickup");
    ASSERT_TRUE(dropped);
    EXPECT_LT(Distance(dropped->transform->Position(), Player().transform->Position()), 4);
    // The multiplier has now gone from the pickup to the weapon, to the dropped pickup and to a
    // weapon again.
    EXPECT_EQ(take(*dropped)->Attack->AssetDamageMultiplier(), 7);
}

TEST_F(Pickups, AStoredWeaponGoesIntoABareHandAndLeavesNoCopy) {
    PutFighter();
    const int sword = Put("x_sword_pickup", {0, 0, 1}, {{"IsInventoryAsset", "1"}}).id;
    Begin();
    Player().Controls->PickupWeapon(&At(sword));
    app.Wait(0.6);
    EXPECT_EQ(Player().Attack->CurrentWeapon->slug, "x_sword");

    // Using the sword that is already held puts it away: the hand is bare, the inventory has one
    // entry and no pickup lies in the scene.
    Player().Inventory->UseItem(sword, "x_sword_pickup", false);
    app.Wait(0.3);
    EXPECT_EQ(Player().Attack->CurrentWeapon->slug, "x_fist");
    EXPECT_EQ(Player().Inventory->ItemDataList().size(), 1u);
    EXPECT_FALSE(X_Assets::GetAssetBySlug("x_sword_pickup"));
}

}  // namespace
}  // namespace tavrik
