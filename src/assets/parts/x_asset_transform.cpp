/*
 * Keeps several versions of an asset's scale and rotation in step: as initialised, as the creator
 * left them, and as shown right now. Changes by the creator go through SetCreatedScale, which also
 * stores their ratio to the start scale; changes during play leave both alone, so restoring a
 * snapshot can rebuild the created size from that ratio. Init must run first, since the limits,
 * the ratio and the reset rest on the start values. The anatomy caches sizes that depend on the
 * scale, so code that changes the shown scale also has to update those. The rest places the asset
 * against the ground, finds free room for it, and writes and reads its pose in saved games.
 */
#include "assets/parts/x_asset_transform.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/vehicles/x_mount.h"
#include "assets/weapons/attacks/x_weapon_punch.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/tavrik_camera.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_world.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_network.h"
#include "core/facades/tavrik_selection.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/play_savegame_controller.h"
#include "multiplayer/connection/net_reconnect.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_transform.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

float EditorGridSize() {
    return TavrikSelection::GridSize();
}

float EditorRotationStep() {
    return TavrikSelection::GridRotationStep();
}

float RemainderOf(float value, float step) {
    // A zero step comes from an axis that is not being scaled, and an infinite one from a model
    // with no thickness on that axis. Both mean no snapping; std::fmod with a zero step would give
    // NaN and spoil the scale.
    return step == 0 || !std::isfinite(step) ? 0 : std::fmod(value, step);
}

}  // namespace

TAVRIK_REGISTER(X_Asset_Transform);

void X_Asset_Transform::Describe(Fields<X_Asset_Transform>& fields) {
    fields.Add("IsScaleable", &X_Asset_Transform::IsScaleable);
    fields.Add("IsRotatable", &X_Asset_Transform::IsRotatable);
    fields.Add("IsLiftable", &X_Asset_Transform::IsLiftable);
}

void X_Asset_Transform::Init() {
    // A second call would take a scale that has since been changed as the new start scale and so
    // shift the limits.
    if (IsInit) {
        return;
    }
    X_Power::Init();
    InitialRotation = StartRotation = transform->Rotation();
    StartLocalPosition = transform->LocalPosition();
    StartScale = CreatedScale = TargetScale = transform->LocalScale();
    if (TavrikGameState::IsAvailable() && TavrikGameState::IsEditorMode()) {
        CalculateRelativeYPosToGround();
    }
}

Vector3 X_Asset_Transform::GetClampedScale(Vector3 scale) const {
    return Min(Max(scale, MinVectorScale()), MaxVectorScale());
}

Vector3 X_Asset_Transform::ModelExtents() {
    // Measured once and kept. Dividing by the asset's own world scale makes the result independent
    // of the size it has at that moment. Without a mesh, half a unit per axis stands in for the
    // model.
    if (!modelExtents) {
        const auto model = Asset->Anim ? Asset->Anim->mainRenderer.As<MeshRenderer>() : nullptr;
        const bool hasMesh = model && model->mesh;
        const Vector3 extents =
            hasMesh ? model->mesh->GetBounds().extents * model->transform->WorldScale() : Vector3::One / 2;
        const Vector3 scale = transform->WorldScale();
        modelExtents = Vector3{extents.x / scale.x, extents.y / scale.y, extents.z / scale.z};
    }
    return *modelExtents;
}

Vector3 X_Asset_Transform::GetSnappedAndClampedScale(Vector3 axis, Vector3 scale, bool snappingEnabled) {
    const Vector3 clamped = GetClampedScale(scale);
    if (!snappingEnabled) {
        return clamped;
    }
    Vector3 rest;
    for (int index = 0; index < 3; ++index) {
        // The step is the change of scale that makes the half-size grow by one grid cell. With a
        // half-size of 2 and a grid of 0.5 the step is 0.25, so a scale of 1.3 leaves a rest of
        // 0.05 and becomes 1.25.
        rest[index] = RemainderOf(clamped[index], axis[index] * EditorGridSize() / ModelExtents()[index]);
    }
    if (axis == Vector3::One) {
        // Uniform scaling takes the same amount off all three axes, or each would round by itself
        // and distort the shape. The first rest that is not zero is used, in the order x, z, y.
        rest = Vector3::One * (rest.x != 0 ? rest.x : (rest.z != 0 ? rest.z : rest.y));
    }
    // Rounding down can fall below the minimum, so the limits are applied again. They win over the
    // grid: with a start scale of 1 and a step of 0.25, a scale of 0.4 rounds to 0.25 and ends at
    // a third.
    return GetClampedScale(clamped - rest);
}

