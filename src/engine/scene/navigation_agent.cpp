/*
 * Moves an object over the ground plane frame by frame and takes its height from GroundHeight plus
 * baseOffset. Plane positions are Vector2 values whose y holds the world's z.
 */
#include "engine/scene/navigation_agent.h"

#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(NavigationAgent);

void NavigationAgent::Describe(Fields<NavigationAgent>& fields) {
    fields.Add("speed", &NavigationAgent::speed);
    fields.Add("baseOffset", &NavigationAgent::baseOffset);
    fields.Add("isStopped", &NavigationAgent::isStopped);
}

void NavigationAgent::SetDestination(Vector3 target) {
    destination = target;
    hasDestination = true;
}

float NavigationAgent::RemainingDistance() const {
    if (!hasDestination) {
        return 0;
    }
    const Vector3 here = transform->Position();
    // Height is left out: from (0, 5, 0) to (3, 0, 4) this gives 5.
    return Distance(Vector2{here.x, here.z}, Vector2{destination.x, destination.z});
}

float NavigationAgent::HeightAt(Vector2 place) const {
    return (GroundHeight ? GroundHeight(place) : 0) + baseOffset;
}

void NavigationAgent::Warp(Vector3 position) {
    // The given y is ignored, and a destination set earlier stays in force.
    transform->SetPosition({position.x, HeightAt({position.x, position.z}), position.z});
}

void NavigationAgent::Update() {
    if (!hasDestination || isStopped) {
        return;
    }
    const Vector3 here = transform->Position();
    const Vector2 flat{here.x, here.z};
    const Vector2 next = MoveTowards(flat, {destination.x, destination.z}, speed * Clock::DeltaTime());
    // No step was made, as on arrival or with a speed of 0. The destination stays set, so
    // HasDestination remains true after arrival.
    if (next == flat) {
        return;
    }
    transform->SetPosition({next.x, HeightAt(next), next.y});
    const Vector2 heading = (next - flat).Normalized();
    // A heading of zero length gives no direction to look in, so the old rotation is kept.
    if (heading.LengthSquared() > 0) {
        transform->SetRotation(Quaternion::LookRotation({heading.x, 0, heading.y}, Vector3::Up));
    }
}

}  // namespace tavrik
