/*
 * Edits a graph's nodes, links and variables, and refuses changes that break its rules. Link asks
 * WhyNotLink first and then uses Move to put the child in order; Delete goes through Unlink.
 * Children are kept in two ways that the methods must tell apart: a node with named ports has one
 * entry per port, with an empty Guid for a free one, while any other node has a plain list ordered
 * by the children's x.
 */
#include "engine/graphs/authoring/graph_editing.h"

#include <algorithm>
#include <cctype>

#include "engine/graphs/flow_nodes.h"

namespace tavrik {
namespace {

constexpr std::string_view SelfName = "Self";

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

/// How many children the port may have: one for a modifier, a join and each named port.
bool TakesOneChild(const NodeType& type) {
    return type.kind == NodeKind::Modifier || type.kind == NodeKind::Join || !type.ports.empty();
}

}  // namespace

// Searches downwards from the ancestor, and counts a node as below itself. Remembering the nodes
// already seen visits a Join with several parents only once, and ends the search even if the graph
// holds a loop.
bool GraphEditing::IsBelow(const Guid& node, const Guid& ancestor) const {
    std::vector<Guid> open{ancestor};
    std::vector<Guid> seen;
    while (!open.empty()) {
        const Guid at = open.back();
        open.pop_back();
        if (at == node) {
            return true;
        }
        if (std::ranges::find(seen, at) != seen.end()) {
            continue;
        }
        seen.push_back(at);
        if (const NodeDef* def = graph.FindNode(at)) {
            for (const Guid& child : def->children) {
                if (!child.IsEmpty()) {
                    open.push_back(child);
                }
            }
        }
    }
    return false;
}

std::optional<std::string> GraphEditing::WhyNotLink(const Guid& parent, const Guid& child,
                                                    std::string_view port) const {
    const NodeDef* from = graph.FindNode(parent);
    const NodeDef* to = graph.FindNode(child);
    const NodeType* fromType = from ? NodeTypes::Find(from->typeId) : nullptr;
    const NodeType* toType = to ? NodeTypes::Find(to->typeId) : nullptr;
    // Both nodes and their types must be known from here on, since the checks below use them
    // without asking again.
    if (!fromType || !toType || parent == child) {
        return "That link leads nowhere.";
    }
    if (fromType->kind == NodeKind::Action) {
        return "An action takes no child.";
    }
    if (child == graph.root || to->typeId == FlowNodes::Start) {
        return "Start has no parent.";
    }
    // The link closes a ring if the parent can already be reached from the child. With A above B
    // above C, linking C to A finds C below A and is refused.
    if (IsBelow(parent, child)) {
        return "That link would make a loop.";
    }
    if (toType->kind != NodeKind::Join) {
        for (const NodeDef& other : graph.nodes) {
            // The parent itself is left out, so asking again for a link that exists is not refused
            // here.
            if (other.guid != parent && std::ranges::find(other.children, child) != other.children.end()) {
                return "Only a Join takes a second parent.";
            }
        }
    }
    if (!fromType->ports.empty()) {
        const auto found = std::ranges::find(fromType->ports, port);
        if (found == fromType->ports.end()) {
            return "That port is not there.";
        }
        // The children stand in the order of the ports, so a port's index is also its child's.
        const Guid& held = from->children[static_cast<std::size_t>(found - fromType->ports.begin())];
        if (!held.IsEmpty() && held != child) {
            return "This port takes one child.";
        }
    } else if (TakesOneChild(*fromType) && std::ranges::any_of(from->children, [&](const Guid& held) {
                   return !held.IsEmpty() && held != child;
               })) {
        return "This port takes one child.";
    }
    return std::nullopt;
}

std::optional<std::string> GraphEditing::Link(const Guid& parent, const Guid& child, std::string_view port) {
    if (auto refusal = WhyNotLink(parent, child, port)) {
        return refusal;
    }
    NodeDef& from = *graph.FindNode(parent);
    const NodeType& type = *NodeTypes::Find(from.typeId);
    // Without ports, a child that is already in the list is not added a second time. With ports
    // the link is always made, as the child may be going to a different port.
    if (!type.ports.empty() || std::ranges::find(from.children, child) == from.children.end()) {
        graph.Link(parent, child, port);
        // Moving the child to where it already is sorts it in among its new siblings.
        Move(child, graph.FindNode(child)->at);
    }
    return std::nullopt;
}

void GraphEditing::Unlink(const Guid& parent, const Guid& child) {
    NodeDef* from = graph.FindNode(parent);
    const NodeType* type = from ? NodeTypes::Find(from->typeId) : nullptr;
    if (!type) {
        return;
    }
    if (type->ports.empty()) {
        std::erase(from->children, child);
    } else {
        // The entry is emptied and not erased, because erasing it would shift later children onto
        // the wrong ports.
        std::ranges::replace(from->children, child, Guid{});
    }
}

NodeDef* GraphEditing::Add(std::string_view typeId, Vector2 at) {
    return graph.AddNode(typeId, at);
}

// The root and Start cannot be deleted. The children of a deleted node stay in the graph and only
// lose this parent.
bool GraphEditing::Delete(const Guid& node) {
    const NodeDef* def = graph.FindNode(node);
    if (!def || node == graph.root || def->typeId == FlowNodes::Start) {
        return false;
    }
    for (NodeDef& other : graph.nodes) {
        Unlink(other.guid, node);
    }
    std::erase_if(graph.nodes, [&](const NodeDef& each) { return each.guid == node; });
    return true;
}

void GraphEditing::Move(const Guid& node, Vector2 at) {
    NodeDef* def = graph.FindNode(node);
    if (!def) {
        return;
    }
    def->at = at;
    for (NodeDef& parent : graph.nodes) {
        const NodeType* type = NodeTypes::Find(parent.typeId);
        // Nodes with ports are skipped: there the order says which port a child is on, and sorting
        // would swap them.
        if (!type || !type->ports.empty() || std::ranges::find(parent.children, node) == parent.children.end()) {
            continue;
        }
        // Children run from left to right, so dragging one from x 300 to 50 puts it before a
        // sibling at 100. A stable sort leaves those at the same x in their old order.
        std::ranges::stable_sort(parent.children, {}, [&](const Guid& child) {
            const NodeDef* each = graph.FindNode(child);
            return each ? each->at.x : 0.f;
        });
    }
}

// Gives the name back unchanged when it is free, and nothing when it is empty or taken; it does
// not make up another. Names that differ only in case count as the same. The excepted variable is
// not compared, so it can change the case of its own name.
std::optional<std::string> GraphEditing::UniqueName(std::string_view name, const Guid& except) const {
    if (name.empty()) {
        return std::nullopt;
    }
    const auto isFree = [&](std::string_view candidate) {
        return std::ranges::none_of(graph.variables, [&](const Variable& variable) {
            return variable.guid != except && Lowered(variable.name) == Lowered(candidate);
        });
    };
    if (isFree(name)) {
        return std::string(name);
    }
    return std::nullopt;
}

Variable& GraphEditing::AddVariable(std::string_view name, GraphType type) {
    std::string chosen(name.empty() ? "Variable" : name);
    // With "Speed" and "speed 2" taken, asking for "Speed" gives "Speed 3".
    for (int number = 2; !UniqueName(chosen, {}); ++number) {
        chosen = std::string(name.empty() ? "Variable" : name) + " " + std::to_string(number);
    }
    return graph.AddVariable(chosen, type, DefaultValue(type));
}

bool GraphEditing::Rename(const Guid& variable, std::string_view name) {
    const auto found = std::ranges::find(graph.variables, variable, &Variable::guid);
    // The variable called Self keeps its name, and no other may take it in any mix of case.
    if (found == graph.variables.end() || found->name == SelfName || Lowered(name) == Lowered(SelfName) ||
        !UniqueName(name, variable)) {
        return false;
    }
    found->name = std::string(name);
    return true;
}

bool GraphEditing::DeleteVariable(const Guid& variable) {
    const auto found = std::ranges::find(graph.variables, variable, &Variable::guid);
    if (found == graph.variables.end() || found->name == SelfName) {
        return false;
    }
    // Slots that read the variable go back to a constant, the default for the slot's type, before
    // it is erased. If the node's type or the slot is unknown, they get an empty value.
    for (NodeDef& node : graph.nodes) {
        const NodeType* type = NodeTypes::Find(node.typeId);
        for (std::size_t slot = 0; slot < node.slots.size(); ++slot) {
            if (node.slots[slot].variable == variable) {
                node.slots[slot] = {
                    type && slot < type->slots.size() ? DefaultValue(type->slots[slot].type) : GraphValue{}, {}};
            }
        }
    }
    graph.variables.erase(found);
    return true;
}

// The category has to match exactly, while the search ignores case and looks in both name and
// description. An empty search offers the whole category, apart from obsolete types and Start.
std::vector<const NodeType*> GraphEditing::Offered(std::string_view category, std::string_view search) {
    const std::string wanted = Lowered(search);
    std::vector<const NodeType*> offered;
    for (const NodeType* type : NodeTypes::All()) {
        if (type->isObsolete || type->category != category || type->typeId == FlowNodes::Start) {
            continue;
        }
        if (wanted.empty() || Lowered(type->displayName).find(wanted) != std::string::npos ||
            Lowered(type->description).find(wanted) != std::string::npos) {
            offered.push_back(type);
        }
    }
    std::ranges::sort(offered, {}, &NodeType::displayName);
    return offered;
}

}  // namespace tavrik
