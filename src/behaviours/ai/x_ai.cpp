/*
 * Picks a behaviour component for an asset, replaces it when the game state asks for it, and
 * checks about ten times a second whether it may act. Init() finds or adds the helpers for walking
 * and targetting. The behaviour itself comes later, at the start of a game, on a substate change
 * or from the periodic check, because its type may depend on custom values that are not loaded
 * yet. Behaviours read IsAIControlled before they act, so clearing it halts them without removing
 * them.
 */
#include "behaviours/ai/x_ai.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/weapons/attacks/x_weapon_punch.h"
#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "assets/weapons/x_weapon.h"
#include "behaviours/ai/ai_helpers.h"
#include "behaviours/ai/x_ai_behaviours.h"
#include "behaviours/ai/x_ai_pathfinder.h"
#include "behaviours/ai/x_ai_targetting.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_network.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/cutscene_manager.h"
#include "savegames/records/play_savegame.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

namespace {

constexpr const char* BehaviorKey = "CustomAiBehavior";
constexpr const char* ChargingDistanceKey = "CustomChargingDistance";
/// It shoots no further than this many times the charging distance.
constexpr float ShootingReach = 1.25f;

// Default and numbers without an enumerator, which a savegame could hold, both end in the default
// branch.
Ref<X_AI_CharacterBehaviour> AddBehaviour(X_Asset& asset, AiBehaviorType type) {
    switch (type) {
        case AiBehaviorType::StandGuard:
            return asset.AddComponent<X_AI_StandGuardBehaviour>();
        case AiBehaviorType::AutoDefendPlayer:
            return asset.AddComponent<X_AI_DefendPlayerBehaviour>();
        case AiBehaviorType::Patrolling:
            return asset.AddComponent<X_AI_PatrollingBehaviour>();
        case AiBehaviorType::Flee:
            return asset.AddComponent<X_AI_FleeBehaviour>();
        case AiBehaviorType::RandomRoam:
            return asset.AddComponent<X_AI_RoamBehaviour>();
        case AiBehaviorType::Deathmatch:
            return asset.AddComponent<X_AI_DeathmatchBehaviour>();
        default:
            return asset.AddComponent<X_AI_DefaultBehaviour>();
    }
}

}  // namespace

TAVRIK_REGISTER(X_AI);

void X_AI::Describe(Fields<X_AI>& fields) {
    fields.Add("initialBehaviour", &X_AI::initialBehaviour);
    fields.Add("chargingDistance", &X_AI::chargingDistance);
    fields.Add("isStaticAsset", &X_AI::isStaticAsset);
}

void X_AI::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    // The clone of a living asset has these two already.
    Pathfinder = GetComponent<X_AI_Pathfinder>();
    Targetting = GetComponent<X_AI_Targetting>();
    // Without a mover and a movable body there is no pathfinder, and CanWalk() in the behaviours
    // then turns walking off.
    if (!Pathfinder && Asset->Move && Asset->Rigid && Asset->Rigid->IsMovable()) {
        Pathfinder = Asset->AddComponent<X_AI_Pathfinder>();
    }
    if (!Targetting) {
        Targetting = Asset->AddComponent<X_AI_Targetting>();
    }
    Behaviour = GetComponent<X_AI_CharacterBehaviour>();
    // Gives 0.08 to 0.12 s. The guard at the top keeps a second Init() from scaling it again.
    checkInterval = Staggered(checkInterval);
}

// An asset that is switched on in the middle of a run catches up on the start that it missed.
void X_AI::OnEnable() {
    X_Power::OnEnable();
    if (IsInit && TavrikGameState::IsInstalled() && TavrikGameState::IsRunning()) {
        OnStartGame();
    }
}

void X_AI::UpdateMe() {
    sinceCheck += Clock::DeltaTime();
    if (sinceCheck >= checkInterval) {
        sinceCheck = 0;
        CheckIsAIControlled();
    }
}

void X_AI::CheckIsAIControlled() {
    IsAIControlled = MayDrive();
    // An asset that was made during the run gets its values only after it has started.
    if (IsAIControlled && !Behaviour) {
        StartBehaviour();
    }
}

// All conditions must hold at once. In a network game the master client alone drives the AIs. An
// asset without Health counts as able to act, and a missing cutscene manager as no cutscene.
bool X_AI::MayDrive() const {
    if (hasAiOverride || !TavrikGameState::IsRunning() || !TavrikNetwork::IsMasterClient()) {
        return false;
    }
    const X_CharacterAsset* character = Asset->CharacterAsset;
    const bool isPlayed = character && character->Controls && character->Controls->IsCurrentlyPlayed;
    const Ref<CutsceneManager> cutscenes = TavrikObjectRegistry::GetCutsceneManager();
    return !isPlayed && !Asset->IsCurrentPlayerAsset() && (!Asset->Health || Asset->Health->IsAbleToAct()) &&
           !Asset->IsMounted() && !Asset->IsCulled && !(cutscenes && cutscenes->IsCutsceneRunning);
}

