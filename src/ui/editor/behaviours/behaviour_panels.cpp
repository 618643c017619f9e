/*
 * Connects an asset's behaviour graph to the screens that edit it: the graph editor, the list of
 * its object variables, and two pickers that hide the game UI while the user taps the scene. To
 * assign a variable, a list cell opens the scene picker, whose callback leads to
 * AssignVariableTarget, which changes both the live value and the owner's guid map. Opening the
 * editor or a picker saves Gui::State and replaces it, and closing puts the saved value back. When
 * the editor closes it publishes AIDesignerClosedEvent, which makes an active list rebuild its
 * rows.
 */
#include "ui/editor/behaviours/behaviour_panels.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "behaviours/graphs/graph_guids.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_layers.h"
#include "core/messages/conditions.h"
#include "core/messages/message_broker.h"
#include "editor/selection/select_and_drag.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/graphs/authoring/graph_sheets.h"
#include "engine/graphs/authoring/graph_view.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/templates/resources.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/recycling_list.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(GraphEditorRuntimeBehaviour);
TAVRIK_REGISTER(BehaviourSceneObjectUiCellView);
TAVRIK_REGISTER(BehaviourVariablesListUiScrollerController);
TAVRIK_REGISTER(BehavioursListUIPanel);
TAVRIK_REGISTER(SelectSceneObjectPanel);
TAVRIK_REGISTER(VectorSelectionUiPanel);

namespace {

// Looks only at the agent's first graph. Its rootModule is preferred, and the first module stands
// in when none is set. The chosen module must have an authoring graph: if rootModule lacks one the
// result is null, even if another module has one.
GraphModule* RootModule(const X_Asset& asset) {
    const X_AIDesignerAgent* agent = asset.aiDesignerAgent.Get();
    if (!agent || agent->BehaviorGraphs.empty() || !agent->BehaviorGraphs.front()) {
        return nullptr;
    }
    BehaviourGraph& graph = *agent->BehaviorGraphs.front();
    GraphModule* module = graph.rootModule        ? graph.rootModule
                          : graph.modules.empty() ? nullptr
                                                  : graph.modules.front().get();
    return module && module->authoring ? module : nullptr;
}

/// The game-scene UI: the Gui's parent, which pickers hide while the creator taps the scene.
SceneObject* GameSceneUi() {
    if (!Gui::instance) {
        return nullptr;
    }
    Transform* parent = Gui::instance->transform->Parent();
    // If the Gui has no parent, its own object is switched instead.
    return parent ? parent->sceneObject : Gui::instance->sceneObject;
}

void ShowGameSceneUi(bool shown) {
    if (SceneObject* ui = GameSceneUi()) {
        ui->SetActive(shown);
    }
}

}  // namespace

bool HasBehaviour(const X_Asset& asset) {
    return RootModule(asset) != nullptr;
}

bool HasKeptBehaviour(const X_Asset& asset) {
    return asset.aiDesignerAgent && !asset.aiDesignerAgent->KeptTexts.empty();
}

void RecordVariableChange() {
    // Neither the editor's close, a pick nor a cell's edit leaves an undo step to save the draft after a pause: it is
    // written at once, so that an app killed right after keeps it.
    SaveGameController::ForceSave(false);
}

// Gives no rows for an asset without a usable root module. A variable gets a row only if the
// caller's test accepts it and VariableRowText has a text for it.
std::vector<BehaviourVariableListUiScrollerData> BehaviourRows(X_Asset& asset,
                                                               const std::function<bool(const Variable&)>& listed) {
    std::vector<BehaviourVariableListUiScrollerData> rows;
    GraphModule* module = RootModule(asset);
    if (!module) {
        return rows;
    }
    for (Variable& variable : module->blackboard.variables) {
        if (!listed(variable)) {
            continue;
        }
        if (const std::optional<std::string> text = VariableRowText(variable)) {
            // The row carries a pointer to the live variable as well as its guid.
            // AssignVariableTarget asks the row for its current variable when the pick arrives,
            // which can be long after this list was made.
            rows.push_back({VariableData{variable.name, *text, &variable, &asset, variable.guid}});
        }
    }
    return rows;
}

