/*
 * Fills the registry of node types. Register runs once and calls the engine's flow nodes, three
 * enumerations and then the node families, which hand their descriptions back to Add; Add packs
 * them into one registry entry each.
 */
#include "behaviours/nodes/behaviour_nodes.h"

#include <algorithm>

#include "engine/graphs/flow_nodes.h"
#include "engine/graphs/graph_value.h"

namespace tavrik::BehaviourNodes {

void Add(const Info& info, std::vector<SlotSpec> slots, std::function<std::unique_ptr<Node>()> make, NodeKind kind,
         std::vector<std::string> ports) {
    NodeTypes::Register({info.typeId, info.className, info.displayName, info.description, info.story, info.icon,
                         info.category, kind, std::move(slots), std::move(ports), std::move(make), info.isObsolete});
}

void Register() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work, so a call made from within the registrations below returns at once.
    registered = true;
    FlowNodes::Register();
    GraphEnums::Register<ActionEnum>("ActionEnum");
    GraphEnums::Register<FactionColors>("FactionColors");
    // Graphs know DoorOption by the name "DoorState", and the door condition's slot asks for it by
    // that name.
    GraphEnums::Register<DoorOption>("DoorState");
    RegisterGameRuleNodes();
    RegisterTransformNodes();
    RegisterSpawnNodes();
    RegisterValueNodes();
    RegisterEventConditionNodes();
    RegisterCollisionNodes();
    RegisterStatNodes();
    RegisterPresentationNodes();
    RegisterWorldNodes();
}

bool IsSpawnNode(const NodeType& type) {
    static constexpr std::string_view Ids[] = {"d9dce3a92adb377470ca2e1cbb5df209", "b9fff9c210a0785cd6bedaf74dcc7abc",
                                               "406251d74fcb0ede282df2f415916858", "5ae7b765d61b3b8b781fedeba7e7c0da"};
    // The ids are compared by their text.
    return std::ranges::find(Ids, type.typeId) != std::end(Ids);
}

}  // namespace tavrik::BehaviourNodes
