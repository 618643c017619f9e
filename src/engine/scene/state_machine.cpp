/*
 * Runs a stack of nested states. Start only stores a factory; ProcessTransitions builds the root
 * from it, then has Perform cut the stack with ExitFrom and push the requested state with Enter.
 * Update makes no transitions itself, so a caller runs the two in turn.
 */
#include "engine/scene/state_machine.h"

namespace tavrik {

void StateMachine::Start(std::function<std::unique_ptr<MachineState>()> root, void* newOwner) {
    // The old states exit while the old owner is still set, so their Exit can use it.
    ExitAll();
    makeRoot = std::move(root);
    owner = newOwner;
}

bool StateMachine::ProcessTransitions() {
    for (int walk = 0; walk < MaxWalks; ++walk) {
        if (stack.empty()) {
            if (!makeRoot) {
                return true;
            }
            // This uses up a walk, and settling needs a final idle one: of 99, at most 97 are left
            // for transitions.
            Enter(makeRoot(), {});
            continue;
        }
        bool performed = false;
        for (int depth = 0; depth < ActiveCount() && !performed; ++depth) {
            performed = Perform(depth, stack[depth]->Transition());
        }
        if (!performed) {
            return true;
        }
    }
    return false;
}

bool StateMachine::Perform(int depth, StateTransition transition) {
    using Kind = StateTransition::Kind;
    const bool hasInner = depth + 1 < ActiveCount();
    switch (transition.kind) {
        case Kind::None:
            return false;
        case Kind::Sibling:
            ExitFrom(depth);
            break;
        case Kind::InnerEntry:
            if (hasInner) {
                // Refusing lets the walk go on to the inner states.
                return false;
            }
            break;
        case Kind::Inner:
            if (hasInner) {
                const MachineState& inner = *stack[depth + 1];
                if (std::type_index(typeid(inner)) == transition.target) {
                    return false;
                }
            }
            // Removes nothing when this state is innermost.
            ExitFrom(depth + 1);
            break;
    }
    Enter(transition.make(), transition.arguments);
    return true;
}

void StateMachine::ExitFrom(int depth) {
    while (ActiveCount() > depth) {
        // Taken off first, so that an exit that asks the machine sees it gone.
        std::unique_ptr<MachineState> state = std::move(stack.back());
        stack.pop_back();
        state->Exit();
    }
}

void StateMachine::Enter(std::unique_ptr<MachineState> state, const std::any& arguments) {
    state->machine = this;
    state->depth = ActiveCount();
    MachineState& entered = *state;
    // Pushed before its Enter runs, so the state can already find itself in the machine.
    stack.push_back(std::move(state));
    entered.Enter(arguments);
}

bool StateMachine::Update(float deltaTime) {
    bool again = false;
    for (int depth = 0; depth < ActiveCount(); ++depth) {
        // Update stands left of the || so that an earlier true never skips it.
        again = stack[depth]->Update(deltaTime) || again;
    }
    return again;
}

void StateMachine::ExitAll() {
    ExitFrom(0);
}

MachineState* StateMachine::InnerOf(const MachineState& state) const {
    const int inner = state.depth + 1;
    // The bound check also covers state.depth, and the pointer check rejects a state no longer at
    // its depth.
    return inner < ActiveCount() && stack[state.depth].get() == &state ? stack[inner].get() : nullptr;
}

std::string StateMachine::ToString() const {
    std::string text;
    for (const auto& state : stack) {
        text += (text.empty() ? "" : " > ") + state->Name();
    }
    return text;
}

}  // namespace tavrik
