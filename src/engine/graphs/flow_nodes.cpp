/*
 * Runs the control flow of a graph and its access to variables. A node with children starts them
 * through its module and returns Running; when updated, it reads the status of a finished child,
 * ends it, and either starts another or gives its own result. The nodes that compare and set
 * variables finish within their start instead. Register ties each type id to its slots and to a
 * maker of its class, and the classes read those slots by their place in the list.
 */
#include "engine/graphs/flow_nodes.h"

#include "engine/graphs/graph_module.h"
#include "engine/io/json.h"

namespace tavrik::FlowNodes {
namespace {

// The Operator slot holds one of these by number, Equal being 0 and GreaterOrEqual 5, so a change
// of order would change what a number already in a slot means.
enum class CompareOperator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

bool IsFinished(const Node* node) {
    return node->Status() == NodeStatus::Success || node->Status() == NodeStatus::Failure;
}

/// One child, ended once it finished: Start and Join.
class SingleChild : public Node {
public:
    SingleChild() { UpdateOnlyAfterAChildEnds(); }

    NodeStatus OnStart() override {
        // Without a child, or with a null one, the node succeeds at once. OnUpdate relies on this:
        // it takes Children()[0] unchecked, on the ground that a Running node has a child.
        Node* child = Children().empty() ? nullptr : Children()[0];
        if (!child) {
            return NodeStatus::Success;
        }
        Module().StartNode(child);
        return NodeStatus::Running;
    }

    NodeStatus OnUpdate() override {
        Node* child = Children()[0];
        if (!IsFinished(child)) {
            return NodeStatus::Running;
        }
        // Taken before EndNode, so the result does not depend on what ending does to the child's
        // status.
        const NodeStatus result = child->Status();
        Module().EndNode(child);
        return result;
    }
};

/// Asks memory for the first line of the child after `next`, and for what a start of `next` reads.
void AskAhead(const NodeVector<Node*>& children, std::size_t next) {
    // With four children and next at 2, child 3 is prefetched and child 2 fetches for its start;
    // with next at 3 just the second step happens. The prefetch is a hint and changes no result.
    if (next + 1 < children.size() && children[next + 1]) {
        __builtin_prefetch(children[next + 1]);
    }
    if (next < children.size() && children[next]) {
        children[next]->FetchForStart();
    }
}

/// Runs its children in turn until one gives `stopAt`, which it then gives; otherwise the other status.
template <NodeStatus StopAt>
class InTurn : public Node {
public:
    InTurn() { UpdateOnlyAfterAChildEnds(); }

    NodeStatus OnStart() override {
        index = 0;
        if (Children().empty()) {
            // With nothing to stop it, an empty Sequence succeeds and an empty Selector fails.
            return Otherwise;
        }
        Module().StartNode(Children()[0]);
        return NodeStatus::Running;
    }

    NodeStatus OnUpdate() override {
        const NodeVector<Node*>& children = Children();
        // Instant children follow one another within the update; each child is started once per run. They were last
        // read a run ago, and lie apart from what runs meanwhile: each start asks memory for the child after next's
        // first line, and for what the next one's start reads.
        AskAhead(children, index + 1);
        // A Sequence whose three children finish at once with Success, Success and Failure passes
        // through all three here and gives Failure in the same update. The loop is left when a
        // child still runs, when one gives StopAt, or after the last.
        while (true) {
            Node* child = children[index];
            if (!IsFinished(child)) {
                return NodeStatus::Running;
            }
            const NodeStatus result = child->Status();
            Module().EndNode(child);
            if (result == StopAt) {
                return StopAt;
            }
            if (++index == children.size()) {
                return Otherwise;
            }
            AskAhead(children, index + 1);
            Module().StartNode(children[index]);
        }
    }

    void WriteRecord(Json& record) const override {
        Node::WriteRecord(record);
        record["Record"] = "ChildIndexSaveData";
        record["Index"] = index;
    }

    void ApplyRecord(const Json& record) override {
        Node::ApplyRecord(record);
        const Json& saved = record.contains("Index") ? record["Index"] : Json();
        // OnUpdate indexes the children without a check, so a saved index must lie below their
        // number. With three children, 2 is kept, while 3, a negative number, a text or a missing
        // entry gives 0.
        index =
            saved.is_number_unsigned() && saved.get<std::size_t>() < Children().size() ? saved.get<std::size_t>() : 0;
    }

private:
    static constexpr NodeStatus Otherwise = StopAt == NodeStatus::Failure ? NodeStatus::Success : NodeStatus::Failure;
    std::size_t index = 0;
};

class ParallelNode : public Node {
public:
    ParallelNode() { UpdateOnlyAfterAChildEnds(); }