void OpenGraphEditor(X_Asset& asset, GuiState& cachedState) {
    if (!asset.aiDesignerAgent) {
        return;
    }
    // The caller owns the saved state and has to restore it. BehavioursListUIPanel does so when
    // the editor's closed event arrives.
    cachedState = Gui::State;
    Gui::State = GuiState::GraphEditor;
    UiManager::OpenPanel<GraphEditorRuntimeBehaviour>(
        GraphEditorRuntimePanelData{.X_AIDesignerAgent = asset.aiDesignerAgent});
    X_Assets::AddToCustomLogicAssetsList(&asset);
}

// The graph editor.

void GraphEditorRuntimeBehaviour::Describe(Fields<GraphEditorRuntimeBehaviour>& fields) {
    fields.Required("viewTemplate", &GraphEditorRuntimeBehaviour::viewTemplate);
}

Ref<SceneObject> GraphEditorRuntimeBehaviour::GetVisualElement() {
    return aiDesignerEditor ? aiDesignerEditor->sceneObject : nullptr;
}

// Data without an agent or asset is refused before anything changes, so the controls aren't
// blocked for an editor that never opens. The view must exist before LoadGraphAsset, which loads
// the graph into it.
void GraphEditorRuntimeBehaviour::SetupData(const UiData& data) {
    const auto* panelData = data.As<GraphEditorRuntimePanelData>();
    if (!panelData || !panelData->X_AIDesignerAgent || !panelData->X_AIDesignerAgent->x_Asset) {
        return;
    }
    currentAgent = panelData->X_AIDesignerAgent;
    open = this;
    SetupSceneObjectLinks();
    SetupGraphEditor();
    LoadGraphAsset();
    ConditionHandler::Controls.Block(InstanceId());
}

// Skips an agent whose first graph has no modules yet. LoadGraphAsset adds the module after this
// first call, and SaveAsset links it when the editor closes.
void GraphEditorRuntimeBehaviour::SetupSceneObjectLinks() {
    if (currentAgent && currentAgent->x_Asset && !currentAgent->BehaviorGraphs.empty() &&
        !currentAgent->BehaviorGraphs.front()->modules.empty()) {
        GraphBehaviourUtils::SetupGraphSceneObjectVariableLinks(*currentAgent->BehaviorGraphs.front(),
                                                                *currentAgent->x_Asset, true);
    }
}

void GraphEditorRuntimeBehaviour::SetupGraphEditor() {
    // An existing view is reused, so its handlers are added once and the open event is logged once
    // for each view built.
    if (aiDesignerEditor) {
        return;
    }
    TavrikAnalytics::LogEvent("custom_logic_open");
    ++analyticsLogged;
    aiDesignerEditor = Instantiate(viewTemplate, transform)->GetComponent<GraphAuthoringView>();
    const std::string sheet = "ui/graph/graph_behavior_style_sheet";
    aiDesignerEditor->SetStyleSheet(*ResourceSet::App().Load<GraphStyleSheet>(sheet));
    aiDesignerEditor->SetTransition(0.25f, "ease-in-out");
    aiDesignerEditor->HideToolbarElement("GraphFullscreen");
    aiDesignerEditor->AddStyleClass("IsFullscreen");
    closeButtonOnClicked = Handler<>(this, &GraphEditorRuntimeBehaviour::CloseEditor);
    aiDesignerEditor->closeButton->onClick.Add(closeButtonOnClicked);
    aiDesignerEditor->onRefused.Add(this, [](const std::string& why) { UiManager::ShowShortAlert(why); });
}

void GraphEditorRuntimeBehaviour::LoadGraphAsset() {
    X_Asset& asset = *currentAgent->x_Asset;
    BehaviourGraph& graph = currentAgent->FirstGraph();
    // A graph without a root takes its first module. If it has none, a fresh one is made with a
    // start node and blackboard, which is how a new behaviour begins.
    if (!graph.rootModule) {
        if (graph.modules.empty()) {
            std::shared_ptr<AuthoringGraph> fresh = AuthoringGraph::New();
            GraphModule& module = graph.AddModule(fresh, fresh->guid);
            GraphBehaviourUtils::InitializeBlackboardAndStartNode(module, {});
        }
        graph.rootModule = graph.modules.front().get();
        currentAgent->CanStart = true;
    }
    GraphModule& module = *graph.rootModule;
    editedGraph = module.authoring;
    // Variables are linked to scene objects by guid, so one with an empty guid can't be told apart
    // from another. They are removed before the view loads the graph and could list them.
    std::erase_if(editedGraph->variables, [](const Variable& variable) { return variable.guid.IsEmpty(); });
    aiDesignerEditor->Load(editedGraph, asset.Name);
    EnsureSelfVariableHasCorrectReference();
    aiDesignerEditor->Focus();
    asset.RefreshBehaviorIcon();
}

