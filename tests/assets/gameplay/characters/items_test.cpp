/*
 * Checks what a character holds, stores and is boosted by, and how its first-person view and the
 * rarity colours behave. Most tests place items in the draft, call Play, put the items into the
 * inventory with Store and then act through X_Inventory, reading the outcome from the hands or the
 * stack list. Effects that take time, such as a throw, a pick-up or a death, are given it with
 * app.Wait before they are checked.
 */
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/weapons/x_weapon.h"
#include "core/facades/x_asset_storage.h"
#include "savegames/records/play_savegame.h"
#include "savegames/records/save_game_asset.h"
#include "tests/assets/gameplay/characters/playground.h"

namespace tavrik {
namespace {

// Shortcuts to the player's hands and inventory. Held names the right hand first, and an unarmed
// hand reads as x_fist, so a lone sword gives "x_sword x_fist".
class Belongings : public Playground {
protected:
    X_CustomItemHolder_Weapons& Hands() const { return *player->Custom->WeaponsHolder; }
    std::string Held() const { return Hands().weaponRight->slug + " " + Hands().weaponLeft->slug; }

    void Store(const Ref<X_Asset>& item) {
        player->Inventory->AddItem(item, item->id, item->slug, true, std::nullopt, false);
    }
};

TEST_F(Belongings, WeaponsGoToTheRightHandsAndPushOutWhatDoesNotFit) {
    Load({"x_sword", "x_shield", "x_greatsword", "x_oldbow", "x_wand"});
    Play();
    // Each step starts from the hands the last one left. The second sword fills the free left
    // hand, the shield replaces it there and the wand replaces the right sword. Bow and greatsword
    // take both hands, so the final shield leaves the right one with a fist.
    const std::pair<const char*, const char*> steps[] = {
        {"x_sword", "x_sword x_fist"},     {"x_sword", "x_sword x_sword"},
        {"x_shield", "x_sword x_shield"},  {"x_wand", "x_wand x_shield"},
        {"x_oldbow", "x_oldbow x_oldbow"}, {"x_greatsword", "x_greatsword x_greatsword"},
        {"x_shield", "x_fist x_shield"}};
    for (const auto& [slug, held] : steps) {
        Hands().PickupWeapon(XAssetStorage::GetCustomItemBySlug(slug).As<X_Weapon>(), 7, false, nullptr, false, false);
        app.Step();
        EXPECT_EQ(Held(), held);
        // A two-handed weapon is one object that both hands point to, hence 1; otherwise there are
        // two, fists included. Inactive children count too, so a weapon that was merely hidden
        // would be found.
        EXPECT_EQ(player->GetComponentsInChildren<X_Weapon>(Include::Inactive).size(),
                  Hands().weaponRight == Hands().weaponLeft ? 1u : 2u)
            << "one is left over after " << slug;
    }
}

TEST_F(Belongings, AnOutfitSurvivesASavegameAndFallsBackOnWhatCannotBeHeld) {
    Load({"x_sword", "x_shield"});
    Hands().SelectItem("x_sword", 0, false);
    Hands().SelectItem("x_shield", 1, false);
    SaveGameSceneAsset record;
    player->Custom->SaveCustomizableValues(record);
    // A tree is no weapon, so both hands fall back to fists. This also clears them, so that what
    // Held shows next can only come from the record.
    player->Custom->SetupCustomItemHolders({{{"Weapons", {"x_oak"}}}});
    EXPECT_EQ(Held(), "x_fist x_fist");
    player->Custom->LoadCustomizableValues(record);
    EXPECT_EQ(Held(), "x_sword x_shield");
}

TEST_F(Belongings, PotionsStackAreUsedNewestFirstAndAreThrownForward) {
    const Ref<X_Asset> potions[] = {Place("x_potion", {9, 0, 0}), Place("x_potion", {9, 0, 3}),
                                    Place("x_potion", {9, 0, 6})};
    Play();
    std::ranges::for_each(potions, [&](const auto& potion) { Store(potion); });
    X_Inventory& inventory = *player->Inventory;
    // Returns a fresh copy at each call, because using, dropping or picking up changes the list
    // and an earlier copy would keep the old count and id.
    const auto stack = [&] { return inventory.ItemStackDataList().at(0); };
    EXPECT_EQ(stack().stackCount, 3);

    inventory.UseItem(stack(), false);
    EXPECT_EQ(stack().stackCount, 3) << "at full health";
    player->Health->CurrentHitpoints = 10;
    inventory.UseItem(stack(), false);
    EXPECT_GT(player->Health->CurrentHitpoints, 10);
    // The potion stored last was drunk, and the stack now goes by the id of the one before it.
    EXPECT_EQ(stack().id, std::to_string(potions[1]->id));

    // The id is noted before the drop, and the thrown potion is then looked up by it.
    const int id = potions[1]->id;
    inventory.DropItem(stack());
    app.Wait(1.5);
    const Vector3 landing = X_Assets::GetAssetById(id)->transform->Position();
    EXPECT_NEAR(landing.z, 4, 2);
    EXPECT_NEAR(landing.y, 0, 1);
    // Standing on the potion does not return it at once: after 1.2 seconds it still lies there,
    // and 1.5 seconds later it is back. The count runs 3, 2 after drinking, 1 after the throw and
    // 2 again.
    player->transform->SetPosition(landing.WithY(0));
    app.Wait(1.2);
    EXPECT_EQ(stack().stackCount, 1);
    app.Wait(1.5);
    EXPECT_EQ(stack().stackCount, 2);
}

TEST_F(Belongings, AnEquippedWeaponCannotBeTradedAway) {
    const Ref<X_Asset> swords[] = {Place("x_sword_pickup", {9, 0, 0}), Place("x_sword_pickup", {9, 0, 3})};
    Play();
    std::ranges::for_each(swords, [&](const auto& sword) { Store(sword); });
    X_Inventory& inventory = *player->Inventory;
    // Two swords make two entries rather than one stack, so index 1 exists and only that sword is
    // equipped.
    inventory.UseItem(inventory.ItemStackDataList().at(1), false);
    EXPECT_EQ(Held(), "x_sword x_fist");
    // Of two swords, three cannot be had, two would include the one in hand, and one can be taken
    // from the spare. The refused calls remove nothing, or the last would not succeed.
    EXPECT_EQ(inventory.RemoveItem("x_sword_pickup", 3), ItemsAvailabilityStatus::Unavailable);
    EXPECT_EQ(inventory.RemoveItem("x_sword_pickup", 2), ItemsAvailabilityStatus::Equipped);
    EXPECT_EQ(inventory.RemoveItem("x_sword_pickup", 1), ItemsAvailabilityStatus::Available);
    ASSERT_EQ(inventory.ItemStackDataList().size(), 1u);
    // Using an equipped item again takes it off; the item itself stays in the inventory.
    inventory.UseItem(inventory.ItemStackDataList()[0], false);
    EXPECT_EQ(Held(), "x_fist x_fist");
    EXPECT_FALSE(inventory.ItemStackDataList().at(0).isEquipped);
}

TEST_F(Belongings, ThePlaySaveKeepsTheInventoryAndDeathScattersIt) {
    const Ref<X_Asset> keys[] = {Place("x_key", {9, 0, 0}), Place("x_key", {9, 0, 3})};
    Play();
    std::ranges::for_each(keys, [&](const auto& key) { Store(key); });
    X_Inventory& inventory = *player->Inventory;
    PlaySavegameAsset progress;
    inventory.OnPlaySave(progress);
    // Emptied first, so the two keys counted below can only have come from the record.
    inventory.RemoveAllItems();
    inventory.OnPlayLoad(progress);
    EXPECT_EQ(inventory.GetItemStackInfo("x_key")->stackCount, 2);

    player->Die->Die(nullptr, true);
    app.Wait(0.2);
    EXPECT_EQ(X_Assets::GetAssetsBySlug("x_key", true).size(), 2u);
    // The same record is used again. It still holds the two keys of the first save, so an empty
    // list shows that saving replaces the old content.
    inventory.OnPlaySave(progress);
    EXPECT_TRUE(progress.Inventory.empty());
}

TEST_F(Belongings, ASecondPowerUpProlongsAndDeathEndsThem) {
    // With this flag off, a power-up works on touch instead of going into the inventory.
    Place("x_powerup_speed", {20, 0, 0})->GetPickedUp->IsInventoryAsset = false;
    Place("x_powerup_speed", {40, 0, 0})->GetPickedUp->IsInventoryAsset = false;
    Place("x_powerup_shield", {60, 0, 0})->GetPickedUp->IsInventoryAsset = false;
    Play();
    const auto visit = [&](float x, double seconds) {
        player->transform->SetPosition({x, 0, 0});
        app.Wait(seconds);
    };
    // The second power-up is touched at 5 seconds. The boost still holds at 13.5 and is gone by
    // 15. It does not multiply with the first: the speed stays 9 * 2.75 = 24.75.
    visit(20, 5);
    visit(40, 8.5);
    EXPECT_NEAR(player->Move->MovementSpeed, 9 * 2.75f, 0.01f);
    app.Wait(1.5);
    EXPECT_EQ(player->Move->MovementSpeed, 9);

    visit(60, 1.5);
    EXPECT_EQ(player->Buffs->GetBuff(BuffType::Defense), 1);
    EXPECT_TRUE(player->GetComponentInChildren<PowerupParticle>());
    player->Die->Die(nullptr, true);
    app.Wait(0.2);
    EXPECT_EQ(player->Buffs->GetBuff(BuffType::Defense), 0);
    EXPECT_FALSE(player->GetComponentInChildren<PowerupParticle>());
}

TEST_F(Belongings, FirstPersonTurnsTheBodyAndStopsAtEightyDegrees) {
    // Playground sets up third person, so the controls are switched before play begins.
    player->Controls->SetActiveControls(0);
    Play();
    X_FirstPerson& view = *player->FirstPerson;
    EXPECT_TRUE(view.IsFirstPerson);
    view.Swipe({90, 200});
    app.Wait(0.2);
    // Straight up is 90 degrees from level, so a view that stops at 80 is 10 short of it. The same
    // holds downwards.
    EXPECT_NEAR(Angle(view.transform->Forward(), Vector3::Up), 10, 0.1f);
    view.Swipe({0, -200});
    EXPECT_NEAR(Angle(view.transform->Forward(), Vector3::Down), 10, 0.1f);
    StopTestPlay();
    EXPECT_FALSE(view.IsFirstPerson);
}

TEST(RarityColours, FollowTheRarityAndAValueThatIsNoRarityIsWhite) {
    const std::pair<RarityType, Color> table[] = {{RarityType::Basic, {136 / 255.f, 136 / 255.f, 136 / 255.f, 1}},
                                                  {RarityType::Common, {5 / 255.f, 1, 0, 1}},
                                                  {RarityType::Rare, {0, 163 / 255.f, 1, 1}},
                                                  {RarityType::Epic, {189 / 255.f, 0, 1, 1}},
                                                  {RarityType::Legendary, {1, 200 / 255.f, 0, 1}}};
    for (const auto& [rarity, colour] : table) {
        EXPECT_EQ(X_CustomItem::GetRarityColor(rarity), colour) << static_cast<int>(rarity);
    }
    // The casts pass numbers that name no rarity, one above and one below those in the table.
    EXPECT_EQ(X_CustomItem::GetRarityColor(static_cast<RarityType>(5)), Color::White);
    EXPECT_EQ(X_CustomItem::GetRarityColor(static_cast<RarityType>(-1)), Color::White);
}

}  // namespace
}  // namespace tavrik
