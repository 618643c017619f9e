/*
 * Tells clicks, double clicks, long clicks and drags apart. A press starts a task that fills the
 * loading circle; if it runs out, isLongClick makes OnClick ignore the click that ends the press.
 * A drag stops that task, blocks the click as well and is handed on to scroll views. Scaling runs
 * in a task of its own.
 */
#include "ui/framework/buttons/tavrik_button.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "ui/framework/bounce_ease.h"

namespace tavrik {

namespace {

constexpr float LongClickSeconds = 0.75f;
constexpr float DoubleClickSeconds = 0.2f;
constexpr float RaisedScale = 1.2f;
// A scaling takes 1 / 7.5, or about 0.13 seconds.
constexpr float ScalingsPerSecond = 7.5f;

}  // namespace

TAVRIK_REGISTER(ButtonLoadingCircle);
TAVRIK_REGISTER(TavrikButton);
TAVRIK_REGISTER(CancelButton);

void ButtonLoadingCircle::SetFill(float amount) {
    GetComponent<Image>()->fillAmount = amount;
}

void TavrikButton::Describe(Fields<TavrikButton>& fields) {
    fields.Base<NewUIImage>();
    fields.Add("dependentScrollRects", &TavrikButton::dependentScrollRects);
    fields.Add("button", &TavrikButton::button);
    fields.Add("buttonLoadingCircle", &TavrikButton::buttonLoadingCircle);
    fields.Add("scaleTarget", &TavrikButton::scaleTarget);
    fields.Method("OnClick", &TavrikButton::OnClick);
}

void TavrikButton::OnWake() {
    if (!button) {
        button = GetComponent<Button>();
    }
    NewUIImage::OnWake();
}

bool TavrikButton::IsInteractable() const {
    return !button || button->IsInteractable();
}

void TavrikButton::SetColor(Color color) {
    // Looks the control up itself if need be, so that a colour can be set before OnWake has bound
    // it.
    Button& control = *(button ? button : GetComponent<Button>());
    StateColors colors = control.Colors();
    colors.normal = color;
    control.SetColors(colors);
}

void TavrikButton::OnPointerDown(PointerEvent&) {
    if (IsInteractable()) {
        // Both flags are cleared here and not on release, so that a click that follows the release
        // can still see them.
        isBeingDragged = false;
        isLongClick = false;
        StartLongClick();
    }
}

void TavrikButton::OnPointerUp(PointerEvent&) {
    StopLongClick();
}

void TavrikButton::OnPointerClick(PointerEvent&) {
    if (IsInteractable() && !isBeingDragged) {
        OnClick();
    }
}

void TavrikButton::OnClick() {
    if (isLongClick || isBeingDragged || !IsInteractable()) {
        return;
    }
    StopLongClick();
    // A double click comes on top of the ordinary one. The window opens again below, so of clicks
    // at 0, 0.15 and 0.3 seconds both the second and the third count as double.
    if (doubleClickRoutine.IsRunning()) {
        OnDoubleClick();
    }
    StopDoubleClick();
    doubleClickRoutine = After(Seconds(DoubleClickSeconds));
}

void TavrikButton::OnLongClick() {
    StopDoubleClick();
    if (IsInteractable()) {
        ShowHold(0);
    }
}

void TavrikButton::StartLongClick() {
    longClickRoutine.Stop();
    longClickRoutine = AwaitLongClick();
}

void TavrikButton::StopLongClick() {
    longClickRoutine.Stop();
    ShowHold(0);
}

Task<> TavrikButton::AwaitLongClick() {
    for (float held = 0; held < LongClickSeconds; held += Clock::DeltaTime()) {
        ShowHold(held / LongClickSeconds);
        co_await NextFrame();
        // A button that is hidden under the finger hears no release.
        if (!IsActiveAndEnabled()) {
            ShowHold(0);
            co_return;
        }
    }
    ShowHold(1);
    // Set before the call, so that an override of OnLongClick already finds it true.
    isLongClick = true;
    OnLongClick();
}

void TavrikButton::ShowHold(float amount) {
    if (buttonLoadingCircle) {
        buttonLoadingCircle->SetFill(amount);
    }
}

void TavrikButton::OnBeginDrag(PointerEvent& event) {
    StopLongClick();
    isBeingDragged = true;
    // The list is kept for the whole drag, so that the same views get its start, moves and end. It
    // may hold an empty entry when no scroll view lies above, hence the checks.
    draggedViews =
        dependentScrollRects.empty() ? std::vector{GetComponentInParent<ScrollView>()} : dependentScrollRects;
    for (ScrollView* view : draggedViews) {
        if (view) {
            view->OnBeginDrag(event);
        }
    }
}

void TavrikButton::OnDrag(PointerEvent& event) {
    for (ScrollView* view : draggedViews) {
        if (view) {
            view->OnDrag(event);
        }
    }
}

void TavrikButton::OnEndDrag(PointerEvent& event) {
    // Empties the list before the views are told, so that later drag events reach none of them.
    for (ScrollView* view : std::exchange(draggedViews, {})) {
        if (view) {
            view->OnEndDrag(event);
        }
    }
}

void TavrikButton::ScaleTo(bool up) {
    // While the object is inactive the state stays unchanged, so the same call still works later.
    if (scaledUp == up || !sceneObject->IsActiveInHierarchy()) {
        return;
    }
    scaledUp = up;
    scaleRoutine.Stop();
    scaleRoutine = Scale(up ? RaisedScale : 1);
}

Task<> TavrikButton::Scale(float end) {
    const Ref<Transform> target = scaleTarget ? scaleTarget : Ref(transform);
    // Starts from the present scale, so that a scaling cut short by another does not jump.
    const float start = target->LocalScale().x;
    for (float t = 0; t < 1; t += Clock::DeltaTime() * ScalingsPerSecond) {
        // The ease passes 1 on its way, which a clamped lerp would cut off. At t = 0.5 it gives
        // about 1.05, so from 1 to 1.2 the scale is already about 1.21.
        target->SetLocalScale(Vector3::One * LerpUnclamped(start, end, BounceEase(t)));
        co_await NextFrame();
    }
    // The loop stops without drawing t = 1, so the exact end is set here.
    target->SetLocalScale(Vector3::One * end);
}

}  // namespace tavrik