// Finds Self by name in the edited graph, then goes by its guid. The asset's map gets that guid
// with the asset's own GUID, and each module's blackboard that holds the variable gets the asset's
// scene object as its value. A graph without Self throws, so such a graph can't be opened.
void GraphEditorRuntimeBehaviour::EnsureSelfVariableHasCorrectReference() {
    X_Asset& asset = *currentAgent->x_Asset;
    const auto self = std::ranges::find(editedGraph->variables, std::string(X_Assets::GraphBehavioursSelfIdentifier),
                                        &Variable::name);
    if (self == editedGraph->variables.end()) {
        throw std::runtime_error("the behaviour graph has no Self variable");
    }
    asset.VariableToSceneObjectGuidMap[ToGraphGuid(self->guid)] = asset.GUID;
    for (GraphModule* module : currentAgent->AllModules()) {
        if (Variable* variable = module->blackboard.Find(self->guid)) {
            Rewrite(variable->value, ObjectValue{Ref<Object>(asset.sceneObject)});
        }
    }
}

void GraphEditorRuntimeBehaviour::CloseEditor() {
    // The view doubles as the mark of an open editor: once FinalizeOnClose has cleared it, a
    // further close does nothing.
    if (!aiDesignerEditor) {
        return;
    }
    UiManager::CloseToolkitPanel(*this);
    MessageBroker::Instance().Publish(AIDesignerClosedEvent{});
    SaveAsset();
    ConditionHandler::Controls.Allow(InstanceId());
    // Cleared only if it still points here, so an editor opened since then stays registered.
    if (open == this) {
        open = nullptr;
    }
}

void GraphEditorRuntimeBehaviour::FinalizeOnClose() {
    if (aiDesignerEditor) {
        Destroy(aiDesignerEditor->sceneObject);
        aiDesignerEditor = nullptr;
    }
    // Every asset whose modules share the edited graph runs it as it now is.
    for (X_Asset* asset : X_Assets::Assets.Values()) {
        X_AIDesignerAgent* agent = asset ? asset->aiDesignerAgent.Get() : nullptr;
        // The edited agent is left out of the loop because it is linked again below, where its
        // running logic and icon are refreshed too.
        if (!agent || agent == currentAgent.Get()) {
            continue;
        }
        for (const auto& graph : agent->BehaviorGraphs) {
            const bool shares = std::ranges::any_of(
                graph->modules, [&](const auto& module) { return module && module->authoring == editedGraph; });
            if (shares) {
                GraphBehaviourUtils::SetupGraphSceneObjectVariableLinks(*graph, *asset, true);
            }
        }
    }
    SetupSceneObjectLinks();
    if (currentAgent && currentAgent->x_Asset) {
        currentAgent->RefreshCustomLogic();
        currentAgent->x_Asset->RefreshBehaviorIcon();
    }
}

void GraphEditorRuntimeBehaviour::SaveAsset() {
    SetupSceneObjectLinks();
    RecordVariableChange();
}

void GraphEditorRuntimeBehaviour::Update() {
    // Escape works in two steps: with a sheet open it closes the sheets, and only the next press
    // closes the editor. While the user is typing it is left to the text field.
    if (aiDesignerEditor && Input::WasPressed(KeyCode::Escape) && !Input::IsTyping()) {
        const bool sheetOpen = aiDesignerEditor->addSheet->IsOpen() || aiDesignerEditor->blackboardSheet->IsOpen() ||
                               aiDesignerEditor->slotSheet->IsOpen();
        if (sheetOpen) {
            aiDesignerEditor->addSheet->Close();
            aiDesignerEditor->blackboardSheet->Close();
            aiDesignerEditor->slotSheet->Close();
        } else {
            CloseEditor();
        }
    }
}

