/*
 * Carries a player's input to the asset that is played. A control scheme is chosen from the
 * asset's slugs, StartControls switches it on, and Refresh works out the flags that say who plays.
 * While those name the local player, UpdateMe turns the scheme's buttons into camera, ability,
 * attack and interaction calls, and FixedUpdateMe turns its sticks into movement. Some presses are
 * cleared here once used, so the scheme's button fields are written as well as read. A change in
 * who plays must be followed by Refresh, or input goes by old flags.
 */
#include "assets/gameplay/characters/x_controls.h"

#include <algorithm>

#include "assets/gameplay/characters/x_abilities.h"
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move_character.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/gameplay/props/x_door_interaction.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_dialogue.h"
#include "assets/parts/x_asset_sound.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/vehicles/x_fly_aircraft.h"
#include "assets/vehicles/x_mount.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/parts/x_weapon_scope.h"
#include "assets/weapons/view/reactive_crosshair.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/camera_touch_controller.h"
#include "controls/cameras/tavrik_camera.h"
#include "controls/controls.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "controls/schemes/gameplay_controls.h"
#include "controls/schemes/vehicle_schemes.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_action_notes.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_selection.h"
#include "core/messages/conditions.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_abilities.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

constexpr const char* ActiveControlsKey = "ActiveControlsIndex";

bool IsPosingForPicture(GuiSubstate substate) {
    return substate == GuiSubstate::EditorPublish || substate == GuiSubstate::EditorScreenshot;
}

/// A gun that raises its scope by itself holds its fire until that is up.
bool WaitsForScope(const ControlsInterfaceJoystick& scheme, const X_Weapon* weapon) {
    // Both the scheme and the gun must have an automatic scope. A semi-automatic gun never waits,
    // and neither does a gun without a scope or an asset without a weapon.
    const X_Weapon_GunShoot* gun = weapon ? weapon->Gun.Get() : nullptr;
    return scheme.HasAutomaticScope() && gun && gun->ShootType != ShootTypes::SemiAutomatic && gun->HasAutomaticScope &&
           weapon->Scope && !weapon->Scope->IsFullyScoped();
}

}  // namespace

TAVRIK_REGISTER(X_Controls);

void X_Controls::Describe(Fields<X_Controls>& fields) {
    fields.Add("AssetControlSlugs", &X_Controls::AssetControlSlugs);
}

void X_Controls::Init() {
    // X_FactionAsset::EarlyInitPowers calls this too, and IsInit turns a later call into nothing.
    // If no gameplay controls exist yet, no scheme is chosen here, and StartControls tries again.
    if (IsInit) {
        return;
    }
    X_Power::Init();
    TrySetActiveControl();
}

void X_Controls::TrySetActiveControl() {
    if (!ActiveControls && !AssetControlSlugs.empty()) {
        // A character with two or more schemes starts on its second: two slugs give index 1, one
        // slug gives 0. Any other asset starts on 0, even with three.
        SetActiveControls(Asset->CharacterAsset && AssetControlSlugs.size() > 1 ? 1 : 0);
    }
}

void X_Controls::SetActiveControls(int index) {
    // A character also stands in scenes that have no controls, such as the avatar creator's.
    if (!Controls::GameplayControls) {
        return;
    }
    Ref<ControlsInterface> chosen;
    // Every listed scheme gets its canvas, not just the chosen one. With three slugs and index 1,
    // three canvases are requested and the second is kept.
    for (int each = 0; each < std::ssize(AssetControlSlugs); ++each) {
        const auto scheme = Controls::GameplayControls->AddGameplayControlsCanvas(AssetControlSlugs[each]);
        chosen = each == index ? scheme : chosen;
    }
    if (!chosen) {
        Logging::LogError(Asset->slug + " has no control scheme " + std::to_string(index));
    }
    // For an index outside the list this passes null, which the other overload ignores.
    SetActiveControls(chosen);
}

void X_Controls::SetActiveControls(ControlsInterface* controls) {
    // It may be the scheme's template.
    const auto scheme = controls ? Controls::GameplayControls->AddGameplayControlsCanvas(controls->slug) : nullptr;
    if (!scheme) {
        return;
    }
    // A scheme from outside the list can be active too. Its index of -1 is one that OnPlayLoad
    // passes over.
    const auto listed = std::ranges::find(AssetControlSlugs, scheme->slug);
    ActiveControlsIndex = listed == AssetControlSlugs.end() ? -1 : static_cast<int>(listed - AssetControlSlugs.begin());
    ActiveControls = scheme;
    ActiveControlsJoystick = scheme.As<ControlsInterfaceJoystick>();
}

