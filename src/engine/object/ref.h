#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>

#include "engine/object/object.h"

namespace tavrik {

/// Thrown on using a Ref that is empty or whose target was destroyed.
class DeadReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
[[noreturn]] void ThrowDeadReference(const std::type_info& pointerType);
[[noreturn]] void ThrowNotAnObject(const std::type_info& type);
}  // namespace detail

/// What all Refs share, whatever they point to.
class RefBase {
public:
    bool IsAlive() const { return detail::liveObjectIds[slot] == id; }
    /// The target's id, also after its end; 0 if there never was one.
    int InstanceId() const { return id; }
    /// Asks memory for what IsAlive and a use of the target will read, ahead of a loop's turn: it reads neither, and
    /// the target may be gone.
    void Prefetch() const {
        __builtin_prefetch(detail::liveObjectIds + slot);
        __builtin_prefetch(pointer);
    }

protected:
    friend class CloneMap;

    RefBase() = default;
    RefBase(const void* target, const Object& object)
        : pointer(const_cast<void*>(target)), slot(object.objectSlot), id(object.instanceId) {}

    void* pointer = nullptr;
    std::uint32_t slot = 0;
    int id = 0;
};

/// A pointer that may be kept: it reads as null once its target is destroyed, and using it then throws DeadReference.
/// T is an Object or a role interface of one, and need only be declared where the Ref is a member.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// For a role whose object is already known.
    Ref(T* target, const Object& object) : RefBase(target, object) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) {
        if (!target) {
            return;
        }
        if constexpr (std::derived_from<U, Object>) {
            *this = Ref(target, *target);
        } else if (const auto* object = dynamic_cast<const Object*>(target)) {
            *this = Ref(target, *object);
        } else {
            detail::ThrowNotAnObject(typeid(*target));
        }
    }

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : RefBase(other) {
        pointer = const_cast<std::remove_const_t<T>*>(static_cast<T*>(other.Get()));
    }

    /// Good for the rest of the current call; null when the target is gone.
    T* Get() const { return IsAlive() ? static_cast<T*>(pointer) : nullptr; }
    operator T*() const { return Get(); }

    T* operator->() const {
        if (!IsAlive()) [[unlikely]] {
            detail::ThrowDeadReference(typeid(T*));
        }
        return static_cast<T*>(pointer);
    }
    T& operator*() const { return *operator->(); }

    /// The same object as another class or role; empty when it is none.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// Two Refs keep their identity after the target's end, so they can be map keys; they sort by age.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return id == other.InstanceId();
    }
    bool operator<(const Ref& other) const { return id < other.id; }

    template <class U>
    bool operator==(U* other) const {
        return Get() == other;
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace tavrik

template <class T>
struct std::hash<tavrik::Ref<T>> {
    std::size_t operator()(const tavrik::Ref<T>& ref) const noexcept { return ref.InstanceId(); }
};