void X_Asset_Transform::ScaleRelatively(float scaleDelta) {
    if (IsScaleable) {
        // The delta is a share of the start scale and not of the current one, so equal deltas give
        // equal steps. With a start scale of 2, a delta of 0.1 adds 0.2 to each axis.
        CreatedScale += Vector3::One * (StartScale.x * scaleDelta);
        ClampAndSetCreatedScale();
    }
}

void X_Asset_Transform::ClampAndScale(Vector3 scale, Vector3 axis, bool snappingEnabled) {
    if (IsScaleable) {
        SetCreatedScale(GetSnappedAndClampedScale(axis, scale, snappingEnabled), true);
    }
}

void X_Asset_Transform::SetCreatedScale(Vector3 created, bool isAnimated) {
    CreatedScale = created;
    isAnimated ? SetTargetScaleAnimated(created) : SetTargetScaleDirect(created);
    // OnRestoreSnapshot rebuilds the size from this ratio, so it must follow each change of the
    // created scale. A start scale of 2 and a created scale of 3 give 1.5.
    VectorMultiplier = {created.x / StartScale.x, created.y / StartScale.y, created.z / StartScale.z};
    if (Asset->Rigid) {
        Asset->Rigid->SetMassToWeight();
    }
}

void X_Asset_Transform::SetScale(Vector3 localScale, Vector3 targetScale, Vector3 createdScale) {
    transform->SetLocalScale(localScale);
    SetTargetScale(targetScale == Vector3::Zero ? localScale : targetScale);
    SetCreatedScale(createdScale == Vector3::Zero ? localScale : createdScale, true);
    Asset->Anatomy->SetCachedMaxWidthBounds();
}

void X_Asset_Transform::SetTargetScale(Vector3 scale) {
    TargetScale = scale;
    Asset->Anatomy->UpdateHeightExtends();
}

bool X_Asset_Transform::MustShowTargetScale() const {
    return TavrikGameState::SubState() == GuiSubstate::EditorActive && transform->LocalScale() != TargetScale;
}

void X_Asset_Transform::ShowScale(Vector3 scale) {
    // The cached width and height of the anatomy belong to the previous scale, so both are worked
    // out anew with each change shown.
    transform->SetLocalScale(scale);
    Asset->Anatomy->SetCachedMaxWidthBounds();
    Asset->Anatomy->UpdateHeightExtends();
}

void X_Asset_Transform::SetTargetScaleDirect(Vector3 scale) {
    TargetScale = scale;
    if (MustShowTargetScale()) {
        ShowScale(scale);
    }
}

void X_Asset_Transform::SetTargetScaleAnimated(Vector3 scale) {
    TargetScale = scale;
    // A running routine reads TargetScale in each frame and picks up the new target by itself; a
    // second one would ease the same scale twice. On an inactive object the target is only stored.
    if (MustShowTargetScale() && !scalingRoutine.IsRunning() && sceneObject->IsActiveInHierarchy()) {
        scalingRoutine = StartRoutine(ScalingRoutine());
    }
}

// Eases the shown scale by a share of the remaining way per frame, about a quarter at 60 frames a
// second (15 / 60). Such steps shrink and may never land exactly on the target, hence the time
// limit and the exact scale set at the end.
Task<> X_Asset_Transform::ScalingRoutine() {
    constexpr float LongestSeconds = 1;
    constexpr float EasingRate = 15;
    Vector3 lastTarget = TargetScale;
    for (float seconds = 0; transform->LocalScale() != TargetScale && seconds < LongestSeconds;) {
        ShowScale(Lerp(transform->LocalScale(), TargetScale, Clock::DeltaTime() * EasingRate));
        co_await NextFrame();
        // The clock starts again whenever the target has moved during the wait, so the limit of
        // one second counts from the last change, for example while the creator keeps dragging.
        seconds = std::exchange(lastTarget, TargetScale) == TargetScale ? seconds + Clock::DeltaTime() : 0;
    }
    ShowScale(TargetScale);
}

