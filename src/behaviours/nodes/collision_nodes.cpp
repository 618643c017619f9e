/*
 * Decides when assets touch, come near or aim at each other, and registers the nodes that ask
 * this. Distance and aim are worked out afresh in an update, from the assets that the slots name
 * at that moment. The two contact composites listen to the event hub instead and start one of
 * three branches, keeping their listeners between updates. The older pair subscribes to a relay on
 * the agent's object and sleeps until a contact wakes it. In each class the slot enumeration gives
 * positions in the slot list passed at registration, so both must keep the same order.
 */
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "core/facades/tavrik_layers.h"
#include "engine/physics/cast_hit.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_relay.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text/rich_text.h"

// Contacts, distances and aim.
namespace tavrik::BehaviourNodes {
namespace {

using Hub = X_AssetEventListener;

// Compares every pair of target and object in one update and answers with the first pair near
// enough, in list order, which need not be the closest one.
class IsInProximity : public TavrikActionNode {
    enum Slots { Target, Specific, Distance, Object, Specific2 };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset *target = nullptr, *object = nullptr;
        // Only checks that both slots name assets; the measuring is left to OnUpdate, which looks
        // them up again because the variables may have changed.
        return AssetIn(Target, target) && AssetIn(Object, object) ? NodeStatus::Running : NodeStatus::Failure;
    }
    NodeStatus OnUpdate() override {
        X_Asset *target = nullptr, *object = nullptr;
        // The distance has to be a finite number: against a NaN the comparison below is false for
        // each pair, so the first pair would pass however far apart it was.
        if (!AssetIn(Target, target) || !AssetIn(Object, object) || !IsFinite(Distance)) {
            return NodeStatus::Failure;
        }
        const float distance = Float(Distance);
        const bool specific = Bool(Specific), specific2 = Bool(Specific2);
        // Fetched once, ahead of the loops, since the list is gone through again for each target.
        const auto objects = SpecificExecutionHelper::GetAssetList(object, specific2);
        for (const Ref<X_Asset>& a : SpecificExecutionHelper::GetAssetList(target, specific)) {
            for (const Ref<X_Asset>& b : objects) {
                // Measured between the positions of the two transforms, not between their
                // surfaces. The limit itself still counts: with a distance of 3, a pair 3 apart
                // passes and one 3.1 apart is skipped. The qualified name is needed because the
                // slot called Distance hides the function here.
                if (!a || !b || tavrik::Distance(a->transform->Position(), b->transform->Position()) > distance) {
                    continue;
                }
                // With a switch off the variable is pointed at the asset that matched, so that
                // nodes reading it afterwards get that one and not merely one of its kind. With
                // the switch on, the variable is left as it is.
                if (!specific) {
                    Write(Target, ObjectValue{Ref<tavrik::Object>(a->sceneObject)});
                }
                if (!specific2) {
                    Write(Object, ObjectValue{Ref<tavrik::Object>(b->sceneObject)});
                }
                return NodeStatus::Success;
            }
        }
        // No pair in range is a Failure in the same update; the node does not stay running until
        // one comes near.
        return NodeStatus::Failure;
    }
};

// Casts the target's aim ray in each update and stays Running until it hits the wanted object, or
// an asset of its kind. It fails as soon as one of the two slots no longer names a usable asset.
class WhenIsAimingAtState : public TavrikActionNode {
    enum Slots { Target, Object, Specific };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        return Check() ? NodeStatus::Running : NodeStatus::Failure;
    }
    NodeStatus OnUpdate() override {
        if (!Check()) {
            return NodeStatus::Failure;
        }
        // Taken in the first update and held until Reset, so pointing the variable at something
        // else in between does not change which kind of asset is waited for.
        if (otherSlug.empty()) {
            otherSlug = object->slug;
        }
        X_FactionAsset& aimer = *target->FactionAsset;
        const Ray ray = aimer.GetAimRay();
        // The aimer does not hit itself.
        aimer.SetLayer(TavrikLayers::IgnoreRaycastLayer(), true);
        const std::optional<CastHit> hit = Physics::Raycast(ray, 3.4028235e38f, TavrikLayers::AssetLayerMask());
        // Put back straight after the cast and before the returns below; otherwise an update that
        // hits nothing would leave the aimer on the layer that raycasts ignore. An aimer without a
        // rigidbody part is treated like one that has a hitbox.
        aimer.SetLayer(aimer.GetAssetLayer(!aimer.Rigid || aimer.Rigid->HasHitbox), true);
        // Three things can be missing here: the hit, its collider and the collider's object. Each
        // of them means "not aiming at it yet", so the node goes on running.
        SceneObject* hitObject = hit && hit->collider ? hit->collider->sceneObject : nullptr;
        if (!hitObject) {
            return NodeStatus::Running;
        }
        if (Bool(Specific)) {
            return hitObject == ObjectIn(Object) ? NodeStatus::Success : NodeStatus::Running;
        }
        // The collider may sit on a child of the asset, so the asset is looked for up through the
        // parents. A hit on something that belongs to no asset gives null and counts as a miss.
        const X_Asset* hitAsset = hitObject->GetComponentInParent<X_Asset>().Get();
        if (hitAsset && hitAsset->slug == otherSlug) {
            // The variable now names the asset that was really hit, which may be another one of
            // the same slug.
            Write(Object, ObjectValue{Ref<tavrik::Object>(hitAsset->sceneObject)});
            return NodeStatus::Success;
        }
        return NodeStatus::Running;
    }
    void Reset() override {
        TavrikActionNode::Reset();
        otherSlug.clear();
    }

private:
    // Looks up both assets anew and leaves them in the members `target` and `object`. OnUpdate may
    // use these only after a true answer in the same update, as the pointers are not guarded
    // against an asset that goes away later.
    bool Check() {
        if (!AssetIn(Target, target)) {
            return false;
        }
        // The aim ray comes from the faction part, so an asset without one cannot aim. The creator
        // is told which variable of which graph is meant; the names are escaped because the
        // message is rich text, where a `<` in a name would be read as markup.
        if (!target->FactionAsset) {
            const Variable* variable = VariableOf(Target);
            BehavioursErrorToastHelper::ShowErrorMessage(
                "The referenced object on variable <b>" + EscapeRichText(variable ? variable->name : "Target") +
                "</b> of <b>" + EscapeRichText(Source() ? Source()->Name : std::string()) +
                "</b> is not a valid for On aim, please reference a character.");
            return false;
        }
        return AssetIn(Object, object);
    }

