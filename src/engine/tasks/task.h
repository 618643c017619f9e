#pragma once

#include <functional>
#include <source_location>
#include <type_traits>
#include <utility>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task_state.h"

namespace tavrik {

template <class T = void>
class Task;

/// A handle to a task of any result. Letting a handle go does not stop the task. A default one counts as done.
class TaskHandle {
public:
    bool IsRunning() const { return state && state->status == Status::Pending; }
    bool IsDone() const { return !IsRunning(); }
    bool Succeeded() const { return !state || state->status == Status::Succeeded; }
    bool Failed() const { return state && state->status == Status::Failed; }
    bool WasCancelled() const { return state && state->status == Status::Cancelled; }

    /// Drops the task without another step; its locals are destroyed and whoever awaits it gets TaskCancelled. A task
    /// that it awaits in place (`co_await Fade()`) stops too, unless that is a method of another object or was given to
    /// KeepRunning. A task that stops itself runs on to its next wait.
    void Stop() const;
    /// A failure that nobody awaits is reported when the last handle goes. This declares it of no interest.
    void IgnoreFailure() const;

    std::shared_ptr<detail::TaskState> state;  ///< For the task machinery alone.

private:
    using Status = detail::TaskState::Status;
};

namespace detail {

template <class T>
class PromiseBase {
public:
    explicit PromiseBase(const Object* owner) : owner(owner) {}

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->End(std::current_exception()); }

    const Object* owner;
    std::shared_ptr<ValueState<T>> state = std::make_shared<ValueState<T>>();
};

template <class T>
class Returning : public PromiseBase<T> {
public:
    using PromiseBase<T>::PromiseBase;

    template <class Value = T>
    void return_value(Value&& value) {
        this->state->value.emplace(std::forward<Value>(value));
        this->state->End();
    }
};

template <>
class Returning<void> : public PromiseBase<void> {
public:
    using PromiseBase::PromiseBase;

    void return_void() { state->End(); }
};

template <class T>
class Promise : public Returning<T> {
public:
    Promise() : Returning<T>(nullptr) {}

    /// A method's coroutine is given its object first.
    template <std::derived_from<Object> Self, class... Args>
    explicit Promise(Self& self, Args&...) : Returning<T>(&self) {}

    Task<T> get_return_object(std::source_location place = std::source_location::current()) {
        this->state->Begin(std::coroutine_handle<Promise>::from_promise(*this), this->owner, place.function_name());
        Task<T> task;
        task.state = this->state;
        return task;
    }
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState> state;
    bool isTemporary;
    bool takesValue = false;  ///< Moves the result out rather than copying it.

    bool await_ready() const { return !state || state->status != TaskState::Status::Pending; }

    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        coroutine.promise().state->SuspendOn(state, isTemporary);
    }

    T await_resume() const {
        if constexpr (std::is_void_v<T>) {
            if (state) {
                state->ThrowUnlessSucceeded();
            }
        } else {
            if (!state) {
                throw TaskCancelled();
            }
            state->ThrowUnlessSucceeded();
            T& value = *static_cast<ValueState<T>&>(*state).value;
            if constexpr (std::is_copy_constructible_v<T>) {
                if (!takesValue) {
                    return value;
                }
            }
            return std::move(value);
        }
    }
};

}  // namespace detail

/// The one coroutine type, for routines and asynchronous flows alike. It runs at once up to its first wait, and then on
/// the main thread whether or not anyone keeps or awaits it. Any number of tasks may await it.
///
/// A task that is a method of an Object is dropped when that object is destroyed. Coroutines take their parameters by
/// value and are never capturing lambdas.
template <class T>
class Task : public TaskHandle {
public:
    using promise_type = detail::Promise<T>;

    /// The result of a task that is done; throws its failure, or TaskCancelled.
    T Result() const { return detail::TaskAwaiter<T>{state, false}.await_resume(); }

    detail::TaskAwaiter<T> operator co_await() const& { return {state, false}; }
    detail::TaskAwaiter<T> operator co_await() && { return {state, true}; }
};

/// Awaits a task whose result nobody else reads, as `co_await Http::Get(url)` does, and moves the result out rather
/// than copying it: for a large one, as a download's body or a decoded picture, handed to the main thread. Nothing may
/// read the task's result after.
template <class T>
detail::TaskAwaiter<T> Taking(Task<T> task) {
    return {std::move(task.state), true, true};
}

/// Lets the task run to its end even if whoever awaits it is stopped. A static function whose work must not be cut off
/// half way returns its coroutine through this.
template <class T>
Task<T> KeepRunning(Task<T> task) {
    if (task.state) {
        task.state->Host();
    }
    return task;
}

/// A task that is ended by hand, for turning a callback into something to await. The first outcome holds, and resumes
/// the awaiting tasks at once. Copies share the task; when the last goes without an outcome, it is cancelled.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const {
        Task<T> task;
        task.state = shared->state;
        return task;
    }

    bool IsDone() const { return shared->state->status != detail::TaskState::Status::Pending; }

    template <class... Value>
    void SetResult(Value&&... value) const {
        if (!IsDone()) {
            if constexpr (!std::is_void_v<T>) {
                shared->state->value.emplace(std::forward<Value>(value)...);
            }
            shared->state->Complete();
        }
    }
    void SetFailure(std::exception_ptr error) const { shared->state->Complete(std::move(error)); }
    void Cancel() const { shared->state->Stop(); }

private:
    struct Shared {
        ~Shared() { state->Stop(); }
        std::shared_ptr<detail::ValueState<T>> state = std::make_shared<detail::ValueState<T>>();
    };

    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

/// Something to `co_await`. Make one with the functions below. A cancelled token ends it with TaskCancelled.
struct FrameWait {
    enum class Kind { NextFrame, EndOfFrame, NextFixedStep, Seconds, RealSeconds, Until };

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    CancellationToken token;
    std::function<bool()> condition;
    detail::TaskState* waiter = nullptr;

    bool await_ready() const { return token.IsCancelled() || (condition && condition()); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        Schedule(*coroutine.promise().state);
    }
    void await_resume() const;

private:
    void Schedule(detail::TaskState& task);
};

/// Resumes after the next frame's updates.
FrameWait NextFrame(CancellationToken token = {});
/// Resumes after the frame is drawn.
FrameWait EndOfFrame(CancellationToken token = {});
/// Resumes after the next physics step.
FrameWait NextFixedStep(CancellationToken token = {});
/// Game time; at least one frame.
FrameWait Seconds(double seconds, CancellationToken token = {});
/// Ignores the time scale; at least one frame.
FrameWait RealSeconds(double seconds, CancellationToken token = {});
/// Tests at once, and then every frame. A failure of the condition becomes the task's.
FrameWait Until(std::function<bool()> condition, CancellationToken token = {});

/// A wait as a task, to race it: `co_await WhenAny({download, After(RealSeconds(10))})`.
Task<> After(FrameWait wait);
/// The index of the first to be done, however it ended. The others run on.
Task<int> WhenAny(std::vector<TaskHandle> tasks);
/// Waits for all, then throws the first failure, if any.
Task<> WhenAll(std::vector<TaskHandle> tasks);

}  // namespace tavrik
