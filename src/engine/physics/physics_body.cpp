/*
 * Turns forces, speeds and moves asked of a body into state that the simulation reads from the
 * body and its BodyProxy. Impulses and velocity changes go straight into the velocities, while
 * forces and accelerations gather in the proxy until BodyProxy::Accelerate spends them in a step.
 * Reading the centre of mass, adding torque and sleeping first let the world catch up with pending
 * changes. SteadyForce feeds the same path from its fixed update.
 */
#include "engine/physics/physics_body.h"

#include <algorithm>

#include "engine/object/failure.h"
#include "engine/physics/simulation/body_proxy.h"
#include "engine/physics/simulation/physics_world.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

// AddForce and AddTorque divide by the mass, so it is kept from 1e-4 to 1e6. Zero, negative values
// and NaN all fail the comparison and give 1e-4.
float UsableMass(float mass) {
    constexpr float Lightest = 1e-4f;
    constexpr float Heaviest = 1e6f;
    return mass > Lightest ? std::min(mass, Heaviest) : Lightest;
}

bool DependsOnMass(ForceKind kind) {
    return kind == ForceKind::Force || kind == ForceKind::Impulse;
}

bool ActsAtOnce(ForceKind kind) {
    return kind == ForceKind::Impulse || kind == ForceKind::VelocityChange;
}

}  // namespace

template <>
struct FieldCodec<Freeze> {
    static void Read(Freeze& axes, const FieldReader& reader) {
        // Starting from None makes the list replace the earlier axes; RotationX and RotationZ give
        // 8 | 32 = 40.
        axes = Freeze::None;
        for (const FieldReader& item : reader.Items()) {
            axes = axes | static_cast<Freeze>(detail::ReadEnum(EnumEntries<Freeze>(), item));
        }
    }
    static std::string ToText(Freeze axes) { return EnumName(axes); }
};

TAVRIK_REGISTER(PhysicsBody);
TAVRIK_REGISTER(SteadyForce);

// The fields name the members, not the setters, so a mass that comes this way meets UsableMass
// only in OnWake.
void PhysicsBody::Describe(Fields<PhysicsBody>& fields) {
    fields.Add("mass", &PhysicsBody::mass);
    fields.Add("linearDamping", &PhysicsBody::linearDamping);
    fields.Add("angularDamping", &PhysicsBody::angularDamping);
    fields.Add("maxAngularSpeed", &PhysicsBody::maxAngularSpeed);
    fields.Add("usesGravity", &PhysicsBody::usesGravity);
    fields.Add("kinematic", &PhysicsBody::isKinematic);
    fields.Add("frozen", &PhysicsBody::frozen);
    fields.Add("detection", &PhysicsBody::detection);
    fields.Add("interpolates", &PhysicsBody::interpolates);
    fields.Add("centerOfMass", &PhysicsBody::centerOfMass);
}

PhysicsBody::PhysicsBody() : proxy(std::make_unique<BodyProxy>(*this)) {}
PhysicsBody::~PhysicsBody() {
    // The world lists stale bodies by plain pointer, so the proxy must leave that list before it
    // is freed.
    proxy->LeaveStaleList();
}

void PhysicsBody::SetMass(float value) {
    mass = UsableMass(value);
}

void PhysicsBody::SetUsesGravity(bool value) {
    if (std::exchange(usesGravity, value) != value) {
        WakeUp();
    }
}

void PhysicsBody::SetKinematic(bool value) {
    if (std::exchange(isKinematic, value) == value) {
        return;
    }
    // StartAfresh copies the new mode into the proxy and drops travel targets and gathered forces;
    // a disabled body gets this in OnEnable.
    velocity = angularVelocity = {};
    if (IsActiveAndEnabled()) {
        proxy->StartAfresh();
    }
}

void PhysicsBody::SetFrozen(Freeze axes) {
    if (std::exchange(frozen, axes) != axes) {
        // FreeAxes reads the axes just stored, so the exchange must come first. With 40 frozen, 40
        // / 8 = 5 has the bits of x and z, which leaves only the spin about y.
        velocity = velocity * proxy->FreeAxes(Freeze::PositionX);
        angularVelocity = angularVelocity * proxy->FreeAxes(Freeze::RotationX);
        WakeUp();
    }
}

