#pragma once

#include <unordered_map>

#include "engine/object/event.h"

namespace tavrik {

class ClassInfo;

/// Which copy stands for which original, so that references inside a cloned tree point into the clone.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { copies.emplace(original.InstanceId(), Pair{&original, &copy}); }

    /// Leaves a reference to anything outside the tree as it is.
    void Remap(RefBase& reference) const;
    /// Copies the handlers that a template bound, and no others.
    void CopyEvent(EventBase& to, const EventBase& from) const;
    void CopyFields(const ClassInfo& description, void* to, const void* from) const;

private:
    struct Pair {
        const Object* original;
        Object* copy;
    };

    std::unordered_map<int, Pair> copies;
};

}  // namespace tavrik
