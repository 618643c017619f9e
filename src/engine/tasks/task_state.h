#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/ref.h"

namespace tavrik::detail {

/// The inside of a Task: what its handles, its coroutine and its waits share.
class TaskState : public Dependent, public std::enable_shared_from_this<TaskState> {
public:
    enum class Status { Pending, Succeeded, Failed, Cancelled };

    virtual ~TaskState();

    // Called by the coroutine.
    void Begin(std::coroutine_handle<> coroutine, const Object* taskOwner, const char* function);
    void Suspend();
    void SuspendOn(const std::shared_ptr<TaskState>& other, bool nested);
    void End(std::exception_ptr thrown = nullptr);

    /// Runs the next step, unless the task has ended or was dropped.
    void Resume();
    /// Ends a task that has no coroutine, and resumes whoever awaits it.
    void Complete(std::exception_ptr thrown = nullptr);
    void Stop();
    /// Stops this because a task of that owner, which awaited it, was stopped.
    void StopAsNestedIn(int ownerId);
    /// From now on this is not stopped with whoever awaits it, and a failure that nobody awaits is reported at once.
    void Host();
    void ThrowUnlessSucceeded();

    // Called by the scheduler.
    bool Test(const std::function<bool()>& condition);
    void ThrowConditionFailure();
    void DropCoroutine();
    void ResumeWaiters();

    Status status = Status::Pending;
    Ref<const Object> owner;
    std::vector<std::shared_ptr<TaskState>> waiters;
    bool failureSeen = false;

private:
    void OnOwnerDestroyed() override;
    void ReportUnseenFailure();

    std::coroutine_handle<> frame;
    std::shared_ptr<TaskState> nestedTask;
    std::exception_ptr error;
    std::exception_ptr conditionError;
    const char* functionName = "a task";
    bool executing = false;
    bool hosted = false;
};

template <class T>
class ValueState : public TaskState {
public:
    std::optional<T> value;
};

template <>
class ValueState<void> : public TaskState {};

}  // namespace tavrik::detail
