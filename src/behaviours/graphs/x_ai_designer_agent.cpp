#include "behaviours/graphs/x_ai_designer_agent.h"

#include <set>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "behaviours/graphs/graph_guids.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/timing/routines.h"
#include "core/timing/tavrik_runtime.h"
#include "engine/graphs/graph_json.h"
#include "engine/io/json.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/task.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/rich_text.h"
#include "savegames/records/play_savegame.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(X_AIDesignerAgent);
TAVRIK_REGISTER(X_AIDesignerTicker);

void X_AIDesignerTicker::Describe(Fields<X_AIDesignerTicker>&) {}

void X_AIDesignerTicker::UpdateMe() {
    if (agent) {
        agent->UpdateMe();
    }
}

void X_AIDesignerAgent::Describe(Fields<X_AIDesignerAgent>&) {}

X_AIDesignerAgent::X_AIDesignerAgent() {
    GraphSaves.emplace_back();
}

X_AIDesignerAgent::~X_AIDesignerAgent() = default;

void X_AIDesignerAgent::Initialize(X_Asset& asset) {
    BehaviourNodes::Register();
    x_Asset = &asset;
    BehaviorGraphs.clear();
    BehaviorGraphs.push_back(std::make_unique<BehaviourGraph>());
    BehaviorGraphs.back()->guid = Guid::New();
    GraphSaves.resize(std::max<std::size_t>(GraphSaves.size(), 1));
    GraphSaves[0] = GraphPlaySave{};
}

BehaviourGraph& X_AIDesignerAgent::FirstGraph() {
    if (BehaviorGraphs.empty()) {
        BehaviorGraphs.push_back(std::make_unique<BehaviourGraph>());
        BehaviorGraphs.back()->guid = Guid::New();
    }
    return *BehaviorGraphs.front();
}

bool X_AIDesignerAgent::HasModules() const {
    return !BehaviorGraphs.empty() && !BehaviorGraphs.front()->modules.empty();
}

std::vector<GraphModule*> X_AIDesignerAgent::AllModules() const {
    std::vector<GraphModule*> modules;
    for (const auto& graph : BehaviorGraphs) {
        for (const auto& module : graph->modules) {
            modules.push_back(module.get());
        }
    }
    return modules;
}

void X_AIDesignerAgent::RefreshCustomLogic() {
    if (!x_Asset) {
        return;
    }
    if (HasModules() || !KeptTexts.empty()) {
        X_Assets::AddToCustomLogicAssetsList(x_Asset);
    } else {
        X_Assets::RemoveFromCustomLogicAssetsList(x_Asset);
    }
    RefreshTicking();
}

void X_AIDesignerAgent::RefreshTicking() {
    const bool wanted = IsInit && ParentScriptController && IsActiveAndEnabled() && HasModules();
    if (wanted == ticking) {
        return;
    }
    ticking = wanted;
    if (!ticker) {
        ticker = sceneObject->AddComponent<X_AIDesignerTicker>();
        ticker->agent = this;
    }
    if (ticking) {
        TavrikRuntime::AddUpdateActions(ParentScriptController, ticker.Get());
    } else if (ParentScriptController) {
        TavrikRuntime::RemoveUpdateActions(ParentScriptController, ticker.Get());
    }
}

void X_AIDesignerAgent::OnEnable() {
    RefreshTicking();
}

void X_AIDesignerAgent::OnDisable() {
    if (ticking && ParentScriptController && ticker) {
        TavrikRuntime::RemoveUpdateActions(ParentScriptController, ticker.Get());
    }
    ticking = false;
}

void X_AIDesignerAgent::UpdateMe() {
    if (!TavrikGameState::IsAvailable() || TavrikGameState::State() != GuiState::Play ||
        X_Assets::HasMultiplePlayableAssets()) {
        return;
    }
    // A parked template stays still, whatever the start of the run decided for its body.
    for (const Ref<X_Asset>& parked : parkedTemplates) {
        if (parked && parked->Rigid && !parked->Rigid->IsKinematic()) {
            GraphBehaviourUtils::MoveAssetTemplateOffscreen(*parked);
        }
    }
    for (const auto& graph : BehaviorGraphs) {
        for (const auto& module : graph->modules) {
            if (!module || !module->Root()) {
                return;
            }
            if (!started) {
                StartGame(true);
                return;
            }
            module->Tick(Clock::DeltaTime());
        }
    }
}

void X_AIDesignerAgent::OnStartGame() {
    StartGame(true);
}

void X_AIDesignerAgent::OnEndGame() {
    ClearTheGraph();
}

void X_AIDesignerAgent::StartGame(bool shouldSetupTemplateOffScreen) {
    if (!CanStart || started) {
        return;
    }
    std::size_t slot = 0;
    for (const auto& graph : BehaviorGraphs) {
        std::vector<GraphModule*> modules;
        for (const auto& module : graph->modules) {
            if (module && module->Root()) {
                modules.push_back(module.get());
            }
        }
        if (shouldSetupTemplateOffScreen && x_Asset) {
            for (GraphModule* module : modules) {
                for (X_Asset* parked : GraphBehaviourUtils::SetupArtificialTemplateOffscreen(*module, *x_Asset)) {
                    parkedTemplates.emplace_back(parked);
                }
            }
        }
        for (GraphModule* module : modules) {
            module->owner = sceneObject;
            const std::optional<GraphPlaySave>* save = slot < GraphSaves.size() ? &GraphSaves[slot] : nullptr;
            bool restored = false;
            if (save && *save && !(*save)->Nodes.empty()) {
                module->ForEachNode([&](Node* node) {
                    const std::string guid = GuidText(node->NodeGuid());
                    for (const Json& record : (*save)->Nodes) {
                        if (record.value("Guid", std::string()) == guid) {
                            node->ApplyRecord(record);
                            module->Restore(node, record.value("Processed", false), record.value("Running", false));
                            restored = true;
                        }
                    }
                });
            }
            // A save whose records name none of the module's nodes is of an older version of the game.
            if (!restored) {
                module->StartNode(module->Root());
            }
            ++slot;
        }
    }
    started = true;
}

