/*
 * Runs a StateMachine through small states that write their entries and exits into one shared
 * journal, so that the order of the calls can be compared as a list of strings. Flags in the same
 * journal tell a state to ask for a different transition the next time it is asked. The journal
 * outlives a test, so each test resets it before starting its machine.
 */
#include <gtest/gtest.h>

#include "engine/scene/state_machine.h"

namespace tavrik {
namespace {

struct Journal {
    std::vector<std::string> lines;
    bool leave = false;
    bool swap = false;
    bool spin = false;
};

Journal journal;

template <class Self>
class Logged : public MachineState {
public:
    void Enter(const std::any& arguments) override {
        // The cast is exact: an argument must arrive as std::string, since a bare literal would be
        // held as const char* and throw std::bad_any_cast.
        journal.lines.push_back("enter " + Name() +
                                (arguments.has_value() ? " " + std::any_cast<std::string>(arguments) : ""));
    }
    void Exit() override { journal.lines.push_back("exit " + Name()); }
};

class Leaf;
class Other;
class Middle;

class Root : public Logged<Root> {
public:
    std::string Name() const override { return "Root"; }
    StateTransition Transition() override { return InnerEntry<Middle>(std::string("in")); }
};

class Middle : public Logged<Middle> {
public:
    std::string Name() const override { return "Middle"; }
    StateTransition Transition() override {
        if (journal.swap) {
            // Cleared before returning, so the request is made once and the next call falls
            // through to InnerEntry.
            journal.swap = false;
            return Inner<Other>();
        }
        // Fills the inner place only while it is empty, so Other stays once it has taken Leaf's
        // place, though Middle goes on asking for Leaf.
        return InnerEntry<Leaf>();
    }
};

class Leaf : public Logged<Leaf> {
public:
    std::string Name() const override { return "Leaf"; }
    StateTransition Transition() override {
        if (journal.leave) {
            journal.leave = false;
            return Sibling<Other>(std::string("from leaf"));
        }
        return {};
    }
};

class Other : public Logged<Other> {
public:
    std::string Name() const override { return "Other"; }
    StateTransition Transition() override { return journal.spin ? Sibling<Other>() : StateTransition{}; }
    bool Update(float) override { return true; }
};

}  // namespace

TEST(StateMachine, EntersOutsideInMovesBetweenSiblingsAndExitsInsideOut) {
    journal = {};
    StateMachine machine;
    machine.Start([] { return std::make_unique<Root>(); });
    EXPECT_TRUE(machine.ProcessTransitions());
    EXPECT_EQ(machine.ToString(), "Root > Middle > Leaf");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"enter Root", "enter Middle in", "enter Leaf"}));
    EXPECT_TRUE(machine.IsInner<Leaf>(machine.At(1)));
    EXPECT_EQ(machine.Find<Leaf>()->Depth(), 2);

    journal.lines.clear();
    journal.leave = true;
    machine.ProcessTransitions();
    EXPECT_EQ(machine.ToString(), "Root > Middle > Other");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"exit Leaf", "enter Other from leaf"}));
    EXPECT_TRUE(machine.Update(0));

    // Inner replaces another kind of inner state; asking again for the one that is there does nothing.
    journal.lines.clear();
    journal.swap = true;
    machine.ProcessTransitions();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{}));
    machine.ExitAll();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"exit Other", "exit Middle", "exit Root"}));
    EXPECT_TRUE(machine.Empty());
    // The factory given to Start is kept through ExitAll, so this walk builds the chain anew from
    // Root.
    machine.ProcessTransitions();
    EXPECT_EQ(machine.ToString(), "Root > Middle > Leaf");

    journal.lines.clear();
    journal.swap = true;
    machine.ProcessTransitions();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"exit Leaf", "enter Other"}));
}

TEST(StateMachine, AStateThatNeverSettlesStopsTheWalks) {
    journal = {};
    StateMachine machine;
    machine.Start([] { return std::make_unique<Root>(); });
    journal.swap = true;
    machine.ProcessTransitions();
    // From here Other asks for a sibling of its own kind at every call, so the walk can end only
    // by giving up and returning false, with the chain still whole.
    journal.spin = true;
    EXPECT_FALSE(machine.ProcessTransitions());
    EXPECT_EQ(machine.ToString(), "Root > Middle > Other");
    journal.spin = false;
}

}  // namespace tavrik
