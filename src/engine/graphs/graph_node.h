#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphs/graph_value.h"
#include "engine/graphs/node_arena.h"
#include "engine/io/guid.h"
#include "engine/io/json_fwd.h"

namespace tavrik {

class GraphModule;
class Node;
class SceneObject;
struct Variable;

enum class NodeStatus : std::uint8_t { Uninitialized = 0, Running = 1, Success = 2, Failure = 3, Waiting = 4 };

/// An action has no child; a modifier and a join one (only a join may have several parents); a composite an ordered
/// list, or named ports.
enum class NodeKind { Action, Composite, Modifier, Join };

/// A named input or output of a node: a constant typed into it, or a blackboard variable.
struct SlotSpec {
    std::string name;
    GraphType type;
};

/// What a node's slot holds in a graph: a variable's GUID, else a constant.
struct SlotValue {
    GraphValue constant;
    Guid variable;
};

/// A kind of node, as the graph editor lists it and stored graphs name it (by `typeId`).
struct NodeType {
    std::string typeId;  ///< 32 characters, fixed for good.
    std::string className;
    std::string displayName;
    std::string description;
    std::string story;
    std::string icon;
    std::string category;
    NodeKind kind = NodeKind::Action;
    std::vector<SlotSpec> slots;
    std::vector<std::string> ports;  ///< A composite's named child ports; empty for an ordered list.
    std::function<std::unique_ptr<Node>()> make;
    bool isObsolete = false;  ///< Still read in older graphs, never offered for new ones.

    int SlotIndex(std::string_view name) const;
};

namespace NodeTypes {
/// Fails when another type has the id.
void Register(NodeType type);
const NodeType* Find(std::string_view typeId);
const std::vector<const NodeType*>& All();
}  // namespace NodeTypes

/// Lines of memory to ask for ahead of their use, `Most` at most. It asks for all its places, the free ones repeating
/// the last line, so that asking takes no branch on how many there are: a branch that the tick list took for each run
/// of lines, with a count of its own, was mostly mispredicted from one run to the next.
template <std::size_t Places>
class LineList {
public:
    static constexpr std::size_t Most = Places;

    /// The lines from `begin`'s up to `end`, as many as there is room for; nothing for an empty run.
    void Add(const void* begin, const void* end) {
        const auto first = reinterpret_cast<std::uintptr_t>(begin);
        const auto last = reinterpret_cast<std::uintptr_t>(end);
        if (!begin || last <= first) {
            return;
        }
        for (std::uintptr_t line = first & ~std::uintptr_t{63}; line < last && count < Most; line += 64) {
            at[count++] = reinterpret_cast<const char*>(line);
        }
    }
    void Clear() { count = 0; }
    /// Fills the free places with the last line, once the lines are added; nothing for an empty list.
    void Finish() {
        for (std::size_t place = count; place > 0 && place < Most; ++place) {
            at[place] = at[count - 1];
        }
    }
    /// How many lines it holds.
    std::size_t Size() const { return count; }
    /// Whether one of its lines holds the address.
    bool Covers(const void* address) const {
        const auto line = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t{63};
        for (std::size_t place = 0; place < count; ++place) {
            if (reinterpret_cast<std::uintptr_t>(at[place]) == line) {
                return true;
            }
        }
        return false;
    }
    /// Asks for every place of a finished list.
    void Fetch() const {
        if (count == 0) {
            return;
        }
        for (const char* line : at) {
            __builtin_prefetch(line);
        }
    }

private:
    const char* at[Most] = {};
    std::uint8_t count = 0;
};

/// What a module's next tick will read, as its last tick found it: a few lines, which the tick list asks memory for
/// ahead of the module's turn without reading the module's nodes to find them.
using FetchList = LineList<15>;

/// A node's own way of being updated while its module's ticks come to updating it alone (GraphModule::LoneQuickUpdate):
/// the module's owner may run it in place of those ticks. It reads only the node's per-tick state and what that names,
/// never the module, its lists or the node's other lines; so that its owner can ask memory for all of it at once, the
/// node names those lines as it gives the way.
struct QuickUpdate {
    /// Updates the node as its OnUpdate would where that leaves it running and starts, ends, wakes or names nothing;
    /// otherwise changes nothing and gives false, and the module's tick is to update the node instead.
    using Update = bool (*)(void* state, float seconds);

