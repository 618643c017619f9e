/*
 * Works vehicle wheels by casting a ray for the ground instead of colliding a shape. Enabled
 * wheels enter a shared list; WorkWheels asks each for a body it may push, groups the wheels by
 * body and calls Work on them. Work turns compression into a spring load, limits the tyre's forces
 * by that load and pushes the body and what lies under it. The hit and compression it leaves serve
 * the damper in the next step, and the hit also places the wheel in GetWorldPose.
 */
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/simulation/body_proxy.h"
#include "engine/physics/simulation/wheels.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

// About 9.55, so a spin of 10 radians a second is 95.5 turns a minute.
constexpr float RadiansPerSecondToRpm = 60 / (2 * std::numbers::pi_v<float>);
/// The share of its spin that a wheel in the air loses each second.
constexpr float SpinLossInAir = 0.5f;

// Entries can be empty, so whoever walks the list tests each one first.
std::vector<Ref<WheelCollider>>& EnabledWheels() {
    static std::vector<Ref<WheelCollider>> wheels;
    return wheels;
}

}  // namespace

void WorkWheels(float seconds) {
    // Kept between calls to reuse its memory. The raw pointers in it are meant for one call only,
    // hence the clear.
    static std::vector<std::pair<WheelCollider*, PhysicsBody*>> working;
    working.clear();
    for (const Ref<WheelCollider>& wheel : EnabledWheels()) {
        if (PhysicsBody* body = wheel ? wheel->WorkingBody() : nullptr) {
            working.emplace_back(wheel.Get(), body);
        }
    }
    // Puts wheels of one body side by side, so that each run can be counted before it is worked.
    // Bodies A, B, A become A, A, B, and the wheels are told 2, 2 and 1.
    std::ranges::sort(working, {}, [](const auto& entry) { return entry.second; });
    for (std::size_t first = 0; first < working.size();) {
        std::size_t end = first;
        while (end < working.size() && working[end].second == working[first].second) {
            ++end;
        }
        for (std::size_t index = first; index < end; ++index) {
            working[index].first->Work(seconds, static_cast<int>(end - first));
        }
        first = end;
    }
}

TAVRIK_REGISTER(WheelCollider);

