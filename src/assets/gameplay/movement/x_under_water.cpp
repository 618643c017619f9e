/*
 * Keeps track of the water an asset is in and slows the asset while it is under the surface.
 * SetInsideWater takes the water and its friction, UpdateMe decides whether the asset counts as
 * under water, and FixedUpdateMe then damps the velocity of assets owned here. OnSubstateChange
 * searches the known waters itself, since an asset may begin a run inside one. The damping factors
 * outlast the stay in the water, because a leap out of it is still damped.
 */
#include "assets/gameplay/movement/x_under_water.h"

#include <algorithm>

#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/props/x_water.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {
namespace {

/// The share of the water's friction that a swimmer feels sideways and upwards.
constexpr float SwimmingFriction = 0.7f;
/// The seconds for which a leap out of the water is still damped.
constexpr float LeapDuration = 0.63f;

}  // namespace

TAVRIK_REGISTER(X_UnderWater);

float X_UnderWater::timeSinceJumpedOutOfWater() const {
    return static_cast<float>(Clock::Now() - jumpOutOfWaterTime);
}

void X_UnderWater::SetInsideWater(X_Water* water) {
    const bool wasDry = !std::exchange(insideWater, water);
    if (!water) {
        // insideWater is empty by now, so no splash comes from leaving this way.
        SetIsUnderWater(false);
        return;
    }
    waterSpeedMulti = 1 - water->WaterFriction;
    // With a friction of 0.1 the two factors are 0.9 and 0.93.
    waterSpeedMultiLight = 1 - SwimmingFriction * water->WaterFriction;
    // Whoever wades in keeps walking.
    if (wasDry && !Asset->IsDead() && TavrikGameState::IsGameplayActive() && Asset->Anim &&
        !Asset->Anatomy->IsGrounded()) {
        Asset->Anim->Play("jump");
    }
}

void X_UnderWater::SetIsUnderWater(bool value) {
    // UpdateMe calls this again and again, so the splash and the leap below must come only on a
    // change.
    if (std::exchange(isUnderWater, value) == value) {
        return;
    }
    if (insideWater && TavrikGameState::IsRunning()) {
        insideWater->WaterSplashBig(transform->Position());
    }
    if (!value) {
        ShowSwimming(false);
        if (Asset->Jump && Asset->Jump->IsJumping()) {
            HasJumpedOutOfWater = true;
            jumpOutOfWaterTime = Clock::Now();
        }
    }
}

void X_UnderWater::ShowSwimming(bool swimming) {
    if (Asset->CharacterAsset && Asset->Anim->animator) {
        Asset->Anim->animator->SetBool("Swimming", swimming);
    }
}

void X_UnderWater::UpdateMe() {
    if (!insideWater) {
        // The water may have been destroyed around it.
        SetIsUnderWater(false);
    } else if (TavrikGameState::IsRunning()) {
        const bool hasHead = Asset->CharacterAsset || Asset->VehicleAsset;
        // An asset that is neither character nor vehicle counts as under water as soon as it is
        // inside; the others only when their bodyCenter is below the surface.
        SetIsUnderWater(!hasHead || Asset->Anatomy->bodyCenter->Position().y < insideWater->SurfaceHeight());
        ShowSwimming(isUnderWater && !Asset->Anatomy->IsGrounded());
    }
}

void X_UnderWater::FixedUpdateMe() {
    if (!(HasJumpedOutOfWater || isUnderWater) || Asset->BoatAsset || !TavrikGameState::IsRunning() ||
        !Asset->Networking || !Asset->Networking->IsMine) {
        return;
    }
    X_Asset_Rigidbody& body = *Asset->Rigid;
    const Vector3 velocity = body.Velocity();
    if (!Asset->CharacterAsset) {
        body.SetVelocity(velocity * waterSpeedMulti);
        return;
    }
    const float vertical = velocity.y > 0 ? waterSpeedMultiLight : waterSpeedMulti;
    // Sinking is damped more than rising. With factors of 0.9 and 0.93 a velocity of (4, -2, 0)
    // becomes (3.72, -1.8, 0). This happens in each step, so the loss compounds.
    body.SetVelocity((velocity * waterSpeedMultiLight).WithY(velocity.y * vertical));
    if (HasJumpedOutOfWater && (Asset->Anatomy->IsGrounded() || timeSinceJumpedOutOfWater() > LeapDuration)) {
        HasJumpedOutOfWater = false;
    }
}

bool X_UnderWater::Touches(X_Water& water) const {
    const Ref<Collider> volume = water.GetComponentInChildren<BoxCollider>();
    if (!volume || !Asset->Collider) {
        return false;
    }
    const auto touches = [bounds = X_Asset_Anatomy::GetWorldBounds(*volume)](const Ref<Collider>& own) {
        return X_Asset_Anatomy::GetWorldBounds(*own).Intersects(bounds);
    };
    // World bounds are compared, not the shapes themselves. A boat counts with any of its
    // colliders, inactive ones too.
    return Asset->BoatAsset ? std::ranges::any_of(GetComponentsInChildren<Collider>(Include::Inactive), touches)
                            : touches(Asset->Collider);
}

void X_UnderWater::OnSubstateChange(GuiSubstate) {
    if (!TavrikGameState::IsRunning()) {
        SetInsideWater(nullptr);
        // Has to come after SetInsideWater, which can set HasJumpedOutOfWater when the asset was
        // jumping.
        IsHeadUnderWater = HasJumpedOutOfWater = false;
        return;
    }
    for (const auto& [id, water] : TavrikObjectRegistry::WaterAssets()) {
        if (water && water->sceneObject->IsActiveInHierarchy() && Touches(*water)) {
            SetInsideWater(water);
            return;
        }
    }
    SetInsideWater(nullptr);
}

}  // namespace tavrik