bool PhysicsBody::Accepts(Vector3 value) const {
    // NaN or infinity in one component carries into the sum, so one test covers all three.
    if (!std::isfinite(value.LengthSquared())) {
        ReportFailure(this, "moving the body", "a value is not a finite number");
        return false;
    }
    return true;
}

void PhysicsBody::SetVelocity(Vector3 value) {
    if (!isKinematic && Accepts(value)) {
        velocity = value * proxy->FreeAxes(Freeze::PositionX);
        if (velocity != Vector3::Zero) {
            WakeUp();
        }
    }
}

void PhysicsBody::SetAngularVelocity(Vector3 value) {
    if (!isKinematic && Accepts(value)) {
        angularVelocity = value * proxy->FreeAxes(Freeze::RotationX);
        if (angularVelocity != Vector3::Zero) {
            WakeUp();
        }
    }
}

Vector3 PhysicsBody::VelocityAt(Vector3 worldPoint) const {
    // A spin of 2 radians per second adds a speed of 6 at 3 units from the axis.
    return velocity + Cross(angularVelocity, worldPoint - WorldCenterOfMass());
}

Vector3 PhysicsBody::CenterOfMass() const {
    Simulation().CatchUp();
    return proxy->LocalCenter();
}

Vector3 PhysicsBody::WorldCenterOfMass() const {
    return transform->Position() + transform->Rotation() * CenterOfMass();
}

void PhysicsBody::SetCenterOfMass(std::optional<Vector3> center) {
    // An empty value needs no check: LocalCenter then falls back to the centre measured from the
    // colliders.
    if (!center || Accepts(*center)) {
        centerOfMass = center;
        WakeUp();
    }
}

void PhysicsBody::AddForce(Vector3 force, ForceKind kind) {
    if (!TakesForces() || !Accepts(force) || force == Vector3::Zero) {
        return;
    }
    // A force of 10 on a mass of 2 gives 5: an Impulse adds it to the velocity now, a Force leaves
    // it in the proxy, where the step multiplies it by its length in seconds.
    const Vector3 change = DependsOnMass(kind) ? force / mass : force;
    (ActsAtOnce(kind) ? velocity : proxy->acceleration) += change * proxy->FreeAxes(Freeze::PositionX);
    WakeUp();
}

void PhysicsBody::AddTorque(Vector3 torque, ForceKind kind) {
    if (!TakesForces() || !Accepts(torque) || torque == Vector3::Zero) {
        return;
    }
    // SpinFrom works with the proxy's rotation and an inertia measured for a mass of 1, hence the
    // catching up here and the division by mass below.
    Simulation().CatchUp();
    const Vector3 change = DependsOnMass(kind) ? proxy->SpinFrom(torque / mass) : torque;
    (ActsAtOnce(kind) ? angularVelocity : proxy->angularAcceleration) += change * proxy->FreeAxes(Freeze::RotationX);
    WakeUp();
}

void PhysicsBody::AddLocalForce(Vector3 force, ForceKind kind) {
    // The direction is turned once, at the call; a force waiting for the step does not follow
    // later turns.
    AddForce(transform->TransformDirection(force), kind);
}

void PhysicsBody::AddLocalTorque(Vector3 torque, ForceKind kind) {
    AddTorque(transform->TransformDirection(torque), kind);
}

void PhysicsBody::AddForceAt(Vector3 force, Vector3 worldPoint, ForceKind kind) {
    AddForce(force, kind);
    // AddTorque divides by the mass for both kinds passed here, so an amount free of mass is
    // multiplied by it first: 3 on a mass of 2 goes in as 6 and comes out as 3.
    AddTorque(Cross(worldPoint - WorldCenterOfMass(), DependsOnMass(kind) ? force : force * mass),
              ActsAtOnce(kind) ? ForceKind::Impulse : ForceKind::Force);
}

