#pragma once

#include <functional>

#include "engine/ui/canvas.h"

namespace tavrik {

class Graphic;
class Mask;

/// What a graphic takes over from the objects above it.
struct InheritedLook {
    float alpha = 1;
    bool groupsBlockPointer = true;
    bool canvasesReceivePointer = true;
    std::vector<Mask*> masks;  ///< Outermost first.
};

/// Visits the enabled graphics of one of Canvas::Sorted(), from back to front. The visitor leaves the scene as it is.
void WalkCanvas(Canvas& canvas, const std::function<void(Graphic&, const InheritedLook&)>& visit);

/// The same, but only where a graphic may take the pointer at the point: it leaves out what lies under a mask that does
/// not show the point and under a canvas that takes no pointer, without asking each of those graphics where the point
/// falls on it.
void WalkCanvasForPointer(Canvas& canvas, Vector2 screenPoint,
                          const std::function<void(Graphic&, const InheritedLook&)>& visit);

}  // namespace tavrik
