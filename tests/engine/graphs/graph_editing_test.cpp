/*
 * Tests the editing operations on an authoring graph: adding, linking, moving and deleting nodes,
 * managing variables and offering node types. Each test edits through GraphEditing and then reads
 * the graph itself, to see that an accepted edit changed it and a refused one did not. Two tests
 * also run the graph's own Check, so that what the editor allows stays a graph that passes it.
 */
#include <gmock/gmock.h>

#include "engine/graphs/authoring/graph_editing.h"
#include "engine/graphs/flow_nodes.h"

namespace tavrik {
namespace {

class GraphEditingTest : public testing::Test {
protected:
    GraphEditingTest() {
        FlowNodes::Register();
        // The fixture is built anew for each test, but a static's initialiser runs once, so the
        // type is registered a single time. Its last value, true, marks it as obsolete, which
        // keeps it out of the offered list.
        static const bool older = [] {
            NodeTypes::Register({"0ld5e9uence0ld5e9uence0ld5e9uenc",
                                 "OlderSequence",
                                 "Older Sequence",
                                 "Runs its children in turn.",
                                 "",
                                 "",
                                 "Logic",
                                 NodeKind::Composite,
                                 {},
                                 {},
                                 {},
                                 true});
            return true;
        }();
        (void)older;
    }
    Guid Add(std::string_view type, float x = 0) { return editing.Add(type, {x, 0})->guid; }

    // Members are initialised before the constructor's body runs, so the node types are registered
    // here, ahead of New. The graph must also stay declared before editing, which is built from
    // it.
    std::shared_ptr<AuthoringGraph> graph = (FlowNodes::Register(), AuthoringGraph::New());
    GraphEditing editing{*graph};
};

TEST_F(GraphEditingTest, ALinkThatBreaksARuleIsRefusedWithItsReasonAndChangesNothing) {
    const Guid sequence = Add(FlowNodes::Sequence);
    const Guid repeat = Add(FlowNodes::Repeat);
    const Guid set = Add(FlowNodes::SetVariable);
    const Guid other = Add(FlowNodes::SetVariable);
    const Guid join = Add(FlowNodes::Join);
    ASSERT_EQ(editing.Link(graph->root, sequence), std::nullopt);
    ASSERT_EQ(editing.Link(sequence, repeat), std::nullopt);
    ASSERT_EQ(editing.Link(repeat, set), std::nullopt);
    ASSERT_EQ(editing.Link(sequence, join), std::nullopt);
    const std::vector<NodeDef> before = graph->nodes;

    struct Case {
        Guid parent, child;
        const char* reason;
    };
    // Each pair breaks the rule that its reason names. Linking repeat to sequence would also give
    // sequence a second parent, next to Start, yet the loop is the reason expected: the order in
    // which the rules are tested shows in the message. Link returns nothing when it succeeds.
    for (const auto& [parent, child, reason] : {
             Case{sequence, graph->root, "Start has no parent."},
             Case{sequence, set, "Only a Join takes a second parent."},
             Case{repeat, sequence, "That link would make a loop."},
             Case{repeat, other, "This port takes one child."},
             Case{set, other, "An action takes no child."},
         }) {
        EXPECT_EQ(editing.Link(parent, child), std::optional<std::string>(reason)) << reason;
    }
    EXPECT_EQ(graph->nodes.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(graph->nodes[i].children, before[i].children);
    }
    // A join takes a second parent, and the graph stays one that the engine reads.
    const Guid selector = Add(FlowNodes::Selector);
    ASSERT_EQ(editing.Link(sequence, selector), std::nullopt);
    EXPECT_EQ(editing.Link(selector, join), std::nullopt);
    EXPECT_NO_THROW(graph->Check());
}

TEST_F(GraphEditingTest, OrderedChildrenRunFromLeftToRightAndDeletingTakesTheLinksButNeverStart) {
    const Guid sequence = Add(FlowNodes::Sequence);
    const Guid right = Add(FlowNodes::SetVariable, 200);
    const Guid left = Add(FlowNodes::SetVariable, -100);
    editing.Link(graph->root, sequence);
    editing.Link(sequence, right);
    editing.Link(sequence, left);
    // The right node was linked first, but children are ordered by x: -100 comes before 200.
    // Moving the left one to 300 puts it last without a new link.
    EXPECT_EQ(graph->FindNode(sequence)->children, (std::vector<Guid>{left, right}));
    editing.Move(left, {300, 0});
    EXPECT_EQ(graph->FindNode(sequence)->children, (std::vector<Guid>{right, left}));

    EXPECT_FALSE(editing.Delete(graph->root));
    EXPECT_TRUE(editing.Delete(right));
    EXPECT_EQ(graph->FindNode(sequence)->children, (std::vector<Guid>{left}));
    EXPECT_EQ(graph->FindNode(right), nullptr);
    EXPECT_NO_THROW(graph->Check());
}

TEST_F(GraphEditingTest, VariablesKeepUniqueNamesAndSelfAndADeletedOneEmptiesItsSlots) {
    const GraphType number{GraphValueType::Float, {}};
    const Guid speed = editing.AddVariable("Speed", number).guid;
    // Names are compared without regard to case, so "speed" clashes with "Speed" and gets a
    // number. For the same reason "Speed 2" and "self" are refused below. The first variable is
    // Self, which can be neither renamed nor deleted.
    EXPECT_EQ(editing.AddVariable("speed", number).name, "speed 2");
    EXPECT_FALSE(editing.Rename(speed, "Speed 2"));
    EXPECT_FALSE(editing.Rename(speed, "self"));
    EXPECT_FALSE(editing.Rename(graph->variables.front().guid, "Me"));
    EXPECT_TRUE(editing.Rename(speed, "Pace"));
    EXPECT_FALSE(editing.DeleteVariable(graph->variables.front().guid));

    const Guid set = Add(FlowNodes::SetVariable);
    // Both slots point at the variable, so deleting it has to clear every link and not just the
    // first.
    graph->LinkSlot(set, "Variable", speed);
    graph->LinkSlot(set, "Value", speed);
    EXPECT_TRUE(editing.DeleteVariable(speed));
    for (const SlotValue& slot : graph->FindNode(set)->slots) {
        EXPECT_TRUE(slot.variable.IsEmpty());
    }
    EXPECT_EQ(graph->variables.front().name, "Self");
}

TEST_F(GraphEditingTest, TheListOffersACategoryBySearchAndNeverAnObsoleteType) {
    const auto names = [](const std::vector<const NodeType*>& types) {
        std::vector<std::string> all;
        for (const NodeType* type : types) {
            all.push_back(type->displayName);
        }
        return all;
    };
    const std::vector<std::string> logic = names(GraphEditing::Offered("Logic"));
    EXPECT_THAT(logic, testing::Contains("Sequence"));
    EXPECT_THAT(logic, testing::Not(testing::Contains("Older Sequence")));
    EXPECT_THAT(logic, testing::Not(testing::Contains("Start")));
    // The search ignores case. "Older Sequence" matches it too, so a single result shows that
    // obsolete types are left out of searches as well.
    EXPECT_THAT(names(GraphEditing::Offered("Logic", "SEQ")), testing::ElementsAre("Sequence"));
    EXPECT_THAT(names(GraphEditing::Offered("Conditions")), testing::ElementsAre("Compare Variable"));
}

}  // namespace
}  // namespace tavrik
