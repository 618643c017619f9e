#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphs/graph_node.h"

// The node library of the app: the engine's flow nodes and every family of src/behaviours/nodes/.
namespace tavrik::BehaviourNodes {

/// Once; later calls do nothing.
void Register();
/// One of the four that copy assets.
bool IsSpawnNode(const NodeType& type);

/// `to` sets a quantity, `by` adds to it.
enum class ActionEnum { to, by };
/// The team colours, by the number of their faction.
enum class FactionColors { Neutral, Good, Evil, Team1, Team2, Team3, Team4, Team5, Team6 };
/// What a door is or becomes ("DoorState" in graphs).
enum class DoorOption { open, closed };

// For the families.
struct Info {
    const char* typeId;
    const char* className;
    const char* displayName;
    const char* category;
    const char* icon;
    const char* description;
    const char* story;
    bool isObsolete = false;
};

void Add(const Info& info, std::vector<SlotSpec> slots, std::function<std::unique_ptr<Node>()> make,
         NodeKind kind = NodeKind::Action, std::vector<std::string> ports = {});
template <class T>
void Add(const Info& info, std::vector<SlotSpec> slots, NodeKind kind = NodeKind::Action,
         std::vector<std::string> ports = {}) {
    Add(info, std::move(slots), [] { return std::make_unique<T>(); }, kind, std::move(ports));
}

inline SlotSpec ObjectSlot(const char* name) {
    return {name, {GraphValueType::SceneObject, {}}};
}
inline SlotSpec BoolSlot(const char* name) {
    return {name, {GraphValueType::Bool, {}}};
}
inline SlotSpec FloatSlot(const char* name) {
    return {name, {GraphValueType::Float, {}}};
}
inline SlotSpec IntSlot(const char* name) {
    return {name, {GraphValueType::Int, {}}};
}
inline SlotSpec VectorSlot(const char* name) {
    return {name, {GraphValueType::Vector3, {}}};
}
inline SlotSpec TextSlot(const char* name) {
    return {name, {GraphValueType::String, {}}};
}
inline SlotSpec EnumSlot(const char* name, const char* enumeration) {
    return {name, {GraphValueType::Enum, enumeration}};
}
inline SlotSpec AnySlot(const char* name) {
    return {name, {GraphValueType::Any, {}}};
}

void RegisterGameRuleNodes();
void RegisterTransformNodes();
void RegisterSpawnNodes();
void RegisterValueNodes();
void RegisterEventConditionNodes();
void RegisterCollisionNodes();
void RegisterStatNodes();
void RegisterPresentationNodes();
void RegisterWorldNodes();

}  // namespace tavrik::BehaviourNodes
