/*
 * Tests running graphs from start to end: control flow, sleeping, variables, the texts that graphs
 * are saved as, and the limits that bad graphs run into. A test builds an authoring graph, has a
 * module built from it, starts the root and then ticks the module by hand. Two leaf types defined
 * here, Countdown and Nap, count their calls in a shared global, which shows when nodes were
 * started or updated. Starting a node runs on through children that finish at once, while a parent
 * sees a running child's end only in the next tick; the tick counts in these tests depend on that.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/graphs/flow_nodes.h"
#include "engine/graphs/graph_json.h"
#include "engine/graphs/graph_module.h"
#include "engine/io/json.h"

namespace tavrik {
namespace {

// A leaf that runs for `Ticks` updates and then gives `Result`; it counts its calls.
struct Counters {
    int starts = 0, updates = 0, ends = 0;
};
// Global, because modules make their nodes through the registered factories. SetUp clears it
// before each test.
Counters counters;

// What a running countdown names for the next tick to read beside its own lines.
alignas(64) char countdownReads[200];

class Countdown : public Node {
public:
    enum Slots { Ticks, Result };
    // With Ticks at 0 or less the node finishes inside its start and gets no update. Otherwise it
    // takes one update per tick asked for: with 2, the first leaves 1 and the second finishes.
    NodeStatus OnStart() override {
        ++counters.starts;
        left = Int(Ticks);
        return left <= 0 ? Finish() : NodeStatus::Running;
    }
    NodeStatus OnUpdate() override {
        ++counters.updates;
        return --left <= 0 ? Finish() : NodeStatus::Running;
    }
    void OnEnd() override { ++counters.ends; }
    void NameFetches(FetchList& list) const override {
        list.Add(countdownReads, countdownReads + sizeof countdownReads);
    }
    // The base class writes its part first and the node's own fields follow, an order that the
    // text test relies on. ApplyRecord must read the same "Left" key; without it the countdown
    // goes on from 0.
    void WriteRecord(Json& record) const override {
        Node::WriteRecord(record);
        record["Record"] = "CountdownSaveData";
        record["Left"] = left;
    }
    void ApplyRecord(const Json& record) override {
        Node::ApplyRecord(record);
        left = record.value("Left", 0);
    }

private:
    NodeStatus Finish() const { return Bool(Result) ? NodeStatus::Success : NodeStatus::Failure; }
    int left = 0;
};

constexpr std::string_view CountdownId = "test0countdown000000000000000001";

// A leaf that sleeps for `Seconds` of the module's clock and then succeeds; it counts its updates too.
class Nap : public Node {
public:
    enum Slots { Seconds };
    NodeStatus OnStart() override {
        SleepUntil(Now() + Float(Seconds));
        return NodeStatus::Running;
    }
    // Does not look at the clock: it counts on the module to leave the node alone until the time
    // given to SleepUntil. An update that came early would end the nap too soon.
    NodeStatus OnUpdate() override {
        ++counters.updates;
        return NodeStatus::Success;
    }
};

constexpr std::string_view NapId = "test0nap000000000000000000000001";

class Graphs : public testing::Test {
protected:
    static void SetUpTestSuite() {
        FlowNodes::Register();
        // The registry outlives the suite, so a repeated run in one process must not register the
        // types again. The slots are listed in the order of each node's Slots enum, whose values
        // are used as indexes.
        if (!NodeTypes::Find(CountdownId)) {
            NodeTypes::Register({std::string(CountdownId),
                                 "Countdown",
                                 "Countdown",
                                 "",
                                 "",
                                 "",
                                 "Logic",
                                 NodeKind::Action,
                                 {{"Ticks", {GraphValueType::Int, {}}}, {"Result", {GraphValueType::Bool, {}}}},
                                 {},
                                 [] { return std::make_unique<Countdown>(); }});
            NodeTypes::Register({std::string(NapId),
                                 "Nap",
                                 "Nap",
                                 "",
                                 "",
                                 "",
                                 "Logic",
                                 NodeKind::Action,
                                 {{"Seconds", {GraphValueType::Float, {}}}},
                                 {},
                                 [] { return std::make_unique<Nap>(); }});
        }
    }
    void SetUp() override { counters = {}; }

    // Children run in the order in which they are linked, so the order of these calls in a test is
    // part of its graph.
    Guid Add(std::string_view type, const Guid& parent) {
        const Guid id = graph->AddNode(type)->guid;
        graph->Link(parent, id);
        return id;
    }
    Guid Leaf(const Guid& parent, int ticks, bool result = true) {
        const Guid id = Add(CountdownId, parent);
        graph->SetSlot(id, "Ticks", ticks);
        graph->SetSlot(id, "Result", result);
        return id;
    }
    // Builds the module from the current graph and starts its root, which already starts the first
    // leaves before any tick. A test may replace the graph and call this again; Guids from the old
    // graph then no longer apply.
    GraphModule& Run() {
        module.Build(graph);
        module.StartNode(module.Root());
        return module;
    }
    NodeStatus StatusOf(const Guid& id) { return module.FindNode(id)->Status(); }

    std::shared_ptr<AuthoringGraph> graph = AuthoringGraph::New();
    GraphModule module;
};

TEST_F(Graphs, ASequenceRunsItsChildrenInTurnAndAParentSeesAnEndOneTickLater) {
    const Guid sequence = Add(FlowNodes::Sequence, graph->root);
    const Guid first = Leaf(sequence, 2), second = Leaf(sequence, 0), third = Leaf(sequence, 1);
    Run();
    EXPECT_EQ(counters.starts, 1);
    module.Tick(0.1f);  // first: 1 left
    module.Tick(0.1f);  // first ends
    EXPECT_EQ(StatusOf(first), NodeStatus::Success);
    EXPECT_EQ(StatusOf(second), NodeStatus::Uninitialized);
    module.Tick(0.1f);  // the sequence sees it, and runs through the instant second into the third
    EXPECT_EQ(StatusOf(second), NodeStatus::Success);
    EXPECT_EQ(StatusOf(third), NodeStatus::Running);
    module.Tick(0.1f);
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(sequence), NodeStatus::Success);
    module.Tick(0.1f);
    EXPECT_EQ(module.Root()->Status(), NodeStatus::Success);
    // The three leaves were each started once. The five processed nodes are these, the sequence
    // and the root.
    EXPECT_EQ(counters.starts, 3);
    EXPECT_EQ(module.Processed().size(), 5u);
}

TEST_F(Graphs, SelectorParallelAndRepeatFollowTheirRules) {
    // Selector: the failing first is passed over, the second succeeds, the third never starts.
    const Guid parallel = Add(FlowNodes::Parallel, graph->root);
    const Guid selector = Add(FlowNodes::Selector, parallel);
    Leaf(selector, 0, false);
    Leaf(selector, 1, true);
    const Guid never = Leaf(selector, 0, true);
    const Guid repeat = Add(FlowNodes::Repeat, parallel);
    graph->SetSlot(repeat, "Count", 3);
    const Guid repeated = Leaf(repeat, 0);
    const Guid slow = Leaf(parallel, 50);
    Run();
    // Six ticks are enough for the selector and the repeat but not for the slow leaf, which needs
    // 50. The selector's second leaf ends in the first tick and the selector sees it in the
    // second. The parallel therefore keeps running with two of its children done.
    for (int i = 0; i < 6; ++i) {
        module.Tick(0.1f);
    }
    EXPECT_EQ(StatusOf(selector), NodeStatus::Success);
    EXPECT_EQ(StatusOf(never), NodeStatus::Uninitialized);
    // An instant child restarts once per tick: started in the repeat's start and in two later ticks.
    EXPECT_EQ(StatusOf(repeat), NodeStatus::Success);
    EXPECT_EQ(StatusOf(repeated), NodeStatus::Success);
    EXPECT_EQ(StatusOf(slow), NodeStatus::Running);

    // A failure ends the rest at once.
    graph = AuthoringGraph::New();
    const Guid all = Add(FlowNodes::Parallel, graph->root);
    const Guid long_ = Leaf(all, 50);
    Leaf(all, 1, false);
    Run();
    // The second leaf fails in the first tick. The parallel sees that in the second, fails as well
    // and ends its other child, which still had most of its 50 ticks to go.
    module.Tick(0.1f);
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(all), NodeStatus::Failure);
    EXPECT_FALSE(module.IsRunning(*module.FindNode(long_)));
    EXPECT_GE(counters.ends, 1);
}

TEST_F(Graphs, ARepeatForEverOfInstantNodesNeverLoopsWithinATick) {
    const Guid repeat = Add(FlowNodes::Repeat, graph->root);
    const Guid sequence = Add(FlowNodes::Sequence, repeat);
    for (int i = 0; i < 5; ++i) {
        Leaf(sequence, 0);
    }
    Run();
    for (int i = 0; i < 10; ++i) {
        module.Tick(0.1f);
    }
    EXPECT_EQ(StatusOf(repeat), NodeStatus::Running);
    // No Count is set, so the repeat has no end. The start runs one round of five leaves and each
    // of the 10 ticks at most one more, which makes 55 the upper limit. Without that limit a tick
    // would never return.
    EXPECT_LE(counters.starts, 5 * 11);
    EXPECT_GE(counters.starts, 5 * 4);
}

// IdleUntil tells when the module next has work. A time ahead means that it only sleeps until
// then, 0 that a node is updated every tick, -Infinity that something must be looked at in the
// next tick, and Infinity that nothing is left to do. The ticks of 0.25 are exact in binary, so
// four of them reach 1.0 without rounding.
TEST_F(Graphs, ASleepingNodeAndParentsOfRunningChildrenAreLeftAloneAndTheModuleSaysUntilWhen) {
    const Guid repeat = Add(FlowNodes::Repeat, graph->root);
    graph->SetSlot(repeat, "Count", 2);
    const Guid sequence = Add(FlowNodes::Sequence, repeat);
    const Guid nap = Add(NapId, sequence);
    graph->SetSlot(nap, "Seconds", 1.f);
    Leaf(sequence, 2);
    int stirs = 0;
    module.onStirred = [&] { ++stirs; };
    Run();
    EXPECT_GT(stirs, 0);
    stirs = 0;
    module.Tick(0.25f);
    EXPECT_EQ(counters.updates, 0);
    EXPECT_DOUBLE_EQ(module.IdleUntil(), 1.0);
    module.Tick(0.25f);
    module.Tick(0.25f);
    EXPECT_EQ(counters.updates, 0);
    EXPECT_DOUBLE_EQ(module.IdleUntil(), 1.0);  // from ticks in which nothing changed too
    module.Tick(0.25f);                         // the nap's time is up
    EXPECT_EQ(counters.updates, 1);
    EXPECT_EQ(StatusOf(nap), NodeStatus::Success);
    EXPECT_EQ(module.IdleUntil(), -Infinity);  // its sequence looks in the next tick
    module.Tick(0.25f);
    EXPECT_EQ(StatusOf(sequence), NodeStatus::Running);
    EXPECT_EQ(module.IdleUntil(), 0.0);  // the countdown is updated every tick
    module.Tick(0.25f);
    EXPECT_EQ(module.IdleUntil(), 0.0);
    // An update of the countdown, the sequence's, then the repeat's, which naps again for a second.
    for (int tick = 0; tick < 3; ++tick) {
        module.Tick(0.25f);
    }
    EXPECT_EQ(StatusOf(nap), NodeStatus::Running);
    // Nine ticks have passed, so the clock stands at 2.25 and the new nap lasts until 3.25.
    EXPECT_DOUBLE_EQ(module.IdleUntil(), module.Now() + 1);
    EXPECT_EQ(stirs, 0);  // what ticks start stirs nothing outside

    // Started from outside, it says so, and the module must tick again.
    module.StartNode(module.FindNode(nap));
    EXPECT_GT(stirs, 0);
    EXPECT_EQ(module.IdleUntil(), -Infinity);
    module.Tick(0.25f);
    // The restart set the wake-up time to 2.25 + 1 = 3.25 again, and one tick has brought the
    // clock to 2.5.
    EXPECT_DOUBLE_EQ(module.IdleUntil(), module.Now() + 0.75);

    // Its parents saw nothing end, so nothing else was updated meanwhile; the second round ends the repeat.
    for (int tick = 0; tick < 12; ++tick) {
        module.Tick(0.25f);
    }
    EXPECT_EQ(StatusOf(repeat), NodeStatus::Success);
    EXPECT_EQ(module.IdleUntil(), Infinity);
}

// While one node is updated alone for tick after tick, the others stay as they were, asleep or waiting for a child:
// a sleeper wakes on time whether it is listed before or after that node, and a parent that looks after a child ended
// is updated beside it.
TEST_F(Graphs, ANodeUpdatedAloneLeavesItsSiblingsToWakeOnTime) {
    for (const bool napFirst : {false, true}) {
        SCOPED_TRACE(napFirst ? "nap listed first" : "nap listed second");
        counters = {};
        graph = AuthoringGraph::New();
        const Guid parallel = Add(FlowNodes::Parallel, graph->root);
        Guid nap;
        if (napFirst) {
            nap = Add(NapId, parallel);
        }
        const Guid countdown = Leaf(parallel, 6);
        if (!napFirst) {
            nap = Add(NapId, parallel);
        }
        // Set only now because the nap is made in one of two places, before or after the
        // countdown. At 0.5 it wakes in the second tick.
        graph->SetSlot(nap, "Seconds", 0.5f);
        Run();
        module.Tick(0.25f);
        EXPECT_EQ(counters.updates, 1);
        EXPECT_EQ(module.IdleUntil(), 0.0);
        module.Tick(0.25f);  // the nap's time is up
        // One update came from the first tick and two from this one: the countdown's second and
        // the nap's only one.
        EXPECT_EQ(counters.updates, 3);
        EXPECT_EQ(StatusOf(nap), NodeStatus::Success);
        for (int tick = 0; tick < 4; ++tick) {
            module.Tick(0.25f);
        }
        // Six updates of the countdown and one of the nap. The updates of the parallel are not
        // counted, since only the two leaf types here count theirs.
        EXPECT_EQ(counters.updates, 7);
        EXPECT_EQ(StatusOf(countdown), NodeStatus::Success);
        EXPECT_EQ(StatusOf(parallel), NodeStatus::Running);  // it looks in the next tick
        module.Tick(0.25f);
        EXPECT_EQ(StatusOf(parallel), NodeStatus::Success);
        module.Tick(0.25f);
        EXPECT_EQ(module.Root()->Status(), NodeStatus::Success);
        EXPECT_EQ(module.IdleUntil(), Infinity);
    }
}

// A node started, ended or woken from outside between two ticks is seen by the next, also while another has been
// updated alone.
TEST_F(Graphs, ANodeStartedFromOutsideIsUpdatedBesideTheOneUpdatedAlone) {
    Leaf(graph->root, 10);
    const Guid apart = graph->AddNode(CountdownId)->guid;  // linked to nothing
    graph->SetSlot(apart, "Ticks", 2);
    graph->SetSlot(apart, "Result", true);
    Run();
    for (int tick = 0; tick < 3; ++tick) {
        module.Tick(0.25f);
    }
    EXPECT_EQ(counters.updates, 3);
    module.StartNode(module.FindNode(apart));
    module.Tick(0.25f);
    // Three from before and now two in one tick, the leaf's and that of the node started from
    // outside.
    EXPECT_EQ(counters.updates, 5);
    module.Tick(0.25f);
    EXPECT_EQ(counters.updates, 7);
    EXPECT_EQ(StatusOf(apart), NodeStatus::Success);
    // The node has already succeeded. Ending it leaves one OnEnd call in all, and the next tick
    // updates only the leaf.
    module.EndNode(module.FindNode(apart));
    EXPECT_EQ(counters.ends, 1);
    module.Tick(0.25f);
    EXPECT_EQ(counters.updates, 8);
}

TEST_F(Graphs, AfterATickAModuleNamesWhatItsNextTickReads) {
    const Guid sequence = Add(FlowNodes::Sequence, graph->root);
    const Guid first = Leaf(sequence, 2), second = Leaf(sequence, 2);
    Run();
    module.Tick(0.1f);
    // A reference to the module's own list, which later ticks change. The checks further down read
    // it again without fetching it anew.
    const FetchList& reads = module.NextReads();
    // The acting node and what it names; not the parents that wait for it.
    EXPECT_TRUE(reads.Covers(module.FindNode(first)));
    EXPECT_TRUE(reads.Covers(countdownReads) && reads.Covers(countdownReads + sizeof countdownReads - 1));
    EXPECT_FALSE(reads.Covers(module.FindNode(sequence)));
    EXPECT_FALSE(reads.Covers(module.FindNode(second)));
    module.Tick(0.1f);  // the first ends: its sequence looks next
    module.Tick(0.1f);  // and starts the second
    EXPECT_TRUE(reads.Covers(module.FindNode(second)));
    EXPECT_FALSE(reads.Covers(module.FindNode(first)));
    // The second countdown needs two ticks, then the sequence and the root need one each to see
    // the end below them. With the root done, nothing is left to read.
    for (int tick = 0; tick < 4; ++tick) {
        module.Tick(0.1f);
    }
    EXPECT_EQ(module.Root()->Status(), NodeStatus::Success);
    EXPECT_EQ(reads.Size(), 0u);

    // At most fifteen lines, from the line that holds the first byte; the free places repeat the last line.
    FetchList list;
    alignas(64) static char far[2048];
    // Bytes 10 to 64 touch two lines, since byte 64 is the first of the second line. Whole lines
    // are covered, so the list reaches from byte 0 to 127.
    list.Add(far + 10, far + 65);
    EXPECT_TRUE(list.Covers(far) && list.Covers(far + 127));
    EXPECT_FALSE(list.Covers(far + 128));
    EXPECT_EQ(list.Size(), 2u);
    list.Add(far + 600, far + 600);  // empty
    EXPECT_EQ(list.Size(), 2u);
    // These 1792 bytes would need 28 lines, but two of the fifteen places are taken. The first 13
    // lines go in, up to the one at 256 + 12 * 64, and the rest are dropped.
    list.Add(far + 256, far + 2048);
    EXPECT_EQ(list.Size(), FetchList::Most);
    EXPECT_TRUE(list.Covers(far + 256 + 12 * 64));
    EXPECT_FALSE(list.Covers(far + 256 + 13 * 64));
    list.Finish();
    EXPECT_EQ(list.Size(), FetchList::Most);
    list.Clear();
    list.Add(far, far + 1);
    // Filling the free places must not show: the size stays 1 and the line after the last one is
    // not covered.
    list.Finish();
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_FALSE(list.Covers(far + 64));
}

TEST_F(Graphs, VariablesAreComparedAndSet) {
    Variable& lives = graph->AddVariable("Lives", {GraphValueType::Int, {}}, 3);
    const Guid lives_ = lives.guid;
    const Guid sequence = Add(FlowNodes::Sequence, graph->root);
    const Guid compare = Add(FlowNodes::CompareVariable, sequence);
    graph->LinkSlot(compare, "Variable", lives_);
    graph->SetSlot(compare, "Operator", 4);  // >
    // An Int of 3 is compared with a Float of 2.5, so the operands need not share a type. Cutting
    // the 2.5 down or rounding it up first could change such results.
    graph->SetSlot(compare, "Value", 2.5f);
    const Guid set = Add(FlowNodes::SetVariable, sequence);
    graph->LinkSlot(set, "Variable", lives_);
    // Stored in an Int variable, 7.9 loses its fraction and becomes 7.
    graph->SetSlot(set, "Value", 7.9f);
    Run();
    module.Tick(0.1f);
    EXPECT_EQ(StatusOf(compare), NodeStatus::Success);
    EXPECT_EQ(std::get<int>(module.blackboard.Find(lives_)->value), 7);
    // The authoring graph keeps its default.
    EXPECT_EQ(std::get<int>(graph->variables[1].value), 3);
}

// A value of the variable's own type is stored as it is, whatever the variable held; any other is converted.
TEST_F(Graphs, SetVariableStoresAValueOfItsOwnTypeAndConvertsAnyOther) {
    struct Case {
        GraphValueType type;
        GraphValue before, given, after;
    };
    // Each row gives the variable's type, what it holds before, the value written and the value
    // expected after. Some rows need a conversion: 7.9 becomes 7 in an Int and 2 becomes true in a
    // Bool. A number has no form as a Vector3, so the last row expects a zero vector and not the
    // old value.
    const Case cases[] = {
        {GraphValueType::Float, 1.f, 2.5f, 2.5f},
        {GraphValueType::Float, GraphValue{}, -0.f, -0.f},
        {GraphValueType::Float, 1.f, 3, 3.f},
        {GraphValueType::Int, 1, 4, 4},
        {GraphValueType::Int, 1, 7.9f, 7},
        {GraphValueType::Bool, false, true, true},
        {GraphValueType::Bool, false, 2, true},
        {GraphValueType::Double, 1.0, 0.25, 0.25},
        {GraphValueType::Vector3, Vector3{}, Vector3{1, 2, 3}, Vector3{1, 2, 3}},
        {GraphValueType::Vector3, Vector3{1, 1, 1}, 5, Vector3{}},
    };
    for (const Case& test : cases) {
        graph = AuthoringGraph::New();
        const Guid variable = graph->AddVariable("Value", {test.type, {}}, test.before).guid;
        const Guid set = Add(FlowNodes::SetVariable, graph->root);
        graph->LinkSlot(set, "Variable", variable);
        graph->SetSlot(set, "Value", test.given);
        Run();
        const GraphValue& stored = module.blackboard.Find(variable)->value;
        EXPECT_EQ(stored, test.after) << ValueText(test.given) << " into " << GraphTypeName({test.type, {}});
        // 0 and -0 compare as equal, so the check above would miss a lost sign. Values without a
        // float form count as 0 on both sides.
        EXPECT_EQ(std::signbit(AsFloat(stored).value_or(0)), std::signbit(AsFloat(test.after).value_or(0)));
    }
}

// Whoever found an object in a value takes it as held there until the count moves: every write that takes that object
// from the value moves it, whether a node's or another's, and no other write does.
TEST_F(Graphs, AWriteThatTakesAnObjectFromAValueIsCounted) {
    struct Thing : Object {};
    Thing one, other;
    const ObjectValue first{Ref<Object>(&one)};
    const ObjectValue second{Ref<Object>(&other)};
    struct Case {
        GraphValue before, given;
        bool counted;
    };
    // The count moves only when a held object is replaced by another or by none. Writing the same
    // object again or filling an empty value takes nothing away.
    const Case cases[] = {
        {first, second, true},         {first, ObjectValue{}, true}, {first, first, false},
        {ObjectValue{}, first, false}, {GraphValue{}, first, false}, {ObjectValue{}, ObjectValue{}, false},
    };
    for (const Case& test : cases) {
        graph = AuthoringGraph::New();
        const Guid variable = graph->AddVariable("Thing", {GraphValueType::Object, {}}, {}).guid;
        const Guid set = Add(FlowNodes::SetVariable, graph->root);
        graph->LinkSlot(set, "Variable", variable);
        graph->SetSlot(set, "Value", test.given);
        // Build and start are separate here, unlike in Run: the old value has to be in place and
        // the count read before the root's start makes the node write.
        module.Build(graph);
        module.blackboard.Find(variable)->value = test.before;
        std::uint64_t count = ObjectRewrites::Count();
        module.StartNode(module.Root());
        EXPECT_EQ(AsObject(module.blackboard.Find(variable)->value), AsObject(test.given));
        EXPECT_EQ(ObjectRewrites::Count() != count, test.counted) << "a node's write of " << AsObject(test.given);

        // The same write without a node: Rewrite must count by the same rule.
        GraphValue value = test.before;
        count = ObjectRewrites::Count();
        Rewrite(value, test.given);
        EXPECT_EQ(ObjectRewrites::Count() != count, test.counted) << "a write of " << AsObject(test.given);
    }
}

TEST_F(Graphs, ANodeFindsItsVariableAfterTheBlackboardIsReplacedOrReordered) {
    const Guid lives = graph->AddVariable("Lives", {GraphValueType::Int, {}}, 3).guid;
    const Guid set = Add(FlowNodes::SetVariable, graph->root);
    graph->LinkSlot(set, "Variable", lives);
    graph->SetSlot(set, "Value", 7);
    Run();
    EXPECT_EQ(std::get<int>(module.blackboard.Find(lives)->value), 7);

    // Another variable now stands where "Lives" was found; then "Lives" is gone altogether.
    auto& variables = module.blackboard.variables;
    // Moves "Lives" from its place in the list. A setter that went by the old position would write
    // 7 into another variable; "Coins" must stay 0 and "Lives" be found by its Guid.
    variables.insert(variables.begin(), Variable{Guid::New(), "Coins", {GraphValueType::Int, {}}, 0});
    Node* setter = module.FindNode(set);
    ASSERT_EQ(module.StartNode(setter), NodeStatus::Success);
    EXPECT_EQ(std::get<int>(module.blackboard.FindByName("Coins")->value), 0);
    EXPECT_EQ(setter->VariableOf(0), module.blackboard.Find(lives));
    module.blackboard.variables = {Variable{Guid::New(), "Self", {GraphValueType::SceneObject, {}}, ObjectValue{}}};
    EXPECT_EQ(setter->VariableOf(0), nullptr);
    // With its variable gone the node fails instead of writing anywhere.
    EXPECT_EQ(module.StartNode(setter), NodeStatus::Failure);
}

TEST_F(Graphs, EveryTextReadsBackAsItWasWritten) {
    graph->AddVariable("Speed", {GraphValueType::Float, {}}, 0.1f);
    graph->AddVariable("Odd", {GraphValueType::Float, {}}, std::numeric_limits<float>::infinity());
    graph->AddVariable("Goal", {GraphValueType::SceneObject, {}}, ObjectValue{});
    graph->AddVariable("Rule", {GraphValueType::Enum, "CompareOperator"}, 5);
    const Guid sequence = Add(FlowNodes::Sequence, graph->root);
    Leaf(sequence, 3);
    const std::string authoring = GraphJson::WriteAuthoring(*graph);
    // 0.1f is written in its shortest form, not as the longer decimal closest to the float.
    // Infinity has no number form in JSON and is written as a string, and an enum is written by
    // name.
    EXPECT_THAT(authoring, testing::HasSubstr(R"("value":0.1)"));
    EXPECT_THAT(authoring, testing::HasSubstr(R"("value":"Infinity")"));
    EXPECT_THAT(authoring, testing::HasSubstr(R"("value":"GreaterOrEqual")"));
    EXPECT_THAT(authoring, testing::HasSubstr(R"("type":"SceneObject","value":{})"));
    EXPECT_THAT(authoring, testing::HasSubstr(R"("slots":{"Ticks":{"value":3},"Result":{"value":true}})"));
    const auto again = GraphJson::ReadAuthoring(authoring);
    // Comparing the text of the graph read back with the first text covers all that is written,
    // without a comparison for each field.
    EXPECT_EQ(GraphJson::WriteAuthoring(*again), authoring);

    Run();
    module.Tick(0.1f);
    const std::string text = GraphJson::WriteModule(module);
    GraphModule copy;
    copy.authoring = graph;
    GraphJson::ReadModule(copy, text);
    EXPECT_EQ(GraphJson::WriteModule(copy), text);

    std::vector<Json> records;
    // Each node fills a new record in place. The reference is used only within the call, so the
    // vector may move its records as it grows.
    module.ForEachNode([&](Node* node) { node->WriteRecord(records.emplace_back()); });
    const std::string saved = GraphJson::WriteRecords(records);
    // Left is 2 because the countdown began at 3 and has had one tick.
    EXPECT_THAT(saved, testing::HasSubstr(
                           R"("LastStatus":1,"Processed":true,"Running":true,"Record":"CountdownSaveData","Left":2)"));
    EXPECT_EQ(GraphJson::WriteRecords(GraphJson::ReadRecords(saved)), saved);

    const std::string board = GraphJson::WriteBlackboard(module.blackboard.variables);
    EXPECT_EQ(GraphJson::WriteBlackboard(GraphJson::ReadBlackboard(board)), board);
}

// Copies of an asset write the same text, which is made once; a change to any of them shows in its own.
TEST_F(Graphs, AModuleTextFollowsEveryChangeOfItsModule) {
    const Guid speed = graph->AddVariable("Speed", {GraphValueType::Float, {}}, 0.f).guid;
    const Guid leaf = Leaf(Add(FlowNodes::Sequence, graph->root), 3);
    GraphModule other;
    other.Build(AuthoringGraph::New());
    // Writes another module in between, so that the second text of this module is not simply the
    // last one given out again. It must equal the text written right after the change.
    const auto afresh = [&] {
        GraphJson::WriteModule(other);
        return GraphJson::WriteModule(module);
    };
    // The changes add up on one module, so each text is compared with the one just before it. The
    // negative zero is the hard one: it equals the old value under ==, and only its sign bit tells
    // them apart.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a constant written by its node", [&] { module.FindNode(leaf)->Write(Countdown::Ticks, 4); }},
        {"a zero made negative", [&] { module.blackboard.Find(speed)->value = -0.f; }},
        {"a variable renamed", [&] { module.blackboard.Find(speed)->name = "Pace"; }},
    };
    module.Build(graph);
    for (const auto& [change, make] : changes) {
        const std::string before = GraphJson::WriteModule(module);
        make();
        const std::string after = GraphJson::WriteModule(module);
        EXPECT_NE(after, before) << change;
        EXPECT_EQ(after, afresh()) << change;
    }
}

// Modules of one graph share its nodes as checked, until the graph changes in any bit; a graph that breaks a rule is
// refused however many modules were built from it before.
TEST_F(Graphs, ModulesOfOneGraphShareItsCheckedNodesWhileTheyStayAlike) {
    const Guid sequence = Add(FlowNodes::Sequence, graph->root);
    const Guid nap = Add(NapId, sequence);
    graph->SetSlot(nap, "Seconds", 0.f);
    module.Build(graph);
    GraphModule copy;
    copy.Build(graph);
    EXPECT_EQ(copy.SharedDefinitions(), module.SharedDefinitions());

    // Equal to the old value under ==, yet a different graph here. If the old definitions were
    // shared again, the nap would read a positive zero.
    graph->SetSlot(nap, "Seconds", -0.f);
    GraphModule changed;
    changed.Build(graph);
    EXPECT_NE(changed.SharedDefinitions(), module.SharedDefinitions());
    // Index 2 is the nap, after the root and the sequence. The older module keeps its own constant
    // although the graph has changed since.
    EXPECT_TRUE(std::signbit(std::get<float>(changed.Definitions()[2].slots[0].constant)));
    EXPECT_FALSE(std::signbit(std::get<float>(module.Definitions()[2].slots[0].constant)));
    const auto napSeconds = [&](const GraphModule& built) {
        return std::get<float>(built.FindNode(nap)->Read(Nap::Seconds));
    };
    EXPECT_TRUE(std::signbit(napSeconds(changed)));

    // Makes the sequence its own child. Both a new module and one already built must refuse the
    // graph, and the one already built has to keep its former nodes, as the last check shows.
    graph->nodes[1].children.push_back(sequence);
    GraphModule broken;
    EXPECT_THROW(broken.Build(graph), GraphError);
    EXPECT_THROW(changed.Build(graph), GraphError);
    EXPECT_TRUE(std::signbit(napSeconds(changed)));
}

TEST_F(Graphs, ARestoredModuleGoesOnWhereItWas) {
    const Guid sequence = Add(FlowNodes::Sequence, graph->root);
    Leaf(sequence, 1);
    const Guid waiting = Leaf(sequence, 5);
    Run();
    module.Tick(0.1f);
    module.Tick(0.1f);
    module.Tick(0.1f);  // waiting: 4 left
    std::vector<Json> records;
    module.ForEachNode([&](Node* node) { node->WriteRecord(records.emplace_back()); });

    GraphModule restored;
    restored.Build(graph);
    // Cleared after the build, so the check for 0 starts below shows that restoring goes on with
    // running nodes and does not start them again.
    counters = {};
    // Records are matched to nodes by Guid and not by position. ApplyRecord brings back what the
    // node itself keeps, such as the ticks left, while Restore tells the module whether the node
    // was processed and is running.
    restored.ForEachNode([&](Node* node) {
        for (const Json& record : records) {
            if (record["Guid"] == GuidText(node->NodeGuid())) {
                node->ApplyRecord(record);
                restored.Restore(node, record["Processed"], record["Running"]);
            }
        }
    });
    // The root, the sequence and the waiting leaf; the first leaf had already ended. Four ticks
    // then use up the 4 that were left.
    EXPECT_EQ(restored.Running().size(), 3u);
    for (int i = 0; i < 4; ++i) {
        restored.Tick(0.1f);
    }
    EXPECT_EQ(counters.starts, 0);
    EXPECT_EQ(restored.FindNode(waiting)->Status(), NodeStatus::Success);
}

TEST_F(Graphs, BadTextsAreRefusedAndLeaveTheModuleAsItWas) {
    const Guid sequence = Add(FlowNodes::Sequence, graph->root);
    Leaf(sequence, 1);
    Run();
    const std::string good = GraphJson::WriteModule(module);
    const auto nodeCount = module.Nodes().size();

    // Each text breaks one thing. In cycle the sequence has the root as its child, and in parents
    // the leaf hangs from both the root and the sequence without being a join.
    Json cycle = ParseJson(GraphJson::WriteAuthoring(*graph));
    cycle["nodes"][1]["children"].push_back(GuidText(graph->root));
    Json parents = ParseJson(GraphJson::WriteAuthoring(*graph));
    parents["nodes"][0]["children"].push_back(parents["nodes"][2]["guid"]);
    Json newer = ParseJson(good);
    newer["format"] = 2;
    Json unknown = ParseJson(good);
    unknown["nodes"][1]["type"] = "ffffffffffffffffffffffffffffffff";
    Json badGuid = ParseJson(good);
    badGuid["nodes"][1]["guid"] = "not a guid";
    Json many = ParseJson(good);
    // Leaves 603 nodes in the text, of which 601 share one Guid.
    for (int i = 0; i < 600; ++i) {
        many["nodes"].push_back(many["nodes"][2]);
    }
    for (const Json& bad : {cycle, parents}) {
        EXPECT_THROW(GraphJson::ReadAuthoring(JsonText(bad)), GraphError) << JsonText(bad);
    }
    for (const Json& bad : {newer, unknown, badGuid, many}) {
        // A text has to be checked in full before it replaces anything, as the module must keep
        // its nodes after each failure. The last comparison extends this to everything the module
        // writes.
        EXPECT_THROW(GraphJson::ReadModule(module, JsonText(bad)), JsonError) << JsonText(bad).substr(0, 200);
        EXPECT_EQ(module.Nodes().size(), nodeCount);
    }
    EXPECT_THROW(GraphJson::ReadModule(module, "{\"format\":1,"), JsonError);
    EXPECT_EQ(GraphJson::WriteModule(module), good);
}

TEST_F(Graphs, DeepAndWideGraphsAreRefused) {
    Guid parent = graph->root;
    // Linking does not look at the depth, so the chain of 70 sequences can be made; it is Check
    // that refuses it.
    for (int i = 0; i < 70; ++i) {
        parent = Add(FlowNodes::Sequence, parent);
    }
    EXPECT_THROW(graph->Check(), GraphError);

    // Joins one below another: each doubles the paths, so a walk would go on for ever.
    graph = AuthoringGraph::New();
    Guid top = Add(FlowNodes::Parallel, graph->root);
    // A level adds only four nodes but doubles the ways down, so 20 levels give 2^20, over a
    // million, paths through 82 nodes. Check has to stop at its limit, and the message must name
    // it.
    for (int level = 0; level < 20; ++level) {
        const Guid left = Add(FlowNodes::Sequence, top), right = Add(FlowNodes::Sequence, top);
        // Added without a parent, because a join is linked from both sequences.
        const Guid join = graph->AddNode(FlowNodes::Join)->guid;
        graph->Link(left, join);
        graph->Link(right, join);
        top = Add(FlowNodes::Parallel, join);
    }
    EXPECT_THAT([&] { graph->Check(); }, testing::ThrowsMessage<GraphError>(testing::HasSubstr("10000")));
}

TEST_F(Graphs, NumbersAreWrittenInTheirShortestForm) {
    EXPECT_EQ(ValueText(GraphValue(0.1f)), "0.1");
    EXPECT_EQ(ValueText(GraphValue(std::nanf(""))), "NaN");
    EXPECT_EQ(ValueText(GraphValue(Vector3{1, -0.5f, 1e10f})), "(1, -0.5, 1e+10)");
    // A float beyond the range of int is held at the largest int, where a plain cast would be
    // undefined. Fractions are cut off towards zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(AsInt(GraphValue(1e20f)), std::numeric_limits<int>::max());
    EXPECT_EQ(AsInt(GraphValue(-2.9f)), -2);
    // Capital hex digits are read but written back in lower case, so one Guid has one text.
    EXPECT_EQ(GuidText(ParseGuidText("0123456789abcdef0123456789ABCDEF")), "0123456789abcdef0123456789abcdef");
}

}  // namespace
}  // namespace tavrik
