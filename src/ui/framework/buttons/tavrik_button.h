#pragma once

#include <vector>

#include "engine/ui/events/pointer_listeners.h"
#include "ui/framework/widgets/new_ui_image.h"

namespace tavrik {

class Button;
class ScrollView;

/// The radial image on its object fills while a TavrikButton is held.
class ButtonLoadingCircle : public Component {
public:
    void SetFill(float amount);
};

/// A button with long and double clicks. A subclass overrides OnClick, calls the base's, and then acts.
class TavrikButton : public NewUIImage,
                     public PointerClickListener,
                     public PointerDownListener,
                     public PointerUpListener,
                     public BeginDragListener,
                     public DragListener,
                     public EndDragListener {
public:
    static void Describe(Fields<TavrikButton>& fields);

    /// They get the drags that start on the button. Without any, the scroll view around it does.
    std::vector<Ref<ScrollView>> dependentScrollRects;
    Ref<Button> button;  ///< Its own object's when none is bound. Without one it always counts as interactable.
    Ref<ButtonLoadingCircle> buttonLoadingCircle;
    Ref<Transform> scaleTarget;  ///< Its own object when none is bound.
    bool isLongClick = false;    ///< Of the last press.
    bool isBeingDragged = false;

    /// For the screen that owns it.
    virtual void Initialization() {}
    virtual void PressButton() {}
    /// Not called for a button that is not interactable, nor after a drag.
    virtual void OnClick();
    virtual void OnLongClick();
    virtual void OnDoubleClick() { StopDoubleClick(); }
    virtual void ScaleUp() { ScaleTo(true); }
    virtual void ScaleDown() { ScaleTo(false); }

    bool IsInteractable() const;
    bool IsScaledUp() const { return scaledUp; }
    /// The button's tint at rest.
    void SetColor(Color color);
    void StartLongClick();
    void StopLongClick();
    void ResetLongClick() { isLongClick = false; }
    void StopDoubleClick() { doubleClickRoutine.Stop(); }

    void OnPointerClick(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

protected:
    void OnWake() override;

private:
    Task<> AwaitLongClick();
    void ShowHold(float amount);
    void ScaleTo(bool up);
    Task<> Scale(float end);

    std::vector<Ref<ScrollView>> draggedViews;
    bool scaledUp = false;
    TaskHandle longClickRoutine;
    TaskHandle doubleClickRoutine;  ///< Runs for as long as another click would be a double one.
    TaskHandle scaleRoutine;
};

class CancelButton : public TavrikButton {};

}  // namespace tavrik