// The behaviours list.

void BehaviourSceneObjectUiCellView::Describe(Fields<BehaviourSceneObjectUiCellView>& fields) {
    fields.Required("rectTransform", &BehaviourSceneObjectUiCellView::rectTransform);
    fields.Required("graphVariableName", &BehaviourSceneObjectUiCellView::graphVariableName);
    fields.Required("assignedVariableName", &BehaviourSceneObjectUiCellView::assignedVariableName);
    fields.Required("assignButton", &BehaviourSceneObjectUiCellView::assignButton);
    fields.Add("clear", &BehaviourSceneObjectUiCellView::clear);
}

void BehaviourSceneObjectUiCellView::SetData(const BehaviourVariableListUiScrollerData& row) {
    graphVariableName->SetPlainText(row.variableData.VariableName);
    if (!row.variableData.ObjectName.empty()) {
        assignedVariableName->SetPlainText(row.variableData.ObjectName);
    }
    myBehaviourVariableListUiScrollerData = row;
    sceneObject->name = "Variable " + row.variableData.VariableName;
    // Cells are reused for other rows, so the old handler has to go first, or one tap would start
    // a pick several times.
    assignButton->onClick.Clear();
    assignButton->onClick.Add(this, &BehaviourSceneObjectUiCellView::OnAssignStart);
}

void BehaviourSceneObjectUiCellView::OnAssignStart() {
    // The list can close while the user is picking. The reference is tested when the pick arrives,
    // and if the cell is gone nothing is assigned.
    StartScenePick([cell = Ref(this)](X_Asset* asset) {
        if (cell) {
            cell->OnGameAssetSelected(asset);
        }
    });
}

// Only one pick runs at a time. If the picker is already open, the new callback is dropped and the
// first one still gets the result.
void StartScenePick(std::function<void(X_Asset*)> callback) {
    if (!UiManager::IsPanelOpen<SelectSceneObjectPanel>()) {
        UiManager::OpenPanel<SelectSceneObjectPanel>(SelectSceneObjectPanelData{.Callback = std::move(callback)},
                                                     UiLayer::BelowPopup);
    }
}

BehavioursListUIPanelData PanelDataFor(X_Asset& asset) {
    return {.Asset = &asset,
            .Agent = asset.aiDesignerAgent,
            .ItemSlug = asset.slug,
            .AssetId = asset.GetId(),
            .OnClose = {}};
}

// A target is kept in two places that must agree: the owner's map from variable guid to asset
// GUID, and the variable's live value. Clearing erases the map entry and empties the value, and
// the picked asset is then not used. Assigning sets both and renews the links of the owner's first
// graph. A row whose owner or variable no longer exists is ignored.
void AssignVariableTarget(const VariableData& row, X_Asset& picked, bool clear) {
    X_Asset* owner = row.AssetToApplyBehaviourTo.Get();
    Variable* variable = row.Current();
    if (!owner || !variable) {
        return;
    }
    if (clear) {
        owner->VariableToSceneObjectGuidMap.erase(ToGraphGuid(variable->guid));
        Rewrite(variable->value, ObjectValue{});
    } else {
        owner->VariableToSceneObjectGuidMap[ToGraphGuid(variable->guid)] = picked.GUID;
        Rewrite(variable->value, ObjectValue{Ref<Object>(picked.sceneObject)});
        if (owner->aiDesignerAgent && !owner->aiDesignerAgent->BehaviorGraphs.empty()) {
            GraphBehaviourUtils::SetupGraphSceneObjectVariableLinks(*owner->aiDesignerAgent->BehaviorGraphs.front(),
                                                                    *owner, false);
        }
    }
    Logging::Log("Selecting asset and applying it to variable " + GuidText(variable->guid), LogLevel::Debug);
    RecordVariableChange();
}

