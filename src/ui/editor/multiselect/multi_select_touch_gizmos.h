#pragma once

#include <vector>

#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

class Button;
class CanvasGroup;

/// The frame around the selected group on a phone, and its handles.
class MultiSelectTouchGizmos : public UiComponent {
public:
    static void Describe(Fields<MultiSelectTouchGizmos>& fields);

    bool Active = true;  ///< False while another kind of gizmo is chosen.

    void PointerEnterTrash() { isOverTrash = true; }
    void PointerExitTrash() { isOverTrash = false; }
    /// Selects the asset there alone, if there is one.
    void TapInFrame(Vector2 point);

private:
    void OnDisable() override;
    void LateUpdate() override;

    Ref<CanvasGroup> canvasGroup;
    Ref<UiRect> frame;
    Ref<UiRect> handles;     ///< Like the frame, but never too small for them, and never outside handleRoom.
    Ref<UiRect> handleRoom;  ///< The part of the screen that the editor's other controls leave free.
    std::vector<Vector2> allScreenVertices;
    bool isOverTrash = false;
};

/// Tells the gizmos of a tap on their frame.
class MultiSelectGizmosFrame : public Component, public PointerUpListener {
public:
    static void Describe(Fields<MultiSelectGizmosFrame>& fields);

    void OnPointerUp(PointerEvent& event) override;

private:
    Ref<MultiSelectTouchGizmos> gizmos;
};

/// A handle of the group: one press is one input of the MultiSelectTransformer.
class MultiSelectButtonBase : public Component,
                              public PointerDownListener,
                              public PointerUpListener,
                              public DragListener {
public:
    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

protected:
    /// How far the pointer is from its press, in pixels.
    virtual void OnGizmosInput(Vector2 drag) = 0;

private:
    void OnDisable() override;
    void EndInput(Vector2 position);

    std::optional<int> heldBy;
};

class MultiSelectMoveButton : public MultiSelectButtonBase {
    void OnGizmosInput(Vector2 drag) override;
};

class MultiSelectLifterButton : public MultiSelectButtonBase {
    void OnGizmosInput(Vector2 drag) override;
};

class MultiSelectRotationXButton : public MultiSelectButtonBase {
    void OnGizmosInput(Vector2 drag) override;
};

class MultiSelectRotationYButton : public MultiSelectButtonBase {
    void OnGizmosInput(Vector2 drag) override;
};

class MultiSelectScaleButton : public MultiSelectButtonBase {
    void OnGizmosInput(Vector2 drag) override;
};

/// Copies the group.
class MultiSelectDuplicateButton : public Component {
public:
    static void Describe(Fields<MultiSelectDuplicateButton>& fields);

private:
    void OnWake() override;

    Ref<Button> duplicatedButton;
};

/// Shows the rectangle that is being dragged over the scene.
class MultiSelectAreaDrawer : public UiComponent {
public:
    static void Describe(Fields<MultiSelectAreaDrawer>& fields);

private:
    void OnWake() override;
    void UpdateDrawArea(Vector2 start, Vector2 end);
    void Hide();

    Ref<UiRect> imageRect;
};

}  // namespace tavrik
