/*
 * Lets a flag be carried off, dropped, sent home and scored with. CheckPicking looks for a taker
 * around a free flag, and for a base of the carrier's team around a carried one. A pick-up ends in
 * GetPickedUp, which either resets the flag or attaches it to its taker. At home, carried and
 * dropped are told apart by IsAtHome, IsPicked and attachedTo, and each change must also set
 * parent, collider and physics body to match. X_WinWhenEnteredByFlag then decides whether reaching
 * the base wins.
 */
#include "assets/gameplay/rules/x_get_picked_up_flag.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_sound.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/player_cameras.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "engine/templates/fields.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {
namespace {

constexpr float FlagScoringRadius = 0.5f;
constexpr float FlagShareOfWidth = 0.75f;
constexpr float CarriedFlagYaw = 50;
constexpr Vector3 FlagPlaceInView{-2.2f, -1.6f, 3.2f};
constexpr Vector3 FlagTurnInView{0.5f, -21, -12};

bool IsInRoom(const X_Asset& asset) {
    return asset.Networking && asset.Networking->IsInit;
}

}  // namespace

TAVRIK_REGISTER(X_GetPickedUp_Flag);
TAVRIK_REGISTER(X_WinWhenEnteredByFlag);

void X_GetPickedUp_Flag::Describe(Fields<X_GetPickedUp_Flag>& fields) {
    fields.Base<X_GetPickedUp>();
    fields.Add("modelName", &X_GetPickedUp_Flag::modelName);
}

void X_GetPickedUp_Flag::Init() {
    if (IsInit) {
        return;
    }
    X_GetPickedUp::Init();
    // The home pose is read before anything moves the flag. ResetFlag, at the end, needs all the
    // fields that are filled in here.
    flagParent = transform->Parent();
    flagLocalPos = transform->LocalPosition();
    flagLocalRot = transform->LocalRotation();
    flagLocalScale = transform->LocalScale();
    flagRigid = GetComponent<PhysicsBody>();
    // Only height is left free, so a dropped flag falls straight down and stays upright.
    flagRigid->SetFrozen(Freeze::PositionX | Freeze::PositionZ | Freeze::Rotation);
    flagCollider = GetComponent<Collider>();
    // Searched from the parent, since the model becomes a child of the flag only in
    // ResetFlagModel.
    flagModel = flagParent->FindDescendant(modelName);
    ResetFlag();
}

Faction X_GetPickedUp_Flag::FlagFaction() const {
    return FactionManager::FactionOf(*Asset);
}

// Clears who holds the flag and brings its model back. IsAtHome, the parent and the physics are
// left to the caller, because they differ between a flag sent home and one dropped.
void X_GetPickedUp_Flag::Release() {
    Picker = attachedTo = nullptr;
    IsPicked = false;
    PickerId = NoPicker;
    ResetFlagModel();
}

void X_GetPickedUp_Flag::ResetFlag() {
    Release();
    IsAtHome = true;
    flagCollider->SetEnabled(false);
    flagRigid->SetKinematic(true);
    transform->SetParent(flagParent);
    // The saved pose is relative to flagParent, so it is set only after the flag is back under it.
    transform->SetLocalPose(flagLocalPos, flagLocalRot, flagLocalScale);
}

void X_GetPickedUp_Flag::ResetFlagModel() {
    flagModel->SetParent(transform);
    flagModel->SetLocalPose(Vector3::Zero, {}, Vector3::One);
    flagModel->sceneObject->SetLayerWithChildren(TavrikLayers::FactionAssetLayer());
}

bool X_GetPickedUp_Flag::IsPickable(X_FactionAsset* picker) {
    // A flag that is carried can't be taken from its carrier, and a taker must be a character or a
    // vehicle that is able to act.
    if (attachedTo || !picker || (picker->Health && !picker->Health->IsAbleToAct()) ||
        (!picker->CharacterAsset && !picker->VehicleAsset)) {
        return false;
    }
    // At home, only another faction may take it. Once dropped, its own team may touch it too,
    // which sends it home.
    return !IsAtHome || FactionManager::FactionOf(*picker) != FlagFaction();
}

void X_GetPickedUp_Flag::CheckPicking() {
    if (!GameManager::IsRunning() || !IsInRoom(*Asset)) {
        return;
    }
    if (IsPicked) {
        CheckScoring();
        return;
    }
    const auto reach = Physics::Volume::Sphere(transform->Position(), pickupDistance);
    for (const Ref<Collider>& hit : Physics::Overlap(reach, TavrikLayers::FactionAssetLayerMask())) {
        const Ref<X_FactionAsset> picker = hit->GetComponent<X_FactionAsset>();
        // An enemy who already has a flag among its children is passed over, so nobody carries
        // two. The flag's own team is exempt, since its touch attaches nothing.
        if (IsPickable(picker) && IsInRoom(*picker) &&
            (FactionManager::FactionOf(*picker) == FlagFaction() ||
             !picker->GetComponentInChildren<X_GetPickedUp_Flag>())) {
            PickUp(picker);
            return;
        }
    }
}

