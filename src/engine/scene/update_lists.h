#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// The components that each pass of a frame calls, in the order in which they were enabled.
class UpdateLists {
public:
    enum Pass { Update, LateUpdate, FixedUpdate, FirstFrame };

    /// For a component that was just enabled or stopped resting. One that is disabled, resting or destroyed drops out
    /// at the next pass.
    static void Enlist(Component& component);
    static void RunFirstFrames();
    static void Run(Pass pass);
    /// Notes that the component's class does nothing in that pass.
    static void MarkIdle(const Component& component, Pass pass);
    static int Count(Pass pass);

    static void DestroyPending();

private:
    static void Add(Component& component, Pass pass);
};

}  // namespace tavrik