    X_Asset* target = nullptr;
    X_Asset* object = nullptr;
    std::string otherSlug;
};

/// The two contact conditions: one of three branches as a contact of the target begins, goes on and ends.
class ContactComposite : public TavrikCompositeNode {
public:
    // Positions in the port list given at registration: "Start" is 0, "While" 1 and "End" 2.
    enum Ports { Start, While, End };

protected:
    // Makes the listeners that are missing and leaves existing ones alone, so it can be called in
    // each update. A later call with another target or switch therefore changes nothing until
    // Reset has dropped the listeners. Without an owner none are made, which is why the callers
    // test the pointers before evaluating them.
    void MakeHandlers(X_Asset& target, bool specific, int targetSlot) {
        SceneObject* owner = Owner();
        if (!owner) {
            return;
        }
        if (!startCollisionEventHandler) {
            startCollisionEventHandler = std::make_unique<WaitForXAssetEvent>(Hub::OnXAssetStartColliding, &target,
                                                                              specific, this, targetSlot, *owner, true);
        }
        if (!endCollisionEventHandler) {
            endCollisionEventHandler = std::make_unique<WaitForXAssetEvent>(Hub::OnXAssetEndColliding, &target,
                                                                            specific, this, targetSlot, *owner, true);
        }
    }

    std::unique_ptr<WaitForXAssetEvent> startCollisionEventHandler, endCollisionEventHandler;
    // Tells Reset whether the contact is over. While it is false, a Reset keeps the listeners and
    // the contact's state, so that a contact going on is not forgotten between two runs of the
    // node.
    bool hasEndedCollision = false;
};

