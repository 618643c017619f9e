/*
 * Follows a loadout from the weapon list in LoadOutCreatorData to the hands. The chosen ids sit in
 * LoadOutPlayerData, become inventory items that carry a loadOutId, and the first of them decides
 * what is held. The tests enter at different points: the start of play, a direct call to the
 * inventory, the lobby's menus and preview, the kill cam, and characters other than the player.
 * Inventory and hands are read only after some time has passed, since equipping runs over frames.
 */
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/pickups/weapon_pickup_custom_values.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/kill_cam_controller.h"
#include "core/timing/routines.h"
#include "engine/ui/graphics/image.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/loadouts/play_menus.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/lobby/generic_stats_bar.h"
#include "savegames/records/play_savegame.h"
#include "tests/assets/gameplay/characters/playground.h"
#include "ui/framework/panels/ui_layer.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/play/play_buttons.h"

namespace tavrik {
namespace {

// Sets up four weapons whose ids equal their positions: sword 0, shield 1, sniper rifle 2 and
// fists 3. LoadOutItems and Held show the two ends of the path, the inventory and the hands.
class Loadouts : public Playground {
protected:
    void SetUp() override {
        // Filled in before the base SetUp, which builds the app from this game data.
        game.LoadOutCreatorData.weapons = {{0, "x_sword"}, {1, "x_shield"}, {2, "x_sniperrifle"}, {3, "x_fist"}};
        // Only the sword gets an override, so the tests can tell whether it reaches the weapon in
        // hand and whether the lobby shows a bar for it.
        game.LoadOutCreatorData.weapons[0].CustomAttackDamageMultiplier = 2;
        Playground::SetUp();
        Load({"x_sword", "x_sword_pickup", "x_shield", "x_shield_pickup", "x_sniperrifle", "x_sniperrifle_pickup"});
    }

    /// The lobby opens first, since the player picks the loadout there.
    void Play() {
        // This Play hides the one in Playground, which is not virtual, so a call through a
        // Playground reference would still run the other.
        EditorPlayButton::StartTestPlay();
        StartFromLobby();
        app.Wait(StartingTime);
    }

