/*
 * Waits by polling, or by racing a task against a real-time deadline. The timed wait builds on the
 * plain one: poll and deadline run side by side, and the first to finish decides the result.
 */
#include "core/timing/async_utils.h"

#include "engine/object/scope_exit.h"

namespace tavrik::AsyncUtils {
namespace {

constexpr double SecondsPerMs = 0.001;

}  // namespace

Task<> WaitUntilAsync(CancellationToken cancellationToken, std::function<bool()> condition, int pollDelayMs) {
    while (!condition()) {
        co_await RealSeconds(pollDelayMs * SecondsPerMs, cancellationToken);
    }
}

Task<Result> WaitUntilWithTimeoutAsync(CancellationToken cancellationToken, std::function<bool()> condition,
                                       int pollDelayMs, int timeoutInMs) {
    if (cancellationToken.IsCancelled()) {
        co_return Result::Cancelled;
    }
    const Task<> polling = WaitUntilAsync(cancellationToken, std::move(condition), pollDelayMs);
    const Task<> deadline = After(RealSeconds(timeoutInMs * SecondsPerMs, cancellationToken));
    const ScopeExit stopTheLoser([&] {
        polling.Stop();
        deadline.Stop();
    });

    const bool isInTime = co_await WhenAny({polling, deadline}) == 0;
    // The winner has already finished, so this adds no wait; it brings out the failure of a
    // condition that threw or a token cancelled midway, which the index does not show.
    co_await (isInTime ? polling : deadline);
    co_return isInTime ? Result::Completed : Result::TimedOut;
}

Task<> RequireSuccessWithin(TaskHandle task, double timeoutSeconds) {
    task.IgnoreFailure();
    const Task<> deadline = After(RealSeconds(timeoutSeconds));
    co_await WhenAny({task, deadline});
    deadline.Stop();
    // Holds for a task that failed early as well, so TimeoutError takes the place of its own
    // exception.
    if (!task.Succeeded()) {
        throw TimeoutError();
    }
}

}  // namespace tavrik::AsyncUtils
