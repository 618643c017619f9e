#include "engine/graphs/graph_module.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <set>

#include "engine/graphs/flow_nodes.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

/// A first guess at what a node takes of its module's arena, with its slots; more blocks follow where it is short.
constexpr std::size_t BytesPerNode = 640;
/// The first block of the arena that a module heads: the module, its states, running list and blackboard, and the first
/// few nodes, which a tick reads most. Where it begins in its page is left to the heap: modules that all began on a
/// page's first line would share the processor cache's sets, and a tick was slower for it.
constexpr std::size_t HomeBlock = 4096;

/// From a module's allocation to its constructor, on this thread.
thread_local NodeArena* homeBeingMade = nullptr;

/// The most lines of a node that a tick asks memory for ahead of its update.
constexpr std::size_t MostLinesFetched = 8;

/// The most lines of a running node that a module names for its next tick.
constexpr std::size_t MostNodeLinesNamed = 4;

/// From a node's start to where the arena went on after making it (its object and what its constructor placed), in
/// lines; one where that lies elsewhere.
std::uint8_t LinesOf(const Node* node, const std::byte* next) {
    const auto* start = reinterpret_cast<const std::byte*>(node);
    if (!next || next <= start || next > start + MostLinesFetched * 64) {
        return 1;
    }
    return static_cast<std::uint8_t>((next - start + 63) / 64);
}

bool IsFinished(NodeStatus status) {
    return status == NodeStatus::Success || status == NodeStatus::Failure;
}

std::vector<SlotValue> EmptySlots(const NodeType& type) {
    std::vector<SlotValue> slots;
    for (const SlotSpec& spec : type.slots) {
        slots.push_back({DefaultValue(spec.type), {}});
    }
    return slots;
}

}  // namespace

Variable* Blackboard::Find(const Guid& guid) {
    for (Variable& variable : variables) {
        if (variable.guid == guid) {
            return &variable;
        }
    }
    return nullptr;
}

const Variable* Blackboard::Find(const Guid& guid) const {
    return const_cast<Blackboard*>(this)->Find(guid);
}

Variable* Blackboard::FindByName(std::string_view name) {
    for (Variable& variable : variables) {
        if (variable.name == name) {
            return &variable;
        }
    }
    return nullptr;
}

std::shared_ptr<AuthoringGraph> AuthoringGraph::New() {
    auto graph = std::make_shared<AuthoringGraph>();
    graph->guid = Guid::New();
    graph->AddVariable("Self", {GraphValueType::SceneObject, {}}, ObjectValue{});
    if (NodeDef* start = graph->AddNode(FlowNodes::Start)) {
        graph->root = start->guid;
    }
    return graph;
}

NodeDef* AuthoringGraph::FindNode(const Guid& id) {
    for (NodeDef& node : nodes) {
        if (node.guid == id) {
            return &node;
        }
    }
    return nullptr;
}

NodeDef* AuthoringGraph::AddNode(std::string_view typeId, Vector2 at) {
    const NodeType* type = NodeTypes::Find(typeId);
    if (!type) {
        return nullptr;
    }
    NodeDef& node = nodes.emplace_back();
    node.guid = Guid::New();
    node.typeId = type->typeId;
    node.className = type->className;
    node.at = at;
    node.slots = EmptySlots(*type);
    node.children.resize(type->ports.size());
    return &node;
}

Variable& AuthoringGraph::AddVariable(std::string name, GraphType type, GraphValue value) {
    return variables.emplace_back(Variable{Guid::New(), std::move(name), std::move(type), std::move(value)});
}

void AuthoringGraph::Link(const Guid& parent, const Guid& child, std::string_view port) {
    NodeDef* node = FindNode(parent);
    const NodeType* type = node ? NodeTypes::Find(node->typeId) : nullptr;
    if (!type) {
        throw GraphError("No node to link from");
    }
    if (type->ports.empty()) {
        node->children.push_back(child);
        return;
    }
    const auto found = std::ranges::find(type->ports, port);
    if (found == type->ports.end()) {
        throw GraphError(type->displayName + " has no port " + std::string(port));
    }
    node->children[static_cast<std::size_t>(found - type->ports.begin())] = child;
}

