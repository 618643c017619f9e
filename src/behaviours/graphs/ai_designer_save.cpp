#include "behaviours/graphs/ai_designer_save.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "assets/model/x_asset.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "behaviours/graphs/graph_guids.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "core/diagnostics/logging.h"
#include "engine/graphs/graph_json.h"
#include "engine/object/immortal.h"
#include "savegames/records/save_game.h"

namespace tavrik {
namespace {

const AuthoringGraphData* FindAuthoring(const SaveGame& savegame, const GraphGuid& guid) {
    const auto found = std::ranges::find(savegame.AuthoringGraphData, guid, &AuthoringGraphData::AuthoringGraphGuid);
    return found == savegame.AuthoringGraphData.end() ? nullptr : &*found;
}

/// The module texts of the savegame read last, as read and checked against their authoring graph: the copies of an
/// asset, which carry the same text, are read once.
struct ReadTexts {
    const SaveGame* savegame = nullptr;
    std::unordered_map<std::string, GraphJson::ModuleParts> parts;

    const GraphJson::ModuleParts& Of(const SaveGame& from, const std::string& text, const AuthoringGraph& authoring) {
        if (&from != savegame) {
            savegame = &from;
            parts.clear();
        }
        std::string key = GuidText(authoring.root) + text;
        if (const auto found = parts.find(key); found != parts.end()) {
            return found->second;
        }
        GraphJson::ModuleParts read = GraphJson::ReadModuleParts(text);
        GraphModule::CheckDefinitions(read.nodes, &authoring);
        return parts.emplace(std::move(key), std::move(read)).first->second;
    }
};

}  // namespace

void AiDesignerSave::SaveGraph(SaveGameSceneAsset& record, SaveGame& savegame, X_Asset& asset) {
    X_AIDesignerAgent* agent = asset.aiDesignerAgent.Get();
    if (!agent || (!agent->HasModules() && agent->KeptTexts.empty())) {
        return;
    }
    BehaviourGraph& graph = agent->FirstGraph();
    GraphData data{asset.GUID, ToGraphGuid(graph.guid), {}};
    for (const auto& module : graph.modules) {
        const std::string text = GraphJson::WriteModule(*module);
        const GraphGuid authoringGuid = ToGraphGuid(module->authoring->guid);
        if (!FindAuthoring(savegame, authoringGuid)) {
            const std::string authoring = GraphJson::WriteAuthoring(*module->authoring);
            Logging::Log("We serialized an AUTHORING graph JSON:" + authoring, LogLevel::Debug);
            savegame.AuthoringGraphData.push_back({authoringGuid, authoring});
        }
        Logging::Log("We serialized a blackboard graph with variable JSON:" + text, LogLevel::Debug);
        data.SubGraphData.push_back({ToGraphGuid(module->authoringAsset), authoringGuid, text});
    }
    // What could not be read goes back where it was, as it was.
    for (const KeptGraphTexts& kept : agent->KeptTexts) {
        const std::size_t at = std::min(kept.position, data.SubGraphData.size());
        data.SubGraphData.insert(data.SubGraphData.begin() + static_cast<std::ptrdiff_t>(at), kept.module);
        if (kept.authoring && !FindAuthoring(savegame, kept.authoring->AuthoringGraphGuid)) {
            savegame.AuthoringGraphData.push_back(*kept.authoring);
        }
    }
    savegame.BehaviourGraphData.push_back(std::move(data));
    if (!asset.VariableToSceneObjectGuidMap.empty()) {
        record.SceneObjectVariableReferences.clear();
        for (const auto& [variable, target] : asset.VariableToSceneObjectGuidMap) {
            record.SceneObjectVariableReferences.push_back({variable, target});
        }
    }
}

void AiDesignerSave::RestoreGraph(const SaveGameSceneAsset& record, const SaveGame* savegame, X_Asset& asset) {
    for (const VariableToSceneObjectReference& reference : record.SceneObjectVariableReferences) {
        asset.VariableToSceneObjectGuidMap[reference.variableGuid] = reference.sceneObjectGuid;
    }
    X_AIDesignerAgent* agent = asset.aiDesignerAgent.Get();
    if (savegame && agent) {
        BehaviourNodes::Register();
        for (const GraphData& data : savegame->BehaviourGraphData) {
            if (data.SaveGameAssetGuid != asset.GUID) {
                continue;
            }
            BehaviourGraph& graph = agent->FirstGraph();
            graph.guid = ToGuid(data.BehaviourGraphGuid);
            graph.Clear();
            agent->KeptTexts.clear();
            for (std::size_t k = 0; k < data.SubGraphData.size(); ++k) {
                const SubGraphData& sub = data.SubGraphData[k];
                if (sub.AiDesignerGraphDataJson.empty()) {
                    continue;
                }
                Logging::Log("We deserialized a blackboard graph with variable JSON:" + sub.AiDesignerGraphDataJson,
                             LogLevel::Debug);
                const AuthoringGraphData* stored = FindAuthoring(*savegame, sub.AuthoringGraphGuid);
                try {
                    std::shared_ptr<AuthoringGraph> authoring;
                    if (const auto cached = CurrentBehaviourGraphs.find(ToGuid(sub.AuthoringGraphGuid));
                        cached != CurrentBehaviourGraphs.end()) {
                        authoring = cached->second;
                    } else {
                        if (!stored) {
                            throw GraphError("The savegame lacks the authoring graph of a module");
                        }
                        Logging::Log("We deserialized an AUTHORING graph JSON:" + stored->AuthoringGraphJSON,
                                     LogLevel::Debug);
                        authoring = GraphJson::ReadAuthoring(stored->AuthoringGraphJSON);
                        authoring->guid = ToGuid(sub.AuthoringGraphGuid);
                        CurrentBehaviourGraphs[authoring->guid] = authoring;
                    }
                    auto module = std::make_unique<GraphModule>();
                    module->authoring = authoring;
                    module->authoringAsset = ToGuid(sub.Guid);
                    module->owner = asset.sceneObject;
                    // Its nodes are built from the authoring graph below, as every restore ends; the text gives the
                    // blackboard, and is refused here as a build of its nodes would refuse it.
                    GraphJson::TakeBlackboard(
                        *module, Immortal<ReadTexts>().Of(*savegame, sub.AiDesignerGraphDataJson, *authoring));
                    graph.modules.push_back(std::move(module));
                    if (!graph.rootModule) {
                        graph.rootModule = graph.modules.front().get();
                    }
                } catch (const std::exception& error) {
                    Logging::LogError(std::string("There was an exception when trying to populate JSON ") +
                                      error.what() + sub.AiDesignerGraphDataJson);
                    Logging::LogCrashReportException(error, &asset);
                    agent->KeptTexts.push_back({k, sub, stored ? std::optional(*stored) : std::nullopt});
                    agent->TellOfKeptTexts();
                }
            }
        }
    }
    if (agent) {
        for (const auto& graph : agent->BehaviorGraphs) {
            GraphBehaviourUtils::SetupGraphSceneObjectVariableLinks(*graph, asset, true);
        }
        agent->RefreshCustomLogic();
    }
    asset.RefreshBehaviorIcon();
}

void AiDesignerSave::ClearSerializedBehaviourState() {
    CurrentBehaviourGraphs.clear();
    Immortal<ReadTexts>() = {};
}

}  // namespace tavrik