void WheelFrictionCurve::Describe(Fields<WheelFrictionCurve>& fields) {
    fields.Add("extremumSlip", &WheelFrictionCurve::extremumSlip);
    fields.Add("extremumValue", &WheelFrictionCurve::extremumValue);
    fields.Add("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
    fields.Add("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
    fields.Add("stiffness", &WheelFrictionCurve::stiffness);
}

// With the default curve, a slip of 0.2 gives 0.5, 0.6 gives 0.75 and anything from 0.8 up gives
// 0.5. The sign of the slip does not matter.
float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::abs(slip);
    float value = asymptoteValue;
    if (slip <= extremumSlip) {
        // An extremum at zero slip has no rise to follow, and dividing by it would give 0 / 0.
        value = extremumSlip > 0 ? extremumValue * slip / extremumSlip : extremumValue;
    } else if (slip < asymptoteSlip) {
        value = Lerp(extremumValue, asymptoteValue, (slip - extremumSlip) / (asymptoteSlip - extremumSlip));
    }
    return value * stiffness;
}

void SuspensionSpring::Describe(Fields<SuspensionSpring>& fields) {
    fields.Add("spring", &SuspensionSpring::spring);
    fields.Add("damper", &SuspensionSpring::damper);
    fields.Add("target", &SuspensionSpring::target);
}

void WheelCollider::Describe(Fields<WheelCollider>& fields) {
    fields.Add("center", &WheelCollider::center);
    fields.Add("radius", &WheelCollider::radius);
    fields.Add("mass", &WheelCollider::mass);
    fields.Add("suspensionDistance", &WheelCollider::suspensionDistance);
    fields.Add("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    fields.Add("suspensionSpring", &WheelCollider::suspensionSpring);
    fields.Add("forwardFriction", &WheelCollider::forwardFriction);
    fields.Add("sidewaysFriction", &WheelCollider::sidewaysFriction);
    fields.Add("motorTorque", &WheelCollider::motorTorque);
    fields.Add("brakeTorque", &WheelCollider::brakeTorque);
    fields.Add("steerAngle", &WheelCollider::steerAngle);
}

WheelCollider::~WheelCollider() = default;

float WheelCollider::Rpm() const {
    return angularVelocity * RadiansPerSecondToRpm;
}

// At 5 metres a second, a radius of 0.5 gives 10 radians a second. A zero radius or a speed that
// is not finite stops the wheel, which keeps the angle from being spoilt for good.
void WheelCollider::Roll(float speed, float seconds) {
    angularVelocity = radius > 0 && std::isfinite(speed) ? speed / radius : 0;
    turnedDegrees = std::fmod(turnedDegrees + angularVelocity * seconds * RadiansToDegrees, 360.0f);
}

// The search starts at the wheel's own object and takes the nearest enabled body, passing over
// disabled ones.
Ref<PhysicsBody> WheelCollider::AttachedBody() const {
    for (Ref<Transform> above = transform; above; above = above->Parent()) {
        if (const auto body = above->GetComponent<PhysicsBody>(); body && body->IsEnabled()) {
            return body;
        }
    }
    return nullptr;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    // The cast's distance includes the radius: ground at 0.6 under a wheel of radius 0.5 lets it
    // drop 0.1. Without ground it hangs at full travel.
    const float drop = hit ? hit->distance - radius : suspensionDistance;
    position = transform->TransformPoint(center) - transform->Up() * std::clamp(drop, 0.0f, suspensionDistance);
    // The order matters: the spin is applied within the steered frame, so the axle turns with the
    // steering.
    rotation = transform->Rotation() * Quaternion::Euler(0, steerAngle, 0) * Quaternion::Euler(turnedDegrees, 0, 0);
}

void WheelCollider::OnEnable() {
    EnabledWheels().push_back(this);
    attachedTo = AttachedBody();
}

void WheelCollider::OnDisable() {
    // Also sweeps out entries that have become empty.
    std::erase_if(EnabledWheels(), [this](const Ref<WheelCollider>& wheel) { return !wheel || wheel.Get() == this; });
    attachedTo = nullptr;
    // Without a previous hit, the first contact after enabling again has no compression speed, so
    // the damper gives no kick.
    hit.reset();
    compression = 0;
}

void WheelCollider::OnParentChanged() {
    attachedTo = AttachedBody();
}

PhysicsBody* WheelCollider::WorkingBody() {
    // First the usual case of a parked car, which costs the least. A kinematic body's wheels are turned by whoever
    // moves it, and keep their spin.
    if (attachedTo && attachedTo->IsAsleep() && motorTorque == 0 && !attachedTo->IsKinematic()) {
        angularVelocity = 0;
        return nullptr;
    }
    // The cached body may have been disabled or be gone, so the search runs again only then. The
    // checks below repeat some of those above because the body found may be another one.
    if (!attachedTo || !attachedTo->IsActiveAndEnabled()) {
        attachedTo = AttachedBody();
    }
    if (!attachedTo) {
        hit.reset();
        return nullptr;
    }
    if (attachedTo->IsKinematic()) {
        return nullptr;
    }
    // A body at rest keeps what its wheels last found, until a motor turns. Its wheels rest with it: a spin left from
    // before it fell asleep would wake it again at once, and keep a parked car working for ever.
    if (attachedTo->IsAsleep()) {
        if (motorTorque == 0) {
            angularVelocity = 0;
            return nullptr;
        }
        attachedTo->WakeUp();
    }
    return attachedTo.Get();
}

// Relies on WorkingBody having just returned a body, as attachedTo is used without a test.
// `wheelsOnBody` counts the wheels worked in this step, which share the body's mass.
void WheelCollider::Work(float seconds, int wheelsOnBody) {
    PhysicsBody& body = *attachedTo;
    // Half m r squared, as for a solid disc: 20 kg at 0.5 m gives 2.5. The floor keeps the
    // divisions below finite for a wheel without mass.
    const float inertia = std::max(0.5f * mass * radius * radius, 1e-3f);
    const Vector3 up = transform->Up();
    const Vector3 origin = transform->TransformPoint(center);
    const float travel = std::max(suspensionDistance, 0.0f) + radius;

    std::optional<CastHit> ground;
    for (CastHit& cast : Physics::RaycastAll({origin, -up}, travel, {groundLayers, Physics::Triggers::Ignore})) {
        // Scenery without a body differs from the wheel's body too, so it counts as ground. The
        // first match is taken, so the order of the hits decides.
        if (cast.collider->Body() != attachedTo) {
            ground = std::move(cast);
            break;
        }
    }
    if (!ground) {
        hit.reset();
        compression = 0;
        angularVelocity += motorTorque / inertia * seconds;
        const float braking = brakeTorque / inertia * seconds;
        // A brake that could take more than the spin left stops the wheel instead of turning it
        // backwards.
        angularVelocity = std::abs(angularVelocity) <= braking ? 0 : angularVelocity - Sign(angularVelocity) * braking;
        angularVelocity *= Clamp01(1 - SpinLossInAir * seconds);
        turnedDegrees = std::fmod(turnedDegrees + angularVelocity * seconds * RadiansToDegrees, 360.0f);
        return;
    }

    // The spring and its damper. Pressed beyond its travel, the wheel meets a stop ten times as stiff.
    const float newCompression = std::max(travel - ground->distance, 0.0f);
    // A wheel that has just landed has no earlier compression to compare, so the damper stays out
    // of this step.
    const float compressionSpeed = hit ? (newCompression - compression) / seconds : 0;
    compression = newCompression;
    const float slack = (1 - Clamp01(suspensionSpring.target)) * suspensionDistance;
    const float beyond = std::max(compression - suspensionDistance, 0.0f);
    // With the defaults, the slack is 0.15: a compression of 0.2 gives 35000 * 0.05 = 1750
    // newtons, and 0.35 gives 35000 * (0.2 + 0.5) = 24500. The outer limit stops a fast rebound
    // from pulling the body down.
    const float load = std::max(0.0f, suspensionSpring.spring * (std::max(compression - slack, 0.0f) + 10 * beyond) +
                                          suspensionSpring.damper * compressionSpeed);

    // The tyre, in the plane of the ground.
    const Vector3 normal = ground->normal;
    const Vector3 heading = transform->Rotation() * Quaternion::Euler(0, steerAngle, 0) * Vector3::Forward;
    Vector3 forward = ProjectOnPlane(heading, normal).Normalized();
    // A heading straight along the normal leaves nothing in the plane, so it is used as it is.
    if (forward == Vector3::Zero) {
        forward = heading;
    }
    const Vector3 sideways = Cross(normal, forward).Normalized();
    const Ref<PhysicsBody> groundBody = ground->collider->Body();
    Vector3 velocity = body.VelocityAt(ground->point);
    if (groundBody) {
        // On a moving platform, only the motion relative to it counts as slip.
        velocity -= groundBody->VelocityAt(ground->point);
    }
    const float forwardSpeed = Dot(velocity, forward);
    const float sidewaysSpeed = Dot(velocity, sideways);

    // What it takes to stop the body's share at the wheel in this step, and what the tyre can hold.
    const float share = body.Mass() / static_cast<float>(std::max(wheelsOnBody, 1));
    const float brakeLimit = std::max(brakeTorque, 0.0f) / radius;
    // The brake never asks for more than would stop the share. For 300 kg at 0.1 m/s and a step of
    // 0.02 s that is 1500 newtons, cut to 800 by a torque of 400 on a radius of 0.5.
    const float braking = std::clamp(-forwardSpeed * share / seconds, -brakeLimit, brakeLimit);
    const float wantedForward = motorTorque / radius + braking;
    const float wantedSideways = -sidewaysSpeed * share / seconds;
    const float forwardGrip = load * forwardFriction.Holding();
    // Slips below the extremum count as the extremum, so slow creep meets full grip. With the
    // defaults, 0.35 m/s gives 0.875 of the load.
    const float sidewaysGrip =
        load * sidewaysFriction.Evaluate(std::max(std::abs(sidewaysSpeed), sidewaysFriction.extremumSlip));
    float forwardForce = std::clamp(wantedForward, -forwardGrip, forwardGrip);
    float sidewaysForce = std::clamp(wantedSideways, -sidewaysGrip, sidewaysGrip);
    float forwardSlip = 0;
    if (std::abs(wantedForward) > forwardGrip) {
        // Spinning or locked: it slides, and holds only as much as the curve's tail gives.
        forwardSlip = (std::abs(wantedForward) - forwardGrip) * seconds / std::max(share, 1.0f) * Sign(wantedForward);
        // Sliding is read no earlier than the asymptote: a load of 3000 newtons holds 3000, but
        // gives 1500 once it slides. The smaller of the two is taken in case the curve's tail lies
        // higher.
        const float sliding =
            load * forwardFriction.Evaluate(std::max(std::abs(forwardSlip), forwardFriction.asymptoteSlip));
        forwardForce = Sign(wantedForward) * std::min(forwardGrip, sliding);
    }
    // A tyre that drives hard has less to hold sideways.
    const float grip = std::max(forwardGrip, sidewaysGrip);
    // Both forces shrink alike, which keeps their direction: 3000 each way with a grip of 3000
    // becomes about 2121 each.
    if (const float total = std::hypot(forwardForce, sidewaysForce); total > grip && total > 0) {
        forwardForce *= grip / total;
        sidewaysForce *= grip / total;
    }

    const Vector3 push = up * load + forward * forwardForce + sideways * sidewaysForce;
    const Vector3 at = ground->point + up * forceAppPointDistance;
    body.AddForceAt(push, at);
    // Loose ground is pushed back with the opposite force; a kinematic body is not.
    if (groundBody && !groundBody->IsKinematic()) {
        groundBody->AddForceAt(-push, ground->point);
    }

    const bool isLocked = brakeLimit > std::abs(motorTorque / radius) && std::abs(forwardSpeed) < 0.01f;
    // On the ground the spin follows from the speed and the slip, not from the wheel's inertia. A
    // stronger brake holds a nearly still wheel at zero.
    angularVelocity = isLocked ? 0 : (forwardSpeed + forwardSlip) / radius;
    turnedDegrees = std::fmod(turnedDegrees + angularVelocity * seconds * RadiansToDegrees, 360.0f);
    // Stored last, because the damper above needs to know whether the previous step had a hit.
    hit = WheelHit{ground->collider, ground->point, normal,          forward, sideways, load,
                   forwardSlip,      sidewaysSpeed, ground->distance};
}

}  // namespace tavrik