void AuthoringGraph::SetSlot(const Guid& node, std::string_view slot, GraphValue constant) {
    NodeDef* def = FindNode(node);
    const NodeType* type = def ? NodeTypes::Find(def->typeId) : nullptr;
    const int index = type ? type->SlotIndex(slot) : -1;
    if (index < 0) {
        throw GraphError("No slot " + std::string(slot));
    }
    def->slots[static_cast<std::size_t>(index)] = {
        ConvertValue(constant, type->slots[static_cast<std::size_t>(index)].type), {}};
}

void AuthoringGraph::LinkSlot(const Guid& node, std::string_view slot, const Guid& variable) {
    NodeDef* def = FindNode(node);
    const NodeType* type = def ? NodeTypes::Find(def->typeId) : nullptr;
    const int index = type ? type->SlotIndex(slot) : -1;
    if (index < 0) {
        throw GraphError("No slot " + std::string(slot));
    }
    def->slots[static_cast<std::size_t>(index)].variable = variable;
}

int CheckedDefinitions::IndexOf(const Guid& guid) const {
    const auto found = std::ranges::lower_bound(byGuid, guid, {}, &std::pair<Guid, int>::first);
    return found != byGuid.end() && found->first == guid ? found->second : -1;
}

namespace {

/// The rules of every graph, whether an authoring graph or a module's own copy. Nodes are found by their place in the
/// list, through their GUIDs in order, since every module of a savegame is checked as it is read, and every module
/// built.
void CheckNodes(const std::vector<NodeDef>& nodes, const Guid& root, CheckedDefinitions& checked) {
    if (nodes.size() > static_cast<std::size_t>(GraphLimits::MaxNodes)) {
        throw GraphError("A graph of " + std::to_string(nodes.size()) + " nodes is over the limit of " +
                         std::to_string(GraphLimits::MaxNodes));
    }
    std::vector<const NodeType*>& types = checked.types;
    std::vector<std::pair<Guid, int>>& byGuid = checked.byGuid;
    types.reserve(nodes.size());
    byGuid.reserve(nodes.size());
    for (const NodeDef& node : nodes) {
        const NodeType* type = NodeTypes::Find(node.typeId);
        if (!type) {
            throw GraphError("No node type has the id " + node.typeId);
        }
        types.push_back(type);
        byGuid.emplace_back(node.guid, static_cast<int>(byGuid.size()));
    }
    std::ranges::sort(byGuid);
    for (std::size_t i = 1; i < byGuid.size(); ++i) {
        if (byGuid[i].first == byGuid[i - 1].first) {
            // Named as the list gives them: the second of the two.
            const int second = std::max(byGuid[i].second, byGuid[i - 1].second);
            throw GraphError("Two nodes have the GUID " + GuidText(nodes[static_cast<std::size_t>(second)].guid));
        }
    }
    const auto indexOf = [&checked](const Guid& guid) { return checked.IndexOf(guid); };
    std::vector<int>& parents = checked.parents;
    parents.assign(nodes.size(), 0);
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        const NodeDef& node = nodes[at];
        const NodeType& type = *types[at];
        const std::size_t allowed = type.kind == NodeKind::Action                                    ? 0
                                    : type.kind == NodeKind::Modifier || type.kind == NodeKind::Join ? 1
                                    : type.ports.empty()                                             ? SIZE_MAX
                                                         : type.ports.size();
        if (node.children.size() > allowed) {
            throw GraphError(type.displayName + " has too many children");
        }
        for (const Guid& child : node.children) {
            if (child.IsEmpty()) {
                continue;
            }
            const int index = indexOf(child);
            if (index < 0) {
                throw GraphError("A link leads to no node: " + GuidText(child));
            }
            if (++parents[static_cast<std::size_t>(index)] > 1 &&
                types[static_cast<std::size_t>(index)]->kind != NodeKind::Join) {
                throw GraphError("Only a join may have two parents: " + GuidText(child));
            }
        }
    }
    const int rootIndex = indexOf(root);
    if (rootIndex < 0 || nodes[static_cast<std::size_t>(rootIndex)].typeId != FlowNodes::Start) {
        throw GraphError("The graph has no Start node as its root");
    }
    if (parents[static_cast<std::size_t>(rootIndex)] > 0) {
        throw GraphError("The Start node has a parent");
    }
    // Depth first: a node met again on its own path is a cycle. Counting the paths to each node tells how many visits
    // a walk of the graph makes.
    std::vector<int> state(nodes.size(), 0);  // 1 on the path, 2 done
    std::vector<long long> walks(nodes.size(), 0);
    const auto visit = [&](auto& self, int index, int depth) -> long long {
        if (depth > GraphLimits::MaxDepth) {
            throw GraphError("The graph is deeper than " + std::to_string(GraphLimits::MaxDepth) + " levels");
        }
        const auto at = static_cast<std::size_t>(index);
        if (state[at] == 1) {
            throw GraphError("The graph has a cycle through " + GuidText(nodes[at].guid));
        }
        if (state[at] == 2) {
            return walks[at];
        }
        state[at] = 1;
        long long count = 1;
        for (const Guid& child : nodes[at].children) {
            if (!child.IsEmpty()) {
                count = std::min<long long>(count + self(self, indexOf(child), depth + 1), GraphLimits::MaxVisits + 1);
            }
        }
        state[at] = 2;
        return walks[at] = count;
    };
    if (visit(visit, rootIndex, 1) > GraphLimits::MaxVisits) {
        throw GraphError("A walk of the graph would visit over " + std::to_string(GraphLimits::MaxVisits) + " nodes");
    }
}

}  // namespace