void PhysicsBody::AddBlast(float strength, Vector3 center, float radius, float lift, ForceKind kind) {
    const Vector3 middle = WorldCenterOfMass();
    Vector3 nearest = middle;
    for (const ColliderProxy* collider : std::vector(proxy->colliders)) {
        // Triggers offer no surface to push, so they stand in with the middle, which never beats
        // itself.
        const Vector3 point = collider->IsSolid() ? collider->owner.ClosestPoint(center) : middle;
        nearest = Distance(point, center) < Distance(nearest, center) ? point : nearest;
    }
    // With a radius of 4 and the nearest point 1 away, the share is 1 - 1/4 = 0.75; beyond the
    // radius it is 0.
    const float share = radius > 0 ? Clamp01(1 - Distance(nearest, center) / radius) : 1;
    // A blast inside the body pushes its middle.
    const Vector3 target = nearest == center ? middle : nearest;
    const Vector3 away = (target - center + Vector3::Up * lift).Normalized();
    AddForceAt((away == Vector3::Zero ? Vector3::Up : away) * (strength * share), target, kind);
}

void PhysicsBody::MoveTo(Vector3 position) {
    if (!isKinematic || !IsActiveAndEnabled()) {
        transform->SetPosition(position);
    } else if (Accepts(position)) {
        // Accelerate derives the velocity from this target and Advance then lands on it. A second
        // call before the step replaces the first.
        proxy->targetPosition = position;
        proxy->StartTravel();
    }
}

// Accepts takes three numbers, so z and w go in as a sum, which is not finite if either is not.
void PhysicsBody::TurnTo(Quaternion rotation) {
    if (!isKinematic || !IsActiveAndEnabled()) {
        transform->SetRotation(rotation);
    } else if (Accepts({rotation.x, rotation.y, rotation.z + rotation.w})) {
        proxy->targetRotation = rotation.Normalized();
        proxy->StartTravel();
    }
}

bool PhysicsBody::IsAsleep() const {
    return !proxy->isAwake;
}

void PhysicsBody::Sleep() {
    if (TakesForces()) {
        // FallAsleep writes the proxy's pose back to the transform, so a write not yet taken in
        // would be lost.
        Simulation().CatchUp();
        for (ColliderProxy* collider : proxy->colliders) {
            collider->isDisturbed = false;
            collider->pairedLayer = collider->owner.sceneObject->Layer();
            collider->needsNewPairs = true;
        }
        proxy->FallAsleep();
    }
}

void PhysicsBody::WakeUp() {
    if (!isKinematic) {
        proxy->Wake();
    }
}

void PhysicsBody::OnWake() {
    mass = UsableMass(mass);
    proxy->transform = transform;
    // A write comes straight to the proxy, which is all that it changes.
    WatchTransform([](void* body) noexcept { static_cast<BodyProxy*>(body)->MarkStale(); }, proxy.get());
}

void PhysicsBody::OnEnable() {
    proxy->isActive = true;
    proxy->Unready();
    proxy->MeasureDepth();
    // Comes last, as it wakes a dynamic body and may run handlers of `woken`, which then find its
    // activity and depth set.
    proxy->StartAfresh();
}

void PhysicsBody::OnDisable() {
    proxy->GiveBackEarlyTurn();
    proxy->Unready();
    proxy->isActive = false;
    velocity = angularVelocity = {};
    proxy->isAwake = false;
    // Walks a copy, so that parting a collider from the body cannot upset the loop.
    for (ColliderProxy* collider : std::vector(proxy->colliders)) {
        collider->JoinBody(nullptr);
        collider->needsNewSolid = true;
        collider->MarkStale();
    }
    // Its colliders took the records of their quiet pairs with them.
    proxy->DropQuietPairs();
}

void PhysicsBody::OnParentChanged() {
    proxy->MeasureDepth();
}

void SteadyForce::Describe(Fields<SteadyForce>& fields) {
    fields.Requires<PhysicsBody>();
    fields.Add("force", &SteadyForce::force);
    fields.Add("localForce", &SteadyForce::localForce);
    fields.Add("torque", &SteadyForce::torque);
    fields.Add("localTorque", &SteadyForce::localTorque);
}

// Each push restarts the body's count of time at rest. Local amounts are turned anew in every
// step, so they follow the object.
void SteadyForce::FixedUpdate() {
    if (force == Vector3::Zero && localForce == Vector3::Zero && torque == Vector3::Zero &&
        localTorque == Vector3::Zero) {
        return;
    }
    if (!body) {
        body = GetComponent<PhysicsBody>();
    }
    if (body) {
        body->AddForce(force + transform->TransformDirection(localForce));
        body->AddTorque(torque + transform->TransformDirection(localTorque));
    }
}

}  // namespace tavrik
