#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/graphs/graph_module.h"
#include "engine/templates/resources.h"
#include "engine/ui/controls/recycling_list.h"
#include "ui/framework/panels/ui_data.h"

namespace tavrik {

class TextLabel;
class UiRect;
class X_Asset;
class X_AIDesignerAgent;

/// What a behaviour panel shows of an asset: the asset, its agent, its slug and id, and what to do on closing.
struct BehavioursListUIPanelData : IUiData {
    Ref<X_Asset> Asset;
    Ref<X_AIDesignerAgent> Agent;
    std::string ItemSlug;
    int AssetId = 0;
    std::function<void()> OnClose;
};

/// One variable of a behaviour as its row lists it: its name, its value as text, the variable itself, and the asset
/// whose graph it is.
struct VariableData {
    std::string VariableName;
    std::string ObjectName;
    Variable* BlackboardVariable = nullptr;  ///< As the row was made.
    Ref<X_Asset> AssetToApplyBehaviourTo;
    Guid VariableGuid;

    /// The variable as the asset's behaviour holds it now, since a rebuilt module has a blackboard of its own; null
    /// once it is gone.
    Variable* Current() const;
};

struct BehaviourVariableListUiScrollerData {
    VariableData variableData;
};

/// The kinds of cell that a variable gets, by its type.
enum class VariableCellKind { SceneObject, Boolean, SystemType, Vector };

/// A row of a variable list. Its kind decides which variables it shows.
class VariableCellViewBase : public ListCell {
public:
    static void Describe(Fields<VariableCellViewBase>& fields);

    Ref<UiRect> rectTransform;
    Ref<TextLabel> graphVariableName;
    std::optional<BehaviourVariableListUiScrollerData> data;
    GraphType cellType;

    virtual VariableCellKind Kind() const = 0;
    virtual void SetData(const BehaviourVariableListUiScrollerData& row);
    float Height();
};

/// The cell templates of the variable lists, in content/config/variable_cells.xml.
class VariableCellConfig : public ConfigAsset {
public:
    static void Describe(Fields<VariableCellConfig>& fields);

    std::vector<Ref<VariableCellViewBase>> allVariableCells;

    /// The kind that a variable of the type gets.
    static VariableCellKind KindOf(const GraphType& type);
    /// The first template of that kind; the first of all for a type that no kind fits. Fails without one.
    static Ref<VariableCellViewBase> GetTemplate(const Variable& variable);
};

/// The text that a variable's row shows, or none where the variable gets no row: "Not assigned" for an empty object
/// or text, numbers in the app's invariant form, vectors as (1.00, 2.50, 0.00).
std::optional<std::string> VariableRowText(const Variable& variable);

}  // namespace tavrik
