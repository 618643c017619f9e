#pragma once

#include "engine/object/event.h"

namespace tavrik {

/// Locks the cursor for looking around. Without desktop controls it does nothing, and the cursor is never locked.
class MouseCursorHandler {
public:
    static inline Event<> OnCursorLockStateChanged;

    static bool IsLocked();
    /// Unless forced, only in play, and not in the bird view.
    static void Lock(bool force = false);
    static void Unlock(bool force = false);
};

}  // namespace tavrik
