/*
 * Turns a behaviour's blackboard variables into list rows. A row holds a GUID, looks the live
 * variable up through its asset and is drawn by a cell chosen by type. KindOf reduces a graph type
 * to a cell kind, GetTemplate finds a configured template of that kind, and VariableRowText
 * formats the value or returns none. The stored BlackboardVariable pointer is not used here, since
 * the module that it points into may have been rebuilt.
 */
#include "behaviours/graphs/behaviour_variables.h"

#include <cstdio>

#include "assets/model/x_asset.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/play/resources_loader.h"

namespace tavrik {

TAVRIK_REGISTER(VariableCellConfig);

namespace {

std::string TwoDecimals(float value) {
    // Room for 31 characters and the terminator; snprintf cuts longer text instead of writing past
    // the end.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

Variable* VariableData::Current() const {
    const X_Asset* asset = AssetToApplyBehaviourTo.Get();
    const X_AIDesignerAgent* agent = asset ? asset->aiDesignerAgent.Get() : nullptr;
    if (!agent || agent->BehaviorGraphs.empty()) {
        return nullptr;
    }
    const BehaviourGraph& graph = *agent->BehaviorGraphs.front();
    // Only the first graph is searched, and in it a single module: the root, or the first in the
    // list when no root is set. A variable of another module gives null.
    GraphModule* module = graph.rootModule        ? graph.rootModule
                          : graph.modules.empty() ? nullptr
                                                  : graph.modules.front().get();
    return module ? module->blackboard.Find(VariableGuid) : nullptr;
}

void VariableCellViewBase::Describe(Fields<VariableCellViewBase>& fields) {
    fields.Required("rectTransform", &VariableCellViewBase::rectTransform);
    fields.Required("graphVariableName", &VariableCellViewBase::graphVariableName);
}

void VariableCellViewBase::SetData(const BehaviourVariableListUiScrollerData& row) {
    data = row;
    graphVariableName->SetPlainText(row.variableData.VariableName);
    const Variable* variable = row.variableData.Current();
    // When the variable is gone the type is reset, so a reused cell does not keep the type of the
    // row it showed before.
    cellType = variable ? variable->type : GraphType{};
}

float VariableCellViewBase::Height() {
    return rectTransform->PreferredSize().y;
}

void VariableCellConfig::Describe(Fields<VariableCellConfig>& fields) {
    fields.Required("allVariableCells", &VariableCellConfig::allVariableCells);
}

VariableCellKind VariableCellConfig::KindOf(const GraphType& type) {
    switch (type.type) {
        case GraphValueType::SceneObject:
        case GraphValueType::Object:
            return VariableCellKind::SceneObject;
        case GraphValueType::Bool:
            return VariableCellKind::Boolean;
        case GraphValueType::Vector2:
        case GraphValueType::Vector3:
        case GraphValueType::Vector4:
        case GraphValueType::Color:
            return VariableCellKind::Vector;
        // Numbers, text and types without a case of their own share this cell kind.
        default:
            return VariableCellKind::SystemType;
    }
}

Ref<VariableCellViewBase> VariableCellConfig::GetTemplate(const Variable& variable) {
    const std::shared_ptr<VariableCellConfig>& config = ResourcesLoader::Resources().VariableCellConfig;
    if (!config || config->allVariableCells.empty()) {
        throw std::runtime_error("the variable cells have no template");
    }
    const VariableCellKind kind = KindOf(variable.type);
    for (const Ref<VariableCellViewBase>& cell : config->allVariableCells) {
        if (cell && cell->Kind() == kind) {
            return cell;
        }
    }
    // The order of the configured list matters: its first entry doubles as the fallback when no
    // template has the wanted kind.
    return config->allVariableCells.front();
}

std::optional<std::string> VariableRowText(const Variable& variable) {
    const GraphValue& value = variable.value;
    const bool empty = std::holds_alternative<std::monostate>(value);
    switch (variable.type.type) {
        case GraphValueType::SceneObject:
        case GraphValueType::Object: {
            // The cast gives null for an object that is not a SceneObject, so that case ends as
            // "Not assigned", just like a scene object without an X_Asset.
            auto* object = dynamic_cast<SceneObject*>(AsObject(value));
            const Ref<X_Asset> asset = object ? object->GetComponent<X_Asset>() : nullptr;
            return asset ? asset->Name : std::string("Not assigned");
        }
        case GraphValueType::String:
            // The empty test comes first, so AsString is not asked to read a value that holds
            // nothing.
            return empty || AsString(value).empty() ? std::string("Not assigned") : AsString(value);
        case GraphValueType::Int:
        case GraphValueType::Float:
        case GraphValueType::Double:
            return empty ? std::nullopt : std::optional(ValueText(value));
        case GraphValueType::Bool:
            return empty ? std::nullopt : std::optional<std::string>(AsBool(value) ? "True" : "False");
        case GraphValueType::Vector2:
            // The stored value decides, not the declared type: if it holds no Vector2, get_if
            // gives null and the variable gets no row. The values 1 and 2.5 give "(1.00, 2.50)".
            if (const auto* v = std::get_if<Vector2>(&value)) {
                return "(" + TwoDecimals(v->x) + ", " + TwoDecimals(v->y) + ")";
            }
            return std::nullopt;
        case GraphValueType::Vector3:
            if (const auto* v = std::get_if<Vector3>(&value)) {
                return "(" + TwoDecimals(v->x) + ", " + TwoDecimals(v->y) + ", " + TwoDecimals(v->z) + ")";
            }
            return std::nullopt;
        case GraphValueType::Vector4:
            if (const auto* v = std::get_if<Vector4>(&value)) {
                return "(" + TwoDecimals(v->x) + ", " + TwoDecimals(v->y) + ", " + TwoDecimals(v->z) + ", " +
                       TwoDecimals(v->w) + ")";
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace tavrik
