/*
 * Keeps the object variables of behaviour graphs pointing at scene objects. Graph data names
 * assets by GUID, so SetupGraphSceneObjectVariableLinks resolves each GUID through
 * X_Assets::GuidToAssetMap and writes the scene object into the module's blackboard. Setting up
 * all assets and copying one asset's graphs both go through it, and set CanStart only afterwards.
 * ReplaceObject and ForgetObject later patch the same blackboards when an object is swapped or
 * dropped.
 */
#include "behaviours/graphs/graph_behaviour_utils.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "behaviours/graphs/graph_guids.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "core/diagnostics/logging.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace tavrik {

void GraphBehaviourUtils::InitializeBlackboardAndStartNode(GraphModule& module,
                                                           const std::map<Guid, GraphValue>& overrides) {
    // A module without an authoring graph has nothing to be built from and stays as it is.
    if (module.authoring) {
        module.Build(module.authoring, overrides);
    }
}

std::map<Guid, GraphValue> GraphBehaviourUtils::GetVariableOverrides(const GraphModule& module) {
    std::map<Guid, GraphValue> overrides;
    for (const Variable& variable : module.blackboard.variables) {
        // Object variables are left out because the link step finds their targets again by GUID.
        if (!variable.type.IsObject()) {
            overrides.emplace(variable.guid, variable.value);
        }
    }
    return overrides;
}

void GraphBehaviourUtils::SetupGraphSceneObjectVariableLinks(BehaviourGraph& graph, X_Asset& asset, bool initialize) {
    X_AIDesignerAgent* agent = asset.aiDesignerAgent.Get();
    // Runs from the last module to the first; k is tested before it is lowered, so the body never
    // sees a wrapped index. Three modules give 2, 1, 0. The same index picks the play save, so
    // GraphSaves must keep the order of the modules.
    for (std::size_t k = graph.modules.size(); k-- > 0;) {
        GraphModule* module = graph.modules[k].get();
        if (!module || !module->authoring) {
            Logging::LogError("Asset was null, moving on.");
            continue;
        }
        if (initialize) {
            // The overrides are collected before the rebuild starts, so plain values survive it,
            // while object variables are filled in by the loop further down.
            InitializeBlackboardAndStartNode(*module, GetVariableOverrides(*module));
        }
        module->owner = asset.sceneObject;
        const GraphPlaySave* save =
            agent && k < agent->GraphSaves.size() && agent->GraphSaves[k] ? &*agent->GraphSaves[k] : nullptr;
        if (save) {
            // Saved values go in after the rebuild, so that they win over the values carried
            // through it. Each is converted to the type that the variable has now, and a saved
            // GUID that the blackboard does not know is skipped.
            for (const Variable& saved : save->OverrideBlackboard) {
                if (Variable* variable = module->blackboard.Find(saved.guid)) {
                    Rewrite(variable->value, ConvertValue(saved.value, variable->type));
                }
            }
        }
        for (Variable& variable : module->blackboard.variables) {
            if (!variable.type.IsObject()) {
                continue;
            }
            // The first source that has an answer wins: the play save, then the asset's own
            // assignment, then the asset itself for the self variable. An empty GUID in the save
            // counts as no answer, so the asset's assignment applies.
            std::optional<GraphGuid> target;
            if (save) {
                if (const auto found = save->OverrideObject.find(variable.guid);
                    found != save->OverrideObject.end() && !found->second.IsEmpty()) {
                    target = ToGraphGuid(found->second);
                }
            }
            if (!target) {
                if (const auto found = asset.VariableToSceneObjectGuidMap.find(ToGraphGuid(variable.guid));
                    found != asset.VariableToSceneObjectGuidMap.end()) {
                    target = found->second;
                }
            }
            if (!target && variable.name == X_Assets::GraphBehavioursSelfIdentifier) {
                // A graph's own asset needs no assignment.
                target = asset.GUID;
            }
            // A variable without a target keeps its present value, and so does one whose GUID
            // names no registered asset; nothing is cleared here.
            if (!target) {
                continue;
            }
            const auto found = X_Assets::GuidToAssetMap.find(*target);
            if (found != X_Assets::GuidToAssetMap.end() && found->second) {
                Rewrite(variable.value, ObjectValue{Ref<Object>(found->second->sceneObject)});
            }
        }
    }
}

void GraphBehaviourUtils::SetUpAllGraphVariables() {
    for (X_Asset* asset : X_Assets::Assets.Values()) {
        X_AIDesignerAgent* agent = asset ? asset->aiDesignerAgent.Get() : nullptr;
        if (!agent) {
            continue;
        }
        for (const auto& graph : agent->BehaviorGraphs) {
            SetupGraphSceneObjectVariableLinks(*graph, *asset, false);
        }
        // Set after all graphs of this agent are linked, so that they do not start with their
        // object variables still unresolved.
        agent->CanStart = true;
    }
}

