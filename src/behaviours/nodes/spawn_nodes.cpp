/*
 * Spawning nodes copy the asset that a graph variable holds, start the copy in the running game
 * and hand it back through a variable. Two plain classes and one template make up the four
 * registered nodes. They share BaseSpawn, which checks the inputs, works out the place, asks the
 * spawn limit and then calls MakeCopy. The newer pair write the copy to Reference and leave Object
 * alone, while OlderSpawn puts the copy into Object and remembers its first source between starts.
 */
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "behaviours/graphs/spawn_limit_helper.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

// Copies of placed assets, made while a game runs, within the spawn limit.
namespace tavrik::BehaviourNodes {
namespace {

/// The copy, playing at once with its own graphs; null when it could not be made.
X_Asset* MakeCopy(X_Asset& source, Vector3 position) {
    const Ref<X_Asset> copy = X_Assets::CloneAsset(&source, position, source.slug, X_Assets::NoId);
    if (!copy) {
        return nullptr;
    }
    // The designer agent is optional. Where there is one, its StartGame runs before the copy's own
    // OnStartGame.
    if (copy->aiDesignerAgent) {
        copy->aiDesignerAgent->StartGame(false);
    }
    copy->OnStartGame();
    if (source.Rigid && copy->Rigid) {
        // Only an explicit false in the source's setting makes the copy immovable. Unset or true
        // gives false here, and the copy's body is then told not to be kinematic.
        const bool immovable = source.Rigid->CustomIsMovable.has_value() && !*source.Rigid->CustomIsMovable;
        copy->Rigid->ForceIsKinematic(immovable);
        copy->Rigid->SetKinematic(immovable);
    }
    return copy.Get();
}

// Slots come in as numbers because the nodes order them differently, and a negative number stands
// for a slot that the node does not have.
class BaseSpawn : public TavrikActionNode {
protected:
    NodeStatus BaseCheck(int object, int reference) {
        X_Asset* asset = nullptr;
        if (!AssetIn(object, asset)) {
            return NodeStatus::Failure;
        }
        // A negative slot or an empty Reference skips the comparison. It compares the objects
        // held, so two different variables that hold one object fail as well.
        const Object* held = reference >= 0 ? ObjectIn(reference) : nullptr;
        if (held && held == ObjectIn(object)) {
            BehavioursErrorToastHelper::ShowErrorMessage(
                "The <b>Reference</b> variable from " + GetNodeName() +
                " can not be the same as the <b>Object</b> variable. Please create and use a new Game Object.");
            return NodeStatus::Failure;
        }
        return NodeStatus::Success;
    }

    /// The anchor's position plus the offset, or the position alone; none when a check fails.
    std::optional<Vector3> Place(int agent, int position) {
        // The vector is tested before the anchor is looked up, so a non-finite one yields no place
        // with or without an agent.
        if (!IsFinite(position)) {
            return std::nullopt;
        }
        if (agent < 0) {
            return Vector(position);
        }
        X_Asset* anchor = nullptr;
        if (!AssetIn(agent, anchor)) {
            return std::nullopt;
        }
        // The offset is added as it stands, without the anchor's rotation: an anchor at (10, 0, 5)
        // with offset (0, 2, 0) gives (10, 2, 5).
        return anchor->transform->Position() + Vector(position);
    }

