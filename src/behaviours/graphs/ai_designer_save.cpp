/*
 * Writes an asset's behaviour graph into a savegame and builds it again from there. SaveGraph adds
 * a record with one text for each module, and stores an authoring graph once under its GUID,
 * however many modules use it. RestoreGraph finds the records through a shared ReadSavegame, takes
 * authoring graphs from CurrentBehaviourGraphs or reads them into it, and loads the blackboards. A
 * text that fails is held in KeptTexts with its position, and the next SaveGraph writes it back.
 * ClearSerializedBehaviourState empties both caches.
 */
#include "behaviours/graphs/ai_designer_save.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// The result points into the savegame's list, so it holds only until something is added there.
// SaveGraph, which does add to it, uses the result as a mere test.
const AuthoringGraphData* FindAuthoring(const SaveGame& savegame, const GraphGuid& guid) {
    const auto found = std::ranges::find(savegame.AuthoringGraphData, guid, &AuthoringGraphData::AuthoringGraphGuid);
    return found == savegame.AuthoringGraphData.end() ? nullptr : &*found;
}

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// What the restores from one savegame share, as every asset of a savegame being opened is restored from it in turn:
/// its graph records by the asset they belong to, and its module texts as read and checked against their authoring
/// graph, so that the copies of an asset, which carry the same text, are read once.
class ReadSavegame {
public:
    /// The places of the asset's graph records among the savegame's, in their order.
    std::vector<std::size_t> RecordsOf(const std::shared_ptr<const SaveGame>& from, const GraphGuid& asset) {
        Take(from);
        // The index is sorted by asset, so a binary search finds the range. With records of B, A
        // and B at 0, 1 and 2, the index reads A 1, B 0, B 2, and asking for B gives 0 and 2.
        const auto [first, last] = std::ranges::equal_range(byAsset, asset, {}, &Place::asset);
        std::vector<std::size_t> places;
        for (auto place = first; place != last; ++place) {
            places.push_back(place->at);
        }
        return places;
    }

    // The returned reference lies in a vector that grows with further roots for the same text, and
    // Take can drop it altogether, so it has to be used before the next call.
    const GraphJson::ModuleParts& Of(const std::shared_ptr<const SaveGame>& from, const std::string& text,
                                     const AuthoringGraph& authoring) {
        Take(from);
        // Copies mostly come one after another, and a text of some kilobytes is compared sooner than hashed.
        if (!lastText || lastText->first != text) {
            auto found = parts.find(std::string_view(text));
            if (found == parts.end()) {
                found = parts.emplace(text, std::vector<std::pair<Guid, GraphJson::ModuleParts>>()).first;
            }
            // Elements of an unordered_map stay where they are when it rehashes, so this pointer
            // holds until parts is cleared.
            lastText = &*found;
        }
        std::vector<std::pair<Guid, GraphJson::ModuleParts>>& known = lastText->second;
        // The root is part of the key because the check below depends on the authoring graph: a
        // text that passes against one may fail against another.
        for (const auto& [root, read] : known) {
            if (root == authoring.root) {
                return read;
            }
        }
        GraphJson::ModuleParts read = GraphJson::ReadModuleParts(text);
        GraphModule::CheckDefinitions(read.nodes, &authoring);
        // Stored only after the check: if reading or checking throws, nothing is kept for this
        // root, and the next copy of the text is read again.
        return known.emplace_back(authoring.root, std::move(read)).second;
    }

private:
    struct Place {
        GraphGuid asset;
        std::size_t at = 0;
    };

    /// Another savegame than the last forgets what was found in that one; the same one, should its list of records
    /// have grown, is indexed again.
    void Take(const std::shared_ptr<const SaveGame>& from) {
        // The weak reference keeps no savegame alive, and a new savegame that comes to lie at an
        // old one's address is not taken for it. A null argument would equal an expired reference
        // and then be dereferenced below, so callers must pass a savegame.
        if (savegame.lock() != from) {
            savegame = from;
            parts.clear();
            lastText = nullptr;
            records = nullptr;
        }
        const std::vector<GraphData>& list = from->BehaviourGraphData;
        if (records == list.data() && count == list.size()) {
            return;
        }
        records = list.data();
        count = list.size();
        byAsset.clear();
        for (std::size_t at = 0; at < list.size(); ++at) {
            byAsset.push_back({list[at].SaveGameAssetGuid, at});
        }
        // The sort is stable so that the records of one asset keep their order, which decides the
        // one that RestoreGraph ends with.
        std::ranges::stable_sort(byAsset, {}, &Place::asset);
    }

