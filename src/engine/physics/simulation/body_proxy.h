#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/physics_body.h"

namespace tavrik {

struct ColliderProxy;

struct BodyPose {
    Vector3 position;
    Quaternion rotation;
};

/// A body as the simulation knows it.
struct BodyProxy {
    explicit BodyProxy(PhysicsBody& owner);

    static BodyProxy& Of(const PhysicsBody& body) { return *body.proxy; }

    void MarkStale();
    /// Follows what was written to the transform.
    void CatchUp();
    /// Takes the transform's pose as it is, and forgets the way there.
    void StartAfresh();
    /// Has the colliders on and below its object find their body and make their shape again.
    void InvalidateColliders() const;
    void MeasureDepth();
    void Wake();
    /// For a kinematic body that was given a target: wakes it and what lies on it.
    void StartTravel();
    /// Leaves the transform at the true pose.
    void FallAsleep();
    /// Whether the pose differs from that one only by a turn about an upright axis through the body's origin.
    bool TurnsInPlace(const BodyPose& from) const;

    Vector3 LocalCenter();
    Vector3 Center() { return pose.position + pose.rotation * LocalCenter(); }
    /// The change of angular velocity that an angular impulse makes on a mass of 1.
    Vector3 SpinFrom(Vector3 impulse);
    /// 1 on the axes that are free, else 0. The argument is PositionX or RotationX.
    Vector3 FreeAxes(Freeze firstAxis) const;
    /// The free axes of rotation, none in a step after a turn was set from outside.
    Vector3 TurningAxes() const;

    // One step, in order.
    void Accelerate(float seconds);
    /// Null for a body that contacts neither move nor are moved by.
    btRigidBody* EnterSolver();
    void LeaveSolver();
    void Advance(float seconds);

    void Show(const BodyPose& shownPose);

    PhysicsBody& owner;
    std::vector<ColliderProxy*> colliders;
    int depth = 0;  ///< In the hierarchy.

    BodyPose pose;
    BodyPose shown;  ///< What the transform held when last looked at.
    BodyPose lastStep;
    BodyPose stepBefore;
    BodyPose restingPose;  ///< Where it last fell asleep; the turns it then takes in place are measured from there.
    std::optional<Vector3> targetPosition;
    std::optional<Quaternion> targetRotation;

    Vector3 acceleration;
    Vector3 angularAcceleration;
    float secondsAtRest = 0;

    bool isStale = false;
    bool isAwake = false;
    bool isListed = false;
    bool knowsMass = false;
    bool isInSolver = false;
    bool isTurnedFromOutside = false;
    bool isTurnedAsleep = false;  ///< Listed for the next step to see whether it may sleep on.

private:
    /// Takes in the transform, placing the colliders on its object.
    void Follow();
    void MeasureMass();
    Vector3 UnhinderedPart(Vector3 motion) const;
    void MoveFreely(float seconds);

    Vector3 center;
    Vector3 unitInertia = Vector3::One;  ///< About the body's own axes, for a mass of 1.
    btRigidBody solverBody;
};

}  // namespace tavrik
