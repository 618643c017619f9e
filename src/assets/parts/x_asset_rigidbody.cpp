/*
 * Governs how an asset's body behaves in physics: when it is held or free, what it weighs, how it
 * is pushed and whether it can be hit. Init leaves the body held, and each sub-state change then
 * decides afresh through SetupRigidbody and SetupHitbox. Holding and freeing go through
 * SetKinematic, which applies any forced value and treats playable assets differently, so callers
 * should not set the body's flag themselves. Two timed tasks hold the body while assets arrive and
 * change its collision detection until it settles. A second class does a simpler job for assets
 * made of several loose bodies.
 */
#include "assets/parts/x_asset_rigidbody.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/movement/x_under_water.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_transform.h"
#include "behaviours/ai/x_ai.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_layers.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/resources_loader.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

Vector3 RandomSpin(float most) {
    return {Random::Range(-most, most), Random::Range(-most, most), Random::Range(-most, most)};
}

}  // namespace

TAVRIK_REGISTER(X_Asset_Rigidbody);
TAVRIK_REGISTER(X_RigidbodyParent);

void X_Asset_Rigidbody::Describe(Fields<X_Asset_Rigidbody>& fields) {
    fields.Requires<PhysicsBody>();
    fields.Add("weight", &X_Asset_Rigidbody::weight);
    fields.Add("isMovable", &X_Asset_Rigidbody::isMovable);
    fields.Add("KnockBackMultiplier", &X_Asset_Rigidbody::KnockBackMultiplier);
}

void X_Asset_Rigidbody::Init() {
    constexpr float SoccerBallKnockBack = 1.25f;
    if (IsInit) {
        return;
    }
    X_Power::Init();
    Rigidbody = GetComponent<PhysicsBody>();
    SetMassToWeight();
    DefaultDrag = Rigidbody->linearDamping;
    // Remembered before anything freezes the body, because SetKinematic restores these constraints
    // when it frees it.
    defaultRigidbodyConstrains = Rigidbody->Frozen();
    Rigidbody->SetUsesGravity(true);
    // It stands still until a sub-state frees it.
    Rigidbody->SetKinematic(true);

    meshCollider = GetComponentInChildren<MeshCollider>(Include::Inactive);
    if (meshCollider && !meshCollider->IsEnabled()) {
        Destroy(meshCollider);
    }
    // The authored shape is noted now, since SetKinematic changes the collider's convex flag
    // later.
    isMeshColliderConvex = !meshCollider || meshCollider->IsConvex();
    if (sceneObject->tag == "SoccerBall") {
        KnockBackMultiplier = SoccerBallKnockBack;
    }
    // An asset that cannot move gets no underwater part from here.
    if (IsMovable()) {
        AddUnderWaterPart();
    }
}

void X_Asset_Rigidbody::AddUnderWaterPart() {
    // A part already on this object is used as it is. Otherwise a composite's child gets one on
    // its own object, and any other asset gets one through the asset.
    Asset->UnderWater = GetComponent<X_UnderWater>();
    if (!Asset->UnderWater && Asset->CheckIsChild()) {
        // That of a composite's part joins the part's lists when it comes free, and never its parent's.
        Asset->UnderWater = sceneObject->AddComponent<X_UnderWater>();
        Asset->UnderWater->Init();
    } else if (!Asset->UnderWater) {
        Asset->UnderWater = Asset->AddComponent<X_UnderWater>();
    }
}

float X_Asset_Rigidbody::Weight() const {
    // The creator's weight replaces the template's, and both are scaled: a weight of 2 at a
    // multiplier of 1.5 gives 3, and a custom weight of 5 gives 7.5.
    return CustomWeight.value_or(weight) * Asset->Transform->ScaleMultiplier();
}

bool X_Asset_Rigidbody::IsKinematic() const {
    return Rigidbody->IsKinematic() || Rigidbody->Frozen() == Freeze::All;
}