void AuthoringGraph::Check() const {
    CheckedDefinitions checked;
    CheckNodes(nodes, root, checked);
}

void* GraphModule::operator new(std::size_t bytes) {
    NodeArena* home = NodeArena::Make(HomeBlock);
    void* memory = NodeArena::PlaceObject(home, bytes, alignof(GraphModule));
    // The module holds the arena, as it would one of its builds.
    homeBeingMade = home;
    return memory;
}

void GraphModule::operator delete(void* pointer, std::size_t bytes) {
    NodeArena::FreeObject(pointer, bytes, alignof(GraphModule));
}

GraphModule::GraphModule() : arena(std::exchange(homeBeingMade, nullptr)), homeIsUnused(arena != nullptr) {
    ++generation;
}

GraphModule::~GraphModule() {
    ++generation;
    // The members placed in it go after this, and with the last of them the arena.
    if (arena) {
        arena->Release();
    }
}

void GraphModule::Build(std::shared_ptr<AuthoringGraph> graph, const std::map<Guid, GraphValue>& overrides) {
    authoring = std::move(graph);
    ObjectRewrites::Many();
    blackboard.variables.assign(authoring->variables.begin(), authoring->variables.end());
    for (Variable& variable : blackboard.variables) {
        if (const auto found = overrides.find(variable.guid); found != overrides.end()) {
            variable.value = found->second;
        }
    }
    BuildFromDefinitions(authoring->CheckedNodes());
}

namespace {

/// Lets go of an arena at the end of the scope.
struct ArenaHold {
    explicit ArenaHold(NodeArena* arena) : arena(arena) {}
    ArenaHold(const ArenaHold&) = delete;
    ArenaHold& operator=(const ArenaHold&) = delete;
    ~ArenaHold() {
        if (arena) {
            arena->Release();
        }
    }

    NodeArena* arena;
};

/// The authoring graph's root where the definitions hold it, else their first Start node.
Guid RootOf(const std::vector<NodeDef>& definitions, const AuthoringGraph* authoring) {
    Guid rootGuid;
    for (const NodeDef& def : definitions) {
        if (def.typeId == FlowNodes::Start) {
            rootGuid = def.guid;
            break;
        }
    }
    if (authoring && !authoring->root.IsEmpty()) {
        for (const NodeDef& def : definitions) {
            rootGuid = def.guid == authoring->root ? def.guid : rootGuid;
        }
    }
    return rootGuid;
}

/// The definitions as they are checked for a module of that authoring graph (or none).
std::shared_ptr<const CheckedDefinitions> Checked(std::vector<NodeDef> definitions, const AuthoringGraph* authoring) {
    auto checked = std::make_shared<CheckedDefinitions>();
    checked->root = RootOf(definitions, authoring);
    CheckNodes(definitions, checked->root, *checked);
    checked->nodes = std::move(definitions);
    return checked;
}

/// Whether the two are the same to the bit: numbers as their bits, so that -0 and 0 differ, objects by which they are.
bool SameToTheBit(const GraphValue& one, const GraphValue& other) {
    return one.index() == other.index() &&
           std::visit(
               [&other](const auto& held) {
                   using T = std::decay_t<decltype(held)>;
                   const T& same = std::get<T>(other);
                   if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, Color> || std::is_same_v<T, Vector2> ||
                                 std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>) {
                       return std::memcmp(&held, &same, sizeof(T)) == 0;
                   } else {
                       return held == same;
                   }
               },
               one);
}

