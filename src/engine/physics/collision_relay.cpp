/*
 * Forwards the contact callbacks of its object to events that carry the other collider's scene
 * object. Collisions go through OtherOf, since they hold a Ref, while overlaps pass a live
 * reference and are read directly.
 */
#include "engine/physics/collision_relay.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

SceneObject* OtherOf(const Collision& collision) {
    // An earlier listener may have destroyed the other collider. The Ref then reads as null, and
    // the event is still raised, with a null object.
    Collider* other = collision.other.Get();
    return other ? other->sceneObject : nullptr;
}

}  // namespace

TAVRIK_REGISTER(CollisionRelay);

void CollisionRelay::Describe(Fields<CollisionRelay>&) {}

void CollisionRelay::OnCollisionBegan(const Collision& collision) {
    CollisionEnter(OtherOf(collision));
}

void CollisionRelay::OnCollisionContinued(const Collision& collision) {
    CollisionStay(OtherOf(collision));
}

void CollisionRelay::OnCollisionEnded(const Collision& collision) {
    CollisionExit(OtherOf(collision));
}

void CollisionRelay::OnOverlapBegan(Collider& other) {
    TriggerEnter(other.sceneObject);
}

void CollisionRelay::OnOverlapContinued(Collider& other) {
    TriggerStay(other.sceneObject);
}

void CollisionRelay::OnOverlapEnded(Collider& other) {
    TriggerExit(other.sceneObject);
}

}  // namespace tavrik
