/*
 * Hands the weapon that a pickup stands for to whoever takes it, along with optional overrides of
 * the weapon's values. FindWeapon turns the pickup's slug into a loaded template, and the lock
 * check, the hand-over, the automatic equip and the action note call it first, because the
 * template may not have been there at Init. The overrides sit in CustomValues, which a load-out or
 * a saved scene can fill; offline play saves write them out and read them back through the same
 * table. Init, removal, saving and loading run the base class step before the weapon's own.
 */
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/custom_item_list.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_action_notes.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_network.h"
#include "core/helpers/x_asset_util.h"
#include "engine/templates/fields.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/loadouts/load_out_weapon_values.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

// Ties one override to its two saved forms: a named value in the scene savegame and a plain float
// in the play savegame.
struct WeaponOverride {
    const char* key;
    std::optional<float> WeaponPickupCustomValues::* value;
    float PlaySavegameWeapon::* saved;
};

using Overrides = WeaponPickupCustomValues;
// The two save paths and the two load paths all loop over this table, so a new override needs a
// row here to survive them. The keys are what saved scenes are searched by, so renaming one loses
// the values stored under the old name. The last row's field has a different name in the play
// savegame.
constexpr WeaponOverride WeaponOverrides[] = {
    {"CustomAttackDamageMultiplier", &Overrides::CustomAttackDamageMultiplier,
     &PlaySavegameWeapon::CustomAttackDamageMultiplier},
    {"CustomAttackForceMultiplier", &Overrides::CustomAttackForceMultiplier,
     &PlaySavegameWeapon::CustomAttackForceMultiplier},
    {"CustomShootingRange", &Overrides::CustomShootingRange, &PlaySavegameWeapon::CustomShootingRange},
    {"CustomShotsPerSecond", &Overrides::CustomShotsPerSecond, &PlaySavegameWeapon::CustomShotsPerSecond},
    {"CustomDefenseBuffAmount", &Overrides::CustomDefenseBuffAmount, &PlaySavegameWeapon::CustomBuffAmount}};

// A null weapon does not count as a bare hand; the hand must hold the Fist weapon.
bool IsBareHand(const X_Weapon* held) {
    return held && held->Type == WeaponTypes::Fist;
}

}  // namespace

TAVRIK_REGISTER(X_GetPickedUp_Weapon);

void X_GetPickedUp_Weapon::Init() {
    if (IsInit) {
        return;
    }
    X_GetPickedUp::Init();
    FindWeapon();
}

// The weapon's bundle may arrive after the pickup's.
X_Weapon* X_GetPickedUp_Weapon::FindWeapon() {
    // A failed lookup leaves Weapon null, so the next call tries again. Callers must be ready for
    // null.
    if (!Weapon) {
        Weapon = TavrikAssetBundles::GetLoadedCustomItemBySlug(GetWeaponSlug()).As<X_Weapon>();
    }
    if (Weapon) {
        Weapon->FindParts();
    }
    return Weapon;
}

std::string X_GetPickedUp_Weapon::GetWeaponSlug() const {
    return XAssetUtil::ToNonPickupSlug(GetComponentInParent<X_Asset>()->slug);
}

// False for a null picker and for anyone but the current player, so the catalogue is asked only
// about the current player's own asset.
bool X_GetPickedUp_Weapon::IsLockedFor(const X_Asset* picker) {
    return !IsUnlocked && picker && picker->IsCurrentPlayerAsset() && !CustomItemList::IsWeaponUnlocked(FindWeapon());
}

// Needs a picker with a character. The equip test gets the pickup's own slug, while the lock test
// works on the weapon template.
bool X_GetPickedUp_Weapon::IsPickable(X_FactionAsset* picker) {
    return picker && picker->CharacterAsset && picker->CharacterAsset->CanEquipThisWeapon(Asset->slug) &&
           !IsLockedFor(picker);
}

// The picker must not be null. The base class version is not called, so the whole effect of taking
// a weapon is here.
void X_GetPickedUp_Weapon::GetPickedUp(X_Asset* picker, std::optional<int> loadOutId) {
    // A known load-out replaces all of the pickup's overrides, and must do so before CustomValues
    // is passed on below. An unknown id leaves them alone.
    if (loadOutId && Scene::Settings.LoadOutCreatorData.HasLoadOutId(*loadOutId)) {
        CustomValues = ConvertToCustomValue(LoadOutManagerPlayer::GetWeaponDataById(*loadOutId));
    }
    const X_Custom* custom = picker->CharacterAsset ? picker->CharacterAsset->Custom.Get() : nullptr;
    if (IsUsable && custom && custom->WeaponsHolder && FindWeapon()) {
        custom->WeaponsHolder->PickupWeapon(Weapon, Asset->id, true, &CustomValues, IsInventoryAsset,
                                            loadOutId.has_value());
        if (Asset->Sound) {
            Asset->Sound->Play("getpickedup", Combatant::BodyCenter(*picker));
        }
    }
    if (picker->IsCurrentPlayerAsset() && TavrikGameState::IsPlayMode()) {
        ++GameManager::GamePlaySession.collectedItems;
    }
}

