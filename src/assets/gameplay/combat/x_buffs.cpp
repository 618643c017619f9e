/*
 * Keeps, for one asset, a running total of the bonuses of each type. CanUse lets a bonus in if the
 * power it acts on is there. Each change adds up that type's bonuses again, so a read just returns
 * the stored sum.
 */
#include "assets/gameplay/combat/x_buffs.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Buffs);

void Buff::RegisterBuff(int instanceId, float buffAmount) {
    // The key is the source: if source 7 registers 0.2 and later 0.3, the sum holds 0.3 of it, not
    // 0.5.
    registeredBuffs[instanceId] = buffAmount;
    CalculateBuff();
}

void Buff::RemoveBuff(int instanceId) {
    registeredBuffs.erase(instanceId);
    CalculateBuff();
}

void Buff::CalculateBuff() {
    // Starting again from 0 keeps rounding errors from piling up over many changes.
    sum = 0;
    for (const auto& [source, amount] : registeredBuffs) {
        sum += amount;
    }
}

float X_Buffs::OfCharacter(const X_Asset& asset, BuffType buffType) {
    return asset.CharacterAsset && asset.CharacterAsset->Buffs ? asset.CharacterAsset->Buffs->GetBuff(buffType) : 0;
}

// The asset's other powers may be found after this one starts, so a type's record is made when it is first needed.
bool X_Buffs::CanUse(BuffType buffType) {
    Init();
    switch (buffType) {
        case BuffType::Attack:
            return Asset->Damage.IsAlive();
        case BuffType::Defense:
        case BuffType::HP:
            return Asset->Health.IsAlive();
        case BuffType::Speed:
            return Asset->Move.IsAlive();
        case BuffType::Jump:
            return Asset->Jump.IsAlive();
        case BuffType::Scale:
            return true;
    }
    return false;
}

void X_Buffs::RegisterBuff(int instanceId, float buffAmount, BuffType buffType) {
    if (CanUse(buffType)) {
        Buffs[buffType].RegisterBuff(instanceId, buffAmount);
    }
}

void X_Buffs::RemoveBuff(int instanceId, BuffType buffType) {
    // The lookup is by find, since operator[] would create a record for a type that was never
    // registered.
    if (const auto found = Buffs.find(buffType); found != Buffs.end()) {
        found->second.RemoveBuff(instanceId);
    }
}

float X_Buffs::GetBuff(BuffType buffType) const {
    const auto found = Buffs.find(buffType);
    return found == Buffs.end() ? 0 : found->second.BuffAmount();
}

}  // namespace tavrik
