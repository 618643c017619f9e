/*
 * Fills the graph editor's sheets from the authoring graph and writes what the creator enters back
 * into it. The add, blackboard and slot sheets each turn the current model into rows, reusing
 * earlier ones and wiring their events afresh. A handler changes the graph through GraphEditing,
 * the view or a slot's value, calls the view's Changed where the sheet itself made the edit, then
 * lists or shows again, so the controls follow the graph and not the typed text. ValueParts and
 * ValueFromParts carry values to and from text, and PartCount says how many text fields a type
 * needs.
 */
#include "engine/graphs/authoring/graph_sheets.h"

#include <algorithm>
#include <cctype>

#include "engine/graphs/authoring/graph_view.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(GraphSheet);
TAVRIK_REGISTER(GraphAddRow);
TAVRIK_REGISTER(GraphAddSheet);
TAVRIK_REGISTER(GraphVariableRow);
TAVRIK_REGISTER(GraphBlackboardSheet);
TAVRIK_REGISTER(GraphChoiceRow);
TAVRIK_REGISTER(GraphSlotSheet);

namespace {

// Wraps the number as a GraphValue so that the parts of vectors and colors are written by the same
// ValueText as a lone number.
std::string NumberText(float value) {
    return ValueText(GraphValue{value});
}

/// Keeps as many rows as there are items, made from the template, and gives them.
template <class Row>
void KeepRows(std::vector<Ref<Row>>& rows, std::size_t count, const Ref<Row>& rowTemplate, UiRect& parent) {
    // Rows are dropped from the end and the rest keep their place, so a kept row may stand for
    // another item after the call. Callers must therefore set every text, id and handler of each
    // row again. The object is destroyed before its reference is popped, since that reference is
    // the way to reach it.
    while (rows.size() > count) {
        Destroy(rows.back()->sceneObject);
        rows.pop_back();
    }
    while (rows.size() < count) {
        rows.push_back(Instantiate(rowTemplate, Placement{.parent = parent.transform, .active = true}));
    }
}

}  // namespace

// Counts text fields only. Bool and Enum give 0 although they have constants, because a switch and
// a picker edit them; callers that ask whether a constant can be edited must test those two types
// separately.
int PartCount(const GraphType& type) {
    switch (type.type) {
        case GraphValueType::Vector2:
            return 2;
        case GraphValueType::Vector3:
            return 3;
        case GraphValueType::Vector4:
        case GraphValueType::Color:
            return 4;
        case GraphValueType::Int:
        case GraphValueType::Float:
        case GraphValueType::Double:
        case GraphValueType::String:
            return 1;
        default:
            return 0;
    }
}

// The value is first converted to the type, so a constant stored as another kind still shows in
// the right shape. If the conversion does not yield the expected vector or color, a default one is
// shown, which keeps the number of texts equal to PartCount for these types.
std::vector<std::string> ValueParts(const GraphValue& value, const GraphType& type) {
    const GraphValue fitted = ConvertValue(value, type);
    switch (type.type) {
        case GraphValueType::Vector2: {
            const Vector2 v = std::holds_alternative<Vector2>(fitted) ? std::get<Vector2>(fitted) : Vector2{};
            return {NumberText(v.x), NumberText(v.y)};
        }
        case GraphValueType::Vector3: {
            const Vector3 v = std::holds_alternative<Vector3>(fitted) ? std::get<Vector3>(fitted) : Vector3{};
            return {NumberText(v.x), NumberText(v.y), NumberText(v.z)};
        }
        case GraphValueType::Vector4: {
            const Vector4 v = std::holds_alternative<Vector4>(fitted) ? std::get<Vector4>(fitted) : Vector4{};
            return {NumberText(v.x), NumberText(v.y), NumberText(v.z), NumberText(v.w)};
        }
        case GraphValueType::Color: {
            const Color c = std::holds_alternative<Color>(fitted) ? std::get<Color>(fitted) : Color{};
            return {NumberText(c.r), NumberText(c.g), NumberText(c.b), NumberText(c.a)};
        }
        case GraphValueType::Bool:
            return {AsBool(fitted) ? "True" : "False"};
        // An entry's name is shown when its value matches. With no such enumeration or no such
        // entry, control falls out of the loop to the number: a value of 7 among entries 0, 1 and
        // 2 reads "7".
        case GraphValueType::Enum:
            if (const std::vector<EnumEntry>* entries = GraphEnums::Find(type.enumName)) {
                for (const EnumEntry& entry : *entries) {
                    if (entry.value == AsInt(fitted)) {
                        return {std::string(entry.name)};
                    }
                }
            }
            return {std::to_string(AsInt(fitted))};
        case GraphValueType::Int:
        case GraphValueType::Float:
        case GraphValueType::Double:
        case GraphValueType::String:
            return {ValueText(fitted)};
        // Types without an editable constant give an empty list, so callers check for that before
        // reading the first text.
        default:
            return {};
    }
}

