#pragma once

#include "core/facades/facade.h"

namespace tavrik {

class UIPanel;

/// What the UI framework asks of the screens and the controls above it. The app installs it as it starts.
class TavrikScreens : public Facade<TavrikScreens> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// The menu's screen that a panel's back button returns to; null when the panel's own previous one is.
        virtual UIPanel* BackTarget() = 0;
        /// For looking around, with desktop controls.
        virtual void LockCursor() = 0;
        virtual void UnlockCursor() = 0;
    };

    static UIPanel* BackTarget() { return Installed().BackTarget(); }
    static void LockCursor() { Installed().LockCursor(); }
    static void UnlockCursor() { Installed().UnlockCursor(); }
};

}  // namespace tavrik
