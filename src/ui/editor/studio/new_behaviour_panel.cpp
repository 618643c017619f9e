/*
 * Shows and edits the variables of an asset's behaviour graph in Studio's foldout. Turning the
 * header toggle on takes the selected asset into uiData, and UpdateView turns it into rows that
 * the scroll view hands to a recycling list, one typed cell per row. A cell fills its controls
 * from its row in SetData, and an edit goes back through the cell's handler, which writes the
 * variable and records the change if the value differs. With uiData empty, as after the toggle
 * goes off, refreshes and button clicks do nothing. Cells are reused between rows, so SetData must
 * come before a cell handles an edit.
 */
#include "ui/editor/studio/new_behaviour_panel.h"

#include <cstdio>

#include "assets/model/x_asset.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "behaviours/graphs/graph_guids.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/messages/conditions.h"
#include "core/messages/message_broker.h"
#include "editor/selection/select_and_drag.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/recycling_list.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "ui/editor/behaviours/behaviour_panels.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(VariableCellInputField);
TAVRIK_REGISTER(VariableCellViewBoolean);
TAVRIK_REGISTER(VariableCellViewSystemType);
TAVRIK_REGISTER(VariableCellViewVector);
TAVRIK_REGISTER(VariableCellViewSceneObject);
TAVRIK_REGISTER(FoldoutWidgetNewBehaviourVariableScrollView);
TAVRIK_REGISTER(FoldoutWidgetNewBehaviourPanel);
TAVRIK_REGISTER(FoldoutWidgetNewBehaviourButton);

namespace {

void LogApplied(const Variable& variable) {
    Logging::Log("Selecting asset and applying it to variable " + GuidText(variable.guid), LogLevel::Debug);
}

// Gives null for a cell that has no row yet as well as for a row whose variable cannot be had. The
// cells ask again at each use instead of keeping the pointer, and stop on null.
Variable* VariableOf(const std::optional<BehaviourVariableListUiScrollerData>& row) {
    return row ? row->variableData.Current() : nullptr;
}

/// The number as the app writes numbers everywhere: the shortest form that reads back.
std::string NumberText(const GraphValue& value) {
    return ValueText(value);
}

}  // namespace

// The input field.

void VariableCellInputField::Describe(Fields<VariableCellInputField>& fields) {
    fields.Required("input", &VariableCellInputField::input);
}

void VariableCellInputField::OnWake() {
    // This id is the key under which the field blocks and frees the controls, so it must be set
    // before a selection can arrive.
    instanceId = InstanceId();
    input->onSelect.Add(this, &VariableCellInputField::OnSelected);
    input->onDeselect.Add(this, [this](const std::string&) { AllowControls(); });
    input->onEndEdit.Add(this, &VariableCellInputField::OnEndEdit);
}

void VariableCellInputField::OnSelected(const std::string&) {
    ConditionHandler::Controls.Block(instanceId);
}

void VariableCellInputField::OnEndEdit(const std::string& text) {
    // Listeners run while the controls are still blocked; the field frees them once the value has
    // been dealt with.
    onInputSubmit(text);
    AllowControls();
}

void VariableCellInputField::OnDisable() {
    // A field that goes while typing gives the controls back.
    AllowControls();
}

void VariableCellInputField::OnDestroy() {
    input->onEndEdit.RemoveAll(this);
    AllowControls();
}

void VariableCellInputField::AllowControls() {
    // Calls of Allow are not paired one to one with Block. Ending an edit, losing the selection,
    // being disabled and being destroyed each come here, even for a field that was never selected,
    // so the block must not be treated as a counter.
    ConditionHandler::Controls.Allow(instanceId);
}

void VariableCellInputField::SetTextWithoutNotify(std::string text) {
    input->SetTextSilently(std::move(text));
}

void VariableCellInputField::ToggleInputLimit(ContentType type) {
    input->SetContentType(type);
}

float VariableCellInputField::GetFloat() const {
    // A component that does not read counts as 0 and does not cancel the edit: a vector cell with
    // the texts "1", "x" and "3" yields {1, 0, 3}. The number cell parses for itself and keeps the
    // old value instead.
    return ParseFloat(input->Text()).value_or(0.f);
}

