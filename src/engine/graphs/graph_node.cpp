/*
 * Keeps the process-wide table of node types and does the base work of every node: its allocation,
 * its save record and its slot access. Types are registered once under their id and then looked up
 * by it. A node reaches its module for the owner, the clock and the blackboard, and keeps its
 * status in the module's entry for it, so most methods here need a node that its module has
 * already built. Reads and writes of a slot both go through VariableOf, which decides between a
 * blackboard variable and the node's own constant.
 */
#include "engine/graphs/graph_node.h"

#include <map>
#include <stdexcept>

#include "engine/graphs/graph_json.h"
#include "engine/graphs/graph_module.h"
#include "engine/io/json.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

// The map owns the types; `all` points at the same objects in the order they were registered. Each
// type has its own heap allocation, so these pointers hold as both containers grow.
struct Registry {
    std::map<std::string, std::unique_ptr<NodeType>, std::less<>> byId;
    std::vector<const NodeType*> all;
};

Registry& Types() {
    // Made on the first call, so a registration during static initialization finds it whatever the
    // order of the source files.
    static Registry registry;
    return registry;
}

/// Stores a value of the type's own in place, as converting it would give the same; false for any other.
template <class T>
bool StoreAsItIs(GraphValue& into, const GraphValue& value) {
    const T* given = std::get_if<T>(&value);
    if (!given) {
        return false;
    }
    if (T* held = std::get_if<T>(&into)) {
        *held = *given;
    } else {
        into = *given;
    }
    return true;
}

bool StoreOwnType(GraphValue& into, const GraphValue& value, const GraphType& type) {
    switch (type.type) {
        case GraphValueType::Int:
        case GraphValueType::Enum:
            return StoreAsItIs<int>(into, value);
        case GraphValueType::Float:
            return StoreAsItIs<float>(into, value);
        case GraphValueType::Double:
            return StoreAsItIs<double>(into, value);
        case GraphValueType::Bool:
            return StoreAsItIs<bool>(into, value);
        case GraphValueType::Vector3:
            return StoreAsItIs<Vector3>(into, value);
        // Other types are left to ConvertValue, as is a value of another kind: a float 2.5 for an
        // Int gives false above.
        default:
            return false;
    }
}

/// A node starts on a line of its own, so that the fields that a tick reads share one.
constexpr std::size_t NodeAlignment = 64;

}  // namespace

// The first match wins. A caller must test for -1 before using the result as a slot number.
int NodeType::SlotIndex(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void NodeTypes::Register(NodeType type) {
    if (type.typeId.size() != 32) {
        throw std::logic_error("The node type id of " + type.className + " is not 32 characters long");
    }
    if (Types().byId.contains(type.typeId)) {
        throw std::logic_error("Two node types have the id " + type.typeId);
    }
    auto held = std::make_unique<NodeType>(std::move(type));
    Types().all.push_back(held.get());
    // std::move is only a cast here, so `held` still points at the type when its id is read for
    // the key.
    Types().byId.emplace(held->typeId, std::move(held));
}

const NodeType* NodeTypes::Find(std::string_view typeId) {
    const auto found = Types().byId.find(typeId);
    return found == Types().byId.end() ? nullptr : found->second.get();
}

const std::vector<const NodeType*>& NodeTypes::All() {
    return Types().all;
}

void* Node::operator new(std::size_t bytes) {
    return NodeArena::PlaceObject(NodeArena::Current(), bytes, NodeAlignment);
}

// The size and alignment must match those given to PlaceObject; the virtual destructor makes
// `bytes` the size of the derived node.
void Node::operator delete(void* pointer, std::size_t bytes) {
    NodeArena::FreeObject(pointer, bytes, NodeAlignment);
}

void Node::WriteRecord(Json& record) const {
    record["Guid"] = GuidText(guid);
    // Saved as a number, so the values of NodeStatus are part of the save format.
    record["LastStatus"] = static_cast<int>(state->status);
    record["Processed"] = state->isProcessed;
    record["Running"] = state->isRunning;
}

void Node::ApplyRecord(const Json& record) {
    const Json& last = record.contains("LastStatus") ? record["LastStatus"] : Json();
    if (last.is_number_integer()) {
        const int value = last.get<int>();
        // A saved 3 gives Failure, a 7 Uninitialized; a missing or non-integer entry leaves the
        // status alone. The bound must follow NodeStatus if it grows.
        state->status = value >= 0 && value <= 4 ? static_cast<NodeStatus>(value) : NodeStatus::Uninitialized;
    }
}

SceneObject* Node::Owner() const {
    return module->owner.Get();
}

float Node::DeltaTime() const {
    return module->DeltaTime();
}

double Node::Now() const {
    return module->Now();
}

void Node::NamesChanged() {
    module->namesChanged = true;
}

Variable* Node::VariableOf(int slot) const {
    const BoundSlot& bound = slots.at(static_cast<std::size_t>(slot));
    if (bound.value.variable.IsEmpty()) {
        return nullptr;
    }
    // The blackboard may have been replaced or reordered since: the place is only a first guess.
    NodeVector<Variable>& variables = module->blackboard.variables;
    if (bound.variableAt < variables.size() && variables[bound.variableAt].guid == bound.value.variable) {
        return &variables[bound.variableAt];
    }
    Variable* found = module->blackboard.Find(bound.value.variable);
    if (found) {
        // Remembers the place for the next call: if the variable moved from 2 to 5, the GUID at 2
        // differs, the search finds it, and 5 is tried first from then on.
        bound.variableAt = static_cast<std::size_t>(found - variables.data());
    }
    return found;
}

const GraphValue& Node::Read(int slot) const {
    if (Variable* variable = VariableOf(slot)) {
        return variable->value;
    }
    // Also reached when the slot names a variable that the blackboard lacks.
    return slots[static_cast<std::size_t>(slot)].value.constant;
}

void Node::Write(int slot, GraphValue value) {
    Variable* variable = VariableOf(slot);
    GraphValue& into = variable ? variable->value : slots[static_cast<std::size_t>(slot)].value.constant;
    // A linked variable's type wins over the slot's: a float written through a slot linked to an
    // Int variable is converted to Int.
    const GraphType& type = variable ? variable->type : this->type->slots.at(static_cast<std::size_t>(slot)).type;
    // Taken before the store overwrites the old value, as ObjectRewrites needs both.
    const int before = HeldObjectId(into);
    if (!StoreOwnType(into, value, type)) {
        into = ConvertValue(value, type);
    }
    ObjectRewrites::After(before, into);
}

}  // namespace tavrik
