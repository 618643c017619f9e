#pragma once

#include "engine/object/failure.h"
#include "engine/scene/layer_mask.h"
#include "engine/ui/events/pointer_listeners.h"

/// Turns the mouse and the fingers into events for the UI, and for colliders where no UI is in the way. It runs before
/// each frame's updates.
namespace tavrik::Pointers {

/// Off, nothing hears the pointer, and presses in progress end without a click.
bool IsEnabled();
void SetEnabled(bool enabled);

/// Whether that finger, or the mouse, is over UI that takes the pointer. A finger counts through the frame it lifts in.
bool IsOverUi(int pointerId = PointerEvent::Mouse);
/// The objects of the graphics under the point, front first.
std::vector<Ref<SceneObject>> UiAt(Vector2 screenPoint);

/// How far a pointer moves before it drags, in pixels.
float DragThreshold();
/// The layers whose colliders can be pressed, through the main camera.
void SetWorldLayers(LayerMask layers);

/// The object with the keyboard's focus. A press on anything else takes it away.
Ref<SceneObject> Selected();
/// Null selects nothing.
void Select(SceneObject* object);

/// The object's enabled components with that role.
template <class Listener>
std::vector<Ref<Listener>> ListenersOn(const SceneObject& object) {
    auto listeners = object.GetComponents<Listener>();
    std::erase_if(listeners, [](const Ref<Listener>& listener) {
        return !dynamic_cast<const Component&>(*listener).IsActiveAndEnabled();
    });
    return listeners;
}

/// The object, or else its nearest ancestor, that has such a listener. Null is allowed, here and below.
template <class Listener>
Ref<SceneObject> Nearest(SceneObject* from) {
    for (Transform* level = from ? from->transform : nullptr; level; level = level->Parent()) {
        if (!ListenersOn<Listener>(*level->sceneObject).empty()) {
            return level->sceneObject;
        }
    }
    return nullptr;
}

/// Hands an event to one object: `Pointers::Send(row, &DragListener::OnDrag, event)`.
template <class Listener, class... Args>
void Send(SceneObject* target, void (Listener::*handler)(Args&...), Args&... event) {
    for (const auto& listener : target ? ListenersOn<Listener>(*target) : std::vector<Ref<Listener>>()) {
        if (listener) {
            Guarded(target, "a pointer event", [&] { (listener.Get()->*handler)(event...); });
        }
    }
}

/// Hands an event to every ancestor, from the parent upwards.
template <class Listener>
void SendToAncestors(const SceneElement& from, void (Listener::*handler)(PointerEvent&), PointerEvent& event) {
    for (Ref<Transform> level = from.transform->Parent(); level; level = level ? level->Parent() : nullptr) {
        Send(level->sceneObject, handler, event);
    }
}

/// From inside OnBeginDrag: gives the rest of the drag to the nearest ancestor that takes drags. False when none does.
bool PassDragUp(const SceneElement& from, PointerEvent& event);

}  // namespace tavrik::Pointers