    std::weak_ptr<const SaveGame> savegame;
    const GraphData* records = nullptr;
    std::size_t count = 0;
    std::vector<Place> byAsset;
    using Texts = std::unordered_map<std::string, std::vector<std::pair<Guid, GraphJson::ModuleParts>>, TextHash,
                                     std::equal_to<>>;
    Texts parts;
    Texts::value_type* lastText = nullptr;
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
        // KeptTexts runs in ascending position, so each insertion finds the earlier ones in place.
        // If 1 and 3 of the texts 0 to 3 were refused, modules 0 and 2 are written first, then 1
        // goes between them and 3 to the end. The limit covers a graph that has fewer modules by
        // now.
        const std::size_t at = std::min(kept.position, data.SubGraphData.size());
        data.SubGraphData.insert(data.SubGraphData.begin() + static_cast<std::ptrdiff_t>(at), kept.module);
        if (kept.authoring && !FindAuthoring(savegame, kept.authoring->AuthoringGraphGuid)) {
            savegame.AuthoringGraphData.push_back(*kept.authoring);
        }
    }
    savegame.BehaviourGraphData.push_back(std::move(data));
    // With an empty map, the references already in the record stay.
    if (!asset.VariableToSceneObjectGuidMap.empty()) {
        record.SceneObjectVariableReferences.clear();
        for (const auto& [variable, target] : asset.VariableToSceneObjectGuidMap) {
            record.SceneObjectVariableReferences.push_back({variable, target});
        }
    }
}

void AiDesignerSave::RestoreGraph(const SaveGameSceneAsset& record, const std::shared_ptr<const SaveGame>& savegame,
                                  X_Asset& asset) {
    for (const VariableToSceneObjectReference& reference : record.SceneObjectVariableReferences) {
        asset.VariableToSceneObjectGuidMap[reference.variableGuid] = reference.sceneObjectGuid;
    }
    X_AIDesignerAgent* agent = asset.aiDesignerAgent.Get();
    if (savegame && agent) {
        BehaviourNodes::Register();
        for (const std::size_t at : Immortal<ReadSavegame>().RecordsOf(savegame, asset.GUID)) {
            const GraphData& data = savegame->BehaviourGraphData[at];
            BehaviourGraph& graph = agent->FirstGraph();
            graph.guid = ToGuid(data.BehaviourGraphGuid);
            // Each record starts from a cleared graph, so of several for one asset the last one
            // remains. Without any record the loop does not run, and the agent keeps the graph
            // that it has.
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
                        // The cached object goes before the text in the savegame, so modules with
                        // the same authoring GUID share one graph, and stored may be null here.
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
                        *module, Immortal<ReadSavegame>().Of(savegame, sub.AiDesignerGraphDataJson, *authoring));
                    // Reached only if nothing has thrown: a refused module goes with its
                    // unique_ptr and never enters the graph. If there is no root yet, the first
                    // module that loads becomes it, even when texts before it were refused.
                    graph.modules.push_back(std::move(module));
                    if (!graph.rootModule) {
                        graph.rootModule = graph.modules.front().get();
                    }
                } catch (const std::exception& error) {
                    Logging::LogError(std::string("There was an exception when trying to populate JSON ") +
                                      error.what() + sub.AiDesignerGraphDataJson);
                    Logging::LogCrashReportException(error, &asset);
                    // The loop goes on afterwards, so one bad text costs no other module. The
                    // position k is where SaveGraph puts the text back, and the authoring record
                    // is copied, so it outlasts the savegame.
                    agent->KeptTexts.push_back({k, sub, stored ? std::optional(*stored) : std::nullopt});
                    agent->TellOfKeptTexts();
                }
            }
        }
    }
    // This also runs without a savegame or a record, and for all graphs of the agent, not just the
    // first.
    if (agent) {
        for (const auto& graph : agent->BehaviorGraphs) {
            GraphBehaviourUtils::SetupGraphSceneObjectVariableLinks(*graph, asset, true);
        }
        agent->RefreshCustomLogic();
    }
    asset.RefreshBehaviorIcon();
}

void AiDesignerSave::ClearSerializedBehaviourState() {
    // A cached authoring graph goes before the stored text, so without this a savegame that has
    // another graph under the same GUID would be given the old one.
    CurrentBehaviourGraphs.clear();
    Immortal<ReadSavegame>() = {};
}

}  // namespace tavrik
