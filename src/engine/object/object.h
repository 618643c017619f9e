#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

namespace tavrik {

class Object;

namespace detail {

/// The instance id of the object in each slot. Slot 0 matches nothing.
extern const int* liveObjectIds;

/// Something that must hear of its owner's end; an entry of that owner's list.
class Dependent {
public:
    Dependent() = default;
    Dependent(const Dependent&) = delete;
    Dependent& operator=(const Dependent&) = delete;

    void AttachTo(const Object& owner);
    void Detach();

protected:
    ~Dependent() { Detach(); }

private:
    friend class tavrik::Object;
    virtual void OnOwnerDestroyed() = 0;

    Dependent* next = nullptr;
    Dependent** link = nullptr;
};

}  // namespace detail

/// Whatever a Ref can point to, a handler can belong to, or a task can be a method of: scene objects, components,
/// configuration assets, and any service that derives from it. Main thread only. A copy is a new object.
class Object {
public:
    Object();
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// Above 0, and never used twice.
    int InstanceId() const { return instanceId; }
    bool IsDestroyed() const { return objectSlot == 0; }
    /// How a failure report names this object.
    virtual std::string DebugName() const;

protected:
    /// Ends the object's life before its memory goes: Refs read as empty, and its tasks are dropped.
    void Retire();

private:
    friend class RefBase;
    friend class detail::Dependent;

    int instanceId;
    std::uint32_t objectSlot;
    mutable detail::Dependent* dependents = nullptr;
};

/// A class's name as written, without namespaces.
std::string TypeName(const std::type_info& type);

}  // namespace tavrik
