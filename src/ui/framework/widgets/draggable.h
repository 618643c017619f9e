#pragma once

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

/// Takes the presses and drags on its object, for a subclass to act on.
class Draggable : public Component,
                  public BeginDragListener,
                  public DragListener,
                  public EndDragListener,
                  public PointerDownListener,
                  public PointerEnterListener,
                  public PointerUpListener {
public:
    void OnBeginDrag(PointerEvent&) override {}
    void OnDrag(PointerEvent&) override {}
    void OnEndDrag(PointerEvent&) override {}
    void OnPointerDown(PointerEvent&) override {}
    void OnPointerEnter(PointerEvent&) override {}
    void OnPointerUp(PointerEvent&) override {}
};

}  // namespace tavrik
