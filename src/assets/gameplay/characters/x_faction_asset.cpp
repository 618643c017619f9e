/*
 * Gathers the parts that let an asset be played, and keeps the registry's lists in step with its
 * life. Components are found at the start and then listed or dropped as they come and go, and
 * events about controls, ground contact and the master client are fanned out to them through role
 * lists. Restoring a snapshot enters the asset in the registry, and recycling takes it out again.
 */
#include "assets/gameplay/characters/x_faction_asset.h"

#include "assets/gameplay/characters/x_abilities.h"
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/gameplay/combat/x_progression.h"
#include "assets/gameplay/props/x_door_interaction.h"
#include "assets/parts/x_asset_anatomy.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_character_behaviour.h"
#include "behaviours/x_npc_player.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/templates/fields.h"
#include "game/scenes/scene_controller.h"
#include "multiplayer/names/x_player_name.h"
#include "multiplayer/room/net_players.h"

namespace tavrik {

TAVRIK_REGISTER(X_FactionAsset);

void X_FactionAsset::Init() {
    if (IsInit) {
        return;
    }
    X_Asset::Init();
    Abilities = GetComponentInChildren<X_Abilities>();
    DoorInteraction = GetComponentInChildren<X_DoorInteraction>();
    NpcPlayer = GetComponentInChildren<X_NPC_Player>();
    PlayerName = GetComponentInChildren<X_PlayerName>();
    // X_FirstPerson::Init switches its own object off, so a search of active objects alone could
    // miss it.
    FirstPerson = GetComponentInChildren<X_FirstPerson>(Include::Inactive);
    Progression = GetComponentInChildren<X_Progression>(Include::Inactive);
    controlUsers.Collect(*this);
    onGrounds.Collect(*this);
    masterClientSwitchs.Collect(*this);
}

void X_FactionAsset::EarlyInitPowers() {
    X_Asset::EarlyInitPowers();
    // Init does not look for Controls. It is set here, and initialized at once so that a scheme
    // can be chosen early.
    Controls = GetComponentInChildren<X_Controls>();
    if (Controls) {
        Controls->Init();
    }
}

void X_FactionAsset::AddComponentToLists(Component& component) {
    X_Asset::AddComponentToLists(component);
    // A further role list needs a line here, in RemoveComponentFromLists and in Init, or
    // components would miss its calls or stay listed after their removal.
    controlUsers.Add(component);
    onGrounds.Add(component);
    masterClientSwitchs.Add(component);
}

void X_FactionAsset::RemoveComponentFromLists(Component& component) {
    X_Asset::RemoveComponentFromLists(component);
    controlUsers.Remove(component);
    onGrounds.Remove(component);
    masterClientSwitchs.Remove(component);
}

Ray X_FactionAsset::GetAimRay() const {
    const Vector3 center = Anatomy->bodyCenter->Position();
    if (!CharacterAsset || !Controls) {
        return {center, transform->Forward()};
    }
    // For the local player the scheme's own aim counts, and it need not start at the body. A
    // character held by another client's player fails this test, and is aimed by its AI if one
    // drives it, or else straight ahead.
    if (const ControlsInterfaceJoystick* scheme = Controls->ActiveControlsJoystick;
        scheme && Controls->IsCurrentlyPlayedByMe) {
        return {scheme->AimStartPosition, scheme->AimDirection.Normalized()};
    }
    const X_AI* ai = CharacterAsset->AI;
    const bool isDriven = ai && ai->IsAIControlled && ai->Behaviour;
    return {center, isDriven ? ai->Behaviour->GetAimDirection().Normalized() : -transform->Forward()};
}

void X_FactionAsset::CleanUp() {
    if (Abilities) {
        Abilities->CleanUp();
    }
}

void X_FactionAsset::OnGrounded(bool isGrounded) {
    onGrounds.Call(&IGrounded::OnGrounded, isGrounded);
}

void X_FactionAsset::OnMasterClientSwitch(const RoomPlayer& newMaster) {
    masterClientSwitchs.Call(&IMasterClientSwitch::OnMasterClientSwitch, newMaster);
}

void X_FactionAsset::OnStartControls(ControlsInterface* controls) {
    controlUsers.Call(&IControls::OnStartControls, controls);
}

void X_FactionAsset::OnEndControls(ControlsInterface* controls) {
    controlUsers.Call(&IControls::OnEndControls, controls);
}

void X_FactionAsset::OnRestoreSnapshot() {
    X_Asset::OnRestoreSnapshot();
    FirstAssetInEditorCheck();
    TavrikObjectRegistry::AddToFactionAssetsList(this);
    // IsPlayable must have its restored value by now, since setting the flag later does not by
    // itself add the asset to this list.
    if (Controls && Controls->IsPlayable) {
        TavrikObjectRegistry::AddToPlayableAssetsList(this);
    }
}

void X_FactionAsset::FirstAssetInEditorCheck() {
    // Nothing is started while a scene loads, or when the editor already has a current player
    // asset.
    if (Controls && !SceneController::IsLoading() && SceneController::IsAutoSetFirstCharacterAsPlayerCurrentAsset &&
        TavrikGameState::IsEditorMode() && !TavrikObjectRegistry::CurrentPlayerAsset()) {
        StartRoutine(NetPlayers::FirstAssetPlayableEditorRoutine(this));
    }
}

void X_FactionAsset::Recycle() {
    X_Asset::Recycle();
    TavrikObjectRegistry::RemoveFromFactionAssetsList(this);
    TavrikObjectRegistry::RemoveFromPlayableAssetsList(this);
    if (Controls) {
        // With the flag left on, the next OnRestoreSnapshot of this object could list it as
        // playable because of its former use.
        Controls->IsPlayable = false;
    }
}

void X_FactionAsset::OnRemove() {
    X_Asset::OnRemove();
    TavrikObjectRegistry::RemovePlayerAsset(this);
}

void X_FactionAsset::OnEquip() {
    X_Asset::OnEquip();
    if (Controls && Controls->IsPlayable) {
        TavrikObjectRegistry::SetPlayable(this, false);
    }
}

}  // namespace tavrik
