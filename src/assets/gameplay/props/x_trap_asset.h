#pragma once

#include "assets/model/x_asset.h"

namespace tavrik {

class X_Interval;

/// Hurts what comes close. It works only while a game runs, and only after its start delay.
class X_TrapAsset : public X_Asset {
public:
    static void Describe(Fields<X_TrapAsset>& fields);

    float startDelay = 0;
    std::optional<float> customStartDelay;
    Ref<X_Interval> Interval;  ///< Empty for a trap that acts on contact.

    float StartDelay() const { return customStartDelay.value_or(startDelay); }
    bool IsAttacking() const { return attack.IsRunning(); }

    void Init() override;
    /// It is idle again half a second later.
    void GoAttack();
    void GoIdle();
    /// Starts or stops it, by whether a game runs.
    void CheckActivation();

    void OnSubstateChange(GuiSubstate substate) override;
    void Recycle() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;

protected:
    void OnEnable() override;
    virtual Task<> StartAfterDelayRoutine();
    virtual Task<> DeactivateRoutine();
    void SetIntervalActive(bool active);
    void SetAnimatorEnabled(bool enabled);
    void SetDamaging(bool damaging);

private:
    Task<> GoIdleAfterAttack();

    TaskHandle attack;
    TaskHandle activation;  ///< The start or the stop routine.
};

}  // namespace tavrik
