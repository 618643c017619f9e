#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// Does something again and again, once it has been activated.
class X_Interval : public X_Power, public IUpdate, public IActivatable, public ICustomizableValues, public IRecycle {
public:
    static void Describe(Fields<X_Interval>& fields);

    std::optional<float> customInterval;
    float initialInterval = 1;

    float Interval() const { return customInterval.value_or(initialInterval); }

    void UpdateMe() override;
    void Activate() override;
    void Deactivate() override { IsActive = false; }
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void Recycle() override { customInterval.reset(); }

protected:
    virtual void DoIntervalAction() = 0;

private:
    float t = 0;
};

/// Switches on and off, by turns, the nearest other activatable component at or above it.
class X_IntervalActivator : public X_Interval {
public:
    void Init() override;

private:
    void DoIntervalAction() override;

    Ref<IActivatable> toActivate;
};

class X_IntervalAttack : public X_Interval {
public:
    /// Without weapons it plays the attack clip, whose event makes the damage zone strike.
    static void StartAttack(X_Asset& attacker);

private:
    void DoIntervalAction() override;
};

/// Plays a sound at the moment that the attack clip strikes.
class X_PlaySoundOnAttack : public X_Power, public ITriggerAttack {
public:
    static void Describe(Fields<X_PlaySoundOnAttack>& fields);

    std::string soundBundle;

    void TriggerAttackByAnimation() override;
};

}  // namespace tavrik