void X_Asset_Transform::ChangeScaleIngame(Vector3 newScale, float lerpDuration) {
    // An earlier change that is still running would go on writing its own scale over this one.
    scaleIngameRoutine.Stop();
    // A duration of zero has to take the direct way, as the routine divides by it.
    if (lerpDuration > 0) {
        // Not a routine of this component, so that it goes on while the asset is culled.
        scaleIngameRoutine = ScaleIngameRoutine(newScale, lerpDuration);
    } else {
        ApplyIngameScale(newScale);
    }
}

Task<> X_Asset_Transform::ScaleIngameRoutine(Vector3 newScale, float duration) {
    const Vector3 start = transform->LocalScale();
    for (float progress = 0; progress < 1;) {
        // With a duration of 0.5 seconds, a frame of 0.1 seconds moves progress on by 0.2.
        progress += Clock::DeltaTime() / duration;
        ApplyIngameScale(Lerp(start, newScale, progress));
        co_await NextFrame();
    }
}

void X_Asset_Transform::ApplyIngameScale(Vector3 newScale) {
    // CreatedScale and VectorMultiplier stay untouched on purpose, since the snapshot brings the
    // created size back from them.
    TargetScale = newScale;
    if (Asset->Collider && Asset->Collider->IsEnabled()) {
        ShowScale(newScale);
    } else {
        X_Asset_Anatomy& anatomy = *Asset->Anatomy;
        const float before = transform->LocalScale().Length();
        // Without an enabled collider the cached sizes are not measured again but multiplied by
        // the growth: going from (1, 1, 1) to (2, 2, 2) doubles them. The old length must be read
        // before the new scale is set. An old scale of zero has no ratio, so the sizes are then
        // kept.
        const float factor = before > 0 ? newScale.Length() / before : 1;
        anatomy.SetCachedMaxWidthBounds(anatomy.GetCachedMaxWidthBounds() * factor);
        anatomy.CachedAssetHeightExtends *= factor;
        transform->SetLocalScale(newScale);
    }
    if (const X_Attack* attack = Asset->Attack) {
        for (const X_Weapon* weapon : {attack->CurrentWeapon.Get(), attack->CurrentWeaponLeft.Get()}) {
            if (weapon && weapon->Punch) {
                // The attack radius of a punch is worked out again once the new size is in place,
                // for the weapon in either hand.
                weapon->Punch->CalculateAttackRadius();
            }
        }
    }
    // Also for the rider of the current player's mount, whose size the camera takes into account.
    const X_CharacterAsset* rider = Asset->CharacterAsset;
    const bool ridesThePlayer =
        rider && rider->Mount && rider->Mount->MountedOnAsset && rider->Mount->MountedOnAsset->IsCurrentPlayerAsset();
    // When this asset is the rider, the controls that lead to the camera are those of the asset it
    // sits on, not its own.
    const X_FactionAsset* played = ridesThePlayer ? rider->Mount->MountedOnAsset.Get() : Asset->FactionAsset.Get();
    if (Asset->IsCurrentPlayerAsset() || ridesThePlayer) {
        const Ref<ControlsInterfaceJoystick> scheme =
            played->Controls ? played->Controls->ActiveControlsJoystick : nullptr;
        if (const Ref<TavrikCamera> camera = scheme ? scheme->ActiveCamera() : nullptr) {
            camera->Refresh();
        }
    }
}

bool X_Asset_Transform::CanReset() const {
    return transform->LocalScale() != StartScale || transform->Rotation() != StartRotation;
}

void X_Asset_Transform::ResetScaleAndRotation() {
    // Shown explicitly, because ScaleDirectly changes the visible scale only in the active editor.
    ShowScale(StartScale);
    // The multiplier follows too, or restoring the snapshot would bring the old size back.
    ScaleDirectly(StartScale);
    transform->SetRotation(StartRotation);
}

