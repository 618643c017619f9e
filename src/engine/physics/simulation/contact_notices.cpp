/*
 * Keeps what is found about touching pairs until it can be told, then calls the listeners on the
 * objects involved. `Add` copies the velocities and contact points into a notice, so what
 * listeners are told does not shift with what earlier listeners do. `Deliver` goes through the
 * notices in order and tells each from both sides, with overlaps and collisions taking separate
 * ways that share one store of listener lists by object. A lasting overlap with no trigger
 * listener on either side is marked on its pair, and `Add` then leaves it out while the pair says
 * it is unheard.
 */
#include "engine/physics/simulation/contact_notices.h"

#include <algorithm>

#include "engine/object/failure.h"
#include "engine/physics/simulation/body_proxy.h"
#include "engine/physics/simulation/collider_pair.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

SceneObject& ObjectThatMoves(const Collider& collider) {
    const ColliderProxy& proxy = ColliderProxy::Of(collider);
    // A collider that is in the world as it now is has joined its body, if it has one; most have none.
    const bool isCurrent = proxy.IsInWorld() && !proxy.needsNewSolid && collider.IsActiveAndEnabled();
    // A body that the proxy has joined is taken even if the collider is no longer current, unlike
    // in `BodyOf`: one disabled since keeps its body in the proxy, so the end of its contact still
    // reaches that body's object.
    const PhysicsBody* body = proxy.body ? &proxy.body->owner : isCurrent ? nullptr : collider.Body().Get();
    return *(body ? body->sceneObject : collider.sceneObject);
}

/// The body that `Collider::Body` finds: a collider in the world as it now is has joined it already, and anything that
/// could change which body that is (a body or the collider enabled or disabled, a parent changed) leaves the collider
/// to be placed anew. Walking the collider's parents for it took several hundred instructions a collision.
Ref<PhysicsBody> BodyOf(const Collider& collider) {
    const ColliderProxy& proxy = ColliderProxy::Of(collider);
    if (proxy.IsInWorld() && !proxy.needsNewSolid && collider.IsActiveAndEnabled()) {
        return proxy.body ? Ref<PhysicsBody>(&proxy.body->owner) : nullptr;
    }
    return collider.Body();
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

}  // namespace

void ContactNotices::Add(ColliderPair& pair, ContactStage stage) {
    const bool lasts = pair.hasTrigger && stage == ContactStage::Continued;
    if (lasts && pair.IsUnheard()) {
        return;
    }
    Notice& notice = notices.emplace_back(&pair.first->owner, &pair.second->owner, stage, pair.hasTrigger);
    if (lasts) {
        notice.lasting = &pair;
        // The bodies as they are now, since a listener may move a collider to another body before
        // `Deliver` marks the pair with them.
        notice.bodies = {pair.first->body, pair.second->body};
    }
    const auto velocityOf = [](const ColliderProxy* collider) {
        return collider->body ? collider->body->owner.Velocity() : Vector3::Zero;
    };
    // As the first one sees it: if the first moves at 3 along x towards a resting second, this is
    // -3, and the second is told +3.
    notice.relativeVelocity = velocityOf(pair.second) - velocityOf(pair.first);
    if (pair.hasTrigger || stage == ContactStage::Ended) {
        return;
    }
    // Only the first manifold is told of, so four points at most. A solid pair that began or
    // continues must have one; an ended one has returned above.
    notice.contactCount = pair.manifolds[0].getNumContacts();
    for (int index = 0; index < notice.contactCount; ++index) {
        const btManifoldPoint& point = pair.manifolds[0].getContactPoint(index);
        notice.contacts[index] = {FromBullet(point.m_positionWorldOnB), FromBullet(point.m_normalWorldOnB)};
    }
}

const std::shared_ptr<const ContactNotices::Listeners>& ContactNotices::ListenersOf(SceneObject& object) {
    auto& entry = known[object.InstanceId()];
    // A changed list is replaced, not altered, so whoever still holds the old one can finish going
    // through it.
    if (!entry || entry->version != object.ComponentsVersion()) {
        entry = std::make_shared<const Listeners>(Listeners{.object = &object,
                                                            .version = object.ComponentsVersion(),
                                                            .triggers = object.GetComponents<TriggerListener>(),
                                                            .collisions = object.GetComponents<CollisionListener>()});
    }
    return entry;
}

