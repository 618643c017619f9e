#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"
#include "core/types/damage_type.h"

namespace tavrik {

class X_ShowHealthpoints;

/// An asset's hit points and extra lives. Every kind of damage ends here; X_Die watches for the empty bar.
class X_Health : public X_Power,
                 public IRecycle,
                 public IRestoreSnapshot,
                 public IUpdate,
                 public ISubstateChange,
                 public ICustomizableValues,
                 public IPlaySave {
public:
    static void Describe(Fields<X_Health>& fields);

    static constexpr int MaxAdditionalLives = 5;
    static constexpr float AutoHealStartDelay = 5;
    static constexpr float AutoHealDuration = 2;
    static constexpr float PrecisionCompensation = 0.01f;

    bool isHealthEnabled = true;  ///< The template's switch; see IsHealthEnabled.
    bool IsInvincible = false;
    bool HasInfiniteLives = false;
    bool IsAutoHealEnabled = false;
    std::optional<bool> CustomIsHealthEnabled;
    std::optional<int> CustomMaxHitpoints;
    std::optional<int> CustomAdditionalLives;

    float CurrentHitpoints = 0;
    int CurrentAdditionalLives = 0;
    Ref<X_Asset> CurrentDamageMaker;  ///< The source of the last hit that counted.

    bool IsHealthEnabled() const { return CustomIsHealthEnabled.value_or(isHealthEnabled); }
    float InitialMaxHitpoints() const { return hitpoints; }
    /// Grows with the asset's size and its HP buff.
    float MaxHitpoints() const;
    float HPFill() const;
    int AdditionalLives() const { return CustomAdditionalLives.value_or(0); }
    bool IsDead() const { return CurrentHitpoints <= 0; }
    bool IsStunned() const { return stunDuration > 0; }
    bool IsAbleToAct() const { return !IsDead() && !IsStunned(); }

    /// Only the asset's owner lowers the hit points; every client shows the hit. The dealer does the knock-back.
    virtual void TakeDamage(float damage, float force, Vector3 direction, X_Asset* damageMaker, bool hitAll,
                            DamageType damageType = DamageType::Undefined);
    void GainHealthpoints(float amount);
    /// Adds one life, whatever the amount.
    void GainAdditionalLives(float amount);
    void StartStun(float duration);
    /// Whether a frame would change nothing: no stun to wear off and nothing to heal.
    bool IsSettled() const;
    /// Lays its frames aside, as for a parked car, or takes them up again. A stun takes them up by itself; anything
    /// else that would give a frame work to do, such as a hit, is for the one who laid them aside to answer.
    void SetResting(bool resting);
    void ResetStun() { stunDuration = 0; }
    void RefreshHealthbar(bool forceCurrentPlayer = false);
    /// Whether the game's rules forbid this hit between teammates.
    static bool IsFriendlyFire(X_Asset* hitAsset, X_Asset* damageMaker);

    void Init() override;
    void UpdateMe() override;
    void Recycle() override;
    void OnRestoreSnapshot() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void OnEnable() override;

    bool CountsHitBy(X_Asset* damageMaker, bool hitAll) const;
    void ShowHit(float damage);
    void ReportHit(float damage, X_Asset* damageMaker, DamageType damageType);
    void UpdateAutoHeal();
    void UpdateRegistration();
    void SyncLives();

    float hitpoints = 100;
    Ref<X_ShowHealthpoints> showHealth;
    float stunDuration = 0;
    double lastTakenDamageTime = 0;
    bool isAutoHealing = false;
    float currentAutoHealPerSecond = 0;
};

}  // namespace tavrik
