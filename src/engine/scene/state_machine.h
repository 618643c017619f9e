#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace tavrik {

class StateMachine;
class MachineState;

/// What a state asks of the machine. Sibling leaves the state and all inside it and enters the target at its depth;
/// InnerEntry enters the target inside it when nothing is; Inner replaces an inner state of another kind.
struct StateTransition {
    enum class Kind { None, Sibling, InnerEntry, Inner };

    Kind kind = Kind::None;
    std::type_index target = typeid(void);
    std::function<std::unique_ptr<MachineState>()> make;
    std::any arguments;  ///< Empty for an entry without arguments.

    template <class State>
    static StateTransition To(Kind kind, std::any arguments = {}) {
        return {kind, typeid(State), [] { return std::make_unique<State>(); }, std::move(arguments)};
    }
};

/// One state of a hierarchical machine. A state object lives from its entry to its exit.
class MachineState {
public:
    virtual ~MachineState() = default;

    /// Arguments are empty for an entry without them.
    virtual void Enter(const std::any& /*arguments*/) {}
    virtual void Exit() {}
    /// True asks for another pass of transitions and updates.
    virtual bool Update(float /*deltaTime*/) { return false; }
    virtual StateTransition Transition() { return {}; }
    virtual std::string Name() const = 0;

    int Depth() const { return depth; }
    StateMachine& Machine() const { return *machine; }

    template <class State>
    static StateTransition Sibling(std::any arguments = {}) {
        return StateTransition::To<State>(StateTransition::Kind::Sibling, std::move(arguments));
    }
    template <class State>
    static StateTransition InnerEntry(std::any arguments = {}) {
        return StateTransition::To<State>(StateTransition::Kind::InnerEntry, std::move(arguments));
    }
    template <class State>
    static StateTransition Inner(std::any arguments = {}) {
        return StateTransition::To<State>(StateTransition::Kind::Inner, std::move(arguments));
    }

private:
    friend class StateMachine;
    StateMachine* machine = nullptr;
    int depth = 0;
};

/// A stack of active states, outermost first. Transitions are asked from the outermost state inward; the first one
/// asked for is made, and the walk starts again until a whole walk asks for nothing.
class StateMachine {
public:
    static constexpr int MaxWalks = 99;

    /// Leaves whatever was active; the root is entered at the next processing.
    void Start(std::function<std::unique_ptr<MachineState>()> makeRoot, void* owner = nullptr);
    /// False when the walks did not settle; the machine stops where it is.
    bool ProcessTransitions();
    /// Updates from the outermost inward; true when one asked for another pass.
    bool Update(float deltaTime);
    /// Exits every state, innermost first. The root comes back at the next processing.
    void ExitAll();

    template <class Owner>
    Owner& OwnerAs() const {
        return *static_cast<Owner*>(owner);
    }

    bool Empty() const { return stack.empty(); }
    int ActiveCount() const { return static_cast<int>(stack.size()); }
    MachineState& At(int depth) const { return *stack[depth]; }
    /// The state inside the given one, or null.
    MachineState* InnerOf(const MachineState& state) const;

    template <class State>
    State* Find() const {
        for (const auto& state : stack) {
            if (auto* found = dynamic_cast<State*>(state.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <class State>
    bool IsActive() const {
        return Find<State>() != nullptr;
    }
    template <class State>
    bool IsInner(const MachineState& outer) const {
        return dynamic_cast<State*>(InnerOf(outer)) != nullptr;
    }
    /// The names of the active states, outermost first.
    std::string ToString() const;

private:
    bool Perform(int depth, StateTransition transition);
    void ExitFrom(int depth);
    void Enter(std::unique_ptr<MachineState> state, const std::any& arguments);

    std::function<std::unique_ptr<MachineState>()> makeRoot;
    std::vector<std::unique_ptr<MachineState>> stack;
    void* owner = nullptr;
};

}  // namespace tavrik
