#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

/// Lets a character grow with the points it earns. Each multiplier is the buff at full progress.
class X_Progression : public X_Power, public IRestoreSnapshot, public ICustomizableValues, public IPlaySave {
public:
    static void Describe(Fields<X_Progression>& fields);

    static constexpr float DefaultMaxProgression = 1000;

    bool IsEnabledProgression = false;
    float MaxProgression = DefaultMaxProgression;
    float ScaleMultiplier = 0;
    float HealthMultiplier = 0;
    float DamageMultiplier = 0;
    float SpeedMultiplier = 0;
    float JumpMultiplier = 0;
    float DefenseMultiplier = 0;
    float CurrentProgression = 0;

    /// These two go through the room, which has every client call SetProgression.
    void AddProgression(float points);
    void ClearProgression();
    void SetProgression(float points);

    void OnRestoreSnapshot() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void CalculateProgression();
    void Send(float points);
};

}  // namespace tavrik
