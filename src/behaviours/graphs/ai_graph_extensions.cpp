/*
 * Recurses from the module's root through Children() and calls the action before the null check,
 * so each action must cope with a null node itself.
 */
#include "behaviours/graphs/ai_graph_extensions.h"

namespace tavrik {

void AiGraphExtensions::ExecuteOnAllAllGraphNodes(const GraphModule& module, const std::function<void(Node*)>& action) {
    ExecuteOnNode(module.Root(), action);
}

void AiGraphExtensions::ExecuteOnNode(Node* node, const std::function<void(Node*)>& action) {
    action(node);
    if (!node) {
        return;
    }
    for (Node* child : node->Children()) {
        ExecuteOnNode(child, action);
    }
}

}  // namespace tavrik