void X_AIDesignerAgent::ClearTheGraph() {
    parkedTemplates.clear();
    // Both flags, also without modules: a behaviour added later starts in the next run.
    started = false;
    CanStart = false;
    for (const auto& graph : BehaviorGraphs) {
        for (const auto& module : graph->modules) {
            module->Reset(false);
        }
    }
    for (std::optional<GraphPlaySave>& save : GraphSaves) {
        if (save) {
            save->Nodes.clear();
            save->OverrideBlackboard.clear();
            save->OverrideObject.clear();
        }
    }
}

void X_AIDesignerAgent::RemoveBehaviour() {
    for (const auto& graph : BehaviorGraphs) {
        graph->Clear();
    }
    KeptTexts.clear();
    RefreshCustomLogic();
    if (x_Asset) {
        x_Asset->RefreshBehaviorIcon();
    }
}

void X_AIDesignerAgent::OnPlaySave(PlaySavegameAsset& saveAsset) {
    std::size_t slot = 0;
    for (GraphModule* module : AllModules()) {
        variableToSceneObjectReferences.clear();
        if (GraphSaves.size() <= slot) {
            GraphSaves.resize(slot + 1);
        }
        if (!GraphSaves[slot]) {
            GraphSaves[slot] = GraphPlaySave{};
        }
        GraphPlaySave& save = *GraphSaves[slot];
        save.OverrideBlackboard.clear();
        save.Nodes.clear();
        if (module->authoring) {
            for (const Variable& model : module->authoring->variables) {
                const Variable* variable = module->blackboard.Find(model.guid);
                if (!variable) {
                    continue;
                }
                if (model.type.type == GraphValueType::SceneObject) {
                    const auto* object = dynamic_cast<SceneObject*>(AsObject(variable->value));
                    const X_Asset* asset = object ? object->GetComponent<X_Asset>().Get() : nullptr;
                    variableToSceneObjectReferences.push_back(
                        {ToGraphGuid(model.guid), asset ? asset->GUID : GraphGuid{}});
                }
                if (model.type.IsObject()) {
                    continue;
                }
                // Texts that kept their default are left out; numbers and vectors always count as changed.
                if (std::holds_alternative<std::string>(variable->value) && variable->value == model.value) {
                    continue;
                }
                save.OverrideBlackboard.push_back(*variable);
            }
        }
        const std::string blackboard = GraphJson::WriteBlackboard(save.OverrideBlackboard);
        if (module->authoring && module->Root()) {
            module->ForEachNode([&](Node* node) {
                Json& record = save.Nodes.emplace_back();
                node->WriteRecord(record);
            });
        }
        saveAsset.GraphPlaySaves.push_back({ToGraphGuid(module->authoringAsset), variableToSceneObjectReferences,
                                            blackboard, GraphJson::WriteRecords(save.Nodes)});
        ++slot;
    }
}

void X_AIDesignerAgent::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    GraphSaves.clear();
    for (const GraphStatePlaySave& state : saveAsset.GraphPlaySaves) {
        GraphPlaySave save;
        try {
            if (!state.BlackboardData.empty()) {
                save.OverrideBlackboard = GraphJson::ReadBlackboard(state.BlackboardData);
            }
            if (!state.Graph.empty()) {
                save.Nodes = GraphJson::ReadRecords(state.Graph);
            }
        } catch (const JsonError& error) {
            // A damaged progress starts the graph afresh.
            Logging::LogError(std::string("The progress of a behaviour could not be read: ") + error.what());
            save = {};
        }
        for (const VariableToSceneObjectReference& reference : state.SceneObjectVariableReferences) {
            save.OverrideObject[ToGuid(reference.variableGuid)] = ToGuid(reference.sceneObjectGuid);
        }
        GraphSaves.emplace_back(std::move(save));
    }
}

namespace {

/// Once building has begun, so that the toast is not lost while the draft opens.
Task<> TellWhenBuilding(Ref<X_AIDesignerAgent> agent) {
    co_await Until(
        [] { return TavrikGameState::IsAvailable() && TavrikGameState::SubState() == GuiSubstate::EditorActive; });
    co_await tavrik::Seconds(0.5);
    if (agent) {
        agent->OnSubstateChange(GuiSubstate::EditorActive);
    }
}

}  // namespace

void X_AIDesignerAgent::TellOfKeptTexts() {
    mustTellOfKeptTexts = true;
    if (TavrikGameState::IsAvailable() && !TavrikGameState::IsPlayMode()) {
        Routines::StartRoutine(TellWhenBuilding(this));
    }
}

void X_AIDesignerAgent::OnSubstateChange(GuiSubstate substate) {
    static std::set<GraphGuid> told;
    if (!mustTellOfKeptTexts || substate != GuiSubstate::EditorActive || !x_Asset) {
        return;
    }
    mustTellOfKeptTexts = false;
    if (!KeptTexts.empty() && told.insert(x_Asset->GUID).second) {
        UiManager::ShowAlert(
            "The behaviour of <b>" + EscapeRichText(x_Asset->Name) + "</b> could not be read. It is kept as it was.", 5,
            AlertNotificationTypeEnum::Error, false, false);
    }
}

void X_AIDesignerAgent::OnDestroy() {
    ClearTheGraph();
    if (x_Asset) {
        X_Assets::RemoveFromCustomLogicAssetsList(x_Asset);
    }
}

}  // namespace tavrik
