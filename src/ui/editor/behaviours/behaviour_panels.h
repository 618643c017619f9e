#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "behaviours/graphs/behaviour_variables.h"
#include "core/messages/messages.h"
#include "core/types/gui_state.h"
#include "engine/math/vector.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/panels/ui_toolkit_panel.h"

namespace tavrik {

class Button;
class GraphAuthoringView;
class RecyclingList;
class TextLabel;
class X_AIDesignerAgent;
class X_Asset;
class AuthoringGraph;

struct GraphEditorRuntimePanelData : IUiData {
    Ref<X_AIDesignerAgent> X_AIDesignerAgent;
};

/// The full-screen editor of an asset's behaviour graph. Whoever opens it sets the UI state GraphEditor and restores
/// its own on AIDesignerClosedEvent. While it is open the play controls stay off.
class GraphEditorRuntimeBehaviour : public UIToolkitPanel {
public:
    static void Describe(Fields<GraphEditorRuntimeBehaviour>& fields);

    /// The one open now, if any.
    static Ref<GraphEditorRuntimeBehaviour> Open() { return open; }

    Ref<GraphAuthoringView> aiDesignerEditor;
    Ref<tavrik::X_AIDesignerAgent> currentAgent;
    Handler<> closeButtonOnClicked;  ///< On the view's close button.
    int analyticsLogged = 0;         ///< How often this panel sent "custom_logic_open".

    std::string GetStyleSheetName() const { return "GraphBehaviorStyleSheet"; }
    Ref<SceneObject> GetVisualElement();
    /// The toolbar's close button, and Escape while nothing types.
    void CloseEditor();

protected:
    Ref<SceneObject> GetEditorBehaviour() override { return GetVisualElement(); }
    void SetupData(const UiData& data) override;
    void FinalizeOnClose() override;

private:
    void Update() override;
    void SetupSceneObjectLinks();
    void SetupGraphEditor();
    void LoadGraphAsset();
    void EnsureSelfVariableHasCorrectReference();
    void SaveAsset();

    static inline Ref<GraphEditorRuntimeBehaviour> open;

    Ref<SceneObject> viewTemplate;
    std::shared_ptr<AuthoringGraph> editedGraph;
};

/// A variable of the behaviours list: its name, what it points to, and the button that assigns it.
class BehaviourSceneObjectUiCellView : public ListCell {
public:
    static void Describe(Fields<BehaviourSceneObjectUiCellView>& fields);

    Ref<UiRect> rectTransform;
    Ref<TextLabel> graphVariableName;
    Ref<TextLabel> assignedVariableName;
    Ref<Button> assignButton;
    std::optional<BehaviourVariableListUiScrollerData> myBehaviourVariableListUiScrollerData;
    bool clear = false;  ///< An assignment removes the target instead.

    void SetData(const BehaviourVariableListUiScrollerData& row);
    void OnAssignStart();
    void OnGameAssetSelected(X_Asset* asset);
};

/// Feeds the scene-object variables of the behaviours list to its recycling list.
class BehaviourVariablesListUiScrollerController : public Component, public ListDataSource {
public:
    static void Describe(Fields<BehaviourVariablesListUiScrollerController>& fields);

    Ref<BehaviourSceneObjectUiCellView> behaviourSceneObjectUiCellViewTemplate;
    Ref<RecyclingList> behavioursScroller;
    std::vector<BehaviourVariableListUiScrollerData> behavioursDataList;

    void Init(std::vector<BehaviourVariableListUiScrollerData> rows);
    int GetNumberOfCells() override { return static_cast<int>(behavioursDataList.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;
};

/// The phone editor's panel of an asset's behaviour: Add while it has none, else Edit and Remove, and its scene-object
/// variables with what each points to.
class BehavioursListUIPanel : public UIPanel {
public:
    static void Describe(Fields<BehavioursListUIPanel>& fields);

    Ref<Button> closeButton;
    Ref<Button> addBehaviourButton;
    Ref<Button> editBehaviourButton;
    Ref<Button> removeBehaviourButton;
    Ref<BehaviourVariablesListUiScrollerController> behaviourVariablesListUiScrollerController;
    std::optional<BehavioursListUIPanelData> behavioursListUiPanelData;
    GuiState cachedState = GuiState::Editor;

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { CloseClicked(); }

    void UpdateView();
    void CloseClicked();
    void AddBehaviourButtonClicked();
    void RemoveBehaviourButton();
    void OnAIDesignerClosed(const AIDesignerClosedEvent&);

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow(const UiData& data) override;
};

struct SelectSceneObjectPanelData : IUiData {
    std::function<void(X_Asset*)> Callback;
};

/// "Tap an asset": the pick ends with the asset that the creator taps, or none by Close.
class SelectSceneObjectPanel : public UIPanel {
public:
    static void Describe(Fields<SelectSceneObjectPanel>& fields);

    Ref<Button> onClose;
    Ref<X_Asset> previouslySelectedAsset;
    std::optional<SelectSceneObjectPanelData> selectSceneObjectPanelData;
    GuiState cachedState = GuiState::Editor;

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { OnClose(); }

    void SetUpAndCache();
    void CloseAndRestore();
    void OnClose();

protected:
    void OnShow(const UiData& data) override;

private:
    void Update() override;
    bool picking = false;
};

struct VectorSelectionUiPanelData : IUiData {
    std::function<void(Vector3)> Callback;
};

/// "Tap a place": hands back the point of the ground or asset tapped. Closed without a tap it hands back nothing.
class VectorSelectionUiPanel : public UIPanel {
public:
    static void Describe(Fields<VectorSelectionUiPanel>& fields);

    static inline bool IsPickingPosition = false;

    Ref<Button> onClose;
    std::optional<VectorSelectionUiPanelData> vectorData;
    GuiState cachedState = GuiState::Editor;
    std::optional<Vector3> pickedPosition;
    Ref<X_Asset> currentAsset;

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { OnClose(); }

    void SetUpAndCache();
    void CloseAndRestore();
    void OnClose();

protected:
    void OnShow(const UiData& data) override;
    Task<> HideRoutine() override;

private:
    void Update() override;
    bool picking = false;
};

/// Opens the graph editor for the asset's agent from a panel that restores `cachedState` when it closes.
void OpenGraphEditor(X_Asset& asset, GuiState& cachedState);
/// The rows of the variables of the asset's behaviour that `listed` takes, in blackboard order.
std::vector<BehaviourVariableListUiScrollerData> BehaviourRows(X_Asset& asset,
                                                               const std::function<bool(const Variable&)>& listed);
/// Whether the asset's agent has a first graph with a module made from an authoring graph.
bool HasBehaviour(const X_Asset& asset);
/// Whether its behaviour was kept unread from the savegame, so that it may only be removed.
bool HasKeptBehaviour(const X_Asset& asset);
/// After the editor closes and after a change of a variable's target or value: the draft is written at once.
void RecordVariableChange();
/// The asset, its agent, slug and id, without a close action.
BehavioursListUIPanelData PanelDataFor(X_Asset& asset);
/// Opens the scene-object picker, unless one is open; the callback hears the picked asset, or none.
void StartScenePick(std::function<void(X_Asset*)> callback);
/// Points the row's variable at the picked asset, and records that on the row's asset; with `clear` it takes the
/// target away.
void AssignVariableTarget(const VariableData& row, X_Asset& picked, bool clear);

}  // namespace tavrik