void X_Asset_Transform::SetInitialRotation(Quaternion rotation) {
    transform->SetRotation(rotation);
    InitialRotation = transform->Rotation();
}

void X_Asset_Transform::Erect() {
    SetInitialRotation(Quaternion::Euler(0, transform->EulerAngles().y, 0));
}

void X_Asset_Transform::SetTargetRotation(Vector3 dir, float lerp) {
    if (dir != Vector3::Zero) {
        transform->SetRotation(Lerp(transform->Rotation(), Quaternion::LookRotation(-dir), lerp));
    }
}

// Deltas add up until their sum exceeds one step, then the turn is exactly one step and the
// surplus is dropped. With a step of 15 and deltas of 4, the fourth call reaches 16, turns by 15
// and starts again from 0.
void X_Asset_Transform::RotateRelatively(float rotationDelta, Vector3 axis) {
    rotationSnapping += rotationDelta;
    if (std::abs(rotationSnapping) > EditorRotationStep()) {
        rotationSnapping = 0;
        const float step = EditorRotationStep() * Sign(rotationDelta);
        transform->RotateAround(Asset->Anatomy->GetBoundCenter(), axis, step);
        for (X_Asset* other : TavrikSelection::AdditionallySelected()) {
            if (other && Asset != other) {
                // With the left shift key held, each of the other assets turns about its own body
                // centre; otherwise they circle around this one as a group.
                const X_Asset& pivot = Input::IsHeld(KeyCode::LeftShift) ? *other : *Asset;
                other->transform->RotateAround(pivot.Anatomy->bodyCenter->Position(), axis, step);
                other->Transform->SetInitialRotation(other->transform->Rotation());
            }
        }
    }
    SetInitialRotation(transform->Rotation());
}

Vector2 X_Asset_Transform::GetPositionXZ() const {
    return transform->Position().XZ();
}

void X_Asset_Transform::CorrectY() {
    constexpr float ShareThatPropsMaySink = 0.8f;
    float floor = TavrikGameWorld::GetHeightAtWorldPosExact(GetPositionXZ());
    if (!Asset->CharacterAsset && !Asset->VehicleAsset.IsAlive() && !Asset->GetPickedUp.IsAlive()) {
        // The share applies to the full height, which is twice the cached extent. With ground at 5
        // and an extent of 1, a prop may go down to 5 - 1.6 = 3.4. Characters, vehicles and things
        // to pick up have to stay on the ground.
        floor -= ShareThatPropsMaySink * 2 * Asset->Anatomy->CachedAssetHeightExtends;
    }
    // However deep a prop may sink, it stays at or above its own minimum height and zero.
    floor = std::max({floor, Asset->X_SelectAndDrag->MinWorldHeight, 0.f});
    if (transform->Position().y < floor) {
        transform->SetPosition(transform->Position().WithY(floor));
    }
}

void X_Asset_Transform::CalculateRelativeYPosToGround(std::optional<float> terrainHeight) {
    const float ground = terrainHeight ? *terrainHeight : TavrikGameWorld::GetHeightAtWorldPosExact(GetPositionXZ());
    // Negative for an asset that is sunk into the ground: at a height of 2.5 over ground at 3 it
    // is -0.5.
    YPosRelativeToGround = transform->Position().y - ground;
}

bool X_Asset_Transform::AdjustYPosToGround() {
    const float ground = TavrikGameWorld::GetHeightAtWorldPosExact(GetPositionXZ());
    // A sunk asset keeps its depth, while one that stood above the ground is lifted just to the
    // surface. With -0.5 and ground that has risen to 4, the lowest height is 3.5.
    const float lowest = ground + std::min(YPosRelativeToGround, 0.f);
    if (transform->Position().y >= lowest) {
        return false;
    }
    transform->SetPosition(transform->Position().WithY(lowest));
    // The lift changes the distance for an asset that used to hover, so it is stored anew for the
    // next change of the ground.
    CalculateRelativeYPosToGround(ground);
    return true;
}

