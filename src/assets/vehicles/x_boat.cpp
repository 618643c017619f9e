/*
 * Pushes and turns a boat while it is in water, and keeps its hull afloat. Stick input goes
 * through MoveWithInput: thrust acts as a force on the body, the turn goes straight onto the
 * transform, and the splash follows the body's speed. Buoyancy runs apart from this: Init slices
 * the collider into points and works out one share of lift, which each fixed step applies at the
 * points under water.
 */
#include "assets/vehicles/x_boat.h"

#include <cmath>

#include "assets/gameplay/movement/x_under_water.h"
#include "assets/gameplay/props/x_water.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/voxels.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

constexpr float SplashSpeed = 1.25f;
constexpr const char* SplashName = "WaterSplash";

}  // namespace

TAVRIK_REGISTER(X_Drive_Boat);
TAVRIK_REGISTER(X_Boat_Bouncy);

void X_Drive_Boat::Describe(Fields<X_Drive_Boat>& fields) {
    fields.Base<X_Move>();
    fields.Add("forwardAcceleration", &X_Drive_Boat::forwardAcceleration);
    fields.Add("turnAcceleration", &X_Drive_Boat::turnAcceleration);
}

void X_Drive_Boat::Init() {
    if (IsInit) {
        return;
    }
    X_Move::Init();
    _boat = Asset ? Ref(Asset->As<X_BoatAsset>()) : nullptr;
}

bool X_Drive_Boat::IsInWater() const {
    return Asset->UnderWater && Asset->UnderWater->InsideWater();
}

void X_Drive_Boat::MoveWithInput(Vector2 RawInput, float) {
    AccelerationControls(RawInput.y);
    TurnControls(RawInput.x);
    UpdateSplash();
}

void X_Drive_Boat::AccelerationControls(float input) {
    PhysicsBody* body = Asset->Rigid ? Asset->Rigid->Rigidbody.Get() : nullptr;
    // The limit is tested against the whole velocity, drift and bobbing included, and above it no
    // thrust is added in either direction.
    if (!IsInWater() || !body || body->Velocity().Length() > MovementSpeed) {
        return;
    }
    // With the default 500 and a step of 0.02 s, full stick gives an acceleration of 10 ahead and,
    // halved below, 5 astern.
    float push = forwardAcceleration * input * Clock::FixedStep();
    if (push < 0) {
        push /= 2;
    }
    // Boat models face along their negative forward axis.
    body->AddForce(-Asset->transform->Forward() * push, ForceKind::Acceleration);
}

void X_Drive_Boat::TurnControls(float input) {
    if (IsInWater()) {
        Asset->transform->Rotate(Quaternion::AngleAxis(turnAcceleration * input * Clock::FixedStep(), Vector3::Up));
    }
}

void X_Drive_Boat::UpdateSplash() {
    const PhysicsBody* body = Asset->Rigid ? Asset->Rigid->Rigidbody.Get() : nullptr;
    const float speed = body ? body->Velocity().Length() : 0;
    // The flag makes the effect start and stop once per crossing of SplashSpeed instead of in
    // every step.
    if (speed >= SplashSpeed && !moveParticlePlaying) {
        if (Asset->Particles) {
            Asset->Particles->Play(SplashName);
        }
        moveParticlePlaying = true;
    } else if (speed < SplashSpeed && moveParticlePlaying) {
        StopSplash();
    }
}

void X_Drive_Boat::StopSplash() {
    if (Asset && Asset->Particles) {
        Asset->Particles->Stop(SplashName);
    }
    moveParticlePlaying = false;
}

void X_Drive_Boat::OnSubstateChange(GuiSubstate) {
    StopSplash();
}

void X_Boat_Bouncy::Describe(Fields<X_Boat_Bouncy>& fields) {
    fields.Add("density", &X_Boat_Bouncy::density);
    fields.Add("slicesPerAxis", &X_Boat_Bouncy::slicesPerAxis);
    fields.Add("isConcave", &X_Boat_Bouncy::isConcave);
    fields.Add("voxelsLimit", &X_Boat_Bouncy::voxelsLimit);
}

void X_Boat_Bouncy::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    PhysicsBody* body = Asset->Rigid ? Asset->Rigid->Rigidbody.Get() : nullptr;
    if (!Asset->Collider || !body) {
        return;
    }
    isMeshCollider = Asset->GetComponent<MeshCollider>().IsAlive();
    // isConcave counts only for a mesh collider; other shapes are sliced as convex.
    Voxels sliced = SliceIntoVoxels(*Asset->Collider, *Asset->transform, slicesPerAxis, isMeshCollider && isConcave);
    voxelHalfHeight = sliced.halfHeight;
    body->SetCenterOfMass(sliced.center);
    WeldVoxels(sliced.points, voxelsLimit);
    voxels = std::move(sliced.points);
    // A body of 1000 kg at density 500 displaces 2 cubic metres. At a gravity of 9.81 that is
    // 19620 N of lift, or 2452.5 N for each of eight voxels.
    const float volume = density > 0 ? body->Mass() / density : 0;
    localArchimedesForce =
        Vector3{0, WaterDensity * std::abs(Physics::Gravity().y) * volume, 0} / static_cast<float>(voxels.size());
}

void X_Boat_Bouncy::FixedUpdateMe() {
    const X_UnderWater* swimming = Asset->UnderWater;
    PhysicsBody* body = Asset->Rigid ? Asset->Rigid->Rigidbody.Get() : nullptr;
    if (!swimming || !swimming->InsideWater() || !swimming->IsUnderWater() || !body || voxels.empty() ||
        voxelHalfHeight <= 0) {
        return;
    }
    const float waterLevel = swimming->InsideWater()->transform->Position().y;
    for (const Vector3 voxel : voxels) {
        const Vector3 point = Asset->transform->TransformPoint(voxel);
        if (point.y - voxelHalfHeight < waterLevel) {
            // Runs from 0, when the voxel's underside touches the water, through 0.5 at its centre
            // to 1 when its top goes under, and keeps growing below that.
            const float depth = std::abs((waterLevel - point.y) / (2 * voxelHalfHeight) + 0.5f);
            // Damping is taken per voxel from the speed at that very point, so it also calms
            // rolling and pitching, and more voxels damp more strongly.
            const Vector3 push =
                localArchimedesForce * std::sqrt(depth) - body->VelocityAt(point) * Dampfer * body->Mass();
            body->AddForceAt(push, point);
        }
    }
}

}  // namespace tavrik