// The truth-value cell.

void VariableCellViewBoolean::Describe(Fields<VariableCellViewBoolean>& fields) {
    fields.Base<VariableCellViewBase>();
    fields.Required("display", &VariableCellViewBoolean::display);
    fields.Required("toggle", &VariableCellViewBoolean::toggle);
}

void VariableCellViewBoolean::OnWake() {
    toggle->onValueChanged.Add(this, &VariableCellViewBoolean::OnValueChanged);
}

void VariableCellViewBoolean::OnDestroy() {
    toggle->onValueChanged.RemoveAll(this);
}

void VariableCellViewBoolean::SetData(const BehaviourVariableListUiScrollerData& row) {
    // The base call must come first, because data has to be the new row before the switch moves.
    // If SetOn raises onValueChanged, OnValueChanged writes to whatever row data holds, and with
    // the old row still there it would change the wrong variable.
    VariableCellViewBase::SetData(row);
    const Variable* variable = VariableOf(data);
    // A missing variable shows as "False".
    SetUiState(variable && AsBool(variable->value));
}

void VariableCellViewBoolean::SetUiState(bool isOn) {
    display->SetText(isOn ? "True" : "False");
    // OnValueChanged calls back into this method, so the switch is set only when it differs. The
    // second pass finds it equal and the loop ends.
    if (toggle->IsOn() != isOn) {
        toggle->SetOn(isOn);
    }
}

void VariableCellViewBoolean::OnValueChanged(bool isOn) {
    Variable* variable = VariableOf(data);
    if (!variable) {
        return;
    }
    SetUiState(isOn);
    // Setting the switch from SetData can lead here with the value the variable already has; the
    // comparison keeps that from being recorded as a change.
    if (variable->value != GraphValue{isOn}) {
        Rewrite(variable->value, isOn);
        RecordVariableChange();
    }
    LogApplied(*variable);
}

// The number and text cell.

void VariableCellViewSystemType::Describe(Fields<VariableCellViewSystemType>& fields) {
    fields.Base<VariableCellViewBase>();
    fields.Required("inputField", &VariableCellViewSystemType::inputField);
}

void VariableCellViewSystemType::OnWake() {
    inputField->AddOnSubmitListener({this, &VariableCellViewSystemType::OnSubmit});
}

void VariableCellViewSystemType::OnDestroy() {
    // The handler is built from the same object and method as in OnWake, so that Remove can find
    // the one that was added.
    inputField->RemoveOnSubmitListener({this, &VariableCellViewSystemType::OnSubmit});
}

void VariableCellViewSystemType::SetData(const BehaviourVariableListUiScrollerData& row) {
    VariableCellViewBase::SetData(row);
    const Variable* variable = VariableOf(data);
    if (!variable) {
        return;
    }
    // The kind of input follows cellType, not the text. Float and Double share the decimal limit
    // and part ways in OnSubmit, where each has its own parser. Types outside these four leave the
    // field untouched.
    switch (cellType.type) {
        case GraphValueType::Int:
            inputField->ToggleInputLimit(ContentType::Integer);
            inputField->SetTextWithoutNotify(NumberText(variable->value));
            break;
        case GraphValueType::Float:
        case GraphValueType::Double:
            inputField->ToggleInputLimit(ContentType::Decimal);
            inputField->SetTextWithoutNotify(NumberText(variable->value));
            break;
        case GraphValueType::String:
            inputField->ToggleInputLimit(ContentType::Standard);
            inputField->SetTextWithoutNotify(AsString(variable->value));
            break;
        default:
            break;
    }
}

void VariableCellViewSystemType::OnSubmit(const std::string& text) {
    Variable* variable = VariableOf(data);
    // Empty text changes nothing, for a String variable too.
    if (!variable || text.empty()) {
        return;
    }
    // Stays empty when the text does not read, which keeps "unreadable" apart from a valid 0. In
    // an Int cell "12" gives 12, while "abc" gives nothing.
    std::optional<GraphValue> value;
    switch (cellType.type) {
        case GraphValueType::Int:
            if (const std::optional<int> number = ParseInt(text)) {
                value = *number;
            }
            break;
        case GraphValueType::Float:
            if (const std::optional<float> number = ParseFloat(text)) {
                value = *number;
            }
            break;
        case GraphValueType::Double:
            if (const std::optional<double> number = ParseDouble(text)) {
                value = *number;
            }
            break;
        case GraphValueType::String:
            value = text;
            break;
        default:
            break;
    }
    // There are three outcomes. With 5 in the variable, "7" is written and recorded, "5" is left
    // alone, and "abc" puts the 5 back in the field.
    if (value && *value != variable->value) {
        Rewrite(variable->value, *value);
        RecordVariableChange();
    } else if (!value) {
        // What did not read shows the value that stays.
        SetData(*data);
    }
    LogApplied(*variable);
}

