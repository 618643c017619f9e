#pragma once

#include <memory>
#include <optional>

#include "engine/math/quaternion.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

struct BodyProxy;

/// What the amount given to a body means. The first two act through the next fixed step, the others at once.
enum class ForceKind { Force, Acceleration, Impulse, VelocityChange };

/// The world axes along and about which a body cannot move. A template lists them: `frozen="RotationX, RotationZ"`.
enum class Freeze {
    None = 0,
    PositionX = 1,
    PositionY = 2,
    PositionZ = 4,
    Position = 7,
    RotationX = 8,
    RotationY = 16,
    RotationZ = 32,
    Rotation = 56,
    All = 63
};

constexpr Freeze operator|(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<int>(a) | static_cast<int>(b));
}

/// What a fast body is kept from passing through between two steps.
enum class Detection {
    Discrete,   ///< Only meshes of triangles, such as the ground.
    Continuous  ///< Every collider.
};

/// Lets forces and contacts move its object. Its shape is the colliders on the object and below it. Writing the
/// transform puts the body there at once. Angular velocities are radians per second about world axes.
class PhysicsBody : public Component {
public:
    static void Describe(Fields<PhysicsBody>& fields);

    PhysicsBody();
    ~PhysicsBody() override;

    float linearDamping = 0;  ///< The share of the velocity lost per second.
    float angularDamping = 0.05f;
    float maxAngularSpeed = 7;
    Detection detection = Detection::Discrete;
    /// Outside fixed steps the transform glides between the last two of them, so that it is smooth at any frame rate.
    bool interpolates = false;

    float Mass() const { return mass; }
    void SetMass(float value);
    bool UsesGravity() const { return usesGravity; }
    void SetUsesGravity(bool value);
    /// A kinematic body ignores forces and velocities. It is moved by its transform or by MoveTo, and pushes others.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    Freeze Frozen() const { return frozen; }
    void SetFrozen(Freeze axes);

    Vector3 Velocity() const { return velocity; }
    void SetVelocity(Vector3 value);
    Vector3 AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(Vector3 value);
    Vector3 VelocityAt(Vector3 worldPoint) const;

    /// From the object's origin along its axes, unscaled. Like the inertia, it follows the colliders by itself.
    Vector3 CenterOfMass() const;
    Vector3 WorldCenterOfMass() const;
    /// Without a value it follows the colliders again.
    void SetCenterOfMass(std::optional<Vector3> center);

    void AddForce(Vector3 force, ForceKind kind = ForceKind::Force);
    void AddTorque(Vector3 torque, ForceKind kind = ForceKind::Force);
    /// Along and about the object's own axes.
    void AddLocalForce(Vector3 force, ForceKind kind = ForceKind::Force);
    void AddLocalTorque(Vector3 torque, ForceKind kind = ForceKind::Force);
    void AddForceAt(Vector3 force, Vector3 worldPoint, ForceKind kind = ForceKind::Force);
    /// Pushes the body's nearest point away from the centre, fading to nothing at the radius; a radius of 0 never
    /// fades. The push comes from `lift` below the centre.
    void AddBlast(float strength, Vector3 center, float radius, float lift = 0, ForceKind kind = ForceKind::Force);

    /// A kinematic body travels there during the next fixed step, carrying what lies on it. Another goes at once.
    void MoveTo(Vector3 position);
    void TurnTo(Quaternion rotation);

    /// A body at rest falls asleep and costs nothing until something disturbs it.
    bool IsAsleep() const;
    void Sleep();
    void WakeUp();
    /// Raised as a sleeping body wakes, whatever woke it: a contact, a force, a write of its transform, enabling it.
    /// It may come within a physics step, so a handler should only take note and act in its own next update.
    Event<> woken;

private:
    friend struct BodyProxy;

    bool TakesForces() const { return !isKinematic && IsActiveAndEnabled(); }
    bool Accepts(Vector3 value) const;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    float mass = 1;
    bool usesGravity = true;
    bool isKinematic = false;
    Freeze frozen = Freeze::None;
    std::optional<Vector3> centerOfMass;
    Vector3 velocity;
    Vector3 angularVelocity;
    std::unique_ptr<BodyProxy> proxy;
};

/// Pushes the body on its object in every fixed step.
class SteadyForce : public Component {
public:
    static void Describe(Fields<SteadyForce>& fields);

    Vector3 force;
    Vector3 localForce;
    Vector3 torque;
    Vector3 localTorque;

private:
    void FixedUpdate() override;

    Ref<PhysicsBody> body;  ///< Found at the first push.
};

}  // namespace tavrik