bool SameToTheBit(const std::vector<NodeDef>& one, const std::vector<NodeDef>& other) {
    return std::ranges::equal(one, other, [](const NodeDef& a, const NodeDef& b) {
        return a.guid == b.guid && a.typeId == b.typeId && a.className == b.className &&
               std::memcmp(&a.at, &b.at, sizeof(Vector2)) == 0 && a.children == b.children &&
               std::ranges::equal(a.slots, b.slots, [](const SlotValue& x, const SlotValue& y) {
                   return x.variable == y.variable && SameToTheBit(x.constant, y.constant);
               });
    });
}

}  // namespace

std::shared_ptr<const CheckedDefinitions> AuthoringGraph::CheckedNodes() const {
    if (!lastChecked || lastChecked->root != RootOf(nodes, this) || !SameToTheBit(lastChecked->nodes, nodes)) {
        lastChecked = Checked(nodes, this);
    }
    return lastChecked;
}

void GraphModule::CheckDefinitions(const std::vector<NodeDef>& definitions, const AuthoringGraph* authoring) {
    CheckedDefinitions checked;
    CheckNodes(definitions, RootOf(definitions, authoring), checked);
}

const std::vector<NodeDef>& GraphModule::Definitions() const {
    static const std::vector<NodeDef> none;
    return defs ? defs->nodes : none;
}

void GraphModule::BuildFromDefinitions(std::vector<NodeDef> definitions) {
    BuildFromDefinitions(Checked(std::move(definitions), authoring.get()));
}

void GraphModule::BuildFromDefinitions(std::shared_ptr<const CheckedDefinitions> checkedDefinitions) {
    const CheckedDefinitions& checked = *checkedDefinitions;
    const std::vector<NodeDef>& definitions = checked.nodes;
    const Guid& rootGuid = checked.root;
    Reset();
    // What every tick reads first: the states, the running list and the blackboard; then each node with its slots,
    // children and parents.
    const std::size_t expected = definitions.size() * BytesPerNode;
    NodeArena* into = nullptr;
    if (std::exchange(homeIsUnused, false)) {
        // The first build goes on in the module's own block, and then in blocks of the usual size.
        into = arena;
        into->Retain();
        into->SizeNextBlock(expected > HomeBlock ? expected - HomeBlock : 0);
    } else {
        into = NodeArena::Make(expected);
    }
    ArenaHold hold{into};
    const NodeArena::Building building(hold.arena);
    NodeVector<NodeState> madeStates(definitions.size());
    NodeVector<NodeState*> madeRunning;
    madeRunning.reserve(definitions.size());
    NodeVector<Variable> board;
    board.reserve(blackboard.variables.size());
    board.assign(blackboard.variables.begin(), blackboard.variables.end());
    std::vector<std::unique_ptr<Node>> made;
    made.reserve(definitions.size());
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const NodeDef& def = definitions[i];
        const NodeType* type = checked.types[i];
        std::unique_ptr<Node> node = type->make ? type->make() : std::make_unique<Node>();
        node->state = &madeStates[i];
        node->state->lines = LinesOf(node.get(), hold.arena->Next());
        node->state->node = node.get();
        node->state->watchesChildren = node->watchesChildren;
        node->type = type;
        node->module = this;
        node->guid = def.guid;
        node->slots.reserve(type->slots.size());
        for (const SlotValue& slot : def.slots) {
            node->slots.push_back({slot, 0});
        }
        node->slots.resize(type->slots.size());
        node->children.reserve(std::max(def.children.size(), type->ports.size()));
        if (checked.parents[i] > 0) {
            node->parents.reserve(static_cast<std::size_t>(checked.parents[i]));
        }
        made.push_back(std::move(node));
    }
    const auto nodeOf = [&](const Guid& guid) -> Node* {
        const int index = checked.IndexOf(guid);
        return index < 0 ? nullptr : made[static_cast<std::size_t>(index)].get();
    };
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        for (const Guid& child : definitions[i].children) {
            if (child.IsEmpty() && made[i]->type->ports.empty()) {
                continue;
            }
            made[i]->children.push_back(child.IsEmpty() ? nullptr : nodeOf(child));
        }
        made[i]->children.resize(std::max(made[i]->children.size(), made[i]->type->ports.size()));
        made[i]->childStates.reserve(made[i]->children.size());
        for (Node* child : made[i]->children) {
            made[i]->childStates.push_back(child ? child->state : nullptr);
            if (child && std::ranges::find(child->parents, made[i]->state) == child->parents.end()) {
                child->parents.push_back(made[i]->state);
            }
        }
    }
    Node* madeRoot = nodeOf(rootGuid);
    defs = std::move(checkedDefinitions);
    // The old nodes go before the states they point at, and the old arena with the last of them.
    nodes = std::move(made);
    states = std::move(madeStates);
    running = std::move(madeRunning);
    blackboard.variables = std::move(board);
    ObjectRewrites::Many();
    std::swap(arena, hold.arena);
    root = madeRoot;
}