void BehaviourSceneObjectUiCellView::OnGameAssetSelected(X_Asset* asset) {
    // The picker passes null when it is closed without a choice, and the variable then keeps its
    // target and its label.
    if (!asset || !myBehaviourVariableListUiScrollerData) {
        return;
    }
    assignedVariableName->SetPlainText(asset->Name);
    AssignVariableTarget(myBehaviourVariableListUiScrollerData->variableData, *asset, clear);
}

void BehaviourVariablesListUiScrollerController::Describe(Fields<BehaviourVariablesListUiScrollerController>& fields) {
    fields.Required("behaviourSceneObjectUiCellViewTemplate",
                    &BehaviourVariablesListUiScrollerController::behaviourSceneObjectUiCellViewTemplate);
    fields.Required("behavioursScroller", &BehaviourVariablesListUiScrollerController::behavioursScroller);
}

void BehaviourVariablesListUiScrollerController::Init(std::vector<BehaviourVariableListUiScrollerData> rows) {
    behavioursScroller->SetDataSource(this);
    behavioursDataList = std::move(rows);
    // Reloading makes the list ask this object for its cells, so the data source and the rows have
    // to be in place first.
    behavioursScroller->Reload(0);
}

// Every row has the template's preferred height, so the index doesn't matter.
float BehaviourVariablesListUiScrollerController::GetCellViewSize(int) {
    return behaviourSceneObjectUiCellViewTemplate->rectTransform->PreferredSize().y;
}

Ref<ListCell> BehaviourVariablesListUiScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const Ref<BehaviourSceneObjectUiCellView> cell = list.TakeCell(behaviourSceneObjectUiCellViewTemplate);
    // An index outside the rows still returns the cell, but without filling it.
    if (cell && dataIndex >= 0 && dataIndex < GetNumberOfCells()) {
        cell->SetData(behavioursDataList[static_cast<std::size_t>(dataIndex)]);
    }
    return cell;
}

void BehavioursListUIPanel::Describe(Fields<BehavioursListUIPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("closeButton", &BehavioursListUIPanel::closeButton);
    fields.Required("addBehaviourButton", &BehavioursListUIPanel::addBehaviourButton);
    fields.Required("editBehaviourButton", &BehavioursListUIPanel::editBehaviourButton);
    fields.Required("removeBehaviourButton", &BehavioursListUIPanel::removeBehaviourButton);
    fields.Required("behaviourVariablesListUiScrollerController",
                    &BehavioursListUIPanel::behaviourVariablesListUiScrollerController);
}

void BehavioursListUIPanel::OnWake() {
    closeButton->onClick.Add(this, &BehavioursListUIPanel::CloseClicked);
    addBehaviourButton->onClick.Add(this, &BehavioursListUIPanel::AddBehaviourButtonClicked);
    // Adding and editing share one handler, because LoadGraphAsset creates the first module when
    // the graph has none and otherwise opens the one it finds.
    editBehaviourButton->onClick.Add(this, &BehavioursListUIPanel::AddBehaviourButtonClicked);
    removeBehaviourButton->onClick.Add(this, &BehavioursListUIPanel::RemoveBehaviourButton);
    MessageBroker::Instance().Subscribe<AIDesignerClosedEvent>({this, &BehavioursListUIPanel::OnAIDesignerClosed});
}

void BehavioursListUIPanel::OnDestroy() {
    // Must name the same object and method as the subscription in OnWake, so that the broker stops
    // calling a destroyed panel.
    MessageBroker::Instance().Unsubscribe<AIDesignerClosedEvent>({this, &BehavioursListUIPanel::OnAIDesignerClosed});
}

void BehavioursListUIPanel::OnShow(const UiData& data) {
    // Shown without data of its own type, the panel keeps the asset from the last time.
    if (const auto* given = data.As<BehavioursListUIPanelData>()) {
        behavioursListUiPanelData = *given;
    }
    UpdateView();
}