void X_GetPickedUp_Flag::CheckScoring() {
    // Goes on only where the local player belongs to the carrier's faction, because the victory is
    // called for that player.
    if (!attachedTo || pickerFaction != X_Assets::CurrentPlayerFaction) {
        return;
    }
    const auto reach = Physics::Volume::Sphere(transform->Position(), FlagScoringRadius);
    const Physics::Filter bases(TavrikLayers::AssetLayerMask(), Physics::Triggers::Hit);
    for (const Ref<Collider>& hit : Physics::Overlap(reach, bases)) {
        const Ref<X_WinWhenEnteredByFlag> zone = hit->GetComponent<X_WinWhenEnteredByFlag>();
        if (zone && FactionManager::FactionOf(*zone->Asset) == pickerFaction) {
            zone->ScoreWithFlag();
        }
    }
}

Task<> X_GetPickedUp_Flag::PickupRoutine(Ref<X_FactionAsset> picker) {
    // The taker may be gone after this frame. Release then frees the flag again instead of leaving
    // it marked as picked.
    co_await NextFrame();
    picker ? GetPickedUp(picker) : Release();
}

void X_GetPickedUp_Flag::GetPickedUp(X_Asset* picker, std::optional<int>) {
    if (Asset->Sound) {
        Asset->Sound->Play("getpickedup", transform->Position());
    }
    if (FactionManager::FactionOf(*picker) == FlagFaction()) {
        ResetFlag();
    } else {
        AttachFlagToPicker(*picker);
    }
}

void X_GetPickedUp_Flag::AttachFlagToPicker(X_Asset& picker) {
    Picker = attachedTo = &picker;
    PickerId = picker.id;
    pickerFaction = FactionManager::FactionOf(picker);
    IsPicked = true;
    IsAtHome = false;
    flagCollider->SetEnabled(false);
    flagRigid->SetKinematic(true);

    PlaceBeside(picker);
    transform->SetRotation(picker.transform->Rotation() * Quaternion::Euler({0, CarriedFlagYaw, 0}));
    const Ref<X_FirstPerson> view = picker.FactionAsset ? picker.FactionAsset->FirstPerson : nullptr;
    if (view && view->IsFirstPerson) {
        // Only the model moves to the camera. The flag itself still goes to the carrier below, and
        // CheckScoring measures from there.
        flagModel->SetParent(Cameras::PlayerCameraFirstperson->Camera->transform);
        flagModel->SetLocalPose(FlagPlaceInView, Quaternion::Euler(FlagTurnInView), Vector3::One);
        flagModel->sceneObject->SetLayerWithChildren(TavrikLayers::FirstPersonWeaponLayer());
    }
    transform->SetParent(picker.transform);
}

// Puts the flag in front of a character but behind a vehicle. For a width of 2 that is 1.5 ahead
// or 1.5 back; without an anatomy the width is 0, and the flag stands at the carrier's own
// position.
void X_GetPickedUp_Flag::PlaceBeside(X_Asset& carrier) {
    const float width = carrier.Anatomy ? carrier.Anatomy->GetCachedMaxWidthBounds() : 0;
    const float side = carrier.VehicleAsset ? -1 : 1;
    transform->SetPosition(carrier.transform->Position() +
                           carrier.transform->Forward() * (side * width * FlagShareOfWidth));
}

void X_GetPickedUp_Flag::UpdateMe() {
    if (attachedTo && attachedTo->Health && attachedTo->Health->IsDead()) {
        UnAttachFlag();
    }
}

void X_GetPickedUp_Flag::UnAttachFlag() {
    // Must come before Release, which clears attachedTo.
    PlaceBeside(*attachedTo);
    Release();
    transform->SetParent(X_Assets::Transform());
    sceneObject->SetLayer(TavrikLayers::AssetLayer());
    // With its collider on and its body no longer kinematic, the flag can fall to the ground.
    // IsAtHome stays false, so both teams can now pick it up.
    flagCollider->SetEnabled(true);
    flagRigid->SetKinematic(false);
}

void X_GetPickedUp_Flag::OnSubstateChange(GuiSubstate substate) {
    X_GetPickedUp::OnSubstateChange(substate);
    // Brings the model back from the first-person camera, if it was there.
    ResetFlagModel();
}

void X_GetPickedUp_Flag::OnRemove() {
    X_GetPickedUp::OnRemove();
    ResetFlag();
}

void X_WinWhenEnteredByFlag::Init() {
    if (!IsInit) {
        X_Power::Init();
        flag = GetComponentInChildren<X_GetPickedUp_Flag>();
    }
}

void X_WinWhenEnteredByFlag::OnSubstateChange(GuiSubstate) {
    // CheckScoring searches this layer, so on another one the base wouldn't be found.
    sceneObject->SetLayer(TavrikLayers::AssetLayer());
}

void X_WinWhenEnteredByFlag::ScoreWithFlag() {
    if (flag && flag->IsAtHome) {
        TavrikHud::CallVictory();
    }
}

}  // namespace tavrik