// The vector cell.

void VariableCellViewVector::Describe(Fields<VariableCellViewVector>& fields) {
    fields.Base<VariableCellViewBase>();
    fields.Required("button", &VariableCellViewVector::button);
    fields.Required("inputFields", &VariableCellViewVector::inputFields);
}

void VariableCellViewVector::OnWake() {
    button->onClick.Add(this, &VariableCellViewVector::AssignVector);
    for (const Ref<VariableCellInputField>& field : inputFields) {
        // All components share one handler, since a submit from any of them reads the whole vector
        // again. Their limit is set once here because a component is a decimal whatever the
        // vector's size.
        field->AddOnSubmitListener({this, &VariableCellViewVector::OnSubmit});
        field->ToggleInputLimit(ContentType::Decimal);
    }
}

void VariableCellViewVector::OnDestroy() {
    button->onClick.RemoveAll(this);
    for (const Ref<VariableCellInputField>& field : inputFields) {
        field->RemoveOnSubmitListener({this, &VariableCellViewVector::OnSubmit});
    }
}

void VariableCellViewVector::SetData(const BehaviourVariableListUiScrollerData& row) {
    VariableCellViewBase::SetData(row);
    const Variable* variable = VariableOf(data);
    if (!variable) {
        return;
    }
    const GraphValue& value = variable->value;
    // The first branch that matches either the value held or the cell's declared type decides the
    // number of fields. A Vector3 cell whose variable holds no vector yet falls through to the
    // second branch and shows three fields of a default vector.
    if (const auto* v = std::get_if<Vector2>(&value); v || cellType.type == GraphValueType::Vector2) {
        const Vector2 shown = v ? *v : Vector2{};
        SetVectorUiType(2);
        SetVectorUi({shown.x, shown.y, 0, 0});
    } else if (const auto* v3 = std::get_if<Vector3>(&value); v3 || cellType.type == GraphValueType::Vector3) {
        const Vector3 shown = v3 ? *v3 : Vector3{};
        SetVectorUiType(3);
        SetVectorUi({shown.x, shown.y, shown.z, 0});
    } else if (const auto* v4 = std::get_if<Vector4>(&value); v4 || cellType.type == GraphValueType::Vector4) {
        SetVectorUiType(4);
        SetVectorUi(v4 ? *v4 : Vector4{});
    }
}

void VariableCellViewVector::SetVectorUiType(int components) {
    for (std::size_t i = 0; i < inputFields.size(); ++i) {
        // With 3 components, fields 0 to 2 are shown and field 3 is hidden.
        inputFields[i]->sceneObject->SetActive(static_cast<int>(i) < components);
    }
}

void VariableCellViewVector::SetVectorUi(Vector4 value) {
    const float parts[] = {value.x, value.y, value.z, value.w};
    // Hidden fields are filled as well, so they carry no text from an earlier row. The bound of 4
    // keeps the index within parts should more fields be wired.
    for (std::size_t i = 0; i < inputFields.size() && i < 4; ++i) {
        inputFields[i]->SetTextWithoutNotify(NumberText(GraphValue{parts[i]}));
    }
}

void VariableCellViewVector::AssignVector() {
    // The point arrives later, when the cell may be gone, so the callback holds a Ref and tests it
    // before use.
    UiManager::OpenPanel<VectorSelectionUiPanel>(VectorSelectionUiPanelData{.Callback =
                                                                                [cell = Ref(this)](Vector3 point) {
                                                                                    if (cell) {
                                                                                        cell->OnVectorSelected(point);
                                                                                    }
                                                                                }},
                                                 UiLayer::BelowPopup);
}

