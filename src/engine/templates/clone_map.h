#pragma once

#include <vector>

#include "engine/object/event.h"

namespace tavrik {

class ClassInfo;

/// Which copy stands for which original, so that references inside a cloned tree point into the clone.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) {
        copies.push_back({original.InstanceId(), &original, &copy});
        isSorted = false;
    }

    /// Leaves a reference to anything outside the tree as it is.
    void Remap(RefBase& reference) const;
    /// Copies the handlers that a template bound, and no others.
    void CopyEvent(EventBase& to, const EventBase& from) const;
    void CopyFields(const ClassInfo& description, void* to, const void* from) const;

private:
    struct Pair {
        int id;
        const Object* original;
        Object* copy;
    };

    const Pair* Find(int id) const;

    /// By the original's id, sorted at the first lookup after an addition: a tree of a few dozen objects is made into
    /// it once and looked up in it at every reference of every field.
    mutable std::vector<Pair> copies;
    mutable bool isSorted = false;
};

}  // namespace tavrik
