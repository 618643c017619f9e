/*
 * Switches a weapon in and out of aiming and eases the player's field of view to match. StartScope
 * and EndScope change IsScoping and tell the weapon and the asset's event listener, while UpdateMe
 * reads that flag and moves the zoom. The cameras are looked up when first needed and forgotten by
 * Reset, so a later update finds whichever are then in use.
 */
#include "assets/weapons/parts/x_weapon_scope.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/tavrik_camera.h"
#include "controls/schemes/controls_interface.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Weapon_Scope);

void X_Weapon_Scope::Describe(Fields<X_Weapon_Scope>& fields) {
    fields.Add("ScopeZoom", &X_Weapon_Scope::ScopeZoom);
    fields.Add("ScopingAccuracy", &X_Weapon_Scope::ScopingAccuracy);
    fields.Add("SpeedWhileScoping", &X_Weapon_Scope::SpeedWhileScoping);
}

bool X_Weapon_Scope::IsFullyScoped() const {
    constexpr double SecondsToRaise = 0.1;
    return IsScoping && Clock::Now() - lastScopeTime > SecondsToRaise;
}

void X_Weapon_Scope::StartScope() {
    if (IsScoping || (weapon->Ammo && weapon->Ammo->IsReloading)) {
        return;
    }
    IsScoping = true;
    lastScopeTime = Clock::Now();
    weapon->OnStartScope();
    EndHoldersSprint();
    if (asset->AssetEventListener) {
        asset->AssetEventListener->OnStartScopeWeapon();
    }
}

void X_Weapon_Scope::EndScope() {
    if (!IsScoping) {
        return;
    }
    // The weapon hears of the end while IsScoping is still true.
    weapon->OnEndScope();
    IsScoping = false;
    if (asset->AssetEventListener) {
        asset->AssetEventListener->OnEndScopeWeapon();
    }
}

void X_Weapon_Scope::UpdateMe() {
    if (!IsHeldByPlayerHere() || !TavrikGameState::IsRunning() || asset->Attack->CurrentWeapon != weapon) {
        return;
    }
    if (!cam) {
        FindCameras();
    }
    if (cam && Cameras::ActiveTavrikCamera) {
        // With a ScopeMultiplier of 1 and a ScopeZoom of 30, the view heads for 30 degrees. A
        // frame of 0.02 seconds closes a fifth of the gap, so it goes from 60 to 54, then to 49.2.
        const float zoom = IsScoping ? Cameras::ActiveTavrikCamera->ScopeMultiplier * ScopeZoom : 0;
        SetFieldOfView(Lerp(cam->fieldOfView, DEFAULT_FOV - zoom, Clock::DeltaTime() * ScopeSpeed));
    }
}

void X_Weapon_Scope::FindCameras() {
    const ControlsInterface* scheme = factionAsset->Controls->ActiveControls;
    const TavrikCamera* rig = scheme ? scheme->ActiveCamera().Get() : nullptr;
    if (!rig || !rig->Camera) {
        return;
    }
    const auto cameras = rig->Camera->GetComponentsInChildren<Camera>(Include::Inactive);
    cam = cameras.front();
    weaponCam = cameras.size() > 1 ? cameras[1] : nullptr;
}

void X_Weapon_Scope::SetFieldOfView(float degrees) {
    for (Camera* camera : {cam, weaponCam}) {
        if (camera) {
            camera->fieldOfView = degrees;
        }
    }
}

void X_Weapon_Scope::Reset() {
    // This tells neither the weapon nor the listener. Where they must hear of it, EndScope has to
    // run first, because it returns early once the flag is false.
    IsScoping = false;
    // The view is put back before the references go, as SetFieldOfView works through them.
    SetFieldOfView(DEFAULT_FOV);
    cam = weaponCam = nullptr;
}

}  // namespace tavrik
