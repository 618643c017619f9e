#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"
#include "core/types/faction.h"

namespace tavrik {

/// Its faction wins by keeping such assets alive until the countdown ends, and loses with the last of them. The
/// countdown is the sum of the times of all that are enabled.
class X_WinWhenDefended : public X_Power,
                          public IRemove,
                          public IDead,
                          public IRestoreSnapshot,
                          public IUpdate,
                          public IRecycle,
                          public ICustomizableValues,
                          public IPlaySave,
                          public ISubstateChange {
public:
    static void Describe(Fields<X_WinWhenDefended>& fields);

    static constexpr float DefaultTimer = 60;

    /// Makes the HUD's countdown the sum over the registered elements. Call it when that list has changed.
    static void RefreshTimerDuration();

    /// The creator's choice, or else the template's. This hides the component's own flag.
    bool IsEnabled() const { return customIsEnabled.value_or(isEnabledByDefault); }
    void SetIsEnabled(bool enabled);
    float DefendTimer() const { return defendTimer; }
    void SetDefendTimer(float seconds);
    void OnFactionChanged();

    void Init() override;
    void UpdateMe() override;
    void OnDead() override;
    void OnRemove() override;
    void Recycle() override;
    void OnRestoreSnapshot() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void OnEnable() override;

    /// Joins or leaves the registry's list and the frame's updates, as IsEnabled says.
    void ApplyEnabled();
    void RefreshSubscription();
    Task<> StartCountdown();
    static Task<> EndIfLastOfFaction(Faction fallen);
    Faction OwnFaction() const;

    bool isEnabledByDefault = true;
    std::optional<bool> customIsEnabled;
    float defendTimer = DefaultTimer;
    bool isTimerSet = false;
    TaskHandle delayTimerStartRoutine;
};

}  // namespace tavrik