// Follows one contact of the target with any object: the first object touched is remembered, and
// its end is the one waited for. For example, if A is touched and then B, the end of B is passed
// over and the end of A starts the End branch.
class WaitForCollision : public ContactComposite {
    enum Slots { Target, Specific };

public:
    NodeStatus OnStart() override {
        TavrikCompositeNode::OnStart();
        X_Asset* target = nullptr;
        return Validator().IsValidXAsset(*this, Target, target) ? NodeStatus::Running : NodeStatus::Failure;
    }
    NodeStatus OnUpdate() override {
        X_Asset* target = nullptr;
        if (!Validator().IsValidXAsset(*this, Target, target)) {
            return NodeStatus::Failure;
        }
        // A branch is allowed to finish before anything else is looked at, so a contact's end is
        // acted on only after the running Start or While branch is through.
        if (Runner().IsCurrentNodeStillRunning()) {
            return NodeStatus::Running;
        }
        const bool specific = Bool(Specific);
        MakeHandlers(*target, specific, Target);
        // The filter changes with the state: with no contact it accepts any object still alive,
        // during a contact only the remembered one. It reads collidingObject when it is called, so
        // the same filter serves both listeners.
        const auto passes = [this](const X_AssetEventTriggered& contact) {
            if (!collidingObject) {
                return contact.Parameter.IsAlive();
            }
            return contact.Parameter.Get() == collidingObject.Get();
        };
        if (!collidingObject && startCollisionEventHandler) {
            if (const auto contact = startCollisionEventHandler->Evaluate(passes)) {
                collidingObject = contact->Parameter;
                // With the switch off, the asset that raised the event may be another one of the
                // target's kind, so the variable is pointed at it before the Start branch reads
                // it.
                if (!specific && contact->Source) {
                    Write(Target, ObjectValue{Ref<tavrik::Object>(contact->Source->sceneObject)});
                }
                // Cleared as a new contact begins, or a Reset during it would drop the listener
                // that has to hear its end.
                hasEndedCollision = false;
                return Runner().StartNode(Port(Start));
            }
        }
        if (collidingObject && endCollisionEventHandler) {
            if (endCollisionEventHandler->Evaluate(passes)) {
                hasEndedCollision = true;
                // Forgotten before the End branch starts, so the next update that gets this far
                // can take up a new contact.
                collidingObject = nullptr;
                return Runner().StartNode(Port(End));
            }
        }
        // During a contact the While branch is started again each time it has finished. A contact
        // may thus give Start, While, While and then End. Without a contact the runner's own
        // status is passed on.
        return collidingObject ? Runner().StartNode(Port(While)) : Runner().Update();
    }
    // Drops the listeners only after an ended contact; the next update then makes new ones with
    // the target and switch of that moment.
    void Reset() override {
        TavrikCompositeNode::Reset();
        if (hasEndedCollision) {
            startCollisionEventHandler.reset();
            endCollisionEventHandler.reset();
            collidingObject = nullptr;
            hasEndedCollision = false;
        }
    }

private:
    Ref<SceneObject> collidingObject;
};

// Like the plain collision condition, but the other side is given as well: either that very object
// or any asset of its kind. It keeps only a flag for the contact, not the object touched.
class WhenColliding : public ContactComposite {
    enum Slots { Target, SpecificTarget, Object, SpecificObject };

public:
    NodeStatus OnStart() override {
        TavrikCompositeNode::OnStart();
        X_Asset *target = nullptr, *object = nullptr;
        return Validator().IsValidXAsset(*this, Target, target) && Validator().IsValidXAsset(*this, Object, object)
                   ? NodeStatus::Running
                   : NodeStatus::Failure;
    }
    NodeStatus OnUpdate() override {
        X_Asset *target = nullptr, *object = nullptr;
        if (!Validator().IsValidXAsset(*this, Target, target) || !Validator().IsValidXAsset(*this, Object, object)) {
            return NodeStatus::Failure;
        }
        if (Runner().IsCurrentNodeStillRunning()) {
            return NodeStatus::Running;
        }
        // The listeners are told about the target alone; the other side of the contact is checked
        // by the filter below.
        MakeHandlers(*target, Bool(SpecificTarget), Target);
        const bool specificObject = Bool(SpecificObject);
        const std::string slug = object->slug;
        SceneObject* own = object->sceneObject;
        // With SpecificObject on, the touched object must be the named one. With it off, the
        // touched object's asset is found up through its parents and only the slug has to agree;
        // an object without an asset never passes.
        const auto passes = [&](const X_AssetEventTriggered& contact) {
            SceneObject* other = contact.Parameter.Get();
            if (specificObject) {
                return other == own;
            }
            const X_Asset* asset = other ? other->GetComponentInParent<X_Asset>().Get() : nullptr;
            return asset && asset->slug == slug;
        };
        // Points the Object variable at the asset touched, for the branch about to start. That
        // asset has passed the slug test, so the kind waited for in later updates stays the same.
        const auto repoint = [&](const X_AssetEventTriggered& contact) {
            if (!specificObject) {
                if (X_Asset* asset =
                        contact.Parameter ? contact.Parameter->GetComponentInParent<X_Asset>().Get() : nullptr) {
                    Write(Object, ObjectValue{Ref<tavrik::Object>(asset->sceneObject)});
                }
            }
        };
        // Asked before the flag is looked at: during a contact the While branch returns at once,
        // so an end tested after it would never be reached.
        if (endCollisionEventHandler) {
            if (const auto contact = endCollisionEventHandler->Evaluate(passes)) {
                repoint(*contact);
                isColliding = false;
                hasEndedCollision = true;
                return Runner().StartNode(Port(End));
            }
        }
        // Reached only if no end was heard. It also keeps a further contact from starting the
        // Start branch while one is going on.
        if (isColliding) {
            return Runner().StartNode(Port(While));
        }
        if (startCollisionEventHandler) {
            if (const auto contact = startCollisionEventHandler->Evaluate(passes)) {
                repoint(*contact);
                isColliding = true;
                return Runner().StartNode(Port(Start));
            }
        }
        return Runner().Update();
    }
    // Keeps a running contact, flag and listeners included, and clears them only once its end has
    // been handled.
    void Reset() override {
        TavrikCompositeNode::Reset();
        if (hasEndedCollision) {
            startCollisionEventHandler.reset();
            endCollisionEventHandler.reset();
            isColliding = false;
            hasEndedCollision = false;
        }
    }

private:
    bool isColliding = false;
};

