#pragma once

#include <optional>

#include "engine/math/quaternion.h"
#include "engine/physics/cast_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace tavrik {

class PhysicsBody;

/// How much grip a tyre has at a slip: it rises in a straight line to the extremum, then runs to the asymptote and
/// stays there. Below the extremum slip the tyre holds with the extremum's grip, so a car parked on a slope stays.
struct WheelFrictionCurve {
    static void Describe(Fields<WheelFrictionCurve>& fields);

    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    /// The grip, times the load, at that slip; with the stiffness.
    float Evaluate(float slip) const;
    /// The most the tyre holds before it slides, and what it gives while it slides.
    float Holding() const { return extremumValue * stiffness; }
};

/// A wheel's spring. It starts to push once the wheel is lifted `target` of its travel from hanging free.
struct SuspensionSpring {
    static void Describe(Fields<SuspensionSpring>& fields);

    float spring = 35000;  ///< Newtons per metre.
    float damper = 4500;   ///< Newtons per metre per second.
    float target = 0.5f;
};

/// Where a wheel touches the ground, and how it does.
struct WheelHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0;         ///< Of the spring, in newtons.
    float forwardSlip = 0;   ///< Metres per second by which the tyre turns faster than it rolls.
    float sidewaysSlip = 0;  ///< Metres per second by which it slides sideways.
    float distance = 0;      ///< From the wheel object's position down to the point.
};

/// A wheel of the PhysicsBody above it, worked inside the physics step before contacts are solved. It casts straight
/// down its object from its centre, along a travel of `suspensionDistance` plus its radius, and pushes the body up with
/// its spring, forwards with its motor, back with its brake and sideways with its tyre. It finds neither its own body
/// nor triggers. Disabled, or on a body that sleeps or is kinematic, it finds no ground and pushes nothing.
class WheelCollider : public Component {
public:
    static void Describe(Fields<WheelCollider>& fields);

    ~WheelCollider() override;

    Vector3 center;  ///< On its object, where the wheel hangs when fully compressed.
    float radius = 0.5f;
    float mass = 20;  ///< Of the wheel, which turns it in the air.
    float suspensionDistance = 0.3f;
    /// Above the ground contact, along the suspension, where the wheel's forces act on the body.
    float forceAppPointDistance = 0;
    SuspensionSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    float motorTorque = 0;  ///< Newton metres; negative drives backwards.
    float brakeTorque = 0;  ///< Newton metres, never negative.
    float steerAngle = 0;   ///< Degrees about the object's up axis.
    /// What the wheel stands on.
    LayerMask groundLayers = ~LayerMask::Of(LayerMask::IgnoreRaycastLayer);

    /// Turns a minute.
    float Rpm() const;
    bool IsGrounded() const { return hit.has_value(); }
    /// From the last physics step.
    std::optional<WheelHit> GetGroundHit() const { return hit; }
    /// The wheel as it would be drawn: risen with its spring, steered and turned.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    Ref<PhysicsBody> AttachedBody() const;

    /// Casts, and pushes the body with the result. Only the physics step calls it, for a body that is awake.
    void Work(float seconds, int wheelsOnBody);
    /// Its body when that is awake and takes forces, else null.
    PhysicsBody* WorkingBody();
    /// Turns the wheel as if it rolled at `speed` metres a second for `seconds`, pushing nothing: for a wheel whose
    /// body is moved by other means than its wheels.
    void Roll(float speed, float seconds);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    Ref<PhysicsBody> attachedTo;
    std::optional<WheelHit> hit;
    float compression = 0;
    float angularVelocity = 0;  ///< Radians a second about the axle.
    float turnedDegrees = 0;
};

}  // namespace tavrik
