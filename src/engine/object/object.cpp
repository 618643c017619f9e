/*
 * Gives every Object an id and a slot in a shared table, which is how a Ref tells whether its
 * target still lives: the entry at its slot must equal its id. Retiring an object clears the
 * entry, frees the slot for reuse and then tells the object's dependents, which form a linked list
 * threaded through themselves.
 */
#include "engine/object/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/immortal.h"
#include "engine/object/ref.h"

namespace tavrik {
namespace {

constexpr int NoObject = -1;

struct ObjectSlots {
    // Slot 0 is occupied from the start and never handed out. An empty Ref has slot 0 and id 0,
    // which never equals -1.
    std::vector<int> ids{NoObject};
    std::vector<std::uint32_t> free;
    int lastId = 0;
};

}  // namespace

constinit const int* detail::liveObjectIds = &NoObject;

void detail::Dependent::AttachTo(const Object& owner) {
    Detach();
    // The link is the address of whichever pointer leads here, the owner's head or the previous
    // entry's next, so Detach needs neither a search nor a case for the head.
    link = &owner.dependents;
    next = std::exchange(owner.dependents, this);
    if (next) {
        next->link = &next;
    }
}

void detail::Dependent::Detach() {
    if (link) {
        *link = next;
        if (next) {
            next->link = link;
        }
        link = nullptr;
    }
}

Object::Object() {
    auto& slots = Immortal<ObjectSlots>();
    instanceId = ++slots.lastId;
    if (slots.free.empty()) {
        objectSlot = static_cast<std::uint32_t>(slots.ids.size());
        slots.ids.push_back(instanceId);
        // Growing may move the array, so the pointer that Refs read through must be renewed.
        // Reusing a slot moves nothing.
        detail::liveObjectIds = slots.ids.data();
    } else {
        objectSlot = slots.free.back();
        slots.free.pop_back();
        slots.ids[objectSlot] = instanceId;
    }
}

Object::~Object() {
    Retire();
}

std::string Object::DebugName() const {
    return TypeName(typeid(*this));
}

void Object::Retire() {
    if (objectSlot != 0) {
        auto& slots = Immortal<ObjectSlots>();
        slots.ids[objectSlot] = NoObject;
        // Setting the slot to 0 marks the object destroyed and keeps the destructor from freeing
        // the slot again after an earlier Retire.
        slots.free.push_back(std::exchange(objectSlot, 0));
    }
    // The head is read again each turn and the entry is unlinked before its callback, so the
    // callback may detach or destroy dependents.
    while (detail::Dependent* dependent = dependents) {
        dependent->Detach();
        dependent->OnOwnerDestroyed();
    }
}

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> readable{abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          &std::free};
    const std::string_view name = readable ? readable.get() : type.name();
    // Searching backwards from the first '<' leaves template arguments alone: "a::Ref<b::Mesh>"
    // becomes "Ref<b::Mesh>".
    const auto scopeEnd = name.rfind("::", name.find('<'));
    return std::string(scopeEnd == std::string_view::npos ? name : name.substr(scopeEnd + 2));
}

void detail::ThrowDeadReference(const std::type_info& pointerType) {
    std::string name = TypeName(pointerType);
    // The type is a pointer, so this drops the trailing '*'.
    name.pop_back();
    throw DeadReference("Used a " + name + " that is missing or was destroyed");
}

void detail::ThrowNotAnObject(const std::type_info& type) {
    throw std::logic_error(TypeName(type) + " must derive from Object to be held by a Ref");
}

}  // namespace tavrik
