/*
 * Measures an asset's body from its colliders, finds named points on its model, and bends one bone
 * towards what the asset aims at. Each collider's shape becomes a local box that is taken into the
 * world and merged by GetBounds, from which sizes, centre and gaps are derived. Half width and
 * half height are cached: initialisation or enabling fills them if no width is stored yet, and a
 * substate change measures them again. The bend is applied in the late update, over whatever pose
 * the bone has by then. Dragging ends by offering the asset to the activated equipment holder, if
 * there is one.
 */
#include "assets/parts/x_asset_anatomy.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/movement/x_is_grounded.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_equipment_holder.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_character_behaviour.h"
#include "controls/cameras/cameras.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_selection.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

// Gives a box in the collider's own space, as a centre and half sizes; GetWorldBounds then applies
// the transform. The shapes are tried in turn, and one that matches none is logged and yields a
// default box, so the caller still gets a value.
Bounds LocalBoundsOf(Collider& collider) {
    if (const auto* box = collider.As<BoxCollider>()) {
        return Bounds::FromSize(box->Center(), box->Size());
    }
    if (const auto* sphere = collider.As<SphereCollider>()) {
        return {sphere->Center(), Vector3::One * sphere->Radius()};
    }
    if (const auto* capsule = collider.As<CapsuleCollider>()) {
        // All three axes start at the radius, then the capsule's own axis is overwritten with half
        // its height. A radius of 0.5 and a height of 2 along axis 1 give 0.5, 1 and 0.5.
        Vector3 extents = Vector3::One * capsule->Radius();
        extents[capsule->Axis()] = capsule->Height() / 2;
        return {capsule->Center(), extents};
    }
    if (const auto* mesh = collider.As<MeshCollider>()) {
        return {{}, mesh->GetMesh() ? mesh->GetMesh()->GetBounds().extents : Vector3::Zero};
    }
    if (const auto* wheel = collider.As<WheelCollider>()) {
        // Thin along x, 0.05 to either side, with the radius along y and z.
        return {wheel->center, {0.05f, wheel->radius, wheel->radius}};
    }
    Logging::Log("Unsupported collider shape: " + TypeName(typeid(collider)), LogLevel::Warning);
    return {};
}

}  // namespace

TAVRIK_REGISTER(X_BackBone);
TAVRIK_REGISTER(X_Asset_Anatomy);

void X_BackBone::Describe(Fields<X_BackBone>& fields) {
    fields.Add("boneName", &X_BackBone::boneName);
    fields.Add("backboneRotationShift", &X_BackBone::backboneRotationShift);
}

void X_BackBone::Init() {
    if (!IsInit) {
        X_Power::Init();
        // The search covers descendants by name. If it finds nothing, bone stays empty and
        // LateUpdateMe returns at once.
        bone = boneName.empty() ? Ref(transform) : transform->FindDescendant(boneName);
    }
}

// Degrees between the attack direction and the asset's own horizontal plane. A local direction
// that rises by 1 over a horizontal length of 1 gives 45, and a level one gives 0. It is also 0
// while the game is not running, for a dead asset, without an attack, and in first person.
float X_BackBone::AimPitch() const {
    const X_FactionAsset* faction = Asset->FactionAsset;
    if (!TavrikGameState::IsRunning() || Asset->IsDead() || !Asset->Attack ||
        (faction && faction->FirstPerson && faction->FirstPerson->IsFirstPerson)) {
        return 0;
    }
    const Vector3 aim = Asset->transform->InverseTransformDirection(Asset->Attack->GetAttackDirection());
    return std::atan2(aim.y, aim.XZ().Length()) * RadiansToDegrees;
}

// Only a static asset with an AI behaviour swivels; for others the angle is reset to 0. While
// there is no target the last angle is kept, so the bone stays where it pointed instead of
// springing back.
float X_BackBone::AimYaw() {
    constexpr float DegreesPerSecond = 270;
    if (!AI || !AI->isStaticAsset || !AI->Behaviour) {
        return shownYaw = 0;
    }
    if (const Ref<X_Asset> target = AI->Behaviour->GetAttackingTarget()) {
        // Height is dropped, so a target above or below changes only the pitch. The angle is
        // measured from local Back: a target straight along it gives 0.
        const Vector3 way = Asset->transform->InverseTransformPoint(target->transform->Position()).WithY(0);
        // The step is limited by time: at 60 frames a second the bone turns by at most 4.5 degrees
        // a frame.
        shownYaw = MoveTowardsAngle(shownYaw, SignedAngle(Vector3::Back, way, Vector3::Up),
                                    DegreesPerSecond * Clock::DeltaTime());
    }
    return shownYaw;
}

