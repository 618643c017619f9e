#pragma once

#include <array>
#include <vector>

#include "engine/physics/contact_listeners.h"

namespace tavrik {

struct ColliderPair;

enum class ContactStage { Began, Continued, Ended };

/// Keeps what happened during a step, and tells the listeners once it is safe for them to change the scene.
class ContactNotices {
public:
    void Add(const ColliderPair& pair, ContactStage stage);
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
    };

    static void TellOfCollision(const Notice& notice, Ref<Collider> own, Ref<Collider> other);

    std::vector<Notice> notices;
};

}  // namespace tavrik