void BehavioursListUIPanel::UpdateView() {
    X_Asset* asset = behavioursListUiPanelData ? behavioursListUiPanelData->Asset.Get() : nullptr;
    const bool has = asset && HasBehaviour(*asset);
    const bool kept = asset && HasKeptBehaviour(*asset);
    std::vector<BehaviourVariableListUiScrollerData> rows;
    if (has) {
        // Only variables that can point at something in the scene are listed; numbers, texts and
        // the like get no row.
        rows = BehaviourRows(*asset, [](const Variable& variable) {
            return variable.type.type == GraphValueType::SceneObject || variable.type.type == GraphValueType::Object;
        });
        // A plain object variable always reads as unassigned.
        for (BehaviourVariableListUiScrollerData& row : rows) {
            if (row.variableData.BlackboardVariable->type.type == GraphValueType::Object) {
                row.variableData.ObjectName = "Not assigned";
            }
        }
    }
    behaviourVariablesListUiScrollerController->Init(std::move(rows));
    // With neither a behaviour nor kept texts only Add shows. With a behaviour and no kept texts,
    // Edit and Remove show. With kept texts only Remove is left, whether or not there is a
    // behaviour.
    addBehaviourButton->sceneObject->SetActive(!has && !kept);
    editBehaviourButton->sceneObject->SetActive(has && !kept);
    removeBehaviourButton->sceneObject->SetActive(has || kept);
}

void BehavioursListUIPanel::CloseClicked() {
    if (behavioursListUiPanelData && behavioursListUiPanelData->OnClose) {
        behavioursListUiPanelData->OnClose();
    }
    Hide();
}

void BehavioursListUIPanel::AddBehaviourButtonClicked() {
    if (behavioursListUiPanelData && behavioursListUiPanelData->Asset) {
        OpenGraphEditor(*behavioursListUiPanelData->Asset, cachedState);
    }
}

void BehavioursListUIPanel::RemoveBehaviourButton() {
    if (behavioursListUiPanelData && behavioursListUiPanelData->Agent) {
        behavioursListUiPanelData->Agent->RemoveBehaviour();
        RecordVariableChange();
    }
    UpdateView();
}

void BehavioursListUIPanel::OnAIDesignerClosed(const AIDesignerClosedEvent&) {
    // The state is put back only if it is still GraphEditor, so a state that something else has
    // set since then isn't overwritten. An inactive list neither restores the state nor rebuilds
    // its rows.
    if (Gui::State == GuiState::GraphEditor && IsActive()) {
        Gui::State = cachedState;
    }
    if (IsActive()) {
        UpdateView();
    }
}

// The scene-object picker.

void SelectSceneObjectPanel::Describe(Fields<SelectSceneObjectPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("onClose", &SelectSceneObjectPanel::onClose);
}

void SelectSceneObjectPanel::OnShow(const UiData& data) {
    if (const auto* given = data.As<SelectSceneObjectPanelData>()) {
        selectSceneObjectPanelData = *given;
    }
    SetUpAndCache();
    onClose->onClick.Clear();
    onClose->onClick.Add(this, &SelectSceneObjectPanel::OnClose);
}

void SelectSceneObjectPanel::SetUpAndCache() {
    // If the panel is shown again during a pick, the saved values must stay. Otherwise cachedState
    // would become ObjectSelection and the previous asset would be lost, as the selection is
    // already empty by then.
    if (Gui::State == GuiState::ObjectSelection) {
        return;
    }
    cachedState = Gui::State;
    Gui::State = GuiState::ObjectSelection;
    previouslySelectedAsset = SelectAndDrag::SelectedAsset;
    // The selection is emptied so that Update can take the next selected asset as the user's pick.
    SelectAndDrag::SelectedAsset = nullptr;
    SelectAndDrag::TouchedAsset = nullptr;
    picking = true;
    ShowGameSceneUi(false);
    // Outside the studio product the list is closed to free the scene for tapping. CloseAndRestore
    // opens it again for the asset that was selected before.
    if (!TavrikProduct::IsStudio() && UiManager::IsPanelOpen<BehavioursListUIPanel>()) {
        UiManager::ClosePanel<BehavioursListUIPanel>();
    }
}

void SelectSceneObjectPanel::Update() {
    if (picking && previouslySelectedAsset && SelectAndDrag::SelectedAsset) {
        CloseAndRestore();
    }
}