// Bends the bone once a frame without letting bends add up. `bent` is what was written last time
// and `unbent` the pose before it. The exchange also empties `bent`, so a frame that needs no bend
// leaves nothing to undo later, and an empty `bent` equals no rotation.
void X_BackBone::LateUpdateMe() {
    if (!bone) {
        return;
    }
    // The last frame's bend is still there unless a clip has posed the bone since.
    if (std::exchange(bent, std::nullopt) == bone->LocalRotation()) {
        bone->SetLocalRotation(unbent);
    }
    const float pitch = AimPitch();
    const float yaw = AimYaw();
    if (pitch != 0 || yaw != 0 || backboneRotationShift != Vector3::Zero) {
        // Has to be saved before the two rotations below, as it is what the next frame goes back
        // to.
        unbent = bone->LocalRotation();
        bone->Rotate(Quaternion::Euler(backboneRotationShift));
        // The axes are the asset's, not the bone's, so the result does not depend on how the bone
        // is oriented in its rig. The rightmost factor acts first: pitch is applied to the posed
        // bone, then yaw.
        bone->SetRotation(Quaternion::AngleAxis(yaw, Asset->transform->Up()) *
                          Quaternion::AngleAxis(pitch, Asset->transform->Right()) * bone->Rotation());
        // Read back from the bone after the world rotation was set, because the check in the next
        // frame compares local rotations.
        bent = bone->LocalRotation();
    }
}

void X_Asset_Anatomy::Describe(Fields<X_Asset_Anatomy>& fields) {
    // Required because Init, GetScreenPosition and the last fallback of GetEyes use it without a
    // null check.
    fields.Required("bodyCenter", &X_Asset_Anatomy::bodyCenter);
    fields.Add("rotationBody", &X_Asset_Anatomy::rotationBody);
    fields.Add("head", &X_Asset_Anatomy::head);
    fields.Add("face", &X_Asset_Anatomy::face);
    fields.Add("eyes", &X_Asset_Anatomy::eyes);
    fields.Add("leftHand", &X_Asset_Anatomy::leftHand);
    fields.Add("rightHand", &X_Asset_Anatomy::rightHand);
    fields.Add("spawnPosition", &X_Asset_Anatomy::spawnPosition);
    fields.Add("lootReleasePosition", &X_Asset_Anatomy::lootReleasePosition);
    fields.Add("isGrounded", &X_Asset_Anatomy::isGrounded);
}

void X_Asset_Anatomy::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    BackBone = GetComponentInChildren<X_BackBone>();
    FindBodyPoints();
    if (Asset->Collider) {
        bodyCenter->SetPosition(GetBoundCenter());
    }
    allEquipmentHolders = GetComponentsInChildren<X_EquipmentHolder>();
    std::ranges::for_each(allEquipmentHolders, &X_EquipmentHolder::Init);
    // The mean of the largest solid half size and the largest horizontal one with triggers. Solid
    // half sizes of 0.5, 1 and 0.5, with no triggers, give (1 + 0.5) / 2 = 0.75.
    dropShadowSize = (GetMaxExtents() + GetMaxWidthExtents()) / 2;
    MeasureIfNeeded();
}

void X_Asset_Anatomy::FindBodyPoints() {
    // The pairs hold references, so assigning to `point` below fills the member itself. Points
    // that are already set are kept.
    const std::pair<Ref<Transform>&, const char*> points[] = {
        {head, "Head"}, {eyes, "Eyes"}, {leftHand, "LeftGrip"}, {rightHand, "RightGrip"}};
    for (const auto& [point, name] : points) {
        if (!point) {
            point = transform->FindDescendant(name);
        }
    }
}

void X_Asset_Anatomy::OnEnable() {
    X_Power::OnEnable();
    MeasureIfNeeded();
}

// Called by both Init and OnEnable, as either may come first; before initialisation it does
// nothing. A half width that was already stored, measured or set by hand, is left alone.
void X_Asset_Anatomy::MeasureIfNeeded() {
    if (IsInit && !cachedMaxWidthBounds) {
        SetCachedMaxWidthBounds();
        UpdateHeightExtends();
    }
}

bool X_Asset_Anatomy::IsGrounded() const {
    return !isGrounded || isGrounded->IsGrounded();
}

void X_Asset_Anatomy::SetIsGrounded(bool grounded) {
    if (isGrounded) {
        isGrounded->SetIsGrounded(grounded);
    }
}

Vector3 X_Asset_Anatomy::GroundedNormal() const {
    return isGrounded ? isGrounded->GroundedNormal : Vector3::Up;
}

// Holds for a movable rigidbody with faction controls that either jumps or moves without being a
// moving platform. OnRestoreSnapshot adds the detector on this condition.
bool X_Asset_Anatomy::useIsGrounded() const {
    return Asset->Rigid && Asset->Rigid->IsMovable() && Asset->FactionAsset && Asset->FactionAsset->Controls &&
           ((Asset->Move && !Asset->MovePlatform) || Asset->Jump);
}

// Casts one unit along the world's down axis from the asset's position, whatever the asset's tilt,
// and does not ask the ground detector.
bool X_Asset_Anatomy::IsUprightGrounded() const {
    return Physics::Linecast(transform->Position(), transform->Position() + Vector3::Down).has_value();
}

Bounds X_Asset_Anatomy::GetWorldBounds(Collider& collider) {
    return LocalBoundsOf(collider).Transformed(collider.transform->LocalToWorld());
}

