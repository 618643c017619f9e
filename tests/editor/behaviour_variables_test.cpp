/*
 * Checks how a graph variable's value is turned into text and back, and that the offered node
 * types have icons. VariableRowText makes one optional text for a row, while ValueParts and
 * ValueFromParts are opposites that split a value into field texts and read them back.
 * BehaviourNodes::Register runs before an enum or the list of node types is used.
 */
#include <gmock/gmock.h>

#include "behaviours/graphs/behaviour_variables.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "engine/graphs/authoring/graph_sheets.h"
#include "engine/graphs/authoring/graph_view.h"
#include "engine/graphs/flow_nodes.h"
#include "engine/templates/resources.h"
#include "engine/ui/text/font.h"

namespace tavrik {
namespace {

TEST(BehaviourVariables, ARowShowsWhatTheVariableHoldsAndAColourOrAnEmptyNumberHasNone) {
    // In the shown column, std::nullopt means that the row has no text at all, which differs from
    // the text "Not assigned". An empty string counts as not assigned, but an empty Int gives
    // nullopt.
    const struct {
        GraphValueType type;
        GraphValue value;
        std::optional<std::string> shown;
    } cases[] = {
        {GraphValueType::SceneObject, ObjectValue{}, "Not assigned"},
        {GraphValueType::Object, std::monostate{}, "Not assigned"},
        {GraphValueType::String, std::string(), "Not assigned"},
        {GraphValueType::String, std::string("<b>Tom</b>"), "<b>Tom</b>"},
        {GraphValueType::Int, 3, "3"},
        {GraphValueType::Int, std::monostate{}, std::nullopt},
        {GraphValueType::Float, 2.5f, "2.5"},
        {GraphValueType::Double, 0.1, "0.1"},
        {GraphValueType::Bool, true, "True"},
        {GraphValueType::Vector2, Vector2{1, -0.5f}, "(1.00, -0.50)"},
        {GraphValueType::Vector3, Vector3{1, 2.5f, 0}, "(1.00, 2.50, 0.00)"},
        {GraphValueType::Vector4, Vector4{0, 0, 0, 1}, "(0.00, 0.00, 0.00, 1.00)"},
        {GraphValueType::Color, Color::White, std::nullopt},
    };
    for (const auto& [type, value, shown] : cases) {
        EXPECT_EQ(VariableRowText({Guid::New(), "V", {type, {}}, value}), shown) << GraphTypeName({type, {}});
    }
}

TEST(BehaviourVariables, ASlotsFieldsReadBackWhatTheyShowAndRefuseWhatIsNoValueOfTheType) {
    const GraphType vector{GraphValueType::Vector3, {}};
    EXPECT_EQ(ValueParts(Vector3{1, 2.5f, 0}, vector), (std::vector<std::string>{"1", "2.5", "0"}));
    EXPECT_EQ(ValueFromParts({"1", "2.5", "0"}, vector), GraphValue{Vector3(1, 2.5f, 0)});
    // One part that cannot be read refuses the whole vector; the other two numbers are not kept
    // with a zero in between.
    EXPECT_EQ(ValueFromParts({"1", "x", "0"}, vector), std::nullopt);
    EXPECT_EQ(ValueFromParts({"abc"}, {GraphValueType::Int, {}}), std::nullopt);
    EXPECT_EQ(ValueFromParts({"7"}, {GraphValueType::Int, {}}), GraphValue{7});
    BehaviourNodes::Register();
    // An enum value is held as the int of its choice while its field shows the name, so "by" reads
    // as 1 and 1 shows as "by".
    EXPECT_EQ(ValueFromParts({"by"}, {GraphValueType::Enum, "ActionEnum"}), GraphValue{1});
    EXPECT_EQ(ValueParts(1, {GraphValueType::Enum, "ActionEnum"}), std::vector<std::string>{"by"});
}

TEST(BehaviourVariables, EveryOfferedNodeHasAGlyphOfTheIconFont) {
    BehaviourNodes::Register();
    const auto icons = ResourceSet::App().Load<GraphNodeIcons>("ui/graph/node_icons");
    for (const NodeType* type : NodeTypes::All()) {
        const std::string glyph = icons->GlyphFor(*type);
        // The fallback glyph would mean that the type's icon has no entry of its own.
        EXPECT_NE(glyph, icons->fallback) << type->displayName << " " << type->icon;
        EXPECT_TRUE(Font::IconGlyph(glyph)) << glyph;
    }
}

}  // namespace
}  // namespace tavrik
