/*
 * Lends its holder a buff, registered under this item's InstanceId and taken back under the same
 * id when the item is destroyed. Changes of substate or weapon register the present amount again.
 */
#include "assets/weapons/parts/x_custom_item_passive_buff.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

TAVRIK_REGISTER(X_CustomItem_PassiveBuff);

void X_CustomItem_PassiveBuff::Describe(Fields<X_CustomItem_PassiveBuff>& fields) {
    fields.Add("InitialBuffAmount", &X_CustomItem_PassiveBuff::InitialBuffAmount);
    fields.Add("BuffType", &X_CustomItem_PassiveBuff::BuffType);
}

// Null without an asset, a character or its Buffs; callers then do nothing.
X_Buffs* X_CustomItem_PassiveBuff::HoldersBuffs() const {
    return asset && asset->CharacterAsset ? asset->CharacterAsset->Buffs.Get() : nullptr;
}

void X_CustomItem_PassiveBuff::ApplyBuff() {
    if (X_Buffs* buffs = HoldersBuffs()) {
        buffs->RegisterBuff(InstanceId(), BuffAmount(), BuffType);
    }
}

void X_CustomItem_PassiveBuff::OnDestroy() {
    if (X_Buffs* buffs = HoldersBuffs()) {
        // Must name the type used in ApplyBuff, so BuffType should not change while the buff is
        // registered.
        buffs->RemoveBuff(InstanceId(), BuffType);
    }
}

void X_CustomItem_PassiveBuff::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomBuffAmount", CustomBuffAmount);
}

void X_CustomItem_PassiveBuff::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    // The enum needs its namespace here because the field BuffType hides its name. A loaded amount
    // reaches the holder at the next ApplyBuff.
    if (weapon.IsAlive() && BuffType == tavrik::BuffType::Defense) {
        CustomBuffAmount = X_Asset::LoadCustomizableFloat(savegameAsset, "CustomBuffAmount");
    }
}

}  // namespace tavrik