bool ContactNotices::TellOfOverlap(ContactStage stage, Ref<Collider> own, Ref<Collider> other) {
    // Indexed by the stage's value, so the order here must match that of `ContactStage`.
    constexpr std::array Methods{&TriggerListener::OnOverlapBegan, &TriggerListener::OnOverlapContinued,
                                 &TriggerListener::OnOverlapEnded};
    if (!own) {
        // A collider that is gone counts as heard, which keeps its pair from being marked unheard.
        return true;
    }
    const auto tell = [&](SceneObject& object) {
        const std::shared_ptr<const Listeners>& found = ListenersOf(object);
        if (found->triggers.empty()) {
            return false;
        }
        // A share of its own keeps the list alive if a listener changes the object's components
        // and has the entry replaced.
        const auto listeners = found;
        TellEach(listeners->triggers, object, other,
                 [&](TriggerListener& listener) { (listener.*Methods[static_cast<int>(stage)])(*other); });
        return true;
    };
    SceneObject& ownObject = *own->sceneObject;
    SceneObject& bodyObject = ObjectThatMoves(*own);
    const bool isHeard = tell(ownObject);
    // The body's object is asked first in this expression, as a true `isHeard` in front would skip
    // telling it. The comparison keeps an object that is both from being told twice.
    return (&bodyObject != &ownObject && tell(bodyObject)) || isHeard;
}

void ContactNotices::Deliver() {
    for (const Notice& notice : notices) {
        bool isHeard = false;
        for (const auto& [own, other] : {std::pair(notice.first, notice.second), {notice.second, notice.first}}) {
            if (notice.hasTrigger) {
                isHeard |= TellOfOverlap(notice.stage, own, other);
            } else if (own && other) {
                TellOfCollision(notice, own, other);
            }
        }
        if (notice.lasting && !isHeard) {
            notice.lasting->MarkUnheard(notice.bodies);
        }
    }
    notices.clear();
    if (known.size() > sweepAbove) {
        std::erase_if(known, [](const auto& entry) { return !entry.second->object; });
        // With 3000 entries left the next sweep waits for more than 6000, and with 300 for more
        // than 1024, so sweeps stay rare however many objects live.
        sweepAbove = std::max<std::size_t>(1024, known.size() * 2);
    }
}

void ContactNotices::TellOfCollision(const Notice& notice, Ref<Collider> own, Ref<Collider> other) {
    constexpr std::array Methods{&CollisionListener::OnCollisionBegan, &CollisionListener::OnCollisionContinued,
                                 &CollisionListener::OnCollisionEnded};
    SceneObject& object = ObjectThatMoves(*own);
    const std::shared_ptr<const Listeners>& entry = ListenersOf(object);
    if (entry->collisions.empty()) {
        return;
    }
    const auto found = entry;
    const auto& listeners = found->collisions;
    // One listener that wants continued contacts is enough for all on the object to be told.
    if (notice.stage == ContactStage::Continued &&
        std::ranges::none_of(
            listeners, [](const Ref<CollisionListener>& listener) { return listener && listener->HearsContinued(); })) {
        return;
    }
    const float side = own == notice.first ? 1 : -1;
    // The list of contacts is the one that the collision before had, which saves allocating one a collision; one told
    // while another is being told makes its own.
    Collision collision{own, other, BodyOf(*other), notice.relativeVelocity * side, std::move(spareContacts)};
    // The list comes back with the last collision's contacts still in it; clearing keeps its
    // memory.
    collision.contacts.clear();
    for (const ContactPoint& contact : std::span(notice.contacts).first(notice.contactCount)) {
        collision.contacts.push_back({contact.point, contact.normal * side});
    }
    TellEach(listeners, object, other,
             [&](CollisionListener& listener) { (listener.*Methods[static_cast<int>(notice.stage)])(collision); });
    spareContacts = std::move(collision.contacts);
}

}  // namespace tavrik