    Update update = nullptr;
    void* state = nullptr;
    /// What update reads: the state's lines, and the lines outside the graph that it reads or writes.
    LineList<7> reads;
};

/// What a module's tick looks at in each of its nodes. A module keeps those of all its nodes side by side, so that its
/// tick reads its running nodes' states from one place and touches a node only to update it. Two share a line, and none
/// lies across two: a tick that reads a state's time and then writes its status reads one line.
struct alignas(32) NodeState {
    Node* node = nullptr;
    double wakeAt = 0;
    NodeStatus status = NodeStatus::Uninitialized;
    bool isProcessed = false;
    bool isRunning = false;
    bool watchesChildren = false;
    bool childEnded = false;
    /// The lines from the node's start that its update may read: the object and what its making placed beside it.
    std::uint8_t lines = 1;
};

/// A node of a running graph module. The engine's defaults: start gives Running, update Success, end does nothing.
class Node {
public:
    virtual ~Node() = default;

    /// In the arena of the module that is building it, else on the heap.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* pointer, std::size_t bytes);

    virtual NodeStatus OnStart() { return NodeStatus::Running; }
    virtual NodeStatus OnUpdate() { return NodeStatus::Success; }
    virtual void OnEnd() {}
    /// Names what its next update touches outside the module, which the tick list asks memory for ahead of it; by
    /// default nothing. Called at the end of a tick that leaves it running.
    virtual void NameFetches(FetchList& /*list*/) const {}
    /// Its own way of being updated without its module (see QuickWay), where it has one as it stands; by default none.
    /// Asked after a tick that updated it alone.
    virtual QuickUpdate Quick() { return {}; }
    /// Asks memory for what a start reads of the node: its object's first four lines and its first three slots'
    /// lines, whatever their counts, as a loop over them mostly mispredicted its end. Reads the node's first line,
    /// which should be asked for a little earlier.
    void FetchForStart() const {
        const char* at = reinterpret_cast<const char*>(this);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 2 * 64);
        __builtin_prefetch(at + 3 * 64);
        const char* slot = reinterpret_cast<const char*>(slots.data());
        __builtin_prefetch(slot);
        __builtin_prefetch(slot + 64);
        __builtin_prefetch(slot + 2 * 64);
    }
    /// The play save's record: Guid, LastStatus, Processed and Running; a type may add its own fields.
    virtual void WriteRecord(Json& record) const;
    virtual void ApplyRecord(const Json& record);

    const NodeType& Type() const { return *type; }
    const Guid& NodeGuid() const { return guid; }
    NodeStatus Status() const { return state->status; }
    GraphModule& Module() const { return *module; }
    /// The scene object whose graph this is.
    SceneObject* Owner() const;
    float DeltaTime() const;
    /// A composite's children (by port where it has ports, null for an empty one); a modifier's or join's one child.
    const NodeVector<Node*>& Children() const { return children; }

    /// Where the slot is linked, its variable; else null.
    Variable* VariableOf(int slot) const;
    const GraphValue& Read(int slot) const;
    /// Into the variable, or into the node's own constant.
    void Write(int slot, GraphValue value);
    std::optional<float> ReadFloat(int slot) const { return AsFloat(Read(slot)); }
    float Float(int slot) const { return AsFloat(Read(slot)).value_or(0.f); }
    int Int(int slot) const { return AsInt(Read(slot)); }
    bool Bool(int slot) const { return AsBool(Read(slot)); }
    Vector3 Vector(int slot) const { return AsVector3(Read(slot)); }
    std::string Text(int slot) const { return AsString(Read(slot)); }
    Object* ObjectIn(int slot) const { return AsObject(Read(slot)); }

protected:
    /// For a node whose update only looks at whether its children finished: it is updated only in the ticks after one
    /// of them did, since its other updates would change nothing.
    void UpdateOnlyAfterAChildEnds() { watchesChildren = true; }
    /// The module's clock, in seconds: it runs only while the module is ticked.
    double Now() const;
    /// Skips the node's updates until the clock reaches the time, or it is started anew. Only for a node whose updates
    /// before then would change nothing, whatever else happens meanwhile.
    void SleepUntil(double seconds) { state->wakeAt = seconds; }
    /// What NameFetches gives has changed, outside a start or an end.
    void NamesChanged();

private:
    friend class GraphModule;

    /// A slot as the node holds it: where a linked variable was last found in the blackboard, which is looked at
    /// first.
    struct BoundSlot {
        SlotValue value;
        mutable std::size_t variableAt = 0;
    };

    /// Its module's entry for it, set as the module builds it.
    NodeState* state = nullptr;
    GraphModule* module = nullptr;
    const NodeType* type = nullptr;
    NodeVector<BoundSlot> slots;
    NodeVector<Node*> children;
    /// Where its parents' states are, which learn of its ends.
    NodeVector<NodeState*> parents;
    /// Its children's states, by the place of each child (null for none): an end looks at which of them run without
    /// reading the children.
    NodeVector<NodeState*> childStates;
    Guid guid;
    bool watchesChildren = false;
};

}  // namespace tavrik
