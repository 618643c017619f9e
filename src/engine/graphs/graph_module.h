#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphs/graph_node.h"
#include "engine/math/vector.h"

namespace tavrik {

/// A blackboard variable, or the model that an authoring graph keeps of one. What a node's read looks at, the GUID and
/// the value, share the first line; the name and the type follow.
struct alignas(64) Variable {
    Variable() = default;
    Variable(Guid guid, std::string name, GraphType type, GraphValue value)
        : guid(guid), value(std::move(value)), name(std::move(name)), type(std::move(type)) {}

    Guid guid;
    GraphValue value;
    std::string name;
    GraphType type;
};

class Blackboard {
public:
    /// In its module's arena, where its nodes read them.
    NodeVector<Variable> variables;

    Variable* Find(const Guid& guid);
    const Variable* Find(const Guid& guid) const;
    Variable* FindByName(std::string_view name);
};

/// A node as a graph stores it.
struct NodeDef {
    Guid guid;
    std::string typeId;
    std::string className;
    Vector2 at;
    std::vector<SlotValue> slots;  ///< In the order of its type's slots.
    std::vector<Guid> children;    ///< By port where its type has ports (empty GUID for none).
};

/// Node definitions that passed the rules, with what checking them found out, by their place in the list: each one's
/// type and count of parents, and their places in the order of their GUIDs. Modules built from the same definitions
/// share one, as copies of an asset do.
struct CheckedDefinitions {
    std::vector<NodeDef> nodes;
    Guid root;  ///< The Start node that a module built from them begins at.
    std::vector<const NodeType*> types;
    std::vector<std::pair<Guid, int>> byGuid;
    std::vector<int> parents;

    /// The node's place, or -1.
    int IndexOf(const Guid& guid) const;
};

/// The limits on a graph read from outside.
struct GraphLimits {
    static constexpr int MaxNodes = 500;
    static constexpr int MaxDepth = 64;
    static constexpr int MaxVisits = 10'000;
};

/// Refused graph text: it names the reason.
class GraphError : public JsonError {
public:
    explicit GraphError(std::string_view problem) : JsonError("graph", problem) {}
};

/// The editable form of a graph: its nodes, links and variable models. Modules of many assets share one.
class AuthoringGraph {
public:
    /// An empty graph with its "Self" variable.
    static std::shared_ptr<AuthoringGraph> New();

    Guid guid;  ///< The asset id that savegames key it by.
    Guid root;
    std::vector<Variable> variables;
    std::vector<NodeDef> nodes;

    NodeDef* FindNode(const Guid& id);
    /// Appends a node of that type with the type's empty slots; null when the type is unknown.
    NodeDef* AddNode(std::string_view typeId, Vector2 at = {});
    Variable& AddVariable(std::string name, GraphType type, GraphValue value);
    /// Makes `child` the next child of `parent`, or the child at `port`.
    void Link(const Guid& parent, const Guid& child, std::string_view port = {});
    /// Links a slot of a node to a variable, or sets its constant.
    void SetSlot(const Guid& node, std::string_view slot, GraphValue constant);
    void LinkSlot(const Guid& node, std::string_view slot, const Guid& variable);

    /// Fails with a GraphError where it breaks a rule: unknown types, over the limits, a cycle, a second parent outside
    /// a join, a root that is no Start.
    void Check() const;
    /// Its nodes as they are now, checked for a module to be built from: the same as the last time while they are
    /// alike to the bit, so that every copy of an asset is built from one. Fails as Check does.
    std::shared_ptr<const CheckedDefinitions> CheckedNodes() const;

private:
    mutable std::shared_ptr<const CheckedDefinitions> lastChecked;
};

/// One runnable copy of an authoring graph: its own nodes and blackboard, and what ran.
class alignas(64) GraphModule {
    // What a tick reads of the module, side by side, and the blackboard after them; then, in the third and fourth
    // lines, what the next tick will read.
    NodeVector<NodeState*> running;
    const double* clock = nullptr;
    double ownTime = 0;
    double idleUntil = 0;
    float deltaTime = 0;
    int resets = 0;
    bool ticking = false;
    bool hasGaps = false;
    /// Something changed that may change what the next tick reads: a node started, ended or finished.
    bool readsChanged = true;
    /// A node updated names anew what its next update reads outside the graph, which changes nothing else.
    bool namesChanged = false;
    /// Where the last tick updated one node alone, passing over the others, and nothing started, ended or finished:
    /// that node, its place in the running list, and the clock's time before which the others would still be passed
    /// over.
    NodeState* lone = nullptr;
    std::uint32_t loneAt = 0;
    double othersIdleUntil = Infinity;

public:
    Blackboard blackboard;

private:
    alignas(64) FetchList nextReads;

public:
    /// Made with new, a module heads an arena of its own, which its first build goes on to fill: a tick then reads the
    /// module, the states, the running list, the blackboard and the first nodes from one run of pages.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* pointer, std::size_t bytes);

    GraphModule();
    GraphModule(const GraphModule&) = delete;
    GraphModule& operator=(const GraphModule&) = delete;
    ~GraphModule();

    /// Changes whenever a module is made or destroyed anywhere, so that a list of modules can tell it is out of date.
    static std::uint64_t Generation() { return generation; }

    /// Rebuilds the nodes and blackboard from the authoring graph; variables in `overrides` keep the given values.
    void Build(std::shared_ptr<AuthoringGraph> graph, const std::map<Guid, GraphValue>& overrides = {});

    Guid authoringAsset;  ///< Of the authoring asset it was made from.
    std::shared_ptr<AuthoringGraph> authoring;
    Ref<SceneObject> owner;

