#pragma once

#include <map>

#include "assets/gameplay/combat/buff_type.h"
#include "assets/model/x_power.h"

namespace tavrik {

/// The bonuses of one type. Different sources add up; a source that registers again replaces its own amount.
class Buff {
public:
    float BuffAmount() const { return sum; }

    void RegisterBuff(int instanceId, float buffAmount);
    void RemoveBuff(int instanceId);

private:
    void CalculateBuff();

    std::map<int, float> registeredBuffs;
    float sum = 0;
};

/// The bonuses of an asset, as fractions: its powers apply one as a factor of 1 plus, or 1 minus, the amount. It keeps
/// only the types that its powers can use, and ignores the others.
class X_Buffs : public X_Power, public IRestoreSnapshot {
public:
    /// The asset's buff of that type; 0 unless it is a character that has buffs.
    static float OfCharacter(const X_Asset& asset, BuffType buffType);

    void RegisterBuff(int instanceId, float buffAmount, BuffType buffType);
    void RemoveBuff(int instanceId, BuffType buffType);
    float GetBuff(BuffType buffType) const;

    void OnRestoreSnapshot() override { Buffs.clear(); }

private:
    bool CanUse(BuffType buffType);

    std::map<BuffType, Buff> Buffs;
};

}  // namespace tavrik
