/*
 * Builds behaviour graphs in code and puts them into a savegame. A test adds nodes below a parent,
 * starting from the graph's root, fills their slots with constants or links them to variables, and
 * then either builds a module from the graph itself or calls GiveTo, which writes graph and module
 * as JSON into the game's records. Copies of a draft share one graph, so a change through one
 * shows in the other.
 */
#pragma once

#include <algorithm>

#include "behaviours/graphs/graph_guids.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "engine/graphs/graph_json.h"
#include "engine/graphs/graph_module.h"
#include "savegames/records/save_game.h"

namespace tavrik {

/// A graph as a test writes it, until the graph editor draws them.
struct GraphDraft {
    Guid Add(std::string_view type, const Guid& parent, std::vector<std::pair<const char*, GraphValue>> slots = {}) {
        const Guid id = graph->AddNode(type)->guid;
        graph->Link(parent, id);
        for (const auto& [name, value] : slots) {
            graph->SetSlot(id, name, value);
        }
        return id;
    }
    // Relies on a new graph having Self as its first variable; later ones go behind it.
    Guid Self() const { return graph->variables.front().guid; }
    void Link(const Guid& node, const char* slot, const Guid& variable) { graph->LinkSlot(node, slot, variable); }
    void LinkSelf(const Guid& node, const char* slot = "Target") { Link(node, slot, Self()); }
    Guid Variable(const char* name, GraphType type, GraphValue value = {}) {
        // Index 0 means that no value was given, and the default of the type is taken.
        return graph->AddVariable(name, type, value.index() ? value : DefaultValue(type)).guid;
    }

    /// Into the game, as the savegame of a draft holds it; `targets` name the assets of object variables.
    void GiveTo(SaveGame& game, SaveGameSceneAsset& record,
                std::vector<std::pair<Guid, GraphGuid>> targets = {}) const {
        GraphModule module;
        module.Build(graph);
        // A graph given to several assets is stored once, by its guid.
        if (std::ranges::find(game.AuthoringGraphData, ToGraphGuid(graph->guid),
                              &AuthoringGraphData::AuthoringGraphGuid) == game.AuthoringGraphData.end()) {
            game.AuthoringGraphData.push_back({ToGraphGuid(graph->guid), GraphJson::WriteAuthoring(*graph)});
        }
        const SubGraphData sub{ToGraphGuid(graph->guid), ToGraphGuid(graph->guid), GraphJson::WriteModule(module)};
        const auto own = std::ranges::find(game.BehaviourGraphData, record.Guid, &GraphData::SaveGameAssetGuid);
        // A further draft for the same asset joins its record as one more module.
        if (own != game.BehaviourGraphData.end()) {
            own->SubGraphData.push_back(sub);
        } else {
            game.BehaviourGraphData.push_back({record.Guid, GraphGuid::New(), {sub}});
        }
        record.SceneObjectVariableReferences.push_back({ToGraphGuid(Self()), record.Guid});
        for (const auto& [variable, target] : targets) {
            record.SceneObjectVariableReferences.push_back({ToGraphGuid(variable), target});
        }
    }

    // The comma registers the node types first, so that Add can find them.
    std::shared_ptr<AuthoringGraph> graph = (BehaviourNodes::Register(), AuthoringGraph::New());
};

}  // namespace tavrik