void X_Controls::Refresh() {
    // The second flag narrows the first: for an asset that another player holds, only
    // IsCurrentlyPlayed can be true. Both keep their values until the next call.
    IsCurrentlyPlayed = TavrikGameState::IsRunning() && Asset->Networking && Asset->Networking->IsPlayer;
    IsCurrentlyPlayedByMe = IsCurrentlyPlayed && Asset->IsCurrentPlayerAsset() && TavrikGameState::IsGameplayActive();
    if (IsCurrentlyPlayedByMe && ActiveControlsJoystick && ActiveControlsJoystick->ControlledAsset) {
        ActiveControlsJoystick->InputsMobile();
    }
}

void X_Controls::StartControls() {
    TrySetActiveControl();
    if (!ActiveControls) {
        return;
    }
    // Buttons are reset before the scheme goes live, so that a press left from earlier use does
    // not fire. The asset's components hear of the start through X_FactionAsset::OnStartControls,
    // where X_FirstPerson picks its view. Refresh comes last, when everything else is set up.
    ActiveControls->ResetButtons();
    ActiveControls->SetPlayer(Asset->FactionAsset);
    Controls::GameplayControls->ActivateGameplayControls(ActiveControls);
    TavrikSelection::EnableTouchCamera(false);
    Asset->Anim->HardResetAnimation();
    Asset->FactionAsset->OnStartControls(ActiveControls);
    if (ActiveControlsJoystick && ActiveControlsJoystick->Crosshair()) {
        ActiveControlsJoystick->Crosshair()->CancelReloadEffect();
    }
    Refresh();
}

void X_Controls::StopControls() {
    if (ActiveControls) {
        ActiveControls->Activate(false);
    }
    // The components are told even when no scheme is active, so an OnEndControls must cope with
    // null.
    Asset->FactionAsset->OnEndControls(ActiveControls);
    if (Asset->CharacterAsset && !Asset->IsDead()) {
        Asset->CharacterAsset->ResetCharacter();
    }
    Refresh();
}

void X_Controls::OnSubstateChange(GuiSubstate substate) {
    if (ControlsInterfaceTank* tank = ActiveControls ? ActiveControls->As<ControlsInterfaceTank>() : nullptr;
        tank && Asset->IsCurrentPlayerAsset()) {
        tank->OnSubstateChange(substate);
    }
    if (Asset->IsCurrentPlayerAsset() && !IsPosingForPicture(substate) && !Asset->IsDead()) {
        TavrikGameState::IsPlayOrSelect() ? StartControls() : StopControls();
    }
    // Also for another player's asset, which is no longer played once the run is over.
    Refresh();
}

void X_Controls::OnDead() {
    if (!Asset->IsCurrentPlayerAsset()) {
        return;
    }
    // The dialogue closes first because X_FirstPerson::OnEndControls keeps the first-person view
    // while one is shown. Closed after StopControls, it could leave a dead character in that view.
    StopDialogue();
    if (ActiveControls) {
        ActiveControls->ResetButtons();
    }
    StopControls();
}

void X_Controls::OnWeaponChange(X_Weapon* weaponRight, X_Weapon*) {
    if (ActiveControlsJoystick && Asset->IsCurrentPlayerAsset()) {
        ActiveControlsJoystick->SetWeapon(weaponRight);
    }
}

bool X_Controls::IsSprinting() const {
    // Sprinting means a stick pushed to its rim: (0.6, 0.8) has length 1 and sprints, (0.5, 0.5)
    // has about 0.71 and does not.
    return ActiveControlsJoystick && Approximately(ActiveControlsJoystick->Movement.Length(), 1);
}

bool X_Controls::TakesInput() const {
    // Goes by the flag from the last Refresh, but asks about death anew. Both update methods rely
    // on a true result when they dereference the joystick scheme.
    return IsCurrentlyPlayedByMe && ActiveControlsJoystick && !Asset->IsDead();
}