void X_Asset_Rigidbody::SetKinematic(bool kinematic) {
    if (!Rigidbody) {
        return;
    }
    // A forced value wins over whatever the caller asked for, until the next sub-state change
    // clears it.
    kinematic = forcedKinematic.value_or(kinematic);
    if (meshCollider) {
        // Physics engines commonly do not let a freely moving body use a concave mesh. The concave
        // shape is therefore kept only for a held body in a running game, if it was authored that
        // way.
        meshCollider->SetConvex(!kinematic || isMeshColliderConvex || !TavrikGameState::IsRunning());
    }
    const X_FactionAsset* faction = Asset->FactionAsset;
    const bool isPlayable = faction && faction->Controls && faction->Controls->IsPlayable;
    // IsKinematic also counts a fully frozen body, so a playable asset that is already held is not
    // set again.
    if (kinematic != IsKinematic()) {
        // Holding a playable asset leaves the flag off and freezes all axes. Holding any other
        // asset does both. Freeing clears the flag and brings back the constraints noted in Init.
        Rigidbody->SetKinematic(kinematic && !isPlayable);
        Rigidbody->SetFrozen(kinematic ? Freeze::All : defaultRigidbodyConstrains);
    }
}

void X_Asset_Rigidbody::SetupRigidbody() {
    SetKinematic(!TavrikGameState::IsRunning() || !IsMovable());
    SetMassToWeight();
    // Asks the body itself, not IsKinematic, so that a playable asset that is only frozen has its
    // motion cleared as well. Move keeps the vertical speed.
    if (!Rigidbody->IsKinematic()) {
        Move(Vector3::Zero);
        Rigidbody->SetAngularVelocity(Vector3::Zero);
    }
}

void X_Asset_Rigidbody::SetupHitbox() {
    const bool isWanted = HasHitbox || TavrikGameState::SubState() == GuiSubstate::EditorActive;
    if (std::exchange(isHitboxActive, isWanted) != isWanted) {
        ForceUseHitbox(HasHitbox);
    }
}

void X_Asset_Rigidbody::ForceUseHitbox(bool state) {
    // The asset's layer is applied first and the head collider's after it, because the head needs
    // a layer of its own for head shots.
    Asset->SetLayer(Asset->GetAssetLayer(state), true);
    if (Asset->CharacterAsset && Asset->CharacterAsset->HeadCollider) {
        Asset->CharacterAsset->HeadCollider->SetLayer(state ? TavrikLayers::HeadShotLayer()
                                                            : TavrikLayers::NoHitboxLayer());
    }
}

void X_Asset_Rigidbody::OnSubstateChange(GuiSubstate) {
    // First, so that what a game forced does not decide for the editor too.
    forcedKinematic.reset();
    SetupRigidbody();
    SetupHitbox();
    SetIsKnockedBack(false);
}

void X_Asset_Rigidbody::SetKinematicUntilAsyncInstantiationComplete() {
    if (IsMovable() && sceneObject->IsActiveInHierarchy()) {
        // A hold that is still waiting would free the body on its own schedule, so it is stopped
        // before a new one starts.
        kinematicRoutine.Stop();
        // Not a routine of this component, or an asset that is culled meanwhile would stay stiff for good.
        kinematicRoutine = HoldWhileAssetsArrive();
    }
}

Task<> X_Asset_Rigidbody::HoldWhileAssetsArrive() {
    SetKinematic(true);
    // Looks again every tenth of a second. Afterwards the body stays held in the two editor
    // sub-states and is freed in any other, unless a value is forced.
    while (TavrikGameState::IsAsyncInstantiationRunning()) {
        co_await Seconds(0.1);
    }
    SetKinematic(TavrikGameState::SubState() == GuiSubstate::EditorActive ||
                 TavrikGameState::SubState() == GuiSubstate::EditorBegin);
}

void X_Asset_Rigidbody::SetDetectionModeUntilCollision(Detection mode) {
    // A request made while an earlier one is running is ignored, so the mode to return to is not
    // overwritten by a temporary one.
    if (!waitForCollisionToChangeDetectionMode.IsRunning() && sceneObject->IsActiveInHierarchy() && Rigidbody) {
        waitForCollisionToChangeDetectionMode = DetectUntilSettled(mode);
    }
}

