#pragma once

#include <string>
#include <vector>

#include "engine/graphs/graph_module.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace tavrik {

class Button;
class Dropdown;
class GraphAuthoringView;
class Image;
class InputField;
class TextLabel;
class Toggle;
class UiRect;

/// Slides up from the bottom when upright and in from the right when sideways.
class GraphSheet : public Component {
public:
    static void Describe(Fields<GraphSheet>& fields);

    Ref<UiRect> rect;
    Ref<TextLabel> titleLabel;
    Ref<Button> closeButton;
    Ref<GraphAuthoringView> view;
    float sideWidth = 360;
    float bottomHeight = 380;

    bool IsOpen() const { return sceneObject->IsActiveSelf(); }
    void Open();
    void Close();

protected:
    void OnWake() override;
    void Update() override;
    virtual void OnOpen() {}
    void Place();
};

/// A row of the Add sheet: a node type's icon, name and description.
class GraphAddRow : public Component {
public:
    static void Describe(Fields<GraphAddRow>& fields);

    Ref<Button> button;
    Ref<Image> icon;
    Ref<TextLabel> nameLabel;
    Ref<TextLabel> descriptionLabel;
    std::string typeId;
};

/// The Add sheet: tabs Conditions, Action and Logic, a search over names and descriptions, and a row per type; a tap
/// places the node in the middle of the board.
class GraphAddSheet : public GraphSheet {
public:
    static void Describe(Fields<GraphAddSheet>& fields);

    Ref<Toggle> conditionsTab;
    Ref<Toggle> actionTab;
    Ref<Toggle> logicTab;
    Ref<InputField> search;
    Ref<UiRect> rows;
    Ref<GraphAddRow> rowTemplate;
    /// Says why the list is empty, when a search finds nothing.
    Ref<TextLabel> emptyLabel;
    std::string category = "Conditions";

    void ShowCategory(std::string name);
    void Search(const std::string& text);
    void Choose(const std::string& typeId);
    std::vector<std::string> Listed() const;

protected:
    void OnWake() override;
    void OnOpen() override;

private:
    void List();
    std::vector<Ref<GraphAddRow>> shown;
};

/// A variable of the blackboard sheet: its name, its type and its default.
class GraphVariableRow : public Component {
public:
    static void Describe(Fields<GraphVariableRow>& fields);

    Ref<InputField> nameField;
    Ref<TextLabel> typeLabel;
    Ref<InputField> valueField;
    Ref<Button> deleteButton;
    Guid variable;
};

/// The blackboard: "Self" first and fixed, the others renamed, given a default or deleted; a new one takes a unique
/// name.
class GraphBlackboardSheet : public GraphSheet {
public:
    static void Describe(Fields<GraphBlackboardSheet>& fields);

    Ref<UiRect> rows;
    Ref<GraphVariableRow> rowTemplate;
    Ref<Dropdown> typePicker;
    Ref<Button> addButton;

    /// The types that a creator may give a variable, in the picker's order.
    static const std::vector<GraphType>& OfferedTypes();
    void AddVariable();
    void List();

protected:
    void OnWake() override;
    void OnOpen() override { List(); }

private:
    std::vector<Ref<GraphVariableRow>> shown;
};

/// A variable that the slot sheet offers.
class GraphChoiceRow : public Component {
public:
    static void Describe(Fields<GraphChoiceRow>& fields);

    Ref<Button> button;
    Ref<TextLabel> label;
    Ref<Image> check;
    Guid variable;
};

/// A chip's sheet: the slot's constant by its type (a field, a switch, two to four fields, a text, the enumeration's
/// names), or a variable of its type, chosen or made. A scene-object slot takes variables only.
class GraphSlotSheet : public GraphSheet {
public:
    static void Describe(Fields<GraphSlotSheet>& fields);

    Ref<SceneObject> constantView;
    std::vector<Ref<InputField>> fields;  ///< Four; as many show as the type has parts.
    Ref<Toggle> switchToggle;
    Ref<Dropdown> enumPicker;
    Ref<UiRect> variables;
    Ref<GraphChoiceRow> rowTemplate;
    Ref<Button> newVariableButton;

    void Edit(const Guid& node, int slot);
    /// The fields' values into the slot's constant; the slot leaves its variable.
    void SetConstant();
    void UseVariable(const Guid& variable);
    void NewVariable();
    const Guid& Node() const { return node; }
    int Slot() const { return slot; }

protected:
    void OnWake() override;

private:
    const SlotSpec* Spec() const;
    SlotValue* Value() const;
    void Show();

    Guid node;
    int slot = -1;
    std::vector<Ref<GraphChoiceRow>> shown;
};

/// The text of a value that a field shows, and back; none where the text does not read as the type.
std::vector<std::string> ValueParts(const GraphValue& value, const GraphType& type);
std::optional<GraphValue> ValueFromParts(const std::vector<std::string>& parts, const GraphType& type);
/// How many fields a type's constant takes: 0 for one that takes none.
int PartCount(const GraphType& type);

}  // namespace tavrik
