#pragma once

#include <memory>
#include <stdexcept>

namespace tavrik {

/// Thrown in a task whose wait was cancelled or whose awaited task was dropped. A task that lets it pass ends as
/// cancelled, and nothing is reported.
class TaskCancelled : public std::runtime_error {
public:
    TaskCancelled() : std::runtime_error("The operation was cancelled") {}
};

/// Tells a flow that its result is no longer wanted. A default one is never cancelled. Main thread only.
class CancellationToken {
public:
    bool IsCancelled() const;
    void ThrowIfCancelled() const;

private:
    friend class CancellationSource;
    struct State;

    std::shared_ptr<State> state;
};

/// Gives out tokens and cancels them. Destroying it cancels nothing.
class CancellationSource {
public:
    /// Also counts as cancelled when one of the given tokens is.
    explicit CancellationSource(CancellationToken first, CancellationToken second = {});
    CancellationSource() : CancellationSource(CancellationToken{}) {}

    const CancellationToken& Token() const { return token; }
    bool IsCancelled() const { return token.IsCancelled(); }
    void Cancel();
    /// In unscaled time.
    void CancelAfter(double seconds);

private:
    CancellationToken token;
};

}  // namespace tavrik
