#include "engine/physics/simulation/contact_notices.h"

#include "engine/object/failure.h"
#include "engine/physics/simulation/body_proxy.h"
#include "engine/physics/simulation/collider_pair.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

SceneObject& ObjectThatMoves(const Collider& collider) {
    const BodyProxy* known = ColliderProxy::Of(collider).body;
    const PhysicsBody* body = known ? &known->owner : collider.Body().Get();
    return *(body ? body->sceneObject : collider.sceneObject);
}

/// An earlier listener may have destroyed or deactivated anything.
template <class Listener, class Call>
void TellEach(const std::vector<Ref<Listener>>& listeners, SceneObject& object, const Ref<Collider>& other, Call call) {
    for (const Ref<Listener>& listener : listeners) {
        if (listener && other && object.IsActiveInHierarchy()) {
            Guarded(&object, "a contact", [&] { call(*listener); });
        }
    }
}

void TellOfOverlap(ContactStage stage, Ref<Collider> own, Ref<Collider> other) {
    constexpr std::array Methods{&TriggerListener::OnOverlapBegan, &TriggerListener::OnOverlapContinued,
                                 &TriggerListener::OnOverlapEnded};
    if (!own) {
        return;
    }
    const auto tell = [&](SceneObject& object) {
        TellEach(object.GetComponents<TriggerListener>(), object, other,
                 [&](TriggerListener& listener) { (listener.*Methods[static_cast<int>(stage)])(*other); });
    };
    SceneObject& ownObject = *own->sceneObject;
    SceneObject& bodyObject = ObjectThatMoves(*own);
    tell(ownObject);
    if (&bodyObject != &ownObject) {
        tell(bodyObject);
    }
}

}  // namespace

void ContactNotices::Add(const ColliderPair& pair, ContactStage stage) {
    Notice& notice = notices.emplace_back(&pair.first->owner, &pair.second->owner, stage, pair.hasTrigger);
    const auto velocityOf = [](const ColliderProxy* collider) {
        return collider->body ? collider->body->owner.Velocity() : Vector3::Zero;
    };
    notice.relativeVelocity = velocityOf(pair.second) - velocityOf(pair.first);
    if (pair.hasTrigger || stage == ContactStage::Ended) {
        return;
    }
    notice.contactCount = pair.manifolds[0].getNumContacts();
    for (int index = 0; index < notice.contactCount; ++index) {
        const btManifoldPoint& point = pair.manifolds[0].getContactPoint(index);
        notice.contacts[index] = {FromBullet(point.m_positionWorldOnB), FromBullet(point.m_normalWorldOnB)};
    }
}

void ContactNotices::Deliver() {
    for (const Notice& notice : notices) {
        for (const auto& [own, other] : {std::pair(notice.first, notice.second), {notice.second, notice.first}}) {
            if (notice.hasTrigger) {
                TellOfOverlap(notice.stage, own, other);
            } else if (own && other) {
                TellOfCollision(notice, own, other);
            }
        }
    }
    notices.clear();
}

void ContactNotices::TellOfCollision(const Notice& notice, Ref<Collider> own, Ref<Collider> other) {
    constexpr std::array Methods{&CollisionListener::OnCollisionBegan, &CollisionListener::OnCollisionContinued,
                                 &CollisionListener::OnCollisionEnded};
    SceneObject& object = ObjectThatMoves(*own);
    const auto listeners = object.GetComponents<CollisionListener>();
    if (listeners.empty()) {
        return;
    }
    const float side = own == notice.first ? 1 : -1;
    Collision collision{own, other, other->Body(), notice.relativeVelocity * side};
    for (const ContactPoint& contact : std::span(notice.contacts).first(notice.contactCount)) {
        collision.contacts.push_back({contact.point, contact.normal * side});
    }
    TellEach(listeners, object, other,
             [&](CollisionListener& listener) { (listener.*Methods[static_cast<int>(notice.stage)])(collision); });
}

}  // namespace tavrik
