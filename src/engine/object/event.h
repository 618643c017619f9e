#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/ref.h"

namespace tavrik {

/// What all Handlers share, whatever their arguments.
class HandlerBase {
public:
    using Call = std::function<void(Object* owner, void** arguments)>;

    HandlerBase() = default;
    /// A handler that a template declared. It is copied with its object.
    static HandlerBase Bound(Object& target, Call call);

    /// False when empty, or once the owner is destroyed.
    explicit operator bool() const { return call && (owner.InstanceId() == 0 || owner); }
    /// Equal when target and method are. A lambda's handler equals only its own copies.
    bool operator==(const HandlerBase& other) const { return owner == other.owner && identity == other.identity; }

protected:
    friend class EventBase;
    friend class CloneMap;

    /// Does nothing unless the handler tests true. A failure is reported, not thrown.
    void Invoke(void** arguments) const;
    void TakeUniqueIdentity();

    Ref<Object> owner;
    std::array<std::uintptr_t, 2> identity{};
    Call call;
    bool isBound = false;
};

/// A callback that can be compared, and that goes quiet when its owner is destroyed. It takes either all of the
/// arguments or none, and its result is dropped, so it may be a coroutine method.
template <class... Args>
class Handler : public HandlerBase {
public:
    Handler() = default;
    Handler(std::nullptr_t) {}

    /// `{this, &Door::Open}`, or `{this, [this] { ... }}`.
    template <class Target, class Function>
    Handler(Target* target, Function function) {
        static_assert(std::derived_from<Target, Object>, "A handler's owner must derive from Object");
        owner = Ref<Object>(const_cast<std::remove_const_t<Target>*>(target));
        if (!target) {
            return;
        }
        if constexpr (std::is_member_function_pointer_v<Function>) {
            std::memcpy(identity.data(), &function, sizeof function);
            call = [function](Object* self, void** arguments) {
                Apply(function, arguments, std::index_sequence_for<Args...>{}, static_cast<Target*>(self));
            };
        } else {
            TakeUniqueIdentity();
            Hold(std::move(function));
        }
    }

    template <class Target, class Function>
    Handler(const Ref<Target>& target, Function function) : Handler(target.Get(), std::move(function)) {}

    /// A static function or a lambda that captures nothing; it needs no owner.
    template <class Function>
        requires(std::is_function_v<std::remove_pointer_t<Function>> || std::is_empty_v<Function>) &&
                (std::is_invocable_v<Function&, Args&...> || std::is_invocable_v<Function&>)
    Handler(Function function) {
        if constexpr (std::is_pointer_v<Function>) {
            identity[0] = reinterpret_cast<std::uintptr_t>(function);
        } else {
            TakeUniqueIdentity();
        }
        Hold(function);
    }

    /// The handler may be replaced or destroyed by its own call.
    void operator()(Args... args) const {
        void* arguments[] = {const_cast<void*>(static_cast<const void*>(std::addressof(args)))..., nullptr};
        Handler(*this).Invoke(arguments);
    }

private:
    template <class Function>
    void Hold(Function function) {
        call = [function = std::move(function)](Object*, void** arguments) mutable {
            Apply(function, arguments, std::index_sequence_for<Args...>{});
        };
    }

    template <class Function, std::size_t... Index, class... Self>
    static void Apply(Function& function, void** arguments, std::index_sequence<Index...>, Self*... self) {
        if constexpr (std::is_invocable_v<Function&, Self*..., Args&...>) {
            (void)std::invoke(function, self..., *static_cast<std::remove_reference_t<Args>*>(arguments[Index])...);
        } else {
            (void)std::invoke(function, self...);
        }
    }
};

/// What all Events share, whatever their arguments.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase& other);
    EventBase(EventBase&&) noexcept = default;
    EventBase& operator=(EventBase other) noexcept;
    ~EventBase();

    /// Removes every handler of that owner, lambdas included.
    void RemoveAll(const Object* owner);
    /// Removes the handlers that code added; those that a template bound stay.
    void Clear();
    /// The handlers whose owners are alive.
    int Count() const;
    bool IsEmpty() const { return Count() == 0; }

    /// The handlers that a template bound.
    std::vector<HandlerBase> BoundHandlers() const;
    void ReplaceBoundHandlers(const std::vector<HandlerBase>& handlers);

protected:
    void Append(const HandlerBase& handler);
    void RemoveLast(const HandlerBase& handler);
    bool Holds(const HandlerBase& handler) const;
    void Invoke(void** arguments) const;
    void InvokeNewestFirst(void** arguments) const;

private:
    using List = std::vector<std::shared_ptr<HandlerBase>>;

    List& Editable();
    void RemoveIf(const std::function<bool(const HandlerBase&)>& matches);

    std::shared_ptr<List> list;  ///< Shared with the calls in progress, and copied before it changes under one.
};

/// Calls its handlers in the order they were added; one added twice runs twice. A handler added during a call waits for
/// the next, one removed during a call is not called, and the event itself may be destroyed by a handler.
template <class... Args>
class Event : public EventBase {
public:
    void Add(const Handler<Args...>& handler) { Append(handler); }
    void Remove(const Handler<Args...>& handler) { RemoveLast(handler); }
    bool Contains(const Handler<Args...>& handler) const { return Holds(handler); }

    /// `Add(this, &Door::Open)`, or `Add(this, [this] { ... })`.
    template <class Target, class Function>
    void Add(const Target& target, Function function) {
        Append(Handler<Args...>(target, std::move(function)));
    }

    template <class Target, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Remove(const Target& target, Method method) {
        RemoveLast(Handler<Args...>(target, method));
    }

    void operator()(Args... args) const {
        void* arguments[] = {const_cast<void*>(static_cast<const void*>(std::addressof(args)))..., nullptr};
        Invoke(arguments);
    }

    /// The same call, from the handler added last to the one added first.
    void CallNewestFirst(Args... args) const {
        void* arguments[] = {const_cast<void*>(static_cast<const void*>(std::addressof(args)))..., nullptr};
        InvokeNewestFirst(arguments);
    }
};

}  // namespace tavrik
