#pragma once

#include "assets/gameplay/combat/buff_type.h"
#include "assets/gameplay/items/x_pickup_effect.h"

namespace tavrik {

class PowerupParticle;
class X_CharacterAsset;

/// Gives a character a glow and a buff for a while. A second of the same kind starts the time anew, and adds nothing.
class X_PickupPowerupEffect : public X_PickupEffect {
public:
    static void Describe(Fields<X_PickupPowerupEffect>& fields);

    float effectDuration = 9;
    std::string ParticleSlug;

    bool IsPickable(X_Asset* picker) override;
    void DoEffect(X_Asset* picker) override;
    /// A free glow of this kind; empty when its bundle is not loaded.
    Ref<PowerupParticle> PoolParticle() const;
    void CancelParticle();

protected:
    /// The glow, and the buff for a character.
    void Boost(X_Asset* picker, BuffType type, float amount, TaskHandle X_CharacterAsset::* slot);

private:
    Ref<PowerupParticle> currentParticle;
};

class X_JumpEffect : public X_PickupPowerupEffect {
public:
    static void Describe(Fields<X_JumpEffect>& fields);

    float JumpMulti = 2.5f;

    void DoEffect(X_Asset* picker) override;
};

class X_SpeedEffect : public X_PickupPowerupEffect {
public:
    static void Describe(Fields<X_SpeedEffect>& fields);

    float SpeedBoost = 1.75f;

    void DoEffect(X_Asset* picker) override;
};

class X_RageEffect : public X_PickupPowerupEffect {
public:
    static void Describe(Fields<X_RageEffect>& fields);

    int DamageMulti = 2;

    void DoEffect(X_Asset* picker) override;
};

class X_ShieldEffect : public X_PickupPowerupEffect {
public:
    void DoEffect(X_Asset* picker) override;
};

}  // namespace tavrik
