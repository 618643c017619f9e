#pragma once

#include "engine/animation/animated.h"
#include "engine/math/quaternion.h"

namespace tavrik {

/// Keeps its object at another's pose. It acts as a part of a ConstraintRig.
class FollowConstraint : public Component {
public:
    static void Describe(Fields<FollowConstraint>& fields);

    Ref<Transform> source;
    bool followsPosition = true;
    bool followsRotation = true;
    Vector3 positionOffset;     ///< Along the source's axes.
    Quaternion rotationOffset;  ///< About the source's axes.

    void Solve();
};

/// Bends a limb so that its end reaches a target. It acts as a part of a ConstraintRig.
class TwoBoneIk : public Component {
public:
    static void Describe(Fields<TwoBoneIk>& fields);

    Ref<Transform> tip;  ///< The hand; its parent is the forearm, and that one's the upper arm.
    Ref<Transform> target;
    Ref<Transform> hint;  ///< Where the elbow points; optional.
    float weight = 1;
    float positionWeight = 1;
    float rotationWeight = 1;
    float hintWeight = 1;

    void Solve(float rigWeight);

private:
    Vector3 BendDirection(Vector3 shoulder, Vector3 elbow, Vector3 reach, float share) const;
};

/// Corrects the animated pose every frame: first the follow constraints at and below it, then the limbs.
class ConstraintRig : public Animated {
public:
    static void Describe(Fields<ConstraintRig>& fields);

    ConstraintRig() : Animated(Stage::Correction) {}

    float weight = 1;

private:
    void OnEnable() override;
    bool Animate() override;

    std::vector<Ref<FollowConstraint>> followers;
    std::vector<Ref<TwoBoneIk>> limbs;
};

}  // namespace tavrik