void VariableCellViewVector::OnVectorSelected(Vector3 point) {
    // The point travels through the text fields, and since filling them does not notify, OnSubmit
    // is called by hand; it ignores its argument. A point {1, 2, 3} becomes {1, 2} in a Vector2
    // cell, where z stays in a hidden field, and {1, 2, 3, 0} in a Vector4 cell.
    SetVectorUi({point.x, point.y, point.z, 0});
    OnSubmit({});
}

void VariableCellViewVector::OnSubmit(const std::string&) {
    Variable* variable = VariableOf(data);
    // Four fields are read by index whatever the vector's size, so all four must be wired even for
    // a Vector2.
    if (!variable || inputFields.size() < 4) {
        return;
    }
    const float x = inputFields[0]->GetFloat(), y = inputFields[1]->GetFloat(), z = inputFields[2]->GetFloat(),
                w = inputFields[3]->GetFloat();
    GraphValue value;
    switch (cellType.type) {
        case GraphValueType::Vector2:
            value = Vector2{x, y};
            break;
        case GraphValueType::Vector3:
            value = Vector3{x, y, z};
            break;
        case GraphValueType::Vector4:
            value = Vector4{x, y, z, w};
            break;
        default:
            return;
    }
    // Leaving a field ends its edit even when nothing was typed; an equal vector is not recorded.
    if (value != variable->value) {
        Rewrite(variable->value, value);
        RecordVariableChange();
    }
    LogApplied(*variable);
}

// The scene-object cell.

void VariableCellViewSceneObject::Describe(Fields<VariableCellViewSceneObject>& fields) {
    fields.Base<VariableCellViewBase>();
    fields.Required("assignButton", &VariableCellViewSceneObject::assignButton);
    fields.Required("assignedVariableName", &VariableCellViewSceneObject::assignedVariableName);
    fields.Add("clear", &VariableCellViewSceneObject::clear);
}

void VariableCellViewSceneObject::SetData(const BehaviourVariableListUiScrollerData& row) {
    VariableCellViewBase::SetData(row);
    if (!row.variableData.ObjectName.empty()) {
        assignedVariableName->SetPlainText(row.variableData.ObjectName);
    }
    // SetData runs again each time the cell is reused. Without the Clear the handlers would pile
    // up and one click would start several picks. It also drops listeners that others put on this
    // button.
    assignButton->onClick.Clear();
    assignButton->onClick.Add(this, &VariableCellViewSceneObject::OnAssignStart);
}

void VariableCellViewSceneObject::OnAssignStart() {
    StartScenePick([cell = Ref(this)](X_Asset* asset) {
        if (cell) {
            cell->OnGameAssetSelected(asset);
        }
    });
}

void VariableCellViewSceneObject::OnGameAssetSelected(X_Asset* asset) {
    // A pick can end without an asset; label and variable then stay as they are.
    if (!asset || !data) {
        return;
    }
    assignedVariableName->SetPlainText(asset->Name);
    AssignVariableTarget(data->variableData, *asset, clear);
}

// The list of cells.

void FoldoutWidgetNewBehaviourVariableScrollView::Describe(
    Fields<FoldoutWidgetNewBehaviourVariableScrollView>& fields) {
    fields.Required("behavioursScroller", &FoldoutWidgetNewBehaviourVariableScrollView::behavioursScroller);
}

void FoldoutWidgetNewBehaviourVariableScrollView::Init(std::vector<BehaviourVariableListUiScrollerData> rows) {
    behavioursScroller->SetDataSource(this);
    // The rows must be in place before Reload, which makes the list ask this source for counts,
    // heights and cells.
    behavioursDataList = std::move(rows);
    behavioursScroller->Reload(0);
}

int FoldoutWidgetNewBehaviourVariableScrollView::GetNumberOfCells() {
    // Before the first Init there are no rows, which counts as an empty list.
    return behavioursDataList ? static_cast<int>(behavioursDataList->size()) : 0;
}