Vector3 X_Asset_Transform::GetFreeSpawnpoint(Vector3 origin, bool placeOnGround) {
    // The middle, and two rings around it of six and twelve places.
    constexpr int Rings = 2;
    const float radius = Asset->Anatomy->GetMaxWidthExtents();
    // Raised by the radius, so that the test sphere rests on the origin's height instead of being
    // half below it.
    const Vector3 middle = origin + Vector3::Up * radius;
    // The ground would otherwise count as an obstacle wherever the sphere touches it.
    const LayerMask obstacles = Physics::Filter().layers & ~TavrikLayers::GroundLayerMask();
    for (int ring = 0; ring <= Rings; ++ring) {
        const int places = std::max(6 * ring, 1);
        const float firstAngle = Random::Range(0.f, 360.f);
        for (int place = 0; place < places; ++place) {
            const Quaternion turn = Quaternion::Euler(0, firstAngle + 360.f * place / places, 0);
            // The rings lie two and four radii out, so neighbouring spheres at most touch: six fit
            // around the middle at a radius of 1 and a distance of 2. Ring 0 gives the middle
            // itself, which is tried first.
            const Vector3 candidate = middle + turn * Vector3::Right * (2 * ring * radius);
            if (!Physics::OverlapsAny(Physics::Volume::Sphere(candidate, radius),
                                      {obstacles, Physics::Triggers::Ignore})) {
                return placeOnGround ? candidate.WithY(TavrikGameWorld::FindFlatBelowHeight(candidate)) : candidate;
            }
        }
    }
    return middle;
}

void X_Asset_Transform::OnRestoreSnapshot() {
    // Stopped first, or a change of scale still under way would overwrite the restored size.
    scaleIngameRoutine.Stop();
    TargetScale = StartScale * VectorMultiplier;
    transform->SetLocalScale(TargetScale);
}

void X_Asset_Transform::Recycle() {
    scaleIngameRoutine.Stop();
    // The start scale itself is kept, and with the ratio back at one a later snapshot restores
    // exactly that size.
    TargetScale = CreatedScale = StartScale;
    VectorMultiplier = Vector3::One;
    transform->SetLocalScale(StartScale);
    transform->SetRotation(Quaternion::Identity);
}

void X_Asset_Transform::OnPlaySave(PlaySavegameAsset& saveAsset) {
    const Ref<Transform> parent = transform->Parent();
    const Ref<X_Asset> parentAsset = parent ? parent->GetComponent<X_Asset>() : nullptr;
    saveAsset.ParentGuid = parentAsset ? parentAsset->GUID : GraphGuid{};
    saveAsset.Scale = transform->WorldScale();
    // Offline, the asset is saved where it stands. Online, the savepoint supplies the pose and
    // scale if it has been filled, and otherwise the asset is saved at its initial pose.
    const auto& savepoint = GameMechanics::CurrentSavepoint;
    if (TavrikNetwork::OfflineMode()) {
        saveAsset.Pos = transform->Position();
        saveAsset.Rot = transform->Rotation();
    } else if (savepoint && !savepoint->IsEmpty()) {
        saveAsset.Pos = savepoint->SavedPosition;
        saveAsset.Rot = savepoint->SavedRotation;
        saveAsset.Scale = savepoint->SavedScale;
    } else {
        saveAsset.Pos = InitialPosition;
        saveAsset.Rot = InitialRotation;
    }
}

void X_Asset_Transform::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (NetReconnect::IsReconnecting) {
        return;
    }
    ParentGuid = saveAsset.ParentGuid;
    const auto& progress = PlaySavegameController::CurrentPlaySavegame;
    // Online, only a character with a filled savepoint takes the saved pose and scale; other
    // assets return to their initial pose and keep their present scale.
    if (TavrikNetwork::OfflineMode() || (Asset->CharacterAsset && progress && !progress->SavePoint.IsEmpty())) {
        transform->SetPose(saveAsset.Pos, saveAsset.Rot.Normalized());
        transform->SetLocalScale(saveAsset.Scale);
    } else {
        transform->SetPose(InitialPosition, InitialRotation);
    }
    if (Asset->Networking && Asset->Networking->Transform) {
        // Synchronised assets are told of the jump as well, after the pose is final.
        Asset->Networking->Transform->Teleport(transform->Position(), transform->Rotation());
    }
}

}  // namespace tavrik
