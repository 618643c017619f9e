#pragma once

#include "engine/ui/events/pointer_event.h"

// The roles that a component takes to hear the pointer. An event goes to the nearest object, from the one that was hit
// upwards, that has an enabled component with the role, and there to every such component.
namespace tavrik {

/// The pointer came over the object or one of its descendants, also during a drag.
class PointerEnterListener {
public:
    virtual void OnPointerEnter(PointerEvent& event) = 0;

protected:
    ~PointerEnterListener() = default;
};

class PointerExitListener {
public:
    virtual void OnPointerExit(PointerEvent& event) = 0;

protected:
    ~PointerExitListener() = default;
};

class PointerDownListener {
public:
    virtual void OnPointerDown(PointerEvent& event) = 0;

protected:
    ~PointerDownListener() = default;
};

/// Goes to whoever got the press, wherever the pointer is by then; early if another object starts to be dragged.
class PointerUpListener {
public:
    virtual void OnPointerUp(PointerEvent& event) = 0;

protected:
    ~PointerUpListener() = default;
};

/// The press and the release were both on this object.
class PointerClickListener {
public:
    virtual void OnPointerClick(PointerEvent& event) = 0;

protected:
    ~PointerClickListener() = default;
};

/// At the press, to the object that a drag would move.
class PotentialDragListener {
public:
    virtual void OnPotentialDrag(PointerEvent& event) = 0;

protected:
    ~PotentialDragListener() = default;
};

/// Only on an object that also has a DragListener.
class BeginDragListener {
public:
    virtual void OnBeginDrag(PointerEvent& event) = 0;

protected:
    ~BeginDragListener() = default;
};

class DragListener {
public:
    virtual void OnDrag(PointerEvent& event) = 0;

protected:
    ~DragListener() = default;
};

class EndDragListener {
public:
    virtual void OnEndDrag(PointerEvent& event) = 0;

protected:
    ~EndDragListener() = default;
};

/// A drag ended over this object; `dragged` tells whose.
class DropListener {
public:
    virtual void OnDrop(PointerEvent& event) = 0;

protected:
    ~DropListener() = default;
};

/// The wheel turned.
class ScrollListener {
public:
    virtual void OnScroll(PointerEvent& event) = 0;

protected:
    ~ScrollListener() = default;
};

/// The object became the selected one.
class SelectListener {
public:
    virtual void OnSelect() = 0;

protected:
    ~SelectListener() = default;
};

class DeselectListener {
public:
    virtual void OnDeselect() = 0;

protected:
    ~DeselectListener() = default;
};

}  // namespace tavrik