Task<> X_Asset_Rigidbody::DetectUntilSettled(Detection mode) {
    co_await Seconds(0.1);
    const Detection before = std::exchange(Rigidbody->detection, mode);
    const double end = Clock::Now() + CollisionDetectionTimeOut;
    // Needs both a collision and a complete standstill, so a body at rest in mid-air does not end
    // the wait. The timeout of 15 seconds ends it for a body that keeps moving.
    while (!(isCollided && Velocity() == Vector3::Zero) && Clock::Now() < end) {
        co_await NextFrame();
    }
    isCollided = false;
    Rigidbody->detection = before;
}

void X_Asset_Rigidbody::ChooseDetection() {
    // Continuous detection keeps a fast body from passing through thin colliders but costs more,
    // so only the current player's asset gets it.
    Rigidbody->detection = Asset->IsCurrentPlayerAsset() ? Detection::Continuous : Detection::Discrete;
}

void X_Asset_Rigidbody::SetFriction(bool frictionOn) {
    // isFriction starts empty, which differs from both true and false, so the first call gets
    // through. Later calls with the same value leave the material alone.
    if (std::exchange(isFriction, frictionOn) != frictionOn && Asset->Collider) {
        const ResourcesLoaderAsset& resources = ResourcesLoader::Resources();
        Asset->Collider->material = frictionOn ? resources.DefaultFrictionMaterial : resources.ZeroFrictionMaterial;
    }
}

bool X_Asset_Rigidbody::IsKnockedBack() const {
    constexpr double LongestSeconds = 0.75;
    // Without a recorded time the answer is false. With one, the state lapses by itself after 0.75
    // seconds, even if the asset has not landed.
    return lastKnockbackTime && Clock::Now() - *lastKnockbackTime <= LongestSeconds;
}

void X_Asset_Rigidbody::SetIsKnockedBack(bool knockedBack) {
    lastKnockbackTime = knockedBack ? std::optional(Clock::Now()) : std::nullopt;
}

void X_Asset_Rigidbody::KnockBack(Vector3 dirForce) {
    constexpr float RepeatedHitShare = 0.25f;
    constexpr float StrongHit = 1.5f;
    const bool isCharacter = Asset->CharacterAsset;
    // A character hit again while still knocked back takes a quarter of the push, so that quick
    // hits do not add up to a huge throw. Other assets take each hit in full.
    const Vector3 push = dirForce * KnockBackMultiplier * (isCharacter && IsKnockedBack() ? RepeatedHitShare : 1);
    Rigidbody->AddForce(push, ForceKind::VelocityChange);
    // The spin grows with the push: a length of 8 gives up to 0.08 either way on each axis.
    Rigidbody->AddLocalTorque(RandomSpin(push.Length() / 100));
    if (isCharacter) {
        Asset->Anatomy->SetIsGrounded(false);
    }
    // Measured after the reduction. At a multiplier of 1, a repeated hit of 8 becomes 2 and
    // restarts the time, while one of 4 becomes 1 and lets it run out.
    if (push.Length() > StrongHit) {
        SetIsKnockedBack(true);
    }
}

void X_Asset_Rigidbody::OnGrounded(bool isGrounded) {
    if (isGrounded) {
        SetIsKnockedBack(false);
    }
}

void X_Asset_Rigidbody::Move(Vector3 speed) {
    if (!Rigidbody->IsKinematic()) {
        // Keeps the current vertical speed, so that walking does not cancel a fall or a jump.
        SetVelocity(speed.WithY(Velocity().y));
    }
}

void X_Asset_Rigidbody::LerpMove(Vector3 lerpToSpeed, float lerpSpeed) {
    if (!AI || !AI->isStaticAsset) {
        // Changes the horizontal speed by at most lerpSpeed per call: from 3 towards 5 with 0.5
        // gives 3.5. An asset without AI moves as well.
        Move(MoveTowards(VelocityXZ(), lerpToSpeed.WithY(0), lerpSpeed));
    }
}