std::vector<X_Asset*> GraphBehaviourUtils::SetupArtificialTemplateOffscreen(GraphModule& module, X_Asset& asset) {
    std::vector<X_Asset*> parked;
    for (const auto& node : module.Nodes()) {
        if (!BehaviourNodes::IsSpawnNode(node->Type())) {
            continue;
        }
        // The node knows only the scene object that it copies, so its asset is found the other way
        // round: each mapped object variable is resolved by GUID until one leads to that same
        // scene object. An object that no mapped variable names is not parked. Two spawn nodes
        // that copy one asset put it in the result twice.
        const Object* spawned = node->ObjectIn(node->Type().SlotIndex("Object"));
        if (!spawned) {
            continue;
        }
        for (const Variable& variable : module.blackboard.variables) {
            if (!variable.type.IsObject()) {
                continue;
            }
            const auto mapped = asset.VariableToSceneObjectGuidMap.find(ToGraphGuid(variable.guid));
            if (mapped == asset.VariableToSceneObjectGuidMap.end()) {
                continue;
            }
            const auto found = X_Assets::GuidToAssetMap.find(mapped->second);
            if (found != X_Assets::GuidToAssetMap.end() && found->second && found->second->sceneObject == spawned) {
                MoveAssetTemplateOffscreen(*found->second);
                parked.push_back(found->second.Get());
                break;
            }
        }
    }
    return parked;
}

void GraphBehaviourUtils::MoveAssetTemplateOffscreen(X_Asset& asset) {
    // A kinematic body is not moved by gravity or collisions, so the template stays at the far
    // position. An asset without a rigid body is only moved.
    if (asset.Rigid) {
        asset.Rigid->ForceIsKinematic(true);
        asset.Rigid->SetKinematic(true);
        asset.Rigid->SetIsMovable(false);
    }
    asset.transform->SetPosition(OffScreenPosition);
}

void GraphBehaviourUtils::CopyGraphs(X_Asset& copy, const X_Asset& source) {
    X_AIDesignerAgent* agent = copy.aiDesignerAgent.Get();
    const X_AIDesignerAgent* from = source.aiDesignerAgent.Get();
    if (!agent || !from || !from->HasModules()) {
        return;
    }
    BehaviourGraph& graph = agent->FirstGraph();
    // Emptied once, so that every module comes along.
    graph.Clear();
    for (const auto& original : from->BehaviorGraphs.front()->modules) {
        if (!original || !original->authoring) {
            continue;
        }
        auto module = std::make_unique<GraphModule>();
        module->authoring = original->authoring;
        module->authoringAsset = original->authoringAsset;
        module->blackboard = original->blackboard;
        module->owner = copy.sceneObject;
        // The nodes are built from the source module's definitions, not from the authoring graph;
        // where the source has a shared set, that set is handed on.
        if (original->SharedDefinitions()) {
            module->BuildFromDefinitions(original->SharedDefinitions());
        } else {
            module->BuildFromDefinitions(original->Definitions());
        }
        // Must happen before the link step: there an entry in this map wins over the self
        // fallback, so an entry that names the source would tie the copy's graph to the source.
        for (const Variable& variable : module->blackboard.variables) {
            if (variable.name == X_Assets::GraphBehavioursSelfIdentifier) {
                copy.VariableToSceneObjectGuidMap[ToGraphGuid(variable.guid)] = copy.GUID;
            }
        }
        graph.modules.push_back(std::move(module));
    }
    // Chosen after the loop, because modules without an authoring graph are skipped; if none is
    // left, there is no root.
    graph.rootModule = graph.modules.empty() ? nullptr : graph.modules.front().get();
    SetupGraphSceneObjectVariableLinks(graph, copy, false);
    agent->CanStart = true;
    agent->RefreshCustomLogic();
    copy.RefreshBehaviorIcon();
}

void GraphBehaviourUtils::ReplaceObject(const SceneObject* from, SceneObject* to) {
    // Null is refused because it would match variables that hold no object and fill them with the
    // new one.
    if (!from) {
        return;
    }
    for (X_Asset* asset : X_Assets::Assets.Values()) {
        X_AIDesignerAgent* agent = asset ? asset->aiDesignerAgent.Get() : nullptr;
        for (GraphModule* module : agent ? agent->AllModules() : std::vector<GraphModule*>()) {
            for (Variable& variable : module->blackboard.variables) {
                if (AsObject(variable.value) == from) {
                    Rewrite(variable.value, ObjectValue{Ref<Object>(to)});
                }
            }
        }
    }
}

void GraphBehaviourUtils::ForgetObject(const SceneObject* object) {
    // Null would match variables that are empty already, so there is nothing to do.
    if (!object) {
        return;
    }
    for (X_Asset* asset : X_Assets::Assets.Values()) {
        X_AIDesignerAgent* agent = asset ? asset->aiDesignerAgent.Get() : nullptr;
        if (!agent) {
            continue;
        }
        for (GraphModule* module : agent->AllModules()) {
            for (Variable& variable : module->blackboard.variables) {
                if (AsObject(variable.value) == object) {
                    // Leaves an object value with nothing in it rather than no value, so the
                    // variable keeps holding the object alternative.
                    Rewrite(variable.value, ObjectValue{});
                }
            }
        }
    }
}

}  // namespace tavrik