void SelectSceneObjectPanel::CloseAndRestore() {
    // Ends the pick once: a later call finds picking false and returns, so the callback can't run
    // twice for one pick.
    if (!std::exchange(picking, false)) {
        return;
    }
    Gui::State = cachedState;
    // Read before the old selection is restored below, which replaces SelectedAsset.
    const Ref<X_Asset> picked = SelectAndDrag::SelectedAsset;
    if (selectSceneObjectPanelData && selectSceneObjectPanelData->Callback) {
        selectSceneObjectPanelData->Callback(picked.Get());
    }
    const Ref<X_Asset> previous = std::exchange(previouslySelectedAsset, nullptr);
    if (previous) {
        SelectAndDrag::SelectAsset(previous.Get(), false, false);
        SelectAndDrag::TouchedAsset = previous;
    }
    ShowGameSceneUi(true);
    if (!TavrikProduct::IsStudio() && previous && previous->aiDesignerAgent) {
        UiManager::OpenPanel<BehavioursListUIPanel>(PanelDataFor(*previous), UiLayer::Popup);
    }
    UiManager::ClosePanel(*this);
}

void SelectSceneObjectPanel::OnClose() {
    // A selection made just before closing is dropped, so the callback receives null and the
    // variable stays as it was.
    SelectAndDrag::SelectedAsset = nullptr;
    CloseAndRestore();
}

// The point picker.

void VectorSelectionUiPanel::Describe(Fields<VectorSelectionUiPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("onClose", &VectorSelectionUiPanel::onClose);
}

void VectorSelectionUiPanel::OnShow(const UiData& data) {
    IsPickingPosition = true;
    // Has to be saved before SetUpAndCache empties the selection. HideRoutine selects this asset
    // again.
    currentAsset = SelectAndDrag::SelectedAsset;
    if (const auto* given = data.As<VectorSelectionUiPanelData>()) {
        vectorData = *given;
    }
    // Clears the point of an earlier pick, which would otherwise be handed to the new callback.
    pickedPosition.reset();
    SetUpAndCache();
    onClose->onClick.Clear();
    onClose->onClick.Add(this, &VectorSelectionUiPanel::OnClose);
}

void VectorSelectionUiPanel::SetUpAndCache() {
    cachedState = Gui::State;
    Gui::State = GuiState::ObjectSelection;
    SelectAndDrag::SelectedAsset = nullptr;
    SelectAndDrag::TouchedAsset = nullptr;
    picking = true;
    ShowGameSceneUi(false);
}

// A point is taken when the left button is released away from the UI, so a tap on the close button
// doesn't also pick what lies behind it. The ray meets only the asset and ground layers, and if it
// hits nothing the picker stays open for another try.
void VectorSelectionUiPanel::Update() {
    if (!picking || !Input::WasReleased(KeyCode::MouseLeft) || Pointers::IsOverUi()) {
        return;
    }
    const Ref<Camera> camera = Camera::Main();
    if (!camera) {
        return;
    }
    const LayerMask layers = LayerMask::Of(TavrikLayers::AssetLayer()) | LayerMask::Of(TavrikLayers::GroundLayer());
    if (const std::optional<CastHit> hit =
            Physics::Raycast(camera->ScreenRay(Input::MousePosition()), Infinity, layers)) {
        pickedPosition = hit->point;
        CloseAndRestore();
    }
}

void VectorSelectionUiPanel::CloseAndRestore() {
    if (!std::exchange(picking, false)) {
        return;
    }
    Gui::State = cachedState;
    // Closed without a tap it hands back nothing, so the vector keeps its value.
    if (pickedPosition && vectorData && vectorData->Callback) {
        vectorData->Callback(*pickedPosition);
    }
    ShowGameSceneUi(true);
    UiManager::ClosePanel(*this);
}

void VectorSelectionUiPanel::OnClose() {
    // Without a point CloseAndRestore skips the callback but still restores the state and the game
    // UI.
    pickedPosition.reset();
    CloseAndRestore();
}

Task<> VectorSelectionUiPanel::HideRoutine() {
    IsPickingPosition = false;
    onClose->onClick.Clear();
    // The selection is given back here and not in CloseAndRestore, so it also returns when the
    // panel is hidden in another way.
    if (currentAsset) {
        SelectAndDrag::SelectAsset(currentAsset.Get(), false, false);
    }
    currentAsset = nullptr;
    co_await UIPanel::HideRoutine();
}

}  // namespace tavrik
