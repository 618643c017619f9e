#pragma once

#include "engine/object/event.h"
#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"

namespace tavrik {

class SceneObject;

/// Passes the contacts of its object on as events, each with the other object, for whoever cannot be a listener.
class CollisionRelay final : public Component, public CollisionListener, public TriggerListener {
public:
    static void Describe(Fields<CollisionRelay>& fields);

    Event<SceneObject*> CollisionEnter, CollisionExit, CollisionStay;
    Event<SceneObject*> TriggerEnter, TriggerExit, TriggerStay;

    void OnCollisionBegan(const Collision& collision) override;
    void OnCollisionContinued(const Collision& collision) override;
    void OnCollisionEnded(const Collision& collision) override;
    void OnOverlapBegan(Collider& other) override;
    void OnOverlapContinued(Collider& other) override;
    void OnOverlapEnded(Collider& other) override;
};

}  // namespace tavrik
