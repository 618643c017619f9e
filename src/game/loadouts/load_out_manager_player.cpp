/*
 * Holds the player's choice of weapon per slot and fills characters' inventories from loadout ids.
 * The slots keep ids alone; slugs are looked up in Scene::Settings.LoadOutCreatorData, which both
 * managers share. SetUpInventoryForLoadOut is the way in for a character: it clears the hands,
 * then picks by network role between the player's own choice and a random draw. Both paths end in
 * the inventory's ConfigureInventoryForLoadOut.
 */
#include "game/loadouts/load_out_manager_player.h"

#include <algorithm>
#include <random>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/config/game_configs.h"
#include "core/facades/tavrik_game_settings.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_network.h"
#include "core/types/gui_state.h"
#include "core/types/weapon_types.h"
#include "engine/templates/fields.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

TAVRIK_REGISTER(LoadOutManagerPlayer);

void LoadOutManagerPlayer::OnWake() {
    LoadOutConfig = &GameConfigService::GetLoadOutConfig();
}

bool LoadOutManagerPlayer::IsLoadOutEnabled() {
    return TavrikGameSettings::IsLoadOutEnabled();
}

// A null save and a save with an empty choice are treated alike: a new choice is built from the
// creator's ids. LoadOutConfig is read on that path, so OnWake must have run.
void LoadOutManagerPlayer::LoadSaveData(const PlaySavegame* progress) {
    if (!IsLoadOutEnabled()) {
        return;
    }
    if (!progress || progress->LoadOutPlayerData.IsEmpty()) {
        LoadOutPlayerData.emplace(LoadOutConfig->LoadOutSlotAllowed, Scene::Settings.LoadOutCreatorData.LoadOutIds());
    } else {
        LoadOutPlayerData = progress->LoadOutPlayerData;
    }
}

std::string LoadOutManagerPlayer::LoadOutIdToSlug(int loadOutId, bool pickup) {
    return GetWeaponDataById(loadOutId).slug + (pickup ? "_pickup" : "");
}

const LoadOutWeaponData& LoadOutManagerPlayer::GetWeaponDataById(int loadOutId) {
    return Scene::Settings.LoadOutCreatorData.GetWeaponDataByLoadOutId(loadOutId);
}

bool LoadOutManagerPlayer::CanEquipThisLoadOut(const X_CharacterAsset& character, int loadOutId) {
    return character.CanEquipThisWeapon(GetWeaponDataById(loadOutId).slug);
}

std::vector<HandEquipTypes> LoadOutManagerPlayer::GetLoadOutPossibleHands(int loadOutId) {
    const auto weapon = TavrikAssetBundles::GetLoadedCustomItemBySlug(LoadOutIdToSlug(loadOutId, false)).As<X_Weapon>();
    return weapon ? weapon->PossibleHands : std::vector<HandEquipTypes>{};
}

// First {LeftHand, RightHand} with second {RightHand} gives true; {RightHand} with {RightHand}
// gives false, as the left hand finds no weapon. A weapon whose bundle is not loaded has no hands
// listed, so its pair fails too.
bool LoadOutManagerPlayer::CanDualWield(const std::vector<int>& loadOutIds) {
    if (loadOutIds.size() < 2) {
        return false;
    }
    const auto holds = [](const std::vector<HandEquipTypes>& hands, HandEquipTypes hand) {
        return std::ranges::find(hands, hand) != hands.end();
    };
    const std::vector<HandEquipTypes> first = GetLoadOutPossibleHands(loadOutIds[0]);
    if (holds(first, HandEquipTypes::TwoHanded)) {
        return false;
    }
    const std::vector<HandEquipTypes> second = GetLoadOutPossibleHands(loadOutIds[1]);
    return (holds(first, HandEquipTypes::LeftHand) && holds(second, HandEquipTypes::RightHand)) ||
           (holds(first, HandEquipTypes::RightHand) && holds(second, HandEquipTypes::LeftHand));
}

void LoadOutManagerPlayer::SetUpInventoryForLoadOut(X_FactionAsset* character) {
    if (!character || !IsLoadOutEnabled() || !character->sceneObject->IsActiveInHierarchy() ||
        TavrikGameState::SubState() == GuiSubstate::EditorActive) {
        return;
    }
    const X_Asset_Networking* networking = character->Networking.Get();
    const bool owned = networking && networking->IsMine;
    const bool local = character->IsCurrentPlayerAsset();
    X_CharacterAsset* asCharacter = character->CharacterAsset.Get();
    // This comes before the choice by role, so the weapon in hand is also taken from characters
    // that this client then leaves without a new inventory.
    if (character->Attack && character->Attack->CurrentWeapon && asCharacter && asCharacter->Custom &&
        asCharacter->Custom->WeaponsHolder) {
        asCharacter->Custom->WeaponsHolder->UnequipWeapon(character->Attack->CurrentWeapon.Get(), true);
    }
    // Offline there are no other people's players, so whatever is not the local character counts
    // as AI.
    if (TavrikNetwork::OfflineMode()) {
        local ? SetUpLoadOutForCurrentCharacter(character) : SetUpLoadOutForAI(character);
    } else if (TavrikNetwork::IsMasterClient()) {
        if (local) {
            SetUpLoadOutForCurrentCharacter(character);
        } else if (!(networking && networking->IsPlayer)) {
            // A character marked as a player but not local is left alone here, because its own
            // client sets it up through the last branch. One without a networking component counts
            // as AI.
            SetUpLoadOutForAI(character);
        }
    } else if (local && owned) {
        SetUpLoadOutForCurrentCharacter(character);
    }
}

void LoadOutManagerPlayer::SetUpLoadOutForCurrentCharacter(X_FactionAsset* character) {
    // The choice is made on first need. LoadSaveData can leave it empty when loadouts are off,
    // hence the second test below.
    if (!LoadOutPlayerData) {
        LoadSaveData(nullptr);
    }
    if (LoadOutPlayerData && character->Inventory) {
        character->Inventory->ConfigureInventoryForLoadOut(LoadOutPlayerData->LoadOutIds);
    }
}

void LoadOutManagerPlayer::SetUpLoadOutForAI(X_FactionAsset* character) {
    if (!character->CharacterAsset || !character->Inventory) {
        return;
    }
    std::vector<int> equippable;
    for (const LoadOutWeaponData& weapon : Scene::Settings.LoadOutCreatorData.weapons) {
        if (CanEquipThisLoadOut(*character->CharacterAsset, weapon.loadOutId)) {
            equippable.push_back(weapon.loadOutId);
        }
    }
    // An empty list must leave here: size() - 1 below would wrap round to the largest std::size_t
    // and the draw would index past the end.
    if (equippable.empty()) {
        return;
    }
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> draw(0, equippable.size() - 1);
    std::vector<int> chosen;
    // Each slot draws on its own, so weapons can repeat: from ids {0, 4} two slots may get {4, 4}.
    for (int slot = 0; slot < LoadOutConfig->LoadOutSlotAllowed; ++slot) {
        chosen.push_back(equippable[draw(random)]);
    }
    character->Inventory->ConfigureInventoryForLoadOut(chosen);
}

}  // namespace tavrik
