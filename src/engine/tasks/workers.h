#pragma once

#include "engine/tasks/task.h"

namespace tavrik {

/// Counts as work in flight for as long as it exists, so that a stepped clock does not run ahead of it. Any thread.
class PendingWork {
public:
    PendingWork();
    PendingWork(const PendingWork&) : PendingWork() {}
    PendingWork& operator=(const PendingWork&) = default;
    ~PendingWork();

    static int Count();
};

/// Held while the app takes part in what other processes time by the real clock, as a room. It counts as work in
/// flight, so a stepped clock, as the driver's, runs no faster than real time there; a driver told to keep to real
/// time also follows it where frames take long. Any thread.
class RealTimeHold {
public:
    RealTimeHold();
    RealTimeHold(const RealTimeHold&) : RealTimeHold() {}
    RealTimeHold& operator=(const RealTimeHold&) = default;
    ~RealTimeHold();

    static int Count();

private:
    PendingWork pending;
};

namespace Workers {

/// From any thread: the action runs on the main thread early in the next frame.
void PostToMainThread(std::function<void()> action);
/// Runs `work` on a worker, then `done` on the main thread with the work's failure, if any. Both are destroyed there.
void Run(std::function<void()> work, std::function<void(std::exception_ptr)> done);

/// Runs what was posted. The frame loop calls this.
void RunPosted();
/// Sleeps until something is posted, but no longer than that.
void WaitForPosted(double seconds);
/// Runs what is posted until no job is left, including jobs that finished ones start. For quitting.
void Finish();

}  // namespace Workers

/// Runs the function on a worker and gives its result or failure on the main thread. It always runs to its end, also
/// after whoever awaits it is gone, so it captures by value and touches no Object.
template <class Work, class Result = std::invoke_result_t<Work&>>
Task<Result> RunOnWorker(Work work) {
    const TaskSource<Result> source;
    const auto state = std::static_pointer_cast<detail::ValueState<Result>>(source.GetTask().state);
    Workers::Run(
        [work = std::make_shared<Work>(std::move(work)), state] {
            if constexpr (std::is_void_v<Result>) {
                (*work)();
            } else {
                state->value.emplace((*work)());
            }
        },
        [source, state](std::exception_ptr error) { state->Complete(std::move(error)); });
    return source.GetTask();
}

}  // namespace tavrik