Node* GraphModule::FindNode(const Guid& guid) const {
    for (const auto& node : nodes) {
        if (node->guid == guid) {
            return node.get();
        }
    }
    return nullptr;
}

std::vector<Node*> GraphModule::Running() const {
    std::vector<Node*> listed;
    for (const NodeState* state : running) {
        if (state) {
            listed.push_back(state->node);
        }
    }
    return listed;
}

QuickUpdate GraphModule::LoneQuickUpdate() const {
    // As a tick takes its lone way: nothing changed since, and the node is awake.
    if (!lone || readsChanged || !clock || lone->status != NodeStatus::Running || lone->wakeAt > *clock) {
        return {};
    }
    return lone->node->Quick();
}

bool GraphModule::IsProcessed(const Node& node) const {
    return node.state->isProcessed;
}

bool GraphModule::IsRunning(const Node& node) const {
    return node.state->isRunning;
}

NodeStatus GraphModule::StartNode(Node* node) {
    if (!node) {
        return NodeStatus::Failure;
    }
    NodeState& state = *node->state;
    if (state.isRunning) {
        EndNode(node);
    }
    if (!state.isProcessed) {
        state.isProcessed = true;
        processed.push_back(node);
    }
    // Listed before its children, which its start may start.
    state.isRunning = true;
    running.push_back(&state);
    state.status = NodeStatus::Running;
    state.wakeAt = 0;
    state.childEnded = false;
    Stir();
    state.status = node->OnStart();
    if (IsFinished(state.status) || state.status == NodeStatus::Uninitialized) {
        state.isRunning = false;
        // An instant node is mostly still the last listed: listed after what a tick goes through, it leaves no gap.
        if (!running.empty() && running.back() == &state) {
            running.pop_back();
        } else {
            Unlist(&state);
        }
    }
    if (IsFinished(state.status)) {
        TellParents(*node);
    }
    return state.status;
}

void GraphModule::TellParents(const Node& node) {
    for (NodeState* parent : node.parents) {
        parent->childEnded = true;
    }
}

void GraphModule::Stir() {
    idleUntil = -Infinity;
    readsChanged = true;
    lone = nullptr;
    if (!ticking && onStirred) {
        onStirred();
    }
}

void GraphModule::EndNode(Node* node) {
    if (!node) {
        return;
    }
    Stir();
    if (node->state->isRunning) {
        node->state->isRunning = false;
        Unlist(node->state);
    }
    node->OnEnd();
    for (std::size_t at = 0; at < node->childStates.size(); ++at) {
        if (const NodeState* child = node->childStates[at]; child && child->isRunning) {
            EndNode(child->node);
        }
    }
}

void GraphModule::Wake(Node* node) {
    if (node && node->state->status == NodeStatus::Waiting) {
        node->state->status = NodeStatus::Running;
        Stir();
    }
}

void GraphModule::Restore(Node* node, bool wasProcessed, bool wasRunning) {
    if (!node) {
        return;
    }
    NodeState& state = *node->state;
    // Its record may have finished it, or its children: it looks again.
    state.childEnded = true;
    Stir();
    if (wasProcessed && !state.isProcessed) {
        state.isProcessed = true;
        processed.push_back(node);
    }
    if (wasRunning && !state.isRunning) {
        state.isRunning = true;
        running.push_back(&state);
    }
}

void GraphModule::Unlist(NodeState* state) {
    // A node is listed once at most. The one that leaves is mostly the last listed, as an instant node that ends in its
    // own start: the list is searched from its end.
    const auto last = std::ranges::find(running.rbegin(), running.rend(), state);
    if (last == running.rend()) {
        return;
    }
    const auto found = std::prev(last.base());
    // While ticking the list keeps its places, so that what follows is still updated, once; the gaps go at the end.
    if (ticking) {
        *found = nullptr;
        hasGaps = true;
    } else {
        running.erase(found);
    }
}

