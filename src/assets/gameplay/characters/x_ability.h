#pragma once

#include "assets/model/asset_roles.h"
#include "assets/parts/x_asset_sound.h"
#include "core/timing/countdown_timer.h"
#include "engine/templates/resources.h"

namespace tavrik {

/// A special move, which runs for a moment and then has to cool down. A configuration file is its template; every
/// owner works on a copy, which X_Abilities updates.
class X_Ability : public ConfigAsset, public IUpdate, public IFixedUpdate, public IDead, public ISubstateChange {
public:
    static void Describe(Fields<X_Ability>& fields);

    std::string abilityName;
    std::string iconSlug;
    float duration = 0.3f;
    float abilityPower = 3;
    std::vector<SoundBundle> sounds;
    float cooldown = 9;  ///< From the start of a use.

    bool isActing() const { return durationCountdown.IsActive(); }
    bool isReady() const { return !cooldownCountdown.IsActive(); }
    /// The share of the cooldown that has passed; 1 when ready.
    float cooldownFill() const;

    /// Of a template.
    virtual std::shared_ptr<X_Ability> Copy() const = 0;
    virtual void Initialization(X_Asset& owner);
    virtual void StartAbility(Vector2 movementInput);
    virtual void EndAbility();
    /// It is ready again at once.
    void CancelAbility();

    void UpdateMe() override;
    void FixedUpdateMe() override {}
    void OnDead() override { CancelAbility(); }
    void OnSubstateChange(GuiSubstate substate) override;

protected:
    Ref<X_Asset> asset;
    bool isStarted = false;

private:
    CountdownTimer durationCountdown;
    CountdownTimer cooldownCountdown;
};

}  // namespace tavrik
