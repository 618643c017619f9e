#pragma once

#include <functional>

#include "engine/graphs/graph_module.h"

namespace tavrik {

/// Walks a module's nodes for the play save: depth first, a parent before its children. A node that two parents reach
/// is visited on each path; building the module has already bounded how many visits that makes.
class AiGraphExtensions {
public:
    static void ExecuteOnAllAllGraphNodes(const GraphModule& module, const std::function<void(Node*)>& action);
    /// The action is also called for a missing node, and the walk stops there.
    static void ExecuteOnNode(Node* node, const std::function<void(Node*)>& action);
};

}  // namespace tavrik