// In play mode an unforced call keeps an existing behaviour together with its state; in other
// modes each call builds a new one, so a changed setting takes effect.
void X_AI::CreateBehaviour(AiBehaviorType type, bool force) {
    if (force || !Behaviour || !TavrikGameState::IsPlayMode()) {
        RemoveBehaviour();
        Behaviour = AddBehaviour(*Asset, type);
    }
}

// GoIdle() has to come first, while the component can still end its attack and animation. The
// asset's lists drop it before it is destroyed, so that they keep no entry for it.
void X_AI::RemoveBehaviour() {
    if (Behaviour) {
        Behaviour->GoIdle();
        Asset->RemoveComponentFromLists(*Behaviour);
        DestroyNow(Behaviour);
    }
}

void X_AI::StartBehaviour() {
    CreateBehaviour(AiBehavior(), false);
    CalcShootingDistance(Asset->Attack ? Asset->Attack->CurrentWeapon : nullptr);
}

// Takes the smaller of the weapon's reach and 1.25 times the charging distance: with 50, a gun of
// range 100 gives 62.5 and a punch of radius 2 gives 2. A null weapon, or one that neither punches
// nor shoots, leaves the former distance in place.
void X_AI::CalcShootingDistance(X_Weapon* weapon) {
    if (weapon && weapon->Punch) {
        weapon->Punch->CalculateAttackRadius();
    }
    if (weapon && (weapon->Punch || weapon->Shoot)) {
        const float reach = weapon->Punch ? weapon->Punch->AttackRadius : weapon->Shoot->ShootingRange();
        ShootingDistance = std::min(ShootingReach * ChargingDistance(), reach);
    }
}

// While the custom values are missing no behaviour is made here; CheckIsAIControlled() does it
// later.
void X_AI::OnStartGame() {
    if (!Behaviour && Asset->AreCustomValuesLoaded) {
        StartBehaviour();
    } else if (Asset->Attack) {
        CalcShootingDistance(Asset->Attack->CurrentWeapon);
    }
}

// In the editor and in remote mode the behaviour goes, so the next start builds it from the
// current settings. Otherwise it stays and rests.
void X_AI::OnEndGame() {
    IsAIControlled = false;
    if (TavrikGameState::IsEditorMode() || TavrikGameState::IsRemoteMode()) {
        RemoveBehaviour();
    } else if (Behaviour) {
        Behaviour->GoIdle();
    }
}

void X_AI::OnSubstateChange(GuiSubstate) {
    if (TavrikGameState::IsRunning() && (TavrikGameState::IsEditorMode() || Asset->AreCustomValuesLoaded)) {
        StartBehaviour();
    }
}

// Drops what belonged to the asset's former use, so that the next one begins with the initial
// values.
void X_AI::Recycle() {
    CustomAiBehavior.reset();
    CustomChargingDistance.reset();
    IsAIControlled = false;
    RemoveBehaviour();
}

void X_AI::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    if (CustomAiBehavior) {
        X_Asset::SaveCustomizableValue(savegameAsset, BehaviorKey, static_cast<int>(*CustomAiBehavior));
    }
    X_Asset::SaveCustomizableValue(savegameAsset, ChargingDistanceKey, CustomChargingDistance);
}

// A missing entry clears the custom value here, whereas OnPlayLoad() leaves the present one alone.
void X_AI::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    const auto type = X_Asset::LoadCustomizableInt(savegameAsset, BehaviorKey);
    CustomAiBehavior = type ? std::optional(static_cast<AiBehaviorType>(*type)) : std::nullopt;
    CustomChargingDistance = X_Asset::LoadCustomizableFloat(savegameAsset, ChargingDistanceKey);
}

void X_AI::OnPlaySave(PlaySavegameAsset& saveAsset) {
    if (CustomAiBehavior) {
        saveAsset.SaveValue(BehaviorKey, static_cast<int>(*CustomAiBehavior));
    }
    saveAsset.SaveValue(ChargingDistanceKey, CustomChargingDistance);
}

void X_AI::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (const auto type = saveAsset.LoadInt(BehaviorKey)) {
        CustomAiBehavior = static_cast<AiBehaviorType>(*type);
    }
    if (const auto distance = saveAsset.LoadFloat(ChargingDistanceKey)) {
        CustomChargingDistance = distance;
    }
}

}  // namespace tavrik
