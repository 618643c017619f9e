#pragma once

#include <utility>

namespace tavrik {

/// Runs its action however the scope is left: by return, by a failure, or because its task was dropped.
template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action(); }

private:
    Action action;
};

}  // namespace tavrik