// The inverse of ValueParts, except that nothing is replaced by a default: a missing or unreadable
// part gives no value, and the caller then keeps the old one. Parts beyond those that the type
// needs are ignored.
std::optional<GraphValue> ValueFromParts(const std::vector<std::string>& parts, const GraphType& type) {
    const auto number = [&](std::size_t i) { return i < parts.size() ? ParseFloat(parts[i]) : std::nullopt; };
    // All or nothing: for a Vector2, "1" and "x" give no value at all, not a vector with one half
    // changed.
    const auto all = [&](int count) {
        std::vector<float> values;
        for (int i = 0; i < count; ++i) {
            const std::optional<float> value = number(static_cast<std::size_t>(i));
            if (!value) {
                // The empty optional is spelled out because both returns of the lambda must deduce
                // the same type; a bare nullopt would not compile here.
                return std::optional<std::vector<float>>();
            }
            values.push_back(*value);
        }
        return std::optional(values);
    };
    switch (type.type) {
        case GraphValueType::Int:
            if (const std::optional<int> value = parts.empty() ? std::nullopt : ParseInt(parts[0])) {
                return GraphValue{*value};
            }
            return std::nullopt;
        case GraphValueType::Float:
            if (const std::optional<float> value = number(0)) {
                return GraphValue{*value};
            }
            return std::nullopt;
        case GraphValueType::Double:
            // Parsed as a double and not through the number helper, which would round it to a
            // float.
            if (const std::optional<double> value = parts.empty() ? std::nullopt : ParseDouble(parts[0])) {
                return GraphValue{*value};
            }
            return std::nullopt;
        case GraphValueType::String:
            // Text needs no parsing, so an empty string is a valid value; only a missing part
            // gives none.
            return parts.empty() ? std::nullopt : std::optional<GraphValue>(parts[0]);
        case GraphValueType::Bool:
            if (const std::optional<bool> value = parts.empty() ? std::nullopt : ParseBool(parts[0])) {
                return GraphValue{*value};
            }
            return std::nullopt;
        case GraphValueType::Vector2:
            if (const auto v = all(2)) {
                return GraphValue{Vector2{(*v)[0], (*v)[1]}};
            }
            return std::nullopt;
        case GraphValueType::Vector3:
            if (const auto v = all(3)) {
                return GraphValue{Vector3{(*v)[0], (*v)[1], (*v)[2]}};
            }
            return std::nullopt;
        case GraphValueType::Vector4:
            if (const auto v = all(4)) {
                return GraphValue{Vector4{(*v)[0], (*v)[1], (*v)[2], (*v)[3]}};
            }
            return std::nullopt;
        case GraphValueType::Color:
            if (const auto v = all(4)) {
                return GraphValue{Color{(*v)[0], (*v)[1], (*v)[2], (*v)[3]}};
            }
            return std::nullopt;
        case GraphValueType::Enum:
            if (const std::vector<EnumEntry>* entries = GraphEnums::Find(type.enumName); entries && !parts.empty()) {
                for (const EnumEntry& entry : *entries) {
                    // Only an exact name is accepted. The bare number that ValueParts gives for a
                    // value without an entry does not read back unless an entry bears that name.
                    if (entry.name == parts[0]) {
                        return GraphValue{entry.value};
                    }
                }
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Sheets.

void GraphSheet::Describe(Fields<GraphSheet>& fields) {
    // Place uses the rect without a null check, so it is required; the title and the close button
    // are tested before use and may be left out.
    fields.Required("rect", &GraphSheet::rect);
    fields.Add("titleLabel", &GraphSheet::titleLabel);
    fields.Add("closeButton", &GraphSheet::closeButton);
    fields.Add("sideWidth", &GraphSheet::sideWidth);
    fields.Add("bottomHeight", &GraphSheet::bottomHeight);
}

// A sheet that overrides this must call it too, or its close button does nothing.
void GraphSheet::OnWake() {
    if (closeButton) {
        closeButton->onClick.Add(this, &GraphSheet::Close);
    }
}

// The sheet is active, last among its siblings and placed before the OnOpen hook runs. Opening a
// sheet that is already open is allowed and runs the hook again, which refreshes its list.
void GraphSheet::Open() {
    sceneObject->SetActive(true);
    transform->SetAsLastSibling();
    Place();
    OnOpen();
}

// Only hides the sheet. Its rows, search text and chosen category stay as they were for the next
// opening.
void GraphSheet::Close() {
    sceneObject->SetActive(false);
}

void GraphSheet::Update() {
    // Placed again on every update, so a parent that changes size or turns moves an open sheet to
    // the other layout without any event.
    Place();
}

void GraphSheet::Place() {
    // Sideways on the right, full height; upright along the bottom, full width.
    UiRect* parent = rect->ParentRect();
    // A square parent, or none, counts as upright.
    const bool sideways = parent && parent->Width() > parent->Height();
    if (sideways) {
        rect->SetAnchors({1, 0}, {1, 1});
        rect->SetPivot({1, 0.5f});
        // Both horizontal anchors lie on the right edge, so the offsets are measured from there:
        // with a sideWidth of 360 the sheet spans from -360 to 0.
        rect->SetOffsets({-sideWidth, 0}, {0, 0});
    } else {
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 0});
        // Measured from the bottom edge: with a bottomHeight of 380 the sheet spans from 0 to 380.
        rect->SetOffsets({0, 0}, {0, bottomHeight});
    }
}

// The Add sheet.

namespace {

/// Why a search lists nothing, and which other tabs list something for it.
std::string NothingFound(const std::string& category, const std::string& search) {
    std::string words = "No " + category + " node matches \"" + search + "\".";
    std::string elsewhere;
    // Runs the same search in the two other categories. For "wait" under Conditions, with matches
    // in both, the result is: No Conditions node matches "wait". Try Action or Logic. The loop
    // variable is a std::string so that it can be compared and joined as text.
    for (const std::string other : {"Conditions", "Action", "Logic"}) {
        if (other != category && !GraphEditing::Offered(other, search).empty()) {
            elsewhere += (elsewhere.empty() ? " Try " : " or ") + other;
        }
    }
    return elsewhere.empty() ? words : words + elsewhere + ".";
}

}  // namespace

void GraphAddRow::Describe(Fields<GraphAddRow>& fields) {
    fields.Required("button", &GraphAddRow::button);
    fields.Add("icon", &GraphAddRow::icon);
    fields.Required("nameLabel", &GraphAddRow::nameLabel);
    fields.Add("descriptionLabel", &GraphAddRow::descriptionLabel);
}

void GraphAddSheet::Describe(Fields<GraphAddSheet>& fields) {
    fields.Base<GraphSheet>();
    fields.Required("conditionsTab", &GraphAddSheet::conditionsTab);
    fields.Required("actionTab", &GraphAddSheet::actionTab);
    fields.Required("logicTab", &GraphAddSheet::logicTab);
    fields.Required("search", &GraphAddSheet::search);
    fields.Required("rows", &GraphAddSheet::rows);
    fields.Required("rowTemplate", &GraphAddSheet::rowTemplate);
    fields.Add("emptyLabel", &GraphAddSheet::emptyLabel);
}

// Each tab reacts only to being turned on; the one that goes off at the same time would otherwise
// list its own category. The captured name points to a string literal, so it outlives the handler.
void GraphAddSheet::OnWake() {
    GraphSheet::OnWake();
    const auto tab = [this](const Ref<Toggle>& toggle, const char* name) {
        toggle->onValueChanged.Add(this, [this, name](bool isOn) {
            if (isOn) {
                ShowCategory(name);
            }
        });
    };
    tab(conditionsTab, "Conditions");
    tab(actionTab, "Action");
    tab(logicTab, "Logic");
    search->onValueChanged.Add(this, &GraphAddSheet::Search);
}

void GraphAddSheet::OnOpen() {
    List();
}

void GraphAddSheet::ShowCategory(std::string name) {
    category = std::move(name);
    // Set silently, since a normal change would fire onValueChanged and come back into
    // ShowCategory. Setting all three also keeps the tabs right when the category is chosen from
    // code.
    conditionsTab->SetOnSilently(category == "Conditions");
    actionTab->SetOnSilently(category == "Action");
    logicTab->SetOnSilently(category == "Logic");
    List();
}

// The argument is not used, because List reads the search field itself; calling this with another
// text does not change the filter.
void GraphAddSheet::Search(const std::string&) {
    List();
}

// Rebuilds the list from the category and the search field. It runs on opening, on a change of tab
// and on each change of the search, so the rows match those two as of the last call.
void GraphAddSheet::List() {
    const std::vector<const NodeType*> types = GraphEditing::Offered(category, search->Text());
    KeepRows(shown, types.size(), rowTemplate, *rows);
    for (std::size_t i = 0; i < types.size(); ++i) {
        GraphAddRow& row = *shown[i];
        row.typeId = types[i]->typeId;
        row.sceneObject->name = "Add " + types[i]->displayName;
        row.nameLabel->SetPlainText(types[i]->displayName);
        if (row.descriptionLabel) {
            row.descriptionLabel->SetPlainText(types[i]->description);
        }
        if (row.icon && view) {
            row.icon->color = view->CategoryColor(*types[i]);
        }
        // The row may have stood for another type before. Without the clear, a tap would also
        // choose that earlier type.
        row.button->onClick.Clear();
        // The id is copied into the handler, so it does not depend on the row's typeId, which the
        // next List may overwrite.
        row.button->onClick.Add(this, [this, id = row.typeId] { Choose(id); });
    }
    if (emptyLabel) {
        emptyLabel->sceneObject->SetActive(types.empty());
        if (types.empty()) {
            emptyLabel->SetPlainText(NothingFound(category, search->Text()));
        }
    }
}

// Reads the labels of the rows and not the node types, so it gives what was shown by the last
// List, in row order.
std::vector<std::string> GraphAddSheet::Listed() const {
    std::vector<std::string> names;
    for (const Ref<GraphAddRow>& row : shown) {
        names.push_back(row->nameLabel->Text());
    }
    return names;
}

// The sheet closes only when the view has added the node; without a view, or when the type could
// not be added, it stays open for another choice.
void GraphAddSheet::Choose(const std::string& typeId) {
    if (view && view->AddAtMiddle(typeId)) {
        Close();
    }
}

// The blackboard.

void GraphVariableRow::Describe(Fields<GraphVariableRow>& fields) {
    fields.Required("nameField", &GraphVariableRow::nameField);
    fields.Required("typeLabel", &GraphVariableRow::typeLabel);
    fields.Required("valueField", &GraphVariableRow::valueField);
    fields.Required("deleteButton", &GraphVariableRow::deleteButton);
}

void GraphBlackboardSheet::Describe(Fields<GraphBlackboardSheet>& fields) {
    fields.Base<GraphSheet>();
    fields.Required("rows", &GraphBlackboardSheet::rows);
    fields.Required("rowTemplate", &GraphBlackboardSheet::rowTemplate);
    fields.Required("typePicker", &GraphBlackboardSheet::typePicker);
    fields.Required("addButton", &GraphBlackboardSheet::addButton);
}

// The order is shared: OnWake fills the picker from this list, and AddVariable uses the picker's
// index to look up the type here. The list is built on the first call and lives on, so references
// to its entries stay valid.
const std::vector<GraphType>& GraphBlackboardSheet::OfferedTypes() {
    static const std::vector<GraphType> types{
        {GraphValueType::SceneObject}, {GraphValueType::Int},     {GraphValueType::Float},
        {GraphValueType::Bool},        {GraphValueType::String},  {GraphValueType::Vector2},
        {GraphValueType::Vector3},     {GraphValueType::Vector4}, {GraphValueType::Color}};
    return types;
}

void GraphBlackboardSheet::OnWake() {
    GraphSheet::OnWake();
    std::vector<std::string> names;
    for (const GraphType& type : OfferedTypes()) {
        names.push_back(GraphTypeName(type));
    }
    typePicker->SetOptionTexts(names);
    typePicker->SetValueSilently(0);
    addButton->onClick.Add(this, &GraphBlackboardSheet::AddVariable);
}

void GraphBlackboardSheet::AddVariable() {
    if (!view || !view->Graph()) {
        return;
    }
    // The index is held within the list: -1, for nothing chosen, becomes 0, and anything past the
    // end becomes 8, the last of the nine types.
    const auto index = static_cast<std::size_t>(std::max(0, typePicker->Value()));
    const GraphType& type = OfferedTypes()[std::min(index, OfferedTypes().size() - 1)];
    // The type's name serves as the wished name; AddVariable makes it unique, so a second "Float"
    // becomes "Float 2".
    view->Editing().AddVariable(GraphTypeName(type), type);
    view->Changed();
    List();
}

// Shows one row per variable in the graph's own order. Without a graph it returns early and leaves
// the rows untouched.
void GraphBlackboardSheet::List() {
    AuthoringGraph* graph = view ? view->Graph() : nullptr;
    if (!graph) {
        return;
    }
    KeepRows(shown, graph->variables.size(), rowTemplate, *rows);
    for (std::size_t i = 0; i < graph->variables.size(); ++i) {
        const Variable& variable = graph->variables[i];
        GraphVariableRow& row = *shown[i];
        row.variable = variable.guid;
        row.sceneObject->name = "Variable " + variable.name;
        // Both the place and the name are tested. The name field and the delete button of this row
        // are locked, to match the refusals in GraphEditing.
        const bool isSelf = i == 0 && variable.name == "Self";
        row.nameField->SetTextSilently(variable.name);
        row.nameField->SetInteractable(!isSelf);
        row.typeLabel->SetPlainText(GraphTypeName(variable.type));
        const int parts = PartCount(variable.type);
        // A default of one part is typed here; the others are set where the variable is used.
        const bool typed = parts == 1 || variable.type.type == GraphValueType::Bool;
        row.valueField->SetInteractable(typed);
        const std::vector<std::string> texts = ValueParts(variable.value, variable.type);
        row.valueField->SetTextSilently(typed && !texts.empty() ? texts[0] : std::string());
        row.deleteButton->SetInteractable(!isSelf);
        row.nameField->onEndEdit.Clear();
        // The handlers hold the variable's guid and not a reference, because adding or deleting
        // variables can move the elements of the graph's vector.
        row.nameField->onEndEdit.Add(this, [this, guid = variable.guid](const std::string& name) {
            if (view->Editing().Rename(guid, name)) {
                view->Changed();
            }
            // Runs after a refused rename too, which puts the real name back in the field. Keep it
            // last: List clears and refills the very events that these handlers sit on.
            List();
        });
        row.valueField->onEndEdit.Clear();
        row.valueField->onEndEdit.Add(this, [this, guid = variable.guid](const std::string& text) {
            // The variable is looked up at the time of the edit, so one that is gone by then is
            // simply not found. The text is read by the variable's current type; "abc" for an Int
            // gives no value, and the List below restores the old text.
            for (Variable& model : view->Graph()->variables) {
                if (model.guid == guid) {
                    if (const std::optional<GraphValue> value = ValueFromParts({text}, model.type)) {
                        model.value = *value;
                        view->Changed();
                    }
                }
            }
            List();
        });
        row.deleteButton->onClick.Clear();
        row.deleteButton->onClick.Add(this, [this, guid = variable.guid] {
            if (view->Editing().DeleteVariable(guid)) {
                view->Changed();
            }
            List();
        });
    }
}

// The slot sheet.

void GraphChoiceRow::Describe(Fields<GraphChoiceRow>& fields) {
    fields.Required("button", &GraphChoiceRow::button);
    fields.Required("label", &GraphChoiceRow::label);
    fields.Add("check", &GraphChoiceRow::check);
}

void GraphSlotSheet::Describe(Fields<GraphSlotSheet>& fields) {
    fields.Base<GraphSheet>();
    fields.Required("constantView", &GraphSlotSheet::constantView);
    fields.Required("fields", &GraphSlotSheet::fields);
    fields.Required("switchToggle", &GraphSlotSheet::switchToggle);
    fields.Required("enumPicker", &GraphSlotSheet::enumPicker);
    fields.Required("variables", &GraphSlotSheet::variables);
    fields.Required("rowTemplate", &GraphSlotSheet::rowTemplate);
    fields.Required("newVariableButton", &GraphSlotSheet::newVariableButton);
}

void GraphSlotSheet::OnWake() {
    GraphSheet::OnWake();
    // Each field, the switch and the picker lead to the same SetConstant, which reads the controls
    // afresh, so the values passed by the events are not needed.
    for (const Ref<InputField>& field : fields) {
        field->onEndEdit.Add(this, [this](const std::string&) { SetConstant(); });
    }
    switchToggle->onValueChanged.Add(this, [this](bool) { SetConstant(); });
    enumPicker->onValueChanged.Add(this, [this](int) { SetConstant(); });
    newVariableButton->onClick.Add(this, &GraphSlotSheet::NewVariable);
}

// Looks up the slot's description by way of the node's type. Null without a view, a graph, the
// node or its type, or for a slot out of range, such as the initial -1. A result that is not null
// thus also proves that the view and its graph exist.
const SlotSpec* GraphSlotSheet::Spec() const {
    const NodeDef* def = view && view->Graph() ? view->Graph()->FindNode(node) : nullptr;
    const NodeType* type = def ? NodeTypes::Find(def->typeId) : nullptr;
    return type && slot >= 0 && static_cast<std::size_t>(slot) < type->slots.size()
               ? &type->slots[static_cast<std::size_t>(slot)]
               : nullptr;
}

// Checked against the node's own slots, since their number is held apart from that of the type's.
// The pointer leads into the graph itself: write through it to edit, and fetch it again after the
// graph has changed.
SlotValue* GraphSlotSheet::Value() const {
    NodeDef* def = view && view->Graph() ? view->Graph()->FindNode(node) : nullptr;
    return def && slot >= 0 && static_cast<std::size_t>(slot) < def->slots.size()
               ? &def->slots[static_cast<std::size_t>(slot)]
               : nullptr;
}

// The node and slot are set first, because Show finds everything through them. The view must be
// set. It is asked to bring the node into view last, when Open has already placed the sheet that
// it is given.
void GraphSlotSheet::Edit(const Guid& newNode, int newSlot) {
    node = newNode;
    slot = newSlot;
    Open();
    Show();
    view->BringIntoView(node, *this);
}

void GraphSlotSheet::Show() {
    const SlotSpec* spec = Spec();
    const SlotValue* value = Value();
    // The slot can no longer be found, for instance because its node was deleted, so the sheet
    // closes and shows no stale values.
    if (!spec || !value) {
        Close();
        return;
    }
    if (titleLabel) {
        // "SecondsToWait" reads "Seconds To Wait".
        std::string title;
        for (const char letter : spec->name) {
            // A space goes before each capital except at the start or after a space, so a run of
            // capitals is split as well: "HPMax" reads "H P Max". The cast is needed because
            // isupper is undefined for negative char values.
            if (std::isupper(static_cast<unsigned char>(letter)) && !title.empty() && title.back() != ' ') {
                title += ' ';
            }
            title += letter;
        }
        titleLabel->SetPlainText(title);
    }
    const GraphType& type = spec->type;
    const bool isBool = type.type == GraphValueType::Bool;
    const bool isEnum = type.type == GraphValueType::Enum;
    const int parts = PartCount(type);
    // Hidden for objects and for types with no control of their own, such as Any; these take
    // variables only.
    constantView->SetActive(!type.IsObject() && (parts > 0 || isBool || isEnum));
    const std::vector<std::string> texts = ValueParts(value->constant, type);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i]->sceneObject->SetActive(static_cast<int>(i) < parts);
        // A Bool or an Enum also has a text from ValueParts, but no parts; the test on parts keeps
        // that word out of the hidden first field.
        fields[i]->SetTextSilently(i < texts.size() && parts > 0 ? texts[i] : std::string());
        fields[i]->SetContentType(type.type == GraphValueType::String ? ContentType::Standard
                                  : type.type == GraphValueType::Int  ? ContentType::Integer
                                                                      : ContentType::Decimal);
    }
    switchToggle->sceneObject->SetActive(isBool);
    // Controls are filled silently throughout, as their events lead to SetConstant, which would
    // write the constant, release the variable and call Show again.
    switchToggle->SetOnSilently(AsBool(value->constant));
    enumPicker->sceneObject->SetActive(isEnum);
    if (isEnum) {
        std::vector<std::string> names;
        int chosen = -1;
        if (const std::vector<EnumEntry>* entries = GraphEnums::Find(type.enumName)) {
            for (const EnumEntry& entry : *entries) {
                if (entry.value == AsInt(value->constant)) {
                    // The picker works by position and not by value: with entries of 10, 20 and 30
                    // and a constant of 20, one name is already in the list, so 1 is chosen. With
                    // no match it stays at -1.
                    chosen = static_cast<int>(names.size());
                }
                names.emplace_back(entry.name);
            }
        }
        enumPicker->SetOptionTexts(names);
        enumPicker->SetValueSilently(chosen);
    }
    // The variables of its type; "Self" too for an object.
    std::vector<const Variable*> offered;
    for (const Variable& variable : view->Graph()->variables) {
        if (variable.type == type || (type.type == GraphValueType::Any)) {
            offered.push_back(&variable);
        } else if (type.IsObject() && variable.type.IsObject()) {
            offered.push_back(&variable);
        }
    }
    KeepRows(shown, offered.size(), rowTemplate, *variables);
    for (std::size_t i = 0; i < offered.size(); ++i) {
        GraphChoiceRow& row = *shown[i];
        row.variable = offered[i]->guid;
        row.sceneObject->name = "Use " + offered[i]->name;
        row.label->SetPlainText(offered[i]->name);
        if (row.check) {
            row.check->sceneObject->SetActive(value->variable == offered[i]->guid);
        }
        row.button->onClick.Clear();
        row.button->onClick.Add(this, [this, guid = offered[i]->guid] { UseVariable(guid); });
    }
}

