#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/contact_listeners.h"

namespace tavrik {

struct BodyProxy;
struct ColliderPair;
class SceneObject;

enum class ContactStage { Began, Continued, Ended };

/// Keeps what happened during a step, and tells the listeners once it is safe for them to change the scene.
class ContactNotices {
public:
    /// A pair of which nobody heard the overlap lately is left out.
    void Add(ColliderPair& pair, ContactStage stage);
    void Deliver();

private:
    struct Notice {
        Ref<Collider> first;
        Ref<Collider> second;
        ContactStage stage;
        bool hasTrigger;
        Vector3 relativeVelocity;  ///< This and the contacts are as the first sees them.
        std::array<ContactPoint, 4> contacts;
        int contactCount = 0;
        /// Of a lasting overlap, which outlives the delivery; whether anybody hears it is kept there.
        ColliderPair* lasting = nullptr;
        std::array<const BodyProxy*, 2> bodies{};
    };

    /// An object's listeners as its components were when they were found. The same objects touch in step after step.
    struct Listeners {
        Ref<SceneObject> object;
        std::uint32_t version;
        std::vector<Ref<TriggerListener>> triggers;
        std::vector<Ref<CollisionListener>> collisions;
    };

    /// Copied by whoever calls them, as a listener may change the object's components and so replace the entry.
    const std::shared_ptr<const Listeners>& ListenersOf(SceneObject& object);
    /// Gives whether the objects had listeners.
    bool TellOfOverlap(ContactStage stage, Ref<Collider> own, Ref<Collider> other);
    void TellOfCollision(const Notice& notice, Ref<Collider> own, Ref<Collider> other);

    std::vector<Notice> notices;
    std::unordered_map<int, std::shared_ptr<const Listeners>> known;
    std::size_t sweepAbove = 1024;
    std::vector<ContactPoint> spareContacts;
};

}  // namespace tavrik
