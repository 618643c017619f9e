#pragma once

#include <optional>

#include "assets/gameplay/combat/buff_type.h"
#include "assets/weapons/x_weapon_power.h"

namespace tavrik {

class X_Buffs;

/// A bonus that a character has for as long as it holds the item, as a shield's defence.
class X_CustomItem_PassiveBuff : public X_Weapon_Power,
                                 public ISubstateChange,
                                 public IWeaponChange,
                                 public ICustomizableValues {
public:
    static void Describe(Fields<X_CustomItem_PassiveBuff>& fields);

    float InitialBuffAmount = 0;
    tavrik::BuffType BuffType = tavrik::BuffType::Attack;
    std::optional<float> CustomBuffAmount;

    float BuffAmount() const { return CustomBuffAmount.value_or(InitialBuffAmount); }
    /// Gives the holder the present amount.
    void ApplyBuff();

    void OnSubstateChange(GuiSubstate) override { ApplyBuff(); }
    void OnWeaponChange(X_Weapon*, X_Weapon*) override { ApplyBuff(); }
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;

private:
    void OnDestroy() override;

    X_Buffs* HoldersBuffs() const;
};

}  // namespace tavrik
