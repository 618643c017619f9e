#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

class HealthBarAssets;

/// Owns the bar that floats over an asset, and decides when it shows. For the player's own asset it hides the HUD at
/// death instead. X_Health adds it.
class X_ShowHealthpoints : public X_Power,
                           public ISubstateChange,
                           public IRemove,
                           public IRestoreSnapshot,
                           public IGainHealthpoints,
                           public ITakeDamage,
                           public IDead,
                           public ISetAlive {
public:
    static constexpr float DisplayFriendlyHealthbarRange = 30;

    void RefreshHealthbar(bool forceCurrentPlayer = false);

    void OnSubstateChange(GuiSubstate substate) override;
    void OnRemove() override;
    void OnRestoreSnapshot() override;
    void OnGainHealthpoints(float amount) override;
    void OnTakeDamage(float damage, X_Asset* damageMaker) override;
    void OnDead() override;
    void OnSetAlive() override;

private:
    void OnDestroy() override { OnRemove(); }

    /// Made on first need; null without a HUD.
    HealthBarAssets* Bar();
    bool ConcernsPlayer(X_Asset* damageMaker) const;

    Ref<HealthBarAssets> assetHealthbar;
};

}  // namespace tavrik