    Node* Root() const { return root; }
    Node* FindNode(const Guid& guid) const;
    const std::vector<std::unique_ptr<Node>>& Nodes() const { return nodes; }
    const std::vector<Node*>& Processed() const { return processed; }
    /// In the order they started.
    std::vector<Node*> Running() const;
    /// Asks memory for the module's first four lines: the two that a tick reads first, and the two that `FetchNext`
    /// then reads.
    void FetchHead() const {
        __builtin_prefetch(this);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
        __builtin_prefetch(&nextReads);
        __builtin_prefetch(reinterpret_cast<const char*>(&nextReads) + 64);
    }
    /// Asks memory for what the last tick found that the next one will read: the running list and the running nodes'
    /// states, the first variable, and each running node that does not wait for a child, with what its making placed
    /// beside it, its first slot and what it names itself.
    void FetchNext() const { nextReads.Fetch(); }
    const FetchList& NextReads() const { return nextReads; }
    /// Where the last tick updated one node alone and nothing changed, and the clock is the owner's: that node's own
    /// way of being updated. The owner may run it in place of the module's ticks while the clock is before
    /// `OthersIdleUntil()`, until it gives false or something stirs the module (`onStirred`); those ticks leave the
    /// module as it was, as the node alone changes. Empty otherwise.
    QuickUpdate LoneQuickUpdate() const;
    /// The clock's time before which the last tick found that the nodes besides the one updated alone stay as they are.
    double OthersIdleUntil() const { return othersIdleUntil; }
    bool IsProcessed(const Node& node) const;
    bool IsRunning(const Node& node) const;

    /// Starts a node (ending it first where it runs); gives its start status.
    NodeStatus StartNode(Node* node);
    void EndNode(Node* node);
    /// A waiting node is updated again.
    void Wake(Node* node);
    /// Puts a node back as a play save found it.
    void Restore(Node* node, bool wasProcessed, bool wasRunning);
    /// Updates the running, not waiting, nodes in the order they started. Nodes started during it wait for the next.
    /// A node asleep, or one that watches its children while none of them ended, is passed over.
    void Tick(float deltaTime);
    /// Ends what runs and forgets what ran; with restart, starts the root again.
    void Reset(bool restart = false);
    float DeltaTime() const { return deltaTime; }

    /// Seconds that the owner counts while it ticks the module; without one, the module counts its ticks' own.
    void UseClock(const double* seconds) { clock = seconds; }
    /// The owner's seconds that it counts by; null when it counts its own.
    const double* ClockSource() const { return clock; }
    double Now() const { return clock ? *clock : ownTime; }
    /// Since the last tick: the clock's time before which a tick would change nothing, unless something outside the
    /// tick starts, ends or wakes a node first. Infinity when nothing would run.
    double IdleUntil() const { return idleUntil; }
    /// Called when a node is started, ended, woken or restored outside a tick of the module.
    std::function<void()> onStirred;

    /// The node definitions with their current constants, as the module's text stores them.
    const std::vector<NodeDef>& Definitions() const;
    /// The same, as checked; shared with the other modules built from them. Null before the first build.
    const std::shared_ptr<const CheckedDefinitions>& SharedDefinitions() const { return defs; }
    /// From a module text (`Module` of graph_json.h).
    void BuildFromDefinitions(std::vector<NodeDef> definitions);
    /// From definitions checked for a module of its authoring graph (or none), as another module's.
    void BuildFromDefinitions(std::shared_ptr<const CheckedDefinitions> definitions);
    /// Fails with a GraphError where BuildFromDefinitions would, for a module of that authoring graph (or none).
    static void CheckDefinitions(const std::vector<NodeDef>& definitions, const AuthoringGraph* authoring);

    /// Depth first, parent before children; a node reached through several paths is visited once per path. Stops with
    /// a GraphError after GraphLimits::MaxVisits.
    void ForEachNode(const std::function<void(Node*)>& action) const;

private:
    friend class Node;

    std::shared_ptr<const CheckedDefinitions> defs;
    std::vector<std::unique_ptr<Node>> nodes;
    /// Of the nodes, in their order; made with them and never resized, so that each node may point at its own.
    NodeVector<NodeState> states;
    /// What the nodes, their states, their slots and the running list are made in; see NodeArena.
    NodeArena* arena = nullptr;
    /// The arena is the one the module heads, and nothing has been built in it yet.
    bool homeIsUnused = false;
    Node* root = nullptr;
    /// Takes a node off the running list.
    void Unlist(NodeState* state);
    /// A node finished: its parents look at it in their next update.
    static void TellParents(const Node& node);
    /// The tick's way through the running list, of which the first `count` are gone through; `updatedAlone` is the node
    /// updated alone, which the tick has updated already where its update changed something.
    void TickThrough(NodeState* updatedAlone, std::size_t count, int resetsBefore, double now);
    /// After a tick: what the next one will read.
    void NameNextReads();
    void NameVariablesRead();
    /// The node's object, of that many lines, its first slot and what it names itself.
    void NameNodeReads(const Node& node, std::uint8_t lines);
    void Stir();

    std::vector<Node*> processed;
    static inline std::uint64_t generation = 0;
};

/// All the graphs of one owner: its modules in order, and the module that the editor edits.
class BehaviourGraph {
public:
    Guid guid;
    std::vector<std::unique_ptr<GraphModule>> modules;
    GraphModule* rootModule = nullptr;

    GraphModule& AddModule(std::shared_ptr<AuthoringGraph> graph, Guid authoringAsset = {});
    void Clear();
};

}  // namespace tavrik
