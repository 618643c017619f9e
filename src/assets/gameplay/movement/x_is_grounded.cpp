/*
 * Decides at intervals whether the asset stands on something, and moves a character along with the
 * asset below it. In a fixed step the ride comes first, based on the last check, and then a new
 * check if one is due. CheckGrounded casts downwards and falls back on a small overlap box; its
 * answer goes through SetIsGrounded, which tells the animator and the faction asset. The position
 * of the ground at the last ride is kept between steps, and dropped when the ground or the
 * substate changes.
 */
#include "assets/gameplay/movement/x_is_grounded.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/movement/x_move_platform.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_layers.h"
#include "core/geometry/tavrik_physics.h"
#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {
namespace {

constexpr float CheckDelayAfterChangeInSeconds = 0.15f;
constexpr float CheckDistance = 0.03f;
// The cosine of about 70 degrees: a steeper hit is taken for a wall.
constexpr float WallNormalY = 0.35f;
/// From which a drop looks like a fall.
constexpr float FallingSpeed = 5;
/// Ground that goes further in one step has been put somewhere else, and takes nobody along.
constexpr float LongestRide = 5;

}  // namespace

TAVRIK_REGISTER(X_IsGrounded);

void X_IsGrounded::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    // Spreads the checks of many characters over the steps.
    checkIntervalInSeconds = Random::Range(0.85f, 1.2f);
}

void X_IsGrounded::OnSubstateChange(GuiSubstate) {
    // The corners must stay inside a round body, or a wall beside it would count as ground.
    const float share = Asset->Collider.As<BoxCollider>() ? 0.8f : 0.6f;
    // A round body of radius 0.5 gets a half-width of 0.3, which puts the corners 0.42 from the
    // middle.
    extends = (Asset->Anatomy->GetBounds().extents * share).WithY(CheckDistance);
    lastGroundedOnPosition.reset();
}

void X_IsGrounded::SetIsGrounded(bool value) {
    if (!value) {
        GroundedNormal = Vector3::Zero;
    }
    const bool hasChanged = std::exchange(isGrounded, value) != value;
    // Time below zero is the delay: after a change, even an interval of 0 waits 0.15 seconds.
    timeInSeconds = hasChanged ? -CheckDelayAfterChangeInSeconds : 0;
    // Repeated while in the air, because the falling speed may be reached long after the ground
    // was left.
    if (hasChanged || !value) {
        TellAnimator();
    }
    if (hasChanged && Asset->FactionAsset) {
        Asset->FactionAsset->OnGrounded(value);
    }
}

void X_IsGrounded::TellAnimator() {
    if (Animator* animator = Asset->Anim ? Asset->Anim->animator.Get() : nullptr) {
        animator->SetBool("Airborne", !isGrounded);
        animator->SetBool("Falling", !isGrounded && Asset->Rigid && Asset->Rigid->Velocity().y < -FallingSpeed);
    }
}

void X_IsGrounded::FixedUpdateMe() {
    if (!TavrikGameState::IsRunning()) {
        return;
    }
    timeInSeconds += Clock::DeltaTime();
    if (Asset->Networking && Asset->Networking->IsMine) {
        MoveWithGround();
    }
    // The current player is checked in every step. Others wait about a second on the ground, but a
    // tenth of that in the air, so that landings are noticed soon.
    const float interval = Asset->IsCurrentPlayerAsset() ? 0 : checkIntervalInSeconds / (isGrounded ? 1 : 10);
    if (timeInSeconds >= interval) {
        SetIsGrounded(CheckGrounded());
        // This also clears the delay that SetIsGrounded has just set, so the delay outlasts the
        // step only for changes made by other callers.
        timeInSeconds = 0;
    }
}

bool X_IsGrounded::CheckGrounded() {
    TavrikPhysics::AssetShape shape{.position = transform->Position(),
                                    .heightExtent = Asset->Anatomy->CachedAssetHeightExtends,
                                    .collider = Asset->Collider,
                                    .colliderExtents = Asset->ColliderBounds.extents};
    auto hit = TavrikPhysics::X_AssetCast(shape);
    if (hit && hit->normal.y < WallNormalY) {
        // A joint of the wall that it leans on. A ray looks past that.
        shape.collider = nullptr;
        // The second result stands, whatever its normal.
        hit = TavrikPhysics::X_AssetCast(shape);
    }
    const Ref<X_Asset> ground = hit ? hit->collider->GetComponentInParent<X_Asset>() : nullptr;
    if (ground != GroundedOn) {
        GroundedOn = ground;
        lastGroundedOnPosition.reset();
    }
    // Without a hit the distance is 0, but the normal keeps its last value until
    // SetIsGrounded(false) clears it.
    GroundDistance = hit ? hit->distance : 0;
    if (hit) {
        GroundedNormal = hit->normal;
    }
    return hit || TouchesAnythingBelow();
}

bool X_IsGrounded::TouchesAnythingBelow() const {
    // With a height extent of 1, the box reaches from 0.07 to 0.13 above the position.
    const Vector3 center = transform->Position() + Vector3::Up * (Asset->Anatomy->CachedAssetHeightExtends / 10);
    const auto found = Physics::Overlap(Physics::Volume::Box(center, extends),
                                        {TavrikLayers::WorldLayerMask(), Physics::Triggers::Ignore});
    // The asset's own colliders lie in the box too, and must not count as its ground.
    return std::ranges::any_of(found,
                               [&](const Ref<Collider>& other) { return !other->transform->IsChildOf(transform); });
}

void X_IsGrounded::MoveWithGround() {
    if (!Asset->CharacterAsset || !isGrounded || !GroundedOn) {
        lastGroundedOnPosition.reset();
        return;
    }
    // A step behind the platform, the rider would jolt whenever it turns round.
    if (GroundedOn->MovePlatform) {
        GroundedOn->MovePlatform->FixedUpdateMe();
    }
    const Vector3 position = GroundedOn->transform->Position();
    // With no earlier position the shift is zero, so the first step on new ground just records
    // where it is.
    const Vector3 shift = position - lastGroundedOnPosition.value_or(position);
    if (shift != Vector3::Zero && shift.Length() < LongestRide) {
        transform->Move(shift);
    }
    // Recorded even after a jump that was too long to follow: if the ground goes from 0 to 8 and
    // then to 8.1, the rider stays put once and then moves by 0.1.
    lastGroundedOnPosition = position;
}

}  // namespace tavrik