    NodeStatus OnStart() override {
        for (Node* child : Children()) {
            Module().StartNode(child);
        }
        return Children().empty() ? NodeStatus::Success : NodeStatus::Running;
    }

    NodeStatus OnUpdate() override {
        bool allDone = true;
        // The loop goes on past a child that still runs, so a failure further down the list counts
        // in the same update: Running, Success, Failure ends all three and gives Failure.
        for (Node* child : Children()) {
            if (child->Status() == NodeStatus::Failure) {
                EndAll();
                return NodeStatus::Failure;
            }
            allDone = allDone && child->Status() == NodeStatus::Success;
        }
        if (!allDone) {
            return NodeStatus::Running;
        }
        EndAll();
        return NodeStatus::Success;
    }

private:
    void EndAll() {
        for (Node* child : Children()) {
            Module().EndNode(child);
        }
    }
};

// Counts the ends of its child, whatever their result: a child that fails is started again just
// like one that succeeds, and the node itself never gives Failure.
class RepeatNode : public Node {
public:
    enum Slots { Count };

    RepeatNode() { UpdateOnlyAfterAChildEnds(); }

    NodeStatus OnStart() override {
        done = 0;
        Node* child = Children().empty() ? nullptr : Children()[0];
        if (!child) {
            return NodeStatus::Success;
        }
        Module().StartNode(child);
        return NodeStatus::Running;
    }

    NodeStatus OnUpdate() override {
        Node* child = Children()[0];
        if (!IsFinished(child)) {
            return NodeStatus::Running;
        }
        Module().EndNode(child);
        ++done;
        // Count is read anew after each run, so a linked variable that changes meanwhile takes
        // effect. With 3, the first two ends start the child again and the third gives Success; 0
        // or less has no end.
        const int count = Int(Count);
        if (count > 0 && done >= count) {
            return NodeStatus::Success;
        }
        // The restarted child is looked at in a later update, not in a loop here: an instant child
        // that repeats for ever would otherwise never let this call return.
        Module().StartNode(child);
        return NodeStatus::Running;
    }

    void WriteRecord(Json& record) const override {
        Node::WriteRecord(record);
        record["Record"] = "RepeatSaveData";
        record["Done"] = done;
    }

    void ApplyRecord(const Json& record) override {
        Node::ApplyRecord(record);
        const Json& saved = record.contains("Done") ? record["Done"] : Json();
        // Without a whole number in the record the count starts from 0. A saved 2 with a Count of
        // 3 leaves one more end before the node succeeds.
        done = saved.is_number_integer() ? saved.get<int>() : 0;
    }

private:
    int done = 0;
};

bool Compare(const GraphValue& a, const GraphValue& b, CompareOperator op) {
    const auto x = AsFloat(a), y = AsFloat(b);
    int order = 0;
    bool equal = false;
    // A text on the left is compared as a text even where AsFloat gives a number for it, so "10"
    // comes before "9". A NaN on either side leaves equal false and order 0, so of the operators
    // just NotEqual holds.
    if (x && y && !std::holds_alternative<std::string>(a)) {
        equal = *x == *y;
        order = *x < *y ? -1 : (*x > *y ? 1 : 0);
    } else if (const auto* text = std::get_if<std::string>(&a)) {
        const std::string other = AsString(b);
        equal = *text == other;
        order = text->compare(other) < 0 ? -1 : (equal ? 0 : 1);
    } else {
        // No order is worked out here, so Less and Greater are false, and LessOrEqual and
        // GreaterOrEqual amount to Equal. The right value is first converted to the left one's
        // type, so the sides are not interchangeable.
        equal = a == ConvertValue(b, TypeOfValue(a));
    }
    switch (op) {
        case CompareOperator::Equal:
            return equal;
        case CompareOperator::NotEqual:
            return !equal;
        case CompareOperator::Less:
            return order < 0 && !equal;
        case CompareOperator::LessOrEqual:
            return order < 0 || equal;
        case CompareOperator::Greater:
            return order > 0 && !equal;
        case CompareOperator::GreaterOrEqual:
            return order > 0 || equal;
    }
    return false;
}

class CompareVariableNode : public Node {
public:
    enum Slots { Variable, Operator, Value };