void X_Controls::FixedUpdateMe() {
    const X_Abilities* abilities = Asset->FactionAsset->Abilities;
    // The stick would cap a dash at walking speed.
    if (TakesInput() && Asset->Move && !(abilities && abilities->IsActing())) {
        Asset->Move->MoveWithInput(ActiveControlsJoystick->Movement, 1);
        if (const X_Aircraft* aircraft = Asset->AircraftAsset; aircraft && aircraft->Fly) {
            const Vector2 pitchRoll = ActiveControlsJoystick->SecondaryMovement;
            aircraft->Fly->PitchRollControls(pitchRoll.x, pitchRoll.y);
        }
    }
}

void X_Controls::UpdateMe() {
    if (!TakesInput() || !ConditionHandler::Controls.IsAllowed()) {
        return;
    }
    ControlsInterfaceJoystick& scheme = *ActiveControlsJoystick;
    if (const Ref<TavrikCamera> camera = scheme.ActiveCamera()) {
        camera->Swipe(scheme.Swipe.x, scheme.Swipe.y);
    }
    UpdateMovingActions(scheme);
    if (Asset->Attack) {
        UpdateAttack(scheme);
        UpdateWeapon(scheme);
    }
    // The press is read and cleared in one step, so it leads to one TryInteract and not to one in
    // each frame.
    if (std::exchange(scheme.InteractButtonDown, false)) {
        TryInteract();
    }
    if (TavrikHud::HasIngame() && (scheme.InventoryToggle || Controls::UseDesktopControls())) {
        TavrikHud::ShowHideInventory(scheme.InventoryButtonDown);
    }
    if (Asset->CharacterAsset) {
        Face(scheme.GetAssetForward());
    }
}

void X_Controls::Face(Vector3 direction) {
    // Writing back the rotation that is shown between two fixed steps would undo part of the last one's turn.
    if (direction.Normalized() != -Asset->transform->Forward()) {
        Asset->Transform->SetTargetRotation(direction, 1);
    }
}

void X_Controls::UpdateMovingActions(ControlsInterfaceJoystick& scheme) {
    // An early press waits for the landing.
    if (scheme.JumpButtonDown && Asset->Jump && Asset->Jump->StartJump()) {
        scheme.JumpButtonDown = false;
    }
    if (scheme.Ability1ButtonDown) {
        StartAbility(0, scheme.Movement);
    }
    if (scheme.Ability2ButtonDown) {
        StartAbility(1, scheme.Movement);
    }
    if (X_Move_Character* mover = Asset->CharacterAsset ? Asset->CharacterAsset->CharacterMove.Get() : nullptr) {
        // StartSprint is only a request: X_FirstPerson::OnStartSprint, for one, ends the sprint
        // again while the weapon is scoped or reloading. So the mover's own flag is read
        // afterwards, and the scheme is told whenever it is false.
        IsSprinting() ? mover->StartSprint() : mover->EndSprint();
        if (!mover->IsSprinting) {
            scheme.ReleasedSprintButton();
        }
    }
}

void X_Controls::StartAbility(int index, Vector2 movement) {
    X_Abilities* abilities = Asset->FactionAsset->Abilities;
    if (!abilities || abilities->IsActing()) {
        return;
    }
    abilities->StartAbility(index, movement);
    // Nothing was acting before the call, so IsActing now shows that this ability really began,
    // and a refused one is not passed on. Networking goes unchecked because the played flag behind
    // TakesInput requires it.
    if (abilities->IsActing() && Asset->Networking->Abilities) {
        Asset->Networking->Abilities->StartAbility(index, movement);
    }
}

void X_Controls::UpdateAttack(ControlsInterfaceJoystick& scheme) {
    X_Attack& attack = *Asset->Attack;
    if (!scheme.AttackButtonDown && !scheme.SecondaryAttackButtonDown) {
        attack.EndAttack();
        return;
    }
    // A reference, because the press is cleared through it below. The primary button wins when
    // both are down.
    bool& button = scheme.AttackButtonDown ? scheme.AttackButtonDown : scheme.SecondaryAttackButtonDown;
    // While the scope is awaited the press is kept, so the attack follows once it is up. Without
    // LoopAttack a press is used up: one frame starts the attack and clears the button, and the
    // next ends it if no button is down. With LoopAttack the button stays, and StartAttack is
    // called again each frame.
    if (!(scheme.AttackButtonDown && WaitsForScope(scheme, attack.CurrentWeapon))) {
        attack.StartAttack();
        button = button && attack.LoopAttack;
    }
}

