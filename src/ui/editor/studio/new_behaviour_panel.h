#pragma once

#include <optional>
#include <string>
#include <vector>

#include "behaviours/graphs/behaviour_variables.h"
#include "core/messages/messages.h"
#include "core/types/gui_state.h"
#include "engine/ui/controls/text_editor.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class Button;
class InputField;
class RecyclingList;
class TextLabel;
class Toggle;

/// One text input of a variable cell. While it types, the play controls and the editor's keys stay off.
class VariableCellInputField : public Component {
public:
    static void Describe(Fields<VariableCellInputField>& fields);

    Ref<InputField> input;
    Event<const std::string&> onInputSubmit;
    int instanceId = 0;

    void AddOnSubmitListener(const Handler<const std::string&>& action) { onInputSubmit.Add(action); }
    void RemoveOnSubmitListener(const Handler<const std::string&>& action) { onInputSubmit.Remove(action); }
    void SetTextWithoutNotify(std::string text);
    void ToggleInputLimit(ContentType type);
    /// In the app's invariant form; 0 where it does not read.
    float GetFloat() const;
    void AllowControls();

private:
    void OnWake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSelected(const std::string&);
    void OnEndEdit(const std::string& text);
};

/// A truth value as a switch, with "True" or "False" beside it.
class VariableCellViewBoolean : public VariableCellViewBase {
public:
    static void Describe(Fields<VariableCellViewBoolean>& fields);

    Ref<TextLabel> display;
    Ref<Toggle> toggle;

    VariableCellKind Kind() const override { return VariableCellKind::Boolean; }
    void SetData(const BehaviourVariableListUiScrollerData& row) override;
    void OnValueChanged(bool isOn);
    void SetUiState(bool isOn);

private:
    void OnWake() override;
    void OnDestroy() override;
};

/// A number or a text in a field; what does not read as the number leaves the variable as it was.
class VariableCellViewSystemType : public VariableCellViewBase {
public:
    static void Describe(Fields<VariableCellViewSystemType>& fields);

    Ref<VariableCellInputField> inputField;

    VariableCellKind Kind() const override { return VariableCellKind::SystemType; }
    void SetData(const BehaviourVariableListUiScrollerData& row) override;
    void OnSubmit(const std::string& text);

private:
    void OnWake() override;
    void OnDestroy() override;
};

/// Two to four number fields, and a button that takes them from a point tapped in the scene.
class VariableCellViewVector : public VariableCellViewBase {
public:
    static void Describe(Fields<VariableCellViewVector>& fields);

    Ref<Button> button;
    std::vector<Ref<VariableCellInputField>> inputFields;

    VariableCellKind Kind() const override { return VariableCellKind::Vector; }
    void SetData(const BehaviourVariableListUiScrollerData& row) override;
    void AssignVector();
    void OnVectorSelected(Vector3 point);
    void OnSubmit(const std::string& text);
    void SetVectorUiType(int components);
    void SetVectorUi(Vector4 value);

private:
    void OnWake() override;
    void OnDestroy() override;
};

/// The asset that a scene-object variable points to, and the button that assigns it.
class VariableCellViewSceneObject : public VariableCellViewBase {
public:
    static void Describe(Fields<VariableCellViewSceneObject>& fields);

    Ref<Button> assignButton;
    Ref<TextLabel> assignedVariableName;
    bool clear = false;

    VariableCellKind Kind() const override { return VariableCellKind::SceneObject; }
    void SetData(const BehaviourVariableListUiScrollerData& row) override;
    void OnAssignStart();
    void OnGameAssetSelected(X_Asset* asset);
};

/// Feeds the variable rows of the new-behaviour panel to its recycling list.
class FoldoutWidgetNewBehaviourVariableScrollView : public Component, public ListDataSource {
public:
    static void Describe(Fields<FoldoutWidgetNewBehaviourVariableScrollView>& fields);

    Ref<RecyclingList> behavioursScroller;
    std::optional<std::vector<BehaviourVariableListUiScrollerData>> behavioursDataList;

    void Init(std::vector<BehaviourVariableListUiScrollerData> rows);
    int GetNumberOfCells() override;
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;
};

/// Studio's foldout of an asset's behaviour graph: Add while it has none, else its variables in typed cells, Edit and
/// Remove.
class FoldoutWidgetNewBehaviourPanel : public Component {
public:
    static void Describe(Fields<FoldoutWidgetNewBehaviourPanel>& fields);

    Ref<FoldoutWidgetNewBehaviourVariableScrollView> foldoutWidgetNewBehaviourVariableScrollView;
    Ref<SceneObject> behaviourOptions;
    Ref<SceneObject> systemView;
    Ref<Button> addBehaviourButton;
    Ref<Button> editBehaviourButton;
    Ref<Button> removeBehaviourButton;
    Ref<Toggle> widgetToggle;
    GuiState cachedState = GuiState::Editor;
    std::optional<BehavioursListUIPanelData> uiData;

    void UpdateView();
    /// The foldout's header toggle, which the section gives it.
    void BindToggle(Toggle* toggle);
    void OnToggled(bool isOn);
    static std::optional<BehavioursListUIPanelData> GetCurrentAssetVariableData();
    static std::optional<BehaviourVariableListUiScrollerData> ExtractVariableData(X_Asset& asset,
                                                                                  const Variable& variable);
    void AddBehaviourButtonClicked();
    void EditBehaviourButtonClicked() { AddBehaviourButtonClicked(); }
    void RemoveBehaviourButtonClicked();
    void OnAIDesignerClosed(const AIDesignerClosedEvent&);

private:
    void OnWake() override;
    void OnDestroy() override;
    bool isWired = false;
};

/// The section of Studio's side panel that holds the new-behaviour panel.
class FoldoutWidgetNewBehaviourButton : public Component {
public:
    static void Describe(Fields<FoldoutWidgetNewBehaviourButton>& fields);

    Ref<FoldoutWidgetNewBehaviourPanel> panel;
    Ref<Toggle> widgetToggle;

    void Refresh();

private:
    void OnWake() override;
};

}  // namespace tavrik