    std::string Held() const {
        const X_CustomItemHolder_Weapons& hands = *player->Custom->WeaponsHolder;
        return hands.weaponRight->slug + " " + hands.weaponLeft->slug;
    }
    std::vector<int> LoadOutItems() const {
        std::vector<int> ids;
        for (const ItemData& unit : player->Inventory->ItemDataList()) {
            // Items from elsewhere have no loadout id and are left out. The rest keep the
            // inventory's order, which the tests compare with the order of the slots.
            if (unit.loadOutId) {
                ids.push_back(*unit.loadOutId);
            }
        }
        return ids;
    }
};

TEST_F(Loadouts, ThePlayerStartsWithBothWeaponsInHandAndItsOverrides) {
    Play();
    EXPECT_EQ(Scene::LoadOutManagerPlayer()->LoadOutPlayerData->LoadOutIds, (std::vector<int>{0, 1}));
    EXPECT_EQ(LoadOutItems(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Held(), "x_sword x_shield");
    EXPECT_EQ(player->Attack->CurrentWeapon->CustomValues().CustomAttackDamageMultiplier, 2.f);
    const std::vector<ItemData>& items = player->Inventory->ItemDataList();
    // The answers come in the order asked, not in that of the inventory: ids 1 and 0 give the
    // second item and then the first. Item ids are text, hence stoi.
    EXPECT_EQ(player->Inventory->LoadOutIdsToInventoryItemIds({1, 0}),
              (std::vector<int>{std::stoi(items[1].id), std::stoi(items[0].id)}));
    EXPECT_THROW(player->Inventory->LoadOutIdToInventoryItemId(3), std::out_of_range) << "the fists were never added";

    PlaySavegameAsset progress;
    player->Custom->OnPlaySave(progress);
    EXPECT_TRUE(progress.Weapons.empty()) << "the loadout stands in for the held weapons";
}

TEST_F(Loadouts, ARifleFirstIsHeldAloneAndAnIdThatIsGoneFallsBackToTheFirstWeapon) {
    Play();
    // A named vector, because the call takes the ids by reference and writes its corrections back
    // into it.
    std::vector<int> ids{2, 1};
    player->Inventory->ConfigureInventoryForLoadOut(ids);
    app.Wait(0.2);
    EXPECT_EQ(LoadOutItems(), (std::vector<int>{2, 1})) << "the old items are gone";
    EXPECT_EQ(player->Attack->CurrentWeapon->slug, "x_sniperrifle");
    // The shield is in the inventory as the second choice but not in the hand, since the rifle
    // needs both.
    EXPECT_NE(Held(), "x_sniperrifle x_shield");

    // Neither id is in the list, which ends at 3, so each slot by itself falls back to the first
    // weapon's id, 0.
    ids = {7, 99};
    player->Inventory->ConfigureInventoryForLoadOut(ids);
    EXPECT_EQ(ids, (std::vector<int>{0, 0})) << "corrected in place";
    app.Wait(0.2);
    EXPECT_EQ(player->Attack->CurrentWeapon->slug, "x_sword");
}

TEST_F(Loadouts, OnlyALeftAndARightHandWeaponArePairedAndAFirstTwoHandedNever) {
    Play();
    EXPECT_TRUE(LoadOutManagerPlayer::CanDualWield({0, 1}));
    // Only the first two count: shield and sword make a pair in either order, and the rifle behind
    // them does not spoil it.
    EXPECT_TRUE(LoadOutManagerPlayer::CanDualWield({1, 0, 2}));
    EXPECT_FALSE(LoadOutManagerPlayer::CanDualWield({2, 1})) << "a two-handed first";
    EXPECT_FALSE(LoadOutManagerPlayer::CanDualWield({1}));
}

TEST_F(Loadouts, ARemoteCopyTakesItsLoadoutOffAndPutsBackOnlyTheEquippedLoadoutItems) {
    Play();
    X_Inventory& inventory = *player->Inventory;
    // The routine works over frames, so the hands are read only after a wait.
    Routines::StartRoutine(inventory.UnequipAllNoSync());
    app.Wait(0.2);
    EXPECT_EQ(Held(), "x_fist x_fist");

    // A copy of the list plays the part of one that was received. After the unequipping, only its
    // first entry is marked, and only that one may come back into the hands.
    std::vector<ItemData> received = inventory.ItemDataList();
    received.at(0).isEquipped = true;
    inventory.SetItemList(received, false);
    Routines::StartRoutine(inventory.EquipAllLoadOutNoSync());
    app.Wait(0.2);
    EXPECT_EQ(player->Attack->CurrentWeapon->slug, "x_sword");
    EXPECT_EQ(Held(), "x_sword x_fist") << "the shield was not marked equipped";
}

TEST_F(Loadouts, TheLobbysPreviewHoldsThePlayersLoadout) {
    Play();
    // Only the stored choice is changed and not the player's inventory, so the model must take its
    // weapons from the choice.
    Scene::LoadOutManagerPlayer()->LoadOutPlayerData->LoadOutIds = {2, 1};
    const auto stage = Ui3DModelRenderViewManager::Instance();
    stage->Render3DModel("x_teen_boy", Ui3DModelRenderViewManager::RenderType::CharacterOrVehicle, false);
    app.Wait(0.2);
    const Ref<X_CharacterAsset> model = stage->GetComponentInChildren<X_CharacterAsset>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Custom->WeaponsHolder->weaponRight->slug, "x_sniperrifle") << "a two-handed first is held alone";
    // The boy is cleared away first, so the next search under the stage finds the knight.
    stage->DisableAll();

    // The loadout stands in for the knight's own sword and shield, as it does in play.
    Load({"x_knight"});
    // A one-handed sword first, but a rifle that cannot join it, so the left hand must stay empty
    // or bare.
    Scene::LoadOutManagerPlayer()->LoadOutPlayerData->LoadOutIds = {0, 2};
    stage->Render3DModel("x_knight", Ui3DModelRenderViewManager::RenderType::CharacterOrVehicle, false);
    app.Wait(0.2);
    const Ref<X_CharacterAsset> knight = stage->GetComponentInChildren<X_CharacterAsset>();
    ASSERT_TRUE(knight);
    const X_CustomItemHolder_Weapons& hands = *knight->Custom->WeaponsHolder;
    EXPECT_EQ(hands.weaponRight->slug, "x_sword");
    // The message is evaluated only on failure, and failure needs a left weapon to exist, so the
    // null case never reaches the dereference.
    EXPECT_TRUE(!hands.weaponLeft || hands.weaponLeft->slug == "x_fist") << hands.weaponLeft->slug;
    stage->DisableAll();
}

TEST_F(Loadouts, TheLobbysChoiceFillsOneSlotAndStartsWithIt) {
    EditorPlayButton::StartTestPlay();
    app.Until("LoadoutEntrance/Secondary");
    // Follows a path part by part, each part being sought at any depth below the one before. For
    // "LoadoutEntrance/Primary/Icon" the parts start at 0, 16 and 24. After the last one the
    // search finds no slash, min gives the length 28, and start becomes 29, which ends the loop.
    const auto icon = [](const std::string& path) {
        Ref<Transform> found = CharacterSelectLobbyMenu::Current->transform;
        for (std::size_t start = 0; start <= path.size();) {
            const std::size_t slash = std::min(path.find('/', start), path.size());
            found = found->FindDescendant(path.substr(start, slash - start));
            start = slash + 1;
        }
        return found->GetComponent<Image>()->sprite.texture;
    };
    const auto item = [](const std::string& slug) { return LoadOutWeaponItem(slug)->icon; };
    EXPECT_EQ(icon("LoadoutEntrance/Primary/Icon"), item("x_sword"));
    EXPECT_EQ(icon("LoadoutEntrance/Secondary/Icon"), item("x_shield"));

    app.Tap("LoadoutEntrance/Secondary");
    app.Until("Confirm");
    app.Wait(0.2);
    // Slot 0 is the primary and 1 the secondary.
    EXPECT_EQ(Scene::LoadOutManagerPlayer()->CurrentSlotIndex, 1);
    EXPECT_TRUE(app.IsVisible("Shield"));
    const auto bars = [] {
        return CharacterSelectLobbyMenu::Current->transform->FindDescendant("LoadoutLandscape")
            ->GetComponentsInChildren<GenericStatsBar>(Include::Active)
            .size();
    };
    EXPECT_EQ(bars(), 0u) << "the shield has no stat of its own set";
    // The number in a button's name is the weapon's id. The open slot follows each tap, so the
    // last one, the rifle, stays, while slot 0 keeps the sword.
    app.Tap("LoadoutWeapon0");
    app.Wait(0.2);
    EXPECT_EQ(bars(), 1u) << "the sword's damage";
    app.Tap("LoadoutWeapon2");
    app.Wait(0.2);
    EXPECT_EQ(Scene::LoadOutManagerPlayer()->LoadOutPlayerData->LoadOutIds, (std::vector<int>{0, 2}));
    EXPECT_EQ(icon("LoadoutLandscape/SecondarySlot/Icon"), item("x_sniperrifle"));

    app.Tap("Confirm");
    app.Until("Start");
    EXPECT_EQ(LoadOutItems(), (std::vector<int>{0, 1})) << "alive, the choice waits for the start";
    StartFromLobby();
    app.Wait(StartingTime);
    EXPECT_EQ(LoadOutItems(), (std::vector<int>{0, 2}));
    // The rifle is only second, so the sword remains the weapon in use.
    EXPECT_EQ(player->Attack->CurrentWeapon->slug, "x_sword");
}

TEST_F(Loadouts, FromTheKillCamADeadPlayersChoiceArmsAtOnceAndClosesTheLobby) {
    const Ref<X_Asset> killer = Place("x_orc", {6, 0, 8});
    Play();
    player->Health->CurrentHitpoints = 0;
    // The frame lets the death take effect before the kill cam starts.
    app.Step();
    KillCamController::instance->PlayKillCamPanAndZoom(killer.Get(), player.Get());
    app.Until("LoadoutEntrance/Secondary", 5);
    app.Tap("LoadoutEntrance/Primary");
    app.Until("Confirm");
    app.Tap("LoadoutWeapon2");
    app.Tap("Confirm");
    app.Wait(0.3);
    EXPECT_FALSE(CharacterSelectLobbyMenu::Current->IsActiveAndEnabled());
    // No StartFromLobby here, unlike for a living player: confirming is enough to rebuild the
    // inventory, with the rifle in place of the sword in slot 0.
    EXPECT_EQ(LoadOutItems(), (std::vector<int>{2, 1}));
    EXPECT_EQ(player->Attack->CurrentWeapon->slug, "x_sniperrifle");
}

TEST_F(Loadouts, OtherCharactersDrawWeaponsTheyCanHold) {
    // Ids are kept rather than references, so both characters are looked up afresh once play has
    // begun.
    const int orc = Place("x_orc", {6, 0, 8})->GetId();
    const int zombie = Place("x_zombie1", {-6, 0, 8})->GetId();
    // Changed in the scene's settings, since the app is already built from the game data. Ids 0 to
    // 2 remain, which are the ones tried on the zombie below.
    Scene::Settings.LoadOutCreatorData.weapons.pop_back();  // The fists have no pickup to give their overrides.
    Play();
    const auto drawn = [](int id) {
        std::vector<int> ids;
        for (const ItemData& unit : X_Assets::GetAssetById(id)->Inventory->ItemDataList()) {
            if (unit.loadOutId) {
                ids.push_back(*unit.loadOutId);
            }
        }
        return ids;
    };
    const X_CharacterAsset& orcs = *X_Assets::GetAssetById(orc)->CharacterAsset;
    ASSERT_EQ(drawn(orc).size(), 2u);
    for (const int id : drawn(orc)) {
        EXPECT_TRUE(LoadOutManagerPlayer::CanEquipThisLoadOut(orcs, id)) << id;
    }
    const X_CharacterAsset& zombies = *X_Assets::GetAssetById(zombie)->CharacterAsset;
    std::vector<int> holdable;
    for (const int id : {0, 1, 2}) {
        if (LoadOutManagerPlayer::CanEquipThisLoadOut(zombies, id)) {
            holdable.push_back(id);
        }
    }
    // Holds either way: a zombie that can hold nothing must draw nothing, and one that can hold
    // something must draw.
    EXPECT_EQ(drawn(zombie).empty(), holdable.empty());
}

}  // namespace
}  // namespace tavrik