// Starts from the main collider and grows to take in the others. An asset without a main collider
// gets a default box, even if it has other colliders.
Bounds X_Asset_Anatomy::GetBounds(bool includeTriggers) const {
    if (!Asset || !Asset->Collider) {
        return {};
    }
    Bounds bounds = GetWorldBounds(*Asset->Collider);
    for (const Ref<Collider>& collider : Asset->colliders) {
        if (collider && collider != Asset->Collider && (includeTriggers || !collider->IsTrigger())) {
            bounds.Encapsulate(GetWorldBounds(*collider));
        }
    }
    return bounds;
}

float X_Asset_Anatomy::GetMaxExtents() const {
    const Vector3 solid = GetExtents();
    return std::max({solid.x, solid.y, solid.z});
}

// Triggers count here, unlike in GetMaxExtents, and height is left out.
float X_Asset_Anatomy::GetMaxWidthExtents() const {
    const Vector3 all = GetBounds(true).extents;
    return std::max(all.x, all.z);
}

float X_Asset_Anatomy::GetHeightExtents() {
    // Stores the fresh measurement in `extents` too, which is why this getter and the two below
    // are not const.
    extents = GetExtents();
    return extents.y;
}

// With the centre at height 1, a half height of 1 and an offset of 0.2, this gives height 2.2 and
// GetLowerCenterBound 0.2. A positive offset moves both points up.
Vector3 X_Asset_Anatomy::GetUpperCenterBound(float offset) {
    return GetBoundCenter() + Vector3::Up * (offset + GetHeightExtents());
}

Vector3 X_Asset_Anatomy::GetLowerCenterBound(float offset) {
    return GetBoundCenter() + Vector3::Up * (offset - GetHeightExtents());
}

float X_Asset_Anatomy::GetBoundsMagnitude() const {
    return GetWorldBounds(*Asset->Collider).Max().Length();
}

float X_Asset_Anatomy::GetBoundsDistance(X_Asset* other) {
    if (!other) {
        return Infinity;
    }
    if (!other->Anatomy) {
        return 0;
    }
    // Positions 5 apart with half widths of 0.5 and 1 leave a gap of 3.5. Each asset is treated as
    // a circle of its cached half width, so the direction between them does not matter.
    return Distance(transform->Position(), other->transform->Position()) - GetCachedMaxWidthBounds() -
           other->Anatomy->GetCachedMaxWidthBounds();
}

float X_Asset_Anatomy::GetCachedMaxWidthBounds() {
    if (!cachedMaxWidthBounds) {
        SetCachedMaxWidthBounds();
    }
    return *cachedMaxWidthBounds;
}

void X_Asset_Anatomy::UpdateHeightExtends() {
    // A mounted asset keeps the height it had before.
    if (!Asset->IsMounted()) {
        CachedAssetHeightExtends = GetHeightExtents();
    }
}

// Falls back from the eyes to the first-person object, then the head, then the body centre.
Ref<Transform> X_Asset_Anatomy::GetEyes() const {
    if (eyes) {
        return eyes;
    }
    if (Asset->FactionAsset && Asset->FactionAsset->FirstPerson) {
        return Asset->FactionAsset->FirstPerson->transform;
    }
    return head ? head : bodyCenter;
}

Vector2 X_Asset_Anatomy::GetScreenPosition() const {
    return Cameras::ActiveCamera->WorldToScreen(bodyCenter->Position()).XY();
}

// Sets a world rotation. LateUpdateMe finds that it differs from its last bend, takes it for a new
// pose and bends on top of it.
void X_Asset_Anatomy::SetBackBoneRotation(Quaternion rotation) {
    if (BackBone && BackBone->bone) {
        BackBone->bone->SetRotation(rotation);
    }
}

void X_Asset_Anatomy::OnSubstateChange(GuiSubstate) {
    UpdateHeightExtends();
    // Also replaces a half width that was set by hand.
    SetCachedMaxWidthBounds();
}

void X_Asset_Anatomy::OnRestoreSnapshot() {
    if (!isGrounded && useIsGrounded()) {
        // An existing detector is reused, so restoring repeatedly does not pile up components.
        isGrounded = GetComponent<X_IsGrounded>();
        if (!isGrounded) {
            isGrounded = Asset->AddComponent<X_IsGrounded>();
        }
    }
}

void X_Asset_Anatomy::OnStartDragging() {
    if (Asset == TavrikSelection::DraggedAsset()) {
        // Cleared first, so that a holder activated in an earlier drag cannot receive this asset.
        X_Assets::SetActivatedEquipmentHolder(nullptr);
        X_Assets::DisplayAllEquipmentPossibilities(Asset);
    }
}

void X_Asset_Anatomy::OnStopDragging() {
    StopDraggingAndTryToEquip();
    X_Assets::HideAllEquipmentPossibilities();
}

void X_Asset_Anatomy::StopDraggingAndTryToEquip() {
    // Of a group, only the asset under the pointer goes in.
    if (X_Assets::ActivatedEquipmentHolder && Asset == TavrikSelection::DraggedAsset()) {
        X_Assets::ActivatedEquipmentHolder->EquipDropped(*Asset);
    }
}

}  // namespace tavrik
