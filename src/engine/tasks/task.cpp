/*
 * Suspends and resumes coroutines for the frame loop, and passes their endings on to whoever
 * awaits them. A FrameWait files its task in one of three sleeper lists; ResumeDue runs those that
 * are due up to their next wait or their end, and an ended task resumes its waiters. Stopping is
 * split in two: the status changes at once, but a coroutine that is executing is destroyed, and
 * the waiters of a stopped task are resumed, only in SettleDroppedTasks, which follows each
 * ResumeDue.
 */
#include "engine/tasks/task.h"

#include <algorithm>

#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/object/scope_exit.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/scheduler.h"

namespace tavrik {
namespace {

using detail::TaskState;
using Status = TaskState::Status;

/// Keeps rounding from adding a frame to a wait that is exactly over.
constexpr double WaitTolerance = 1e-6;

struct Sleeper {
    std::shared_ptr<TaskState> task;
    const FrameWait* wait;  ///< Lives in the task's coroutine, so only while the task is pending.
    std::int64_t startFrame;
    double endTime;
};

struct Sleepers {
    std::vector<Sleeper> afterUpdate;
    std::vector<Sleeper> afterFixedStep;
    std::vector<Sleeper> atEndOfFrame;
    std::vector<std::shared_ptr<TaskState>> stoppedMidStep;
    std::vector<std::shared_ptr<TaskState>> abandoned;
};

// Must be asked only for a pending task, since it reads the wait inside the coroutine. For an
// Until wait it runs the condition, which can stop the task or add sleepers.
bool IsDue(const Sleeper& sleeper) {
    const FrameWait& wait = *sleeper.wait;
    if (wait.kind == FrameWait::Kind::EndOfFrame || wait.kind == FrameWait::Kind::NextFixedStep) {
        return true;
    }
    // A wait begun in this frame is not looked at until the frame count moves on, which makes even
    // Seconds(0) last one frame.
    if (sleeper.startFrame == Clock::FrameCount()) {
        return false;
    }
    // A cancelled wait counts as due, so that the task wakes and await_resume throws.
    if (wait.token.IsCancelled()) {
        return true;
    }
    switch (wait.kind) {
        case FrameWait::Kind::Seconds:
            return Clock::Now() >= sleeper.endTime;
        case FrameWait::Kind::RealSeconds:
            return Clock::UnscaledNow() >= sleeper.endTime;
        case FrameWait::Kind::Until:
            return sleeper.task->Test(wait.condition);
        default:
            return true;
    }
}

void ResumeDue(std::vector<Sleeper>& sleepers) {
    // Sleepers added during this run lie past the count and wait for the next one. Otherwise a
    // task looping on EndOfFrame, which is always due, would keep this loop going forever.
    const std::size_t count = sleepers.size();
    bool isAnyGone = false;
    for (std::size_t index = 0; index < count; ++index) {
        // Most sleep on, and are looked at where they lie; but a condition or a step may add sleepers, so nothing here
        // refers into the list across one.
        if (const Sleeper& lying = sleepers[index];
            lying.task->status == Status::Pending && lying.wait->kind != FrameWait::Kind::Until && !IsDue(lying)) {
            continue;
        }
        // Moving the entry out leaves a null task in its slot, which marks it for the erase below
        // unless it is moved back. Tasks no longer pending are dropped here without touching their
        // wait.
        Sleeper sleeper = std::move(sleepers[index]);
        if (sleeper.task->status == Status::Pending && !IsDue(sleeper)) {
            sleepers[index] = std::move(sleeper);
            continue;
        }
        isAnyGone = true;
        if (sleeper.task->status == Status::Pending) {
            sleeper.task->Resume();
        }
    }
    if (isAnyGone) {
        std::erase_if(sleepers, [](const Sleeper& sleeper) { return !sleeper.task; });
    }
    Scheduler::SettleDroppedTasks();
}

/// Stops the ownerless tasks that a race or join was given, if that is itself stopped.
auto StopIfAbandoned(const std::vector<TaskHandle>& tasks, const bool& finished) {
    return ScopeExit([&] {
        for (const TaskHandle& task : tasks) {
            // The id 0 matches no owner, so tasks that are methods of an object run on.
            if (!finished && task.state) {
                task.state->StopAsNestedIn(0);
            }
        }
    });
}

/// Resumes when any of the tasks is done.
struct AnyDone {
    std::vector<TaskHandle> tasks;
    TaskState* waiter = nullptr;