void X_Asset_Rigidbody::AddForceMove(Vector3 dirMove, ForceKind kind) {
    constexpr float UnitsToAMetre = 27;
    // A move of 54 is applied as a force of 2.
    Rigidbody->AddForce(dirMove / UnitsToAMetre, kind);
}

void X_Asset_Rigidbody::SetMounted(bool mounted) {
    // The rider is held and its colliders are off while mounted. Dismounting frees the body
    // whether or not it is movable, unless a value is forced.
    SetKinematic(mounted);
    Asset->Collider->SetEnabled(!mounted);
    if (Asset->CharacterAsset && Asset->CharacterAsset->HeadCollider) {
        Asset->CharacterAsset->HeadCollider->SetActive(!mounted);
    }
}

void X_Asset_Rigidbody::OnStartDragging() {
    SetKinematic(false);
    // Comes second, because SetKinematic may write the constraints itself and would undo this.
    Rigidbody->SetFrozen(Freeze::Rotation);
}

void X_Asset_Rigidbody::OnStopDragging() {
    SetKinematic(true);
}

void X_Asset_Rigidbody::Recycle() {
    SetIsKnockedBack(false);
    SetVelocity(Vector3::Zero);
    // A reused asset goes back to the template's weight. The body's mass follows at the next
    // SetMassToWeight.
    CustomWeight.reset();
}

void X_Asset_Rigidbody::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomWeight", CustomWeight);
    // Saves the resolved answer, so the template's value is written out when the creator chose
    // nothing.
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomIsMovable", IsMovable());
    X_Asset::SaveCustomizableValue(savegameAsset, "HasHitbox", HasHitbox);
}

void X_Asset_Rigidbody::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    CustomWeight = X_Asset::LoadCustomizableFloat(savegameAsset, "CustomWeight");
    CustomIsMovable = X_Asset::LoadCustomizableBool(savegameAsset, "CustomIsMovable", isMovable);
    HasHitbox = X_Asset::LoadCustomizableBool(savegameAsset, "HasHitbox", true);
}

void X_Asset_Rigidbody::OnPlaySave(PlaySavegameAsset& saveAsset) {
    saveAsset.SaveValue("CustomWeight", CustomWeight);
}

void X_Asset_Rigidbody::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    // A save without this key leaves the current weight in place.
    if (saveAsset.HasValue("CustomWeight")) {
        CustomWeight = saveAsset.LoadFloat("CustomWeight");
    }
}

void X_RigidbodyParent::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    for (const Ref<PhysicsBody>& body : GetComponentsInChildren<PhysicsBody>()) {
        // The asset's own body goes wherever the asset is put.
        if (body->transform != Asset->transform) {
            pieces.push_back({body, body->transform->LocalPosition(), body->transform->LocalRotation()});
        }
    }
    // Also makes each piece kinematic, so that none falls before the asset is blown apart.
    RestoreRigidsPositions();
}

void X_RigidbodyParent::RestoreRigidsPositions() {
    for (const auto& [body, position, rotation] : pieces) {
        // Held before it is moved, so that physics does not carry it off again. The scale is left
        // as it is.
        body->SetKinematic(true);
        body->transform->SetLocalPose(position, rotation, body->transform->LocalScale());
    }
}

void X_RigidbodyParent::DetachChildren(float explosionForce) {
    constexpr float MostSpin = 100;
    const X_Asset_Anatomy& anatomy = *Asset->Anatomy;
    for (const Piece& piece : pieces) {
        piece.body->SetKinematic(false);
        // The blast starts at the body's centre and reaches twice the cached half-height: 1.2
        // gives a radius of 2.4, enough to cover the asset from top to bottom.
        piece.body->AddBlast(explosionForce, anatomy.bodyCenter->Position(), 2 * anatomy.CachedAssetHeightExtends, 0,
                             ForceKind::VelocityChange);
        piece.body->AddTorque(RandomSpin(MostSpin), ForceKind::VelocityChange);
    }
}

}  // namespace tavrik
