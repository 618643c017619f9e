#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphs/graph_module.h"

namespace tavrik {

/// The edits that the graph editor makes to an authoring graph. Each keeps the graph's rules: a refused edit changes
/// nothing and gives the words that the editor shows.
class GraphEditing {
public:
    explicit GraphEditing(AuthoringGraph& graph) : graph(graph) {}

    /// Why the link from the parent (at the port, for a node with named ports) to the child would be refused.
    std::optional<std::string> WhyNotLink(const Guid& parent, const Guid& child, std::string_view port = {}) const;
    /// Makes the link, or gives why not.
    std::optional<std::string> Link(const Guid& parent, const Guid& child, std::string_view port = {});
    void Unlink(const Guid& parent, const Guid& child);

    /// A node of the type at that place, unlinked; null for an unknown type.
    NodeDef* Add(std::string_view typeId, Vector2 at);
    /// The node and its links go; the Start node stays. Gives whether it went.
    bool Delete(const Guid& node);
    /// Ordered children run from left to right, so the move may change the order of its parent's children.
    void Move(const Guid& node, Vector2 at);

    /// A variable of the type whose name is the given one, or the first of "name 2", "name 3"... that no other has.
    Variable& AddVariable(std::string_view name, GraphType type);
    /// Refused for "Self", and for a name that another variable has.
    bool Rename(const Guid& variable, std::string_view name);
    /// Its slots are left empty. "Self" stays.
    bool DeleteVariable(const Guid& variable);

    /// The types that the editor offers in a category ("Conditions", "Action", "Logic"), whose name or description
    /// holds the search, by name. Obsolete types are never offered.
    static std::vector<const NodeType*> Offered(std::string_view category, std::string_view search = {});

private:
    bool IsBelow(const Guid& node, const Guid& ancestor) const;
    std::optional<std::string> UniqueName(std::string_view name, const Guid& except) const;

    AuthoringGraph& graph;
};

}  // namespace tavrik
