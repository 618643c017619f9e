#pragma once

#include <optional>

#include "assets/model/asset_roles.h"
#include "assets/model/x_power.h"
#include "behaviours/ai/ai_behavior_type.h"
#include "core/timing/update_roles.h"

namespace tavrik {

class X_AI_CharacterBehaviour;
class X_AI_Pathfinder;
class X_AI_Targetting;

/// Lets a character that nobody plays act on its own. It chooses the behaviour, and says when that may drive the asset.
class X_AI : public X_Power,
             public IRecycle,
             public ICustomizableValues,
             public IStartGame,
             public IUpdate,
             public IWeaponChange,
             public ISubstateChange,
             public IPlaySave {
public:
    static void Describe(Fields<X_AI>& fields);

    AiBehaviorType initialBehaviour = AiBehaviorType::Default;
    bool isStaticAsset = false;  ///< It never moves or turns.
    std::optional<AiBehaviorType> CustomAiBehavior;
    std::optional<float> CustomChargingDistance;

    bool IsAIControlled = false;  ///< Up to a tenth of a second old.
    float ShootingDistance = 0;
    Ref<X_AI_CharacterBehaviour> Behaviour;  ///< Only while a game runs.
    Ref<X_AI_Pathfinder> Pathfinder;         ///< Only for an asset that can move.
    Ref<X_AI_Targetting> Targetting;

    AiBehaviorType AiBehavior() const { return CustomAiBehavior.value_or(initialBehaviour); }
    float InitialChargingDistance() const { return chargingDistance; }
    /// How far it looks for enemies.
    float ChargingDistance() const { return CustomChargingDistance.value_or(chargingDistance); }

    /// Unless forced, a published game keeps the behaviour that it has.
    void CreateBehaviour(AiBehaviorType type, bool force);
    void CheckIsAIControlled();
    void CalcShootingDistance(X_Weapon* weapon);
    /// Takes the asset away from the behaviour, or gives it back.
    void OverrideAI(bool hasOverride) { hasAiOverride = hasOverride; }

    void Init() override;
    void UpdateMe() override;
    void Recycle() override;
    void OnStartGame() override;
    void OnEndGame() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnWeaponChange(X_Weapon* weaponRight, X_Weapon*) override { CalcShootingDistance(weaponRight); }
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void OnEnable() override;
    bool MayDrive() const;
    void StartBehaviour();
    void RemoveBehaviour();

    float chargingDistance = 50;
    float checkInterval = 0.1f;
    float sinceCheck = 0;
    bool hasAiOverride = false;
};

}  // namespace tavrik