void X_Controls::UpdateWeapon(const ControlsInterfaceJoystick& scheme) {
    const X_Weapon* weapon = Asset->Attack->CurrentWeapon;
    if (weapon && weapon->Ammo && scheme.ReloadButtonDown) {
        weapon->Ammo->Reload();
    }
    if (weapon && weapon->Scope) {
        scheme.ScopeButtonDown ? weapon->Scope->StartScope() : weapon->Scope->EndScope();
    }
}

void X_Controls::TryInteract() {
    // Here the asset is the one being ridden, and the Mount belongs to its rider. Getting off
    // comes first, so the HUD is not asked for another interaction.
    if (Asset->IsMounted() && Asset->GetMounted->MountedByAsset->Mount) {
        Asset->GetMounted->MountedByAsset->Mount->DismountMe();
        return;
    }
    TavrikHud::TryInteract(this);
}

void X_Controls::DoInteractiveAction(PlayerActions actionType, X_Asset* assetToInteractWith) {
    if (!assetToInteractWith) {
        return;
    }
    switch (actionType) {
        case PlayerActions::None:
            break;
        case PlayerActions::Mount:
            if (Asset->CharacterAsset && Asset->CharacterAsset->Mount) {
                Asset->CharacterAsset->Mount->RequestMount(assetToInteractWith);
            }
            break;
        case PlayerActions::Dialogue:
            return StartDialogue(assetToInteractWith);
        case PlayerActions::PickupWeapon:
            return PickupWeapon(assetToInteractWith);
        case PlayerActions::ExchangeItem:
        case PlayerActions::DoorUnlock:
            return ExchangeItem(assetToInteractWith);
        case PlayerActions::Door:
            return ToggleDoor(assetToInteractWith);
    }
}

void X_Controls::StartDialogue(X_Asset* dialogAsset) {
    if (dialogAsset->Dialogue && dialogAsset->Dialogue->DialogueActionNote.IsAlive()) {
        TavrikHud::StartAssetDialogue(dialogAsset);
        Refresh();
    }
}

void X_Controls::StopDialogue() {
    TavrikHud::StopAssetDialogue();
    Refresh();
}

void X_Controls::PickupWeapon(X_Asset* weaponPickup) {
    if (X_GetPickedUp_Weapon* pickup = weaponPickup->GetPickedUpWeapon;
        pickup && pickup->IsPickable(Asset->FactionAsset)) {
        pickup->PickUp(Asset->FactionAsset);
    }
}

void X_Controls::ExchangeItem(X_Asset* target) {
    TavrikActionNotes::OpenTradeMenu(Asset, target, target && target->Lockable && target->Lockable->GetLock());
}

void X_Controls::ToggleDoor(X_Asset* doorAsset) {
    const X_DoorHandle* handle = doorAsset->DoorHandle;
    if (!handle) {
        return;
    }
    // A locked door leads to the trade menu and does not move. An unlocked one is requested to
    // move through the asset's DoorInteraction, and without that part nothing happens. Any state
    // other than Open asks for Open.
    if (handle->GetLock()) {
        TavrikActionNotes::OpenTradeMenu(Asset, doorAsset, true);
    } else if (X_DoorInteraction* hands = Asset->FactionAsset->DoorInteraction) {
        hands->RequestToggleDoor(doorAsset, Asset->id,
                                 handle->doorState == DoorState::Open ? DoorState::Closed : DoorState::Open);
    }
}

void X_Controls::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    savegameAsset.isPlayable = IsPlayable;
}

void X_Controls::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    IsPlayable = savegameAsset.isPlayable;
}

void X_Controls::OnPlaySave(PlaySavegameAsset& saveAsset) {
    saveAsset.SaveValue(ActiveControlsKey, ActiveControlsIndex);
}

void X_Controls::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    // A missing value compares as less than 0, like a saved -1, and in both cases the present
    // scheme stays. Unlike TrySetActiveControl, a valid index replaces a scheme that is already
    // active.
    if (const auto index = saveAsset.LoadInt(ActiveControlsKey); index >= 0) {
        SetActiveControls(*index);
    }
}

}  // namespace tavrik
