#pragma once

#include <functional>
#include <stdexcept>
#include <type_traits>

#include "engine/tasks/task.h"

/// Waiting for another service, and trying again. All times are real ones, so a pause does not hold them up.
namespace tavrik::AsyncUtils {

enum class Result { Completed, TimedOut, Cancelled };

inline constexpr int UsualPollDelayMs = 25;

class TimeoutError : public std::runtime_error {
public:
    TimeoutError() : std::runtime_error("The operation has timed out.") {}
};

/// Tests at once, and then after every delay.
Task<> WaitUntilAsync(CancellationToken cancellationToken, std::function<bool()> condition,
                      int pollDelayMs = UsualPollDelayMs);

/// Gives Cancelled for a token that is cancelled before the call; one cancelled during the wait throws TaskCancelled.
Task<Result> WaitUntilWithTimeoutAsync(CancellationToken cancellationToken, std::function<bool()> condition,
                                       int pollDelayMs, int timeoutInMs);

/// Throws TimeoutError unless the task succeeds in time. A late task runs on, unheard.
Task<> RequireSuccessWithin(TaskHandle task, double timeoutSeconds);

/// Runs the function up to `retries` times in all, and throws the last attempt's failure. A function that takes a
/// CancellationToken gets one that is cancelled at the time-out; one that takes nothing is abandoned then.
template <class Function>
auto RunWithRetriesAndTimeout(Function function, int retries, double timeoutSeconds) ->
    typename std::conditional_t<std::is_invocable_v<Function&>, std::invoke_result<Function&>,
                                std::invoke_result<Function&, CancellationToken>>::type {
    for (;; --retries) {
        try {
            if constexpr (std::is_invocable_v<Function&>) {
                const auto attempt = function();
                co_await RequireSuccessWithin(attempt, timeoutSeconds);
                co_return attempt.Result();
            } else {
                CancellationSource timeout;
                timeout.CancelAfter(timeoutSeconds);
                co_return co_await function(timeout.Token());
            }
        } catch (const std::exception&) {
            if (retries <= 1) {
                throw;
            }
        }
    }
}

}  // namespace tavrik::AsyncUtils