// Reads the control that fits the slot's type. An object slot is turned away at once, and for Any
// there are no parts to read, so no constant results and nothing is written.
void GraphSlotSheet::SetConstant() {
    const SlotSpec* spec = Spec();
    SlotValue* value = Value();
    if (!spec || !value || spec->type.IsObject()) {
        return;
    }
    std::optional<GraphValue> constant;
    if (spec->type.type == GraphValueType::Bool) {
        constant = GraphValue{switchToggle->IsOn()};
    } else if (spec->type.type == GraphValueType::Enum) {
        const std::vector<EnumEntry>* entries = GraphEnums::Find(spec->type.enumName);
        const int chosen = enumPicker->Value();
        // Turns the picker's position back into the entry's value, the reverse of the search in
        // Show: position 1 among 10, 20 and 30 stores 20.
        if (entries && chosen >= 0 && static_cast<std::size_t>(chosen) < entries->size()) {
            constant = GraphValue{static_cast<int>((*entries)[static_cast<std::size_t>(chosen)].value)};
        }
    } else {
        std::vector<std::string> parts;
        // If there are fewer fields than parts, the missing ones make ValueFromParts give none.
        for (int i = 0; i < PartCount(spec->type) && static_cast<std::size_t>(i) < fields.size(); ++i) {
            parts.push_back(fields[static_cast<std::size_t>(i)]->Text());
        }
        constant = ValueFromParts(parts, spec->type);
    }
    // Infinite and not-a-number values are refused even if the text parses. The constant and the
    // variable change together or not at all, so a refused entry leaves a chosen variable in use.
    if (constant && IsFiniteValue(*constant)) {
        value->constant = *constant;
        value->variable = {};
        view->Changed();
    }
    // Called after a refusal too, so the controls return to the stored constant.
    Show();
}

// The constant is left as it was and still shows in the controls. The type is not checked here:
// the rows offer only fitting variables, and NewVariable makes one to fit.
void GraphSlotSheet::UseVariable(const Guid& variable) {
    if (SlotValue* value = Value()) {
        value->variable = variable;
        view->Changed();
        Show();
    }
}

void GraphSlotSheet::NewVariable() {
    const SlotSpec* spec = Spec();
    if (!spec) {
        return;
    }
    // An Any slot names no type to make, so its new variable is a Float.
    const GraphType type = spec->type.type == GraphValueType::Any ? GraphType{GraphValueType::Float} : spec->type;
    // The guid is copied at once, as AddVariable gives a reference to the new variable. The slot's
    // name is the wished one, made unique if taken, and UseVariable then finds the slot's value
    // afresh.
    const Guid made = view->Editing().AddVariable(spec->name, type).guid;
    UseVariable(made);
}

}  // namespace tavrik
