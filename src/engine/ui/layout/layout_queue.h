#pragma once

#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

/// The rectangles that wait for layout: each is the outermost one that a change can affect.
class LayoutQueue {
public:
    static void Add(UiRect& rect);
    static void NoteResized(UiRect& rect);

    /// Lays out all that waits. Inside a layout it does nothing.
    static void Flush();
    /// For a rectangle that is not active, and so never queued.
    static void LayOutAlone(UiRect& rect);
    static bool IsRunning();
    /// The number of the layout pass that is running, which no other pass of the program has; 0 outside of one.
    static unsigned Pass();
    /// Raises the events that are owed; false when there were none.
    static bool AnnounceResized();

private:
    static void FollowScreen();
};

}  // namespace tavrik