float FoldoutWidgetNewBehaviourVariableScrollView::GetCellViewSize(int dataIndex) {
    const Variable* variable =
        (*behavioursDataList)[static_cast<std::size_t>(dataIndex)].variableData.BlackboardVariable;
    // The height comes from the template, as no cell need exist yet. GetCellView must choose its
    // template in the same way, or the space kept for a row would not fit its cell. Both need an
    // index below GetNumberOfCells() and a row with a variable.
    return VariableCellConfig::GetTemplate(*variable)->Height();
}

Ref<ListCell> FoldoutWidgetNewBehaviourVariableScrollView::GetCellView(RecyclingList& list, int dataIndex, int) {
    const BehaviourVariableListUiScrollerData& row = (*behavioursDataList)[static_cast<std::size_t>(dataIndex)];
    const Ref<VariableCellViewBase> cell =
        list.TakeCell(VariableCellConfig::GetTemplate(*row.variableData.BlackboardVariable));
    cell->sceneObject->name = "Variable " + row.variableData.VariableName;
    // The cell may have served another row before, so it is filled each time it is taken.
    cell->SetData(row);
    return cell;
}

// The panel.

void FoldoutWidgetNewBehaviourPanel::Describe(Fields<FoldoutWidgetNewBehaviourPanel>& fields) {
    fields.Required("foldoutWidgetNewBehaviourVariableScrollView",
                    &FoldoutWidgetNewBehaviourPanel::foldoutWidgetNewBehaviourVariableScrollView);
    fields.Required("behaviourOptions", &FoldoutWidgetNewBehaviourPanel::behaviourOptions);
    fields.Required("systemView", &FoldoutWidgetNewBehaviourPanel::systemView);
    fields.Required("addBehaviourButton", &FoldoutWidgetNewBehaviourPanel::addBehaviourButton);
    fields.Required("editBehaviourButton", &FoldoutWidgetNewBehaviourPanel::editBehaviourButton);
    fields.Required("removeBehaviourButton", &FoldoutWidgetNewBehaviourPanel::removeBehaviourButton);
}

void FoldoutWidgetNewBehaviourPanel::OnWake() {
    // Outside Studio the panel hides itself and adds no listeners; isWired stays false, so
    // OnDestroy has nothing to undo.
    if (!TavrikProduct::IsStudio()) {
        sceneObject->SetActive(false);
        return;
    }
    addBehaviourButton->onClick.Add(this, &FoldoutWidgetNewBehaviourPanel::AddBehaviourButtonClicked);
    editBehaviourButton->onClick.Add(this, &FoldoutWidgetNewBehaviourPanel::EditBehaviourButtonClicked);
    removeBehaviourButton->onClick.Add(this, &FoldoutWidgetNewBehaviourPanel::RemoveBehaviourButtonClicked);
    MessageBroker::Instance().Subscribe<AIDesignerClosedEvent>(
        {this, &FoldoutWidgetNewBehaviourPanel::OnAIDesignerClosed});
    isWired = true;
}

void FoldoutWidgetNewBehaviourPanel::OnDestroy() {
    // Reads the flag and clears it in one step, so the listeners are removed once at most.
    if (!std::exchange(isWired, false)) {
        return;
    }
    addBehaviourButton->onClick.RemoveAll(this);
    editBehaviourButton->onClick.RemoveAll(this);
    removeBehaviourButton->onClick.RemoveAll(this);
    if (widgetToggle) {
        widgetToggle->onValueChanged.RemoveAll(this);
    }
    MessageBroker::Instance().Unsubscribe<AIDesignerClosedEvent>(
        {this, &FoldoutWidgetNewBehaviourPanel::OnAIDesignerClosed});
}

void FoldoutWidgetNewBehaviourPanel::BindToggle(Toggle* toggle) {
    // Giving the same toggle again is ignored; otherwise OnToggled would run twice for each
    // switch.
    if (!TavrikProduct::IsStudio() || !toggle || widgetToggle.Get() == toggle) {
        return;
    }
    widgetToggle = toggle;
    widgetToggle->onValueChanged.Add(this, &FoldoutWidgetNewBehaviourPanel::OnToggled);
}

void FoldoutWidgetNewBehaviourPanel::OnToggled(bool isOn) {
    if (isOn) {
        // The asset is taken at the moment of opening. UpdateView keeps to it and does not look at
        // the selection again. With nothing selected uiData is empty and the view stays as it was.
        uiData = GetCurrentAssetVariableData();
        UpdateView();
    } else {
        uiData.reset();
    }
}