    NodeStatus OnStart() override {
        return Compare(Read(Variable), Read(Value), static_cast<CompareOperator>(Int(Operator))) ? NodeStatus::Success
                                                                                                 : NodeStatus::Failure;
    }
};

class SetVariableNode : public Node {
public:
    enum Slots { Variable, Value };

    NodeStatus OnStart() override {
        // Without a variable behind the slot nothing is written, and a Sequence around this node
        // stops here.
        if (!VariableOf(Variable)) {
            return NodeStatus::Failure;
        }
        Write(Variable, Read(Value));
        return NodeStatus::Success;
    }
};

template <class T>
std::function<std::unique_ptr<Node>()> Maker() {
    return [] { return std::make_unique<T>(); };
}

}  // namespace

void Register() {
    // Start stands for the whole set: it is the first type registered below, and once it is found
    // the enum and the other types are taken as registered too.
    if (NodeTypes::Find(FlowNodes::Start)) {
        return;
    }
    GraphEnums::Register<CompareOperator>("CompareOperator");
    const GraphType any{GraphValueType::Any, {}};
    NodeTypes::Register({std::string(FlowNodes::Start),
                         "Start",
                         "Start",
                         "Where the graph begins.",
                         "When play begins",
                         "Icons/icon-start",
                         "Logic",
                         NodeKind::Modifier,
                         {},
                         {},
                         Maker<SingleChild>()});
    NodeTypes::Register({std::string(FlowNodes::Sequence),
                         "Sequence",
                         "Sequence",
                         "Runs its children in turn, until one fails.",
                         "Do these in turn while each succeeds",
                         "Icons/icon-sequence",
                         "Logic",
                         NodeKind::Composite,
                         {},
                         {},
                         Maker<InTurn<NodeStatus::Failure>>()});
    NodeTypes::Register({std::string(FlowNodes::Selector),
                         "Selector",
                         "Selector",
                         "Runs its children in turn, until one succeeds.",
                         "Try these in turn until one succeeds",
                         "Icons/icon-selector",
                         "Logic",
                         NodeKind::Composite,
                         {},
                         {},
                         Maker<InTurn<NodeStatus::Success>>()});
    NodeTypes::Register({std::string(FlowNodes::Parallel),
                         "Parallel",
                         "Parallel",
                         "Runs all its children at once; one that fails ends the rest.",
                         "Do these all at once",
                         "Icons/icon-parallel",
                         "Logic",
                         NodeKind::Composite,
                         {},
                         {},
                         Maker<ParallelNode>()});
    NodeTypes::Register({std::string(FlowNodes::Repeat),
                         "Repeat",
                         "Repeat",
                         "Runs its child again each time it ends; a count of 0 repeats for ever.",
                         "Repeat [count] times",
                         "Icons/icon-repeat",
                         "Logic",
                         NodeKind::Modifier,
                         {{"Count", {GraphValueType::Int, {}}}},
                         {},
                         Maker<RepeatNode>()});
    NodeTypes::Register({std::string(FlowNodes::Join),
                         "Join",
                         "Join",
                         "Where several branches go on as one.",
                         "Go on from here as one",
                         "Icons/icon-join",
                         "Logic",
                         NodeKind::Join,
                         {},
                         {},
                         Maker<SingleChild>()});
    // The slots stand in the order of CompareVariableNode::Slots, as the node reads them by that
    // index: Variable 0, Operator 1, Value 2. A slot put in between must be added to both.
    NodeTypes::Register({std::string(FlowNodes::CompareVariable),
                         "CompareVariable",
                         "Compare Variable",
                         "Compare a variable with a value.",
                         "If [variable] [operator] [value]",
                         "Icons/icon-compare",
                         "Conditions",
                         NodeKind::Action,
                         {{"Variable", any}, {"Operator", {GraphValueType::Enum, "CompareOperator"}}, {"Value", any}},
                         {},
                         Maker<CompareVariableNode>()});
    NodeTypes::Register({std::string(FlowNodes::SetVariable),
                         "SetVariable",
                         "Set Variable",
                         "Set a variable to a value.",
                         "Set [variable] to [value]",
                         "Icons/icon-variable",
                         "Logic",
                         NodeKind::Action,
                         {{"Variable", any}, {"Value", any}},
                         {},
                         Maker<SetVariableNode>()});
}

}  // namespace tavrik::FlowNodes