    // Leaves the lists of the tasks that are not done. When a race is dropped, this runs before
    // its StopIfAbandoned guard, and must, because StopAsNestedIn spares a task that still has
    // waiters.
    ~AnyDone() {
        for (const TaskHandle& task : tasks) {
            if (task.state) {
                std::erase_if(task.state->waiters, [&](const auto& other) { return other.get() == waiter; });
            }
        }
    }
    bool await_ready() const { return std::ranges::any_of(tasks, &TaskHandle::IsDone); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        waiter = coroutine.promise().state.get();
        for (const TaskHandle& task : tasks) {
            // The states are not null here: a handle without one counts as done, and await_ready
            // would have returned true.
            task.state->waiters.push_back(waiter->shared_from_this());
        }
        waiter->Suspend();
    }
    void await_resume() const {}
};

}  // namespace

TaskState::~TaskState() {
    ReportUnseenFailure();
}

void TaskState::Begin(std::coroutine_handle<> coroutine, const Object* taskOwner, const char* function) {
    frame = coroutine;
    functionName = function;
    executing = true;
    if (taskOwner) {
        owner = taskOwner;
        // The owner can come out empty although a pointer was given. The body still runs up to its
        // first wait, where Suspend queues it to be dropped.
        if (owner) {
            AttachTo(*taskOwner);
        } else {
            status = Status::Cancelled;
        }
    }
}

void TaskState::Suspend() {
    executing = false;
    // The task was stopped during the step that ends here. Its coroutine is still on the call
    // stack, so its destruction is left to SettleDroppedTasks.
    if (status == Status::Cancelled) {
        Immortal<Sleepers>().stoppedMidStep.push_back(shared_from_this());
    }
}

void TaskState::SuspendOn(const std::shared_ptr<TaskState>& other, bool nested) {
    other->waiters.push_back(shared_from_this());
    // Only a task awaited in place is remembered, and so stopped along with this one; a named task
    // may have other users.
    nestedTask = nested ? other : nullptr;
    Suspend();
}

void TaskState::End(std::exception_ptr thrown) {
    // The coroutine frees itself after its final step, so the handle must be forgotten or
    // DropCoroutine would destroy it a second time.
    frame = nullptr;
    executing = false;
    Detach();
    if (!thrown) {
        // A task stopped during its last step stays cancelled even though it returned.
        status = status == Status::Pending ? Status::Succeeded : status;
        return;
    }
    try {
        std::rethrow_exception(thrown);
    } catch (const TaskCancelled&) {
        status = Status::Cancelled;
    } catch (const std::exception&) {
        status = Status::Failed;
        error = thrown;
    }
}

bool TaskState::Test(const std::function<bool()>& condition) {
    // The condition lives in the coroutine, which must outlast the call even if that stops this task.
    executing = true;
    const ScopeExit done([this] { Suspend(); });
    try {
        return condition();
    } catch (const std::exception&) {
        conditionError = std::current_exception();
        // Reports the wait as over, so that the task wakes and await_resume rethrows the error
        // inside the coroutine.
        return true;
    }
}

void TaskState::ThrowConditionFailure() {
    if (conditionError) {
        std::rethrow_exception(std::exchange(conditionError, nullptr));
    }
}

void TaskState::Resume() {
    if (status != Status::Pending || executing) {
        return;
    }
    // Keeps this state alive when the coroutine ends and releases its promise, which may hold the
    // last reference.
    const auto self = shared_from_this();
    nestedTask = nullptr;
    executing = true;
    frame.resume();
    if (status != Status::Pending) {
        ResumeWaiters();
    }
}

void TaskState::Complete(std::exception_ptr thrown) {
    if (status == Status::Pending) {
        const auto self = shared_from_this();
        End(std::move(thrown));
        ResumeWaiters();
    }
}

void TaskState::ResumeWaiters() {
    while (!waiters.empty()) {
        // Taken off one by one, since a resumed waiter can change the list, as AnyDone's
        // destructor does.
        const auto waiter = std::move(waiters.front());
        waiters.erase(waiters.begin());
        waiter->Resume();
    }
    if (hosted) {
        ReportUnseenFailure();
    }
}

void TaskState::Stop() {
    if (status != Status::Pending) {
        return;
    }
    const auto self = shared_from_this();
    status = Status::Cancelled;
    Detach();
    if (!waiters.empty()) {
        // Not resumed here: the caller may be in the middle of destroying things.
        Immortal<Sleepers>().abandoned.push_back(self);
    }
    if (!executing) {
        DropCoroutine();
    }
}

void TaskState::DropCoroutine() {
    // Leaves the nested task's waiters first, so that only other waiters can keep it from
    // stopping.
    if (const auto nested = std::exchange(nestedTask, nullptr)) {
        std::erase(nested->waiters, shared_from_this());
        nested->StopAsNestedIn(owner.InstanceId());
    }
    if (frame) {
        // The handle is cleared before the locals are destroyed, so a destructor that leads back
        // here finds nothing to destroy.
        std::exchange(frame, nullptr).destroy();
    }
}

void TaskState::StopAsNestedIn(int ownerId) {
    // Called with owner 7, this stops a nested task owned by 7 or by nobody, but not one owned by
    // 9.
    const bool belongsToAnother = owner.InstanceId() != 0 && owner.InstanceId() != ownerId;
    if (frame && !hosted && !belongsToAnother && waiters.empty()) {
        Stop();
    }
}

void TaskState::OnOwnerDestroyed() {
    Stop();
}

void TaskState::Host() {
    hosted = true;
}

void TaskState::ThrowUnlessSucceeded() {
    if (status == Status::Failed) {
        failureSeen = true;
        std::rethrow_exception(error);
    }
    if (status != Status::Succeeded) {
        throw TaskCancelled();
    }
}

void TaskState::ReportUnseenFailure() {
    if (status == Status::Failed && !failureSeen) {
        // ThrowUnlessSucceeded marks the failure as seen before it throws, so it is reported once
        // at most.
        Guarded(owner, functionName, [this] { ThrowUnlessSucceeded(); });
    }
}

void TaskHandle::Stop() const {
    if (state) {
        state->Stop();
    }
}

void TaskHandle::IgnoreFailure() const {
    if (state) {
        state->failureSeen = true;
    }
}

void FrameWait::Schedule(TaskState& task) {
    auto& sleepers = Immortal<Sleepers>();
    auto& list = kind == Kind::EndOfFrame      ? sleepers.atEndOfFrame
                 : kind == Kind::NextFixedStep ? sleepers.afterFixedStep
                                               : sleepers.afterUpdate;
    const double now = kind == Kind::Seconds ? Clock::Now() : Clock::UnscaledNow();
    // The wait's address stays valid because the coroutine holds it while suspended. The end time
    // matters only to the two timed kinds: 0.5 seconds from 2 is due from 2.499999.
    list.push_back({task.shared_from_this(), this, Clock::FrameCount(), now + seconds - WaitTolerance});
    waiter = &task;
    task.Suspend();
}

void FrameWait::await_resume() const {
    // No waiter means that await_ready was true and the task never slept.
    if (waiter) {
        waiter->ThrowConditionFailure();
    }
    token.ThrowIfCancelled();
}

FrameWait NextFrame(CancellationToken token) {
    return {.kind = FrameWait::Kind::NextFrame, .token = std::move(token)};
}

FrameWait EndOfFrame(CancellationToken token) {
    return {.kind = FrameWait::Kind::EndOfFrame, .token = std::move(token)};
}

FrameWait NextFixedStep(CancellationToken token) {
    return {.kind = FrameWait::Kind::NextFixedStep, .token = std::move(token)};
}

FrameWait Seconds(double seconds, CancellationToken token) {
    return {.kind = FrameWait::Kind::Seconds, .seconds = seconds, .token = std::move(token)};
}

FrameWait RealSeconds(double seconds, CancellationToken token) {
    return {.kind = FrameWait::Kind::RealSeconds, .seconds = seconds, .token = std::move(token)};
}

FrameWait Until(std::function<bool()> condition, CancellationToken token) {
    return {.kind = FrameWait::Kind::Until, .token = std::move(token), .condition = std::move(condition)};
}

Task<> After(FrameWait wait) {
    co_await wait;
}

Task<int> WhenAny(std::vector<TaskHandle> tasks) {
    bool finished = false;
    const auto guard = StopIfAbandoned(tasks, finished);
    co_await AnyDone{tasks};
    finished = true;
    // If several are done, the lowest index wins, not the earliest to end.
    co_return static_cast<int>(std::ranges::find_if(tasks, &TaskHandle::IsDone) - tasks.begin());
}

Task<> WhenAll(std::vector<TaskHandle> tasks) {
    bool finished = false;
    const auto guard = StopIfAbandoned(tasks, finished);
    for (const TaskHandle& task : tasks) {
        // AnyDone never throws the task's failure, so one that fails early does not cut short the
        // wait for the rest. The loop below then throws the first in list order.
        co_await AnyDone{{task}};
    }
    finished = true;
    for (const TaskHandle& task : tasks) {
        detail::TaskAwaiter<void>{task.state, false}.await_resume();
    }
}

void Scheduler::ResumeAfterUpdate() {
    ResumeDue(Immortal<Sleepers>().afterUpdate);
}

void Scheduler::ResumeAfterFixedStep() {
    ResumeDue(Immortal<Sleepers>().afterFixedStep);
}

void Scheduler::ResumeAtEndOfFrame() {
    ResumeDue(Immortal<Sleepers>().atEndOfFrame);
}

void Scheduler::SettleDroppedTasks() {
    auto& sleepers = Immortal<Sleepers>();
    // Destructors and resumed waiters can stop further tasks, so both lists are taken away whole
    // and the loop repeats until nothing new arrives.
    while (!sleepers.stoppedMidStep.empty() || !sleepers.abandoned.empty()) {
        for (const auto& task : std::exchange(sleepers.stoppedMidStep, {})) {
            task->DropCoroutine();
        }
        for (const auto& task : std::exchange(sleepers.abandoned, {})) {
            task->ResumeWaiters();
        }
    }
}

}  // namespace tavrik