std::optional<BehavioursListUIPanelData> FoldoutWidgetNewBehaviourPanel::GetCurrentAssetVariableData() {
    X_Asset* asset = SelectAndDrag::SelectedAsset.Get();
    if (!asset) {
        return std::nullopt;
    }
    return PanelDataFor(*asset);
}

std::optional<BehaviourVariableListUiScrollerData> FoldoutWidgetNewBehaviourPanel::ExtractVariableData(
    X_Asset& asset, const Variable& variable) {
    // The guid, not the name or address, decides the match. The result is empty when the asset
    // lists no such variable.
    std::vector<BehaviourVariableListUiScrollerData> rows =
        BehaviourRows(asset, [&](const Variable& listed) { return listed.guid == variable.guid; });
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front();
}

void FoldoutWidgetNewBehaviourPanel::UpdateView() {
    if (!uiData || !uiData->Asset) {
        return;
    }
    X_Asset& asset = *uiData->Asset;
    const bool has = HasBehaviour(asset);
    const bool kept = HasKeptBehaviour(asset);
    // Two flags choose the view. With neither, Add is offered. With has alone, the variables and
    // Edit are shown. With kept alone, the system view appears without rows or Edit. With both,
    // the rows are shown but Edit is hidden.
    behaviourOptions->SetActive(!has && !kept);
    systemView->SetActive(has || kept);
    editBehaviourButton->sceneObject->SetActive(has && !kept);
    std::vector<BehaviourVariableListUiScrollerData> rows;
    if (has) {
        rows = BehaviourRows(asset, [](const Variable&) { return true; });
    }
    // Init runs with an empty list too, which clears the rows of a behaviour that was removed.
    foldoutWidgetNewBehaviourVariableScrollView->Init(std::move(rows));
    // The change of view can alter the panel's height, so the parent is marked first and then laid
    // out at once. A panel without a parent, or whose parent has no UiRect, skips this.
    if (UiRect* parent = transform->Parent() ? transform->Parent()->sceneObject->GetComponent<UiRect>() : nullptr) {
        parent->MarkLayoutDirty();
        UiRect::LayOutNow();
    }
}

void FoldoutWidgetNewBehaviourPanel::AddBehaviourButtonClicked() {
    if (uiData && uiData->Asset) {
        // The Edit button comes here as well. OnAIDesignerClosed later puts cachedState back as
        // the GUI's state.
        OpenGraphEditor(*uiData->Asset, cachedState);
    }
}

void FoldoutWidgetNewBehaviourPanel::RemoveBehaviourButtonClicked() {
    if (uiData && uiData->Agent) {
        uiData->Agent->RemoveBehaviour();
        RecordVariableChange();
    }
    // HasBehaviour is asked anew here, so after a removal the view can go back to offering Add.
    UpdateView();
}

void FoldoutWidgetNewBehaviourPanel::OnAIDesignerClosed(const AIDesignerClosedEvent&) {
    // The event comes through the broker whether or not this foldout is open; a closed one must
    // leave the GUI's state alone.
    if (!uiData) {
        return;
    }
    // The state is put back only while it is still the graph editor's, so a state set in the
    // meantime is not overwritten.
    if (Gui::State == GuiState::GraphEditor) {
        Gui::State = cachedState;
    }
    UpdateView();
}

void FoldoutWidgetNewBehaviourButton::Describe(Fields<FoldoutWidgetNewBehaviourButton>& fields) {
    fields.Required("panel", &FoldoutWidgetNewBehaviourButton::panel);
    fields.Required("widgetToggle", &FoldoutWidgetNewBehaviourButton::widgetToggle);
}

void FoldoutWidgetNewBehaviourButton::OnWake() {
    // The panel does not look for its header toggle itself; until this call the foldout cannot
    // react to being opened.
    panel->BindToggle(widgetToggle.Get());
}

void FoldoutWidgetNewBehaviourButton::Refresh() {
    if (panel) {
        // While the foldout is closed the panel has no uiData, so this does nothing.
        panel->UpdateView();
    }
}

}  // namespace tavrik
