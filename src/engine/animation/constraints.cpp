/*
 * Adjusts bones after animation has posed them. A ConstraintRig gathers its constraints when
 * enabled and solves them every frame, followers before limbs, so that a limb can reach for a
 * target which a follower has just placed. A limb is solved as a triangle of two bones and the
 * line to the goal, then its bones are turned from the root outwards.
 */
#include "engine/animation/constraints.h"

#include "engine/templates/fields.h"

namespace tavrik {
namespace {

// Only directions from the bone count, not distances. The turn is found in world space, so it is
// multiplied on the left of the bone's rotation.
void TurnTowards(Transform& bone, Vector3 end, Vector3 goal) {
    bone.SetRotation(Quaternion::FromTo(end - bone.Position(), goal - bone.Position()) * bone.Rotation());
}

}  // namespace

TAVRIK_REGISTER(FollowConstraint);
TAVRIK_REGISTER(TwoBoneIk);
TAVRIK_REGISTER(ConstraintRig);

void FollowConstraint::Describe(Fields<FollowConstraint>& fields) {
    fields.Add("source", &FollowConstraint::source);
    fields.Add("followsPosition", &FollowConstraint::followsPosition);
    fields.Add("followsRotation", &FollowConstraint::followsRotation);
    fields.Add("positionOffset", &FollowConstraint::positionOffset);
    fields.Add("rotationOffset", &FollowConstraint::rotationOffset);
}

void FollowConstraint::Solve() {
    if (source && followsPosition) {
        transform->SetPosition(source->Position() + source->TransformDirection(positionOffset));
    }
    if (source && followsRotation) {
        // Multiplied on the right, the offset turns about the source's own axes; on the left it
        // would turn about the world's.
        transform->SetRotation(source->Rotation() * rotationOffset);
    }
}

void TwoBoneIk::Describe(Fields<TwoBoneIk>& fields) {
    fields.Required("tip", &TwoBoneIk::tip);
    fields.Required("target", &TwoBoneIk::target);
    fields.Add("hint", &TwoBoneIk::hint);
    fields.Add("weight", &TwoBoneIk::weight);
    fields.Add("positionWeight", &TwoBoneIk::positionWeight);
    fields.Add("rotationWeight", &TwoBoneIk::rotationWeight);
    fields.Add("hintWeight", &TwoBoneIk::hintWeight);
}

Vector3 TwoBoneIk::BendDirection(Vector3 shoulder, Vector3 elbow, Vector3 reach, float share) const {
    // The bend starts from where the animation has the elbow, and moves towards the hint by its
    // weight.
    const Vector3 pointer = hint ? Lerp(elbow, hint->Position(), hintWeight * share) : elbow;
    const Vector3 bend = ProjectOnPlane(pointer - shoulder, reach).Normalized();
    // On a straight limb the pointer lies along the reach and leaves no direction to bend in, so
    // one at right angles to the reach is made up.
    return bend != Vector3::Zero ? bend : Quaternion::LookRotation(reach) * Vector3::Down;
}

void TwoBoneIk::Solve(float rigWeight) {
    const float share = weight * rigWeight;
    if (share <= 0 || !tip || !target) {
        return;
    }
    // The bones are taken from the hierarchy, so the tip has to lie at least two levels deep.
    Transform& lower = *tip->Parent();
    Transform& upper = *lower.Parent();
    const Vector3 shoulder = upper.Position();
    // Goal and rotation are worked out before any bone turns, as turning the upper bones carries
    // the tip along. With both weights at 0.5 and positionWeight at 1, the goal lies a quarter of
    // the way to the target.
    const Vector3 goal = Lerp(tip->Position(), target->Position(), positionWeight * share);
    const Quaternion tipRotation = Slerp(tip->Rotation(), target->Rotation(), rotationWeight * share);

    // The elbow lies where the spheres of the two bones' lengths meet.
    const float upperLength = Distance(shoulder, lower.Position());
    const float lowerLength = Distance(lower.Position(), tip->Position());
    // The lower bound keeps the division below from dividing by zero, the upper one straightens
    // the limb towards a goal out of reach. For bones of 3 and 4 and a goal at 5, along is 1.8 and
    // aside 2.4; at 10 the distance becomes 7, along 3 and aside 0.
    const float distance = Clamp(Distance(shoulder, goal), 1e-4f, upperLength + lowerLength);
    const float along = (upperLength * upperLength - lowerLength * lowerLength + distance * distance) / (2 * distance);
    const float aside = std::sqrt(std::max(upperLength * upperLength - along * along, 0.f));
    const Vector3 reach = (goal - shoulder).Normalized();
    const Vector3 elbow = shoulder + reach * along + BendDirection(shoulder, lower.Position(), reach, share) * aside;

    TurnTowards(upper, lower.Position(), elbow);
    // Turning the upper bone has moved this one and the tip, so their positions are read anew.
    TurnTowards(lower, tip->Position(), goal);
    tip->SetRotation(tipRotation);
}

void ConstraintRig::Describe(Fields<ConstraintRig>& fields) {
    fields.Add("weight", &ConstraintRig::weight);
}

void ConstraintRig::OnEnable() {
    // Inactive ones are gathered too and tested each frame, so they can be switched on later. One
    // added afterwards is found only at the next enabling.
    followers = GetComponentsInChildren<FollowConstraint>(Include::Inactive);
    limbs = GetComponentsInChildren<TwoBoneIk>(Include::Inactive);
    KeepAnimating();
}

bool ConstraintRig::Animate() {
    for (FollowConstraint* follower : followers) {
        if (follower && follower->IsActiveAndEnabled()) {
            follower->Solve();
        }
    }
    for (TwoBoneIk* limb : limbs) {
        if (limb && limb->IsActiveAndEnabled()) {
            limb->Solve(weight);
        }
    }
    // Sources and targets can move without telling the rig, so it keeps asking for frames.
    return true;
}

}  // namespace tavrik