namespace {

/// The clock's time before which a tick would not update the node, were nothing to change meanwhile.
double IdleUntilOf(const NodeState& state) {
    if (!state.isRunning || state.status != NodeStatus::Running) {
        return Infinity;
    }
    return state.watchesChildren ? (state.childEnded ? -Infinity : Infinity) : state.wakeAt;
}

}  // namespace

void GraphModule::Tick(float seconds) {
    deltaTime = seconds;
    ownTime += seconds;
    // The other listed nodes stand as the last tick left them, which passed over them all: until one of them wakes,
    // only this one is updated. Should its update change anything, the rest of the list is gone through as usual.
    NodeState* only = lone;
    const double now = Now();
    if (!only || readsChanged || now >= othersIdleUntil || only->wakeAt > now) {
        TickThrough(nullptr, running.size(), resets, now);
        return;
    }
    const std::size_t count = running.size();
    const int resetsBefore = resets;
    ticking = true;
    only->status = only->node->OnUpdate();
    ticking = false;
    if (only->status == NodeStatus::Running && !readsChanged) {
        idleUntil = std::min<double>(othersIdleUntil, only->wakeAt);
        if (std::exchange(namesChanged, false)) {
            NameNextReads();
        }
        return;
    }
    TickThrough(only, count, resetsBefore, now);
}

void GraphModule::TickThrough(NodeState* updatedAlone, std::size_t count, int resetsBefore, double now) {
    // Nodes started meanwhile are listed after the first `count` and wait for the next tick; after a reset none of
    // these runs. Whatever changes the list or another node's state (a start, an end, a wake, a finish, a reset) marks
    // the reads changed. Where nothing did, each node's state is as the loop left it, and the loop finds when the next
    // tick can matter on its way.
    const bool changedBefore = !updatedAlone && std::exchange(readsChanged, false);
    // When the next tick can matter by the nodes passed over, and by those updated.
    double passedIdle = Infinity;
    double updatedIdle = Infinity;
    NodeState* updated = nullptr;
    std::size_t updatedAt = 0;
    std::size_t updates = 0;
    std::size_t from = 0;
    ticking = true;
    const auto update = [&](NodeState& state, std::size_t at) {
        Node* node = state.node;
        if (&state != updatedAlone) {
            state.status = node->OnUpdate();
        }
        if (state.status != NodeStatus::Running) {
            readsChanged = true;
        }
        if (IsFinished(state.status)) {
            TellParents(*node);
        }
        updatedIdle = std::min(updatedIdle, IdleUntilOf(state));
        updated = &state;
        updatedAt = at;
        ++updates;
    };
    // The other listed nodes stand as the last tick left them, which passed over them all: until one of them wakes,
    // only this one is updated. Should its update change anything, the rest of the list is gone through as usual.
    NodeState* only = std::exchange(lone, nullptr);
    if (updatedAlone) {
        // Its update changed something, which may have let go of it.
        only = updatedAlone;
    }
    if (only && (updatedAlone || (!changedBefore && now < othersIdleUntil))) {
        if (only == updatedAlone || only->wakeAt <= now) {
            update(*only, loneAt);
        } else {
            // Asleep, it stays the one to update.
            updatedIdle = only->wakeAt;
            updated = only;
            updatedAt = loneAt;
            updates = 1;
        }
        passedIdle = othersIdleUntil;
        from = readsChanged ? std::size_t{loneAt} + 1 : count;
    }
    for (std::size_t index = from; index < count && resets == resetsBefore; ++index) {
        NodeState* state = running[index];
        if (!state || !state->isRunning || state->status != NodeStatus::Running) {
            continue;
        }
        if (state->watchesChildren ? !std::exchange(state->childEnded, false) : state->wakeAt > now) {
            passedIdle = std::min(passedIdle, IdleUntilOf(*state));
            continue;
        }
        update(*state, index);
    }
    ticking = false;
    if (std::exchange(hasGaps, false)) {
        std::erase(running, nullptr);
    }
    double idle = std::min(passedIdle, updatedIdle);
    if (changedBefore || readsChanged) {
        idle = Infinity;
        for (const NodeState* state : running) {
            idle = std::min(idle, IdleUntilOf(*state));
        }
    }
    idleUntil = idle;
    const bool changed = std::exchange(readsChanged, false);
    const bool renamed = std::exchange(namesChanged, false);
    // One node that counts by the clock was updated, the others were passed over, and nothing started, ended or
    // finished: a node that names anew what it reads, as a turn does in its first update, may be the one.
    const bool wasLone = updates == 1 && !changed && !updated->watchesChildren;
    if (wasLone) {
        lone = updated;
        loneAt = static_cast<std::uint32_t>(updatedAt);
        othersIdleUntil = passedIdle;
    }
    // Unchanged, the running nodes and what they name are those of the last tick.
    if (changed || changedBefore || renamed || (wasLone && from != count)) {
        NameNextReads();
    }
}