void X_GetPickedUp_Weapon::FinishPickUp(X_FactionAsset* picker) {
    // Read before the base class finishes the pickup, so that the choice below rests on the state
    // the pickup had when it was taken.
    const bool isStored = IsInventoryAsset;
    X_GetPickedUp::FinishPickUp(picker);
    if (isStored) {
        CheckAutomaticEquipFromInventory(picker);
    }
}

void X_GetPickedUp_Weapon::CheckAutomaticEquipFromInventory(X_FactionAsset* picker) {
    if (!Combatant::IsOwnedHere(picker) || !picker->Attack || !picker->Inventory || !FindWeapon()) {
        return;
    }
    // A two-handed weapon goes by the right hand alone: with a bare right hand it is used whatever
    // the left one holds. A weapon that fits just the left hand is used when that hand is bare,
    // and stays in the inventory otherwise.
    const bool isTwoHanded = Weapon->FitsHand(HandEquipTypes::TwoHanded);
    const bool goesRight =
        IsBareHand(picker->Attack->CurrentWeapon) && (isTwoHanded || Weapon->FitsHand(HandEquipTypes::RightHand));
    const bool goesLeft =
        IsBareHand(picker->Attack->CurrentWeaponLeft) && !isTwoHanded && Weapon->FitsHand(HandEquipTypes::LeftHand);
    if (goesRight || goesLeft) {
        picker->Inventory->UseItem(Asset->id, Asset->slug, false);
    }
}

Task<> X_GetPickedUp_Weapon::InitActionNote() {
    co_await SceneIsReady();
    FindWeapon();
    // A pickup with an active exchange gets the base class note instead of the weapon note.
    if (NewPickupExchangeProperties->IsActive() ||
        (PremiumExchangeProperties && PremiumExchangeProperties->IsActive())) {
        co_await X_GetPickedUp::InitActionNote();
        co_return;
    }
    // This is the weapon class's own actionNote, separate from the private one in the base class.
    // Calling again refreshes the existing note rather than adding a second.
    if (actionNote) {
        TavrikActionNotes::InitializePickupWeaponNote(*actionNote, Asset);
    } else if (TavrikHud::HasInteractives()) {
        actionNote = TavrikActionNotes::AddPickupWeaponNote(Asset);
    }
}

void X_GetPickedUp_Weapon::OnRemove() {
    X_GetPickedUp::OnRemove();
    if (TavrikHud::HasInteractives()) {
        // The exchange empties the member before the call runs, so the note cannot be handed over
        // for removal twice.
        TavrikActionNotes::RemovePickupWeaponNote(std::exchange(actionNote, nullptr));
    }
}

void X_GetPickedUp_Weapon::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_GetPickedUp::SaveCustomizableValues(savegameAsset);
    for (const WeaponOverride& entry : WeaponOverrides) {
        X_Asset::SaveCustomizableValue(savegameAsset, entry.key, CustomValues.*entry.value);
    }
}

void X_GetPickedUp_Weapon::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    X_GetPickedUp::LoadCustomizableValues(savegameAsset);
    // Starts from nothing, so no override from before the load remains.
    CustomValues = {};
    for (const WeaponOverride& entry : WeaponOverrides) {
        CustomValues.*entry.value = X_Asset::LoadCustomizableFloat(savegameAsset, entry.key);
    }
}

void X_GetPickedUp_Weapon::OnPlaySave(PlaySavegameAsset& saveAsset) {
    X_GetPickedUp::OnPlaySave(saveAsset);
    if (!TavrikNetwork::OfflineMode()) {
        return;
    }
    // Reuses the first record if there is one, so saving into the same asset again does not pile
    // up weapons.
    PlaySavegameWeapon& record = saveAsset.Weapons.empty() ? saveAsset.Weapons.emplace_back() : saveAsset.Weapons[0];
    record.Slug = GetWeaponSlug();
    for (const WeaponOverride& entry : WeaponOverrides) {
        // The record holds plain floats, so a missing override is stored as NotCustomised and
        // OnPlayLoad turns it back into an empty one. An override with exactly that value would
        // therefore come back as none.
        record.*entry.saved = (CustomValues.*entry.value).value_or(X_Weapon::NotCustomised);
    }
}

void X_GetPickedUp_Weapon::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    X_GetPickedUp::OnPlayLoad(saveAsset);
    if (!TavrikNetwork::OfflineMode()) {
        return;
    }
    // Without a slug the record is reported and not applied. In that case, and when no weapon was
    // saved, CustomValues stays as it was.
    if (saveAsset.Slug.empty()) {
        Logging::LogCrashReportException("Trying to load asset without slug from playsavegame in XGetPickedUpWeapon");
    } else if (!saveAsset.Weapons.empty()) {
        for (const WeaponOverride& entry : WeaponOverrides) {
            const float saved = saveAsset.Weapons[0].*entry.saved;
            CustomValues.*entry.value = saved == X_Weapon::NotCustomised ? std::nullopt : std::optional(saved);
        }
    }
}

}  // namespace tavrik