/// The two older contact nodes, which hear the engine's relay on their agent's object: they wait, and are woken.
template <bool Trigger>
class OlderContact : public Node {
public:
    // Kind is the slot registered as "CollisionType" or "TriggerType", depending on the instance.
    enum Slots { Agent, Kind, Tag, CollideObject };

    NodeStatus OnStart() override {
        auto* agent = dynamic_cast<SceneObject*>(ObjectIn(Agent));
        if (!agent) {
            return NodeStatus::Failure;
        }
        m_HasCollided = m_HasEnded = false;
        // Takes off the handler of an earlier run first. The members are about to be overwritten,
        // and after that the old subscription could no longer be found.
        Unsubscribe();
        // The agent needs no relay of its own beforehand; one is added if it is missing.
        m_CollisionEvents = agent->GetOrAddComponent<CollisionRelay>();
        // Held to the three kinds there are: -1 becomes 0 (enter) and 7 becomes 2 (stay).
        const int kind = std::clamp(Int(Kind), 0, 2);
        subscribed = &EventOf(*m_CollisionEvents, kind);
        handler = Handler<SceneObject*>(agent, [this](SceneObject* other) { OnContact(other); });
        subscribed->Add(handler);
        return NodeStatus::Waiting;
    }
    // If it is updated without a contact having been accepted, it simply goes back to waiting.
    NodeStatus OnUpdate() override { return m_HasCollided ? NodeStatus::Success : NodeStatus::Waiting; }
    void OnEnd() override {
        // Set before unsubscribing, so a contact that still arrives is ignored by OnContact.
        m_HasEnded = true;
        Unsubscribe();
    }
    // The handler holds a pointer to this node, so it must be off the relay before the node is
    // gone.
    ~OlderContact() override { Unsubscribe(); }

private:
    // The numbers follow the registered enumerations: 0 enter, 1 exit, 2 stay. Which family of
    // events is meant is settled at compile time.
    static Event<SceneObject*>& EventOf(CollisionRelay& relay, int kind) {
        if constexpr (Trigger) {
            return kind == 0 ? relay.TriggerEnter : kind == 1 ? relay.TriggerExit : relay.TriggerStay;
        } else {
            return kind == 0 ? relay.CollisionEnter : kind == 1 ? relay.CollisionExit : relay.CollisionStay;
        }
    }
    void OnContact(SceneObject* other) {
        if (!other || m_HasEnded) {
            return;
        }
        // Read at each contact, so a tag changed while waiting counts. An empty tag accepts any
        // object.
        const std::string tag = Text(Tag);
        if (!tag.empty() && other->tag != tag) {
            return;
        }
        // The output slot is optional and is written only where a variable is linked to it.
        if (VariableOf(CollideObject)) {
            Write(CollideObject, ObjectValue{Ref<tavrik::Object>(other)});
        }
        // The variable and this flag are set before the wake, because the update that follows
        // looks at the flag and would otherwise go on waiting.
        m_HasCollided = true;
        Module().Wake(this);
    }
    // Can be called repeatedly: `subscribed` is null afterwards. It points into the relay, so the
    // relay is tested before it is used.
    void Unsubscribe() {
        if (m_CollisionEvents && subscribed) {
            subscribed->Remove(handler);
        }
        subscribed = nullptr;
    }