void GraphModule::NameNextReads() {
    nextReads.Clear();
    // Nothing, where no tick would run a node until something outside stirs the module.
    if (running.empty() || idleUntil == Infinity) {
        return;
    }
    // A node updated alone: its state, the first variable, and the node with what it names.
    if (lone) {
        nextReads.Add(lone, lone + 1);
        NameVariablesRead();
        NameNodeReads(*lone->node, lone->lines);
        nextReads.Finish();
        return;
    }
    nextReads.Add(running.data(), running.data() + running.size());
    // The states lie side by side in the nodes' order: the run from the first listed to the last.
    const NodeState* first = running.front();
    const NodeState* last = first;
    for (const NodeState* state : running) {
        first = std::min(first, state);
        last = std::max(last, state);
    }
    nextReads.Add(first, last + 1);
    NameVariablesRead();
    for (const NodeState* state : running) {
        if (state->watchesChildren || state->status != NodeStatus::Running) {
            continue;
        }
        NameNodeReads(*state->node, state->lines);
    }
    nextReads.Finish();
}

void GraphModule::NameVariablesRead() {
    // The first variable's line, "Self", which acting nodes read most; other variables are read where needed.
    if (!blackboard.variables.empty()) {
        nextReads.Add(blackboard.variables.data(), reinterpret_cast<const char*>(blackboard.variables.data()) + 64);
    }
}

void GraphModule::NameNodeReads(const Node& node, std::uint8_t lines) {
    // The node's first lines: asking for more of a node's lines, besides its first, showed in no frame's time.
    nextReads.Add(&node, reinterpret_cast<const char*>(&node) + std::min<std::size_t>(lines, MostNodeLinesNamed) * 64);
    // The first slot, which most acting nodes read first (the asset they act on).
    nextReads.Add(node.slots.data(), node.slots.data() + std::min<std::size_t>(node.slots.size(), 1));
    node.NameFetches(nextReads);
}

void GraphModule::Reset(bool restart) {
    ++resets;
    Stir();
    // The list keeps its place in the arena; nodes started while these end are listed anew.
    const std::vector<NodeState*> ending(running.begin(), running.end());
    running.clear();
    for (NodeState* state : ending) {
        if (state) {
            state->isRunning = false;
            state->node->OnEnd();
        }
    }
    processed.clear();
    for (NodeState& state : states) {
        state.isProcessed = false;
        state.isRunning = false;
        state.status = NodeStatus::Uninitialized;
        state.wakeAt = 0;
        state.childEnded = false;
    }
    if (restart && root) {
        StartNode(root);
    }
}

void GraphModule::ForEachNode(const std::function<void(Node*)>& action) const {
    int visits = 0;
    const auto visit = [&](auto& self, Node* node) -> void {
        if (!node) {
            return;
        }
        if (++visits > GraphLimits::MaxVisits) {
            throw GraphError("A walk of the graph visited over " + std::to_string(GraphLimits::MaxVisits) + " nodes");
        }
        action(node);
        for (Node* child : node->children) {
            self(self, child);
        }
    };
    visit(visit, root);
}

GraphModule& BehaviourGraph::AddModule(std::shared_ptr<AuthoringGraph> graph, Guid authoringAsset) {
    auto module = std::make_unique<GraphModule>();
    module->authoringAsset = authoringAsset.IsEmpty() ? graph->guid : authoringAsset;
    module->Build(std::move(graph));
    GraphModule& added = *modules.emplace_back(std::move(module));
    if (!rootModule) {
        rootModule = &added;
    }
    return added;
}

void BehaviourGraph::Clear() {
    rootModule = nullptr;
    modules.clear();
}

}  // namespace tavrik
