#pragma once

#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

namespace tavrik {

/// A finger counts as the left button.
enum class PointerButton { Left, Right, Middle };

/// One pointer from its press to its release: a finger, or a button of the mouse. Positions are screen pixels, y up.
struct PointerEvent {
    /// The mouse's left button; the right one is -2 and the middle one -3. A finger has its own id, from 0.
    static constexpr int Mouse = -1;

    int pointerId = Mouse;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;  ///< Since the last frame.
    Vector2 pressPosition;
    Vector2 scroll;  ///< In notches; y is positive away from the user.
    int clickCount = 0;

    Ref<SceneObject> hit;  ///< What is under it now: a graphic's object or, for a press and a release, a collider's.
    Ref<SceneObject> pressed;  ///< Who got the press.
    Ref<SceneObject> dragged;  ///< Who gets the drag. A listener may change it, or empty it to end the drag.

    bool isDragging = false;
    bool canClick = false;          ///< A listener may clear it.
    bool usesDragThreshold = true;  ///< Cleared at the press, the drag begins with the first movement.
};

}  // namespace tavrik
