#pragma once

#include <optional>

#include "assets/weapons/x_weapon_power.h"

namespace tavrik {

/// A weapon's attack cycle: play the attack, wait for its end, and then stop or go again. The animation's
/// TriggerAttack event is the moment at which it strikes.
class X_Weapon_Attack : public X_Weapon_Power,
                        public ICustomizableValues,
                        public IRestoreSnapshot,
                        public ISubstateChange,
                        public ITriggerAttack,
                        public IRemove {
public:
    static void Describe(Fields<X_Weapon_Attack>& fields);

    float InitialDamageMultiplier = 1;
    float InitialForceMultiplier = 1;
    float MoveSpeedAttacking = 0.5f;  ///< The factor on the holder's speed.
    std::optional<float> CustomAttackDamageMultiplier;
    std::optional<float> CustomAttackForceMultiplier;

    bool IsAttacking = false;
    double LastAttackTime = 0;

    float AssetDamageMultiplier() const { return CustomAttackDamageMultiplier.value_or(InitialDamageMultiplier); }
    float AttackForceMultiplier() const { return CustomAttackForceMultiplier.value_or(InitialForceMultiplier); }

    virtual bool CheckAlreadyAttacking() = 0;
    virtual void StartAttack();
    /// Lets the running cycle be the last.
    virtual void EndAttack() {}
    virtual void CancelAttack();

    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnRestoreSnapshot() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnRemove() override;

protected:
    void OnDisable() override { StopCycles(); }

    /// The start of each cycle. False when the attack goes on without an animation to wait for.
    virtual bool BeginCycle() = 0;
    bool IsAttackingWeapon() const;
    void SendStartOfAttack();
    void SendEndOfAttack();

    bool startNextAttackCycle = false;

private:
    Task<> AttackRoutine();
    /// These two play one attack to its end.
    Task<> AttackRoutineThirdPerson();
    Task<> AttackRoutineFirstPerson();
    void StopCycles();

    TaskHandle cycles;
};

}  // namespace tavrik