    Ref<CollisionRelay> m_CollisionEvents;
    Event<SceneObject*>* subscribed = nullptr;
    Handler<SceneObject*> handler;
    /// A contact of the node's kind was heard: a collision, or a trigger for the trigger node.
    bool m_HasCollided = false;
    bool m_HasEnded = false;
};

}  // namespace

void RegisterCollisionNodes() {
    // The slots stand in the order of the class's enumeration; swapping two here would make the
    // node read the wrong values without any compile error.
    Add<IsInProximity>(
        {"286450474c560a1d4bd940d63da9d37b", "IsInProximity", "On Proximity", "Conditions", "Icons/icon-proximity",
         "When object is in proximity of an object.",
         "[Target] (specific [specific] ) is closer than [distance] to [object] (specific [specific2] )"},
        {ObjectSlot("Target"), BoolSlot("Specific"), FloatSlot("Distance"), ObjectSlot("Object"),
         BoolSlot("Specific2")});
    Add<WhenIsAimingAtState>(
        {"ecd893aa07c051c40e1657e8bf7fa9d5", "WhenIsAimingAtState", "On Aim", "Conditions", "Icons/icon-onaim",
         "when object is aiming at an object.", "When [target] is aiming at [object] (specific [specific] )"},
        {ObjectSlot("Target"), ObjectSlot("Object"), BoolSlot("Specific")});
    // A composite needs its ports named here, in the order of ContactComposite::Ports.
    Add<WaitForCollision>(
        {"33842c6f22523620dfb35dfb191df31e", "WaitForCollision", "On Collision", "Conditions", "Icons/icon-collision",
         "When object is colliding", "When [target] (specific [specific] ) is colliding"},
        {ObjectSlot("Target"), BoolSlot("Specific")}, NodeKind::Composite, {"Start", "While", "End"});
    Add<WhenColliding>(
        {"23dacd7a8d9c47307952e18e454fc2b3", "WhenColliding", "On Collision with Object", "Conditions",
         "Icons/icon-collision", "When object is colliding with an object.",
         "When [target] (specific [specificTarget] ) is colliding with [object] (specific "
         "[specificObject] )"},
        {ObjectSlot("Target"), BoolSlot("SpecificTarget"), ObjectSlot("Object"), BoolSlot("SpecificObject")},
        NodeKind::Composite, {"Start", "While", "End"});
    // These values are what EventOf switches on, so the numbers must stay in step with it.
    GraphEnums::Register("ECollisionType", {{"CollisionEnter", 0}, {"CollisionExit", 1}, {"CollisionStay", 2}});
    GraphEnums::Register("ETriggerType", {{"TriggerEnter", 0}, {"TriggerExit", 1}, {"TriggerStay", 2}});
    // Shares its class name with the newer composite above, so only the type id tells the two
    // apart. The closing `true` marks it as obsolete.
    Add<OlderContact<false>>({"c6f6fad65cfb8e64c977d3bd749a1b2c", "WaitForCollision", "Wait For Collision", "Logic",
                              "Icons/icon-collision", "", "Wait for [CollisionType] on [Agent]", true},
                             {ObjectSlot("Agent"), EnumSlot("CollisionType", "ECollisionType"), TextSlot("Tag"),
                              ObjectSlot("CollideObject")});
    Add<OlderContact<true>>(
        {"d8b09f7730a93ec5e2b0f0f5a09daa07", "WaitForTrigger", "Wait For Trigger", "Logic", "Icons/icon-collision", "",
         "Wait for [TriggerType] on [Agent]", true},
        {ObjectSlot("Agent"), EnumSlot("TriggerType", "ETriggerType"), TextSlot("Tag"), ObjectSlot("CollideObject")});
}

}  // namespace tavrik::BehaviourNodes