    /// The copy's object, or null with Failure.
    SceneObject* Spawn(int object, int agent, int position) {
        X_Asset* source = nullptr;
        if (!AssetIn(object, source)) {
            return nullptr;
        }
        const std::optional<Vector3> at = Place(agent, position);
        // Without a place the limit is not asked, and neither refusal reaches the increment below.
        if (!at || SpawnLimitHelper::HasHitSpawnLimit()) {
            return nullptr;
        }
        SpawnLimitHelper::IncrementSpawnCount();
        X_Asset* copy = MakeCopy(*source, *at);
        return copy ? copy->sceneObject : nullptr;
    }
};

class SpawnWithReference : public BaseSpawn {
public:
    // These serve as slot numbers, so their order must match the slot list given in
    // RegisterSpawnNodes.
    enum Slots { Object, Position, Reference };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        if (BaseCheck(Object, Reference) == NodeStatus::Failure) {
            return NodeStatus::Failure;
        }
        SceneObject* copy = Spawn(Object, -1, Position);
        if (!copy) {
            return NodeStatus::Failure;
        }
        // Reference may be left unbound; the copy is still made and the node still succeeds.
        if (VariableOf(Reference)) {
            Write(Reference, ObjectValue{Ref<tavrik::Object>(copy)});
        }
        return NodeStatus::Success;
    }
};

class SpawnWithReferenceAtObject : public BaseSpawn {
public:
    enum Slots { Object, Agent, Position, Reference };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        if (BaseCheck(Object, Reference) == NodeStatus::Failure) {
            return NodeStatus::Failure;
        }
        SceneObject* copy = Spawn(Object, Agent, Position);
        if (!copy) {
            return NodeStatus::Failure;
        }
        if (VariableOf(Reference)) {
            Write(Reference, ObjectValue{Ref<tavrik::Object>(copy)});
        }
        return NodeStatus::Success;
    }
};

/// The older two write the copy into their Object variable, and copy the first source again on their next start.
template <bool AtObject>
class OlderSpawn : public BaseSpawn {
public:
    // Third is the position when AtObject is false. When it is true, Third is the agent and Fourth
    // the offset.
    enum Slots { Object, Reference, Third, Fourth };

    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        BaseCheck(Object, Reference);
        // Object holds the last copy after a successful start, so the source is put back before
        // spawning. With A in Object, the first start caches A and writes copy B; the second
        // writes A back, copies it and writes C.
        if (cachedObject) {
            Write(Object, ObjectValue{cachedObject});
        } else {
            cachedObject = Ref<tavrik::Object>(ObjectIn(Object));
        }
        SceneObject* copy = AtObject ? Spawn(Object, Third, Fourth) : Spawn(Object, -1, Third);
        if (!copy) {
            return NodeStatus::Failure;
        }
        Write(Object, ObjectValue{Ref<tavrik::Object>(copy)});
        return NodeStatus::Success;
    }

private:
    Ref<tavrik::Object> cachedObject;
};

}  // namespace

void RegisterSpawnNodes() {
    Add<SpawnWithReference>(
        {"d9dce3a92adb377470ca2e1cbb5df209", "SpawnWithReference", "Spawn", "Action", "Icons/icon-spawn", "",
         "Spawn an [Object] at the position [position] and set [reference] as the newly created "
         "asset"},
        {ObjectSlot("Object"), VectorSlot("Position"), ObjectSlot("Reference")});
    Add<SpawnWithReferenceAtObject>(
        {"b9fff9c210a0785cd6bedaf74dcc7abc", "SpawnWithReferenceAtObject", "Spawn at Object", "Action",
         "Icons/icon-spawn", "",
         "Spawn an [object] at an [agent] with offset [position] and set [reference] as the newly created asset"},
        {ObjectSlot("Object"), ObjectSlot("Agent"), VectorSlot("Position"), ObjectSlot("Reference")});
    Add<OlderSpawn<false>>(
        {"406251d74fcb0ede282df2f415916858", "SpawnAction", "Spawn", "Action", "Icons/icon-spawn",
         "Spawn an object at a vector position.", "Spawn an [Object] at the position [vector3]", true},
        {ObjectSlot("Object"), ObjectSlot("Reference"), VectorSlot("Vector3")});
    Add<OlderSpawn<true>>({"5ae7b765d61b3b8b781fedeba7e7c0da", "SpawnAtObject", "Spawn at Object", "Action",
                           "Icons/icon-spawn", "Spawn an object at another object with an offset.",
                           "Spawn an [Object] at an [Agent] with offset [Vector3]", true},
                          {ObjectSlot("Object"), ObjectSlot("Reference"), ObjectSlot("Agent"), VectorSlot("Vector3")});
}

}  // namespace tavrik::BehaviourNodes
