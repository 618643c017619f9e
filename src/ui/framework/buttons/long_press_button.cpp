/*
 * Measures a press frame by frame. Pointer events start or cancel it, and Update fills the image
 * until the press is complete, when EndPress resets the state and reports it.
 */
#include "ui/framework/buttons/long_press_button.h"

#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(LongPressButton);

void LongPressButton::Describe(Fields<LongPressButton>& fields) {
    fields.Add("PressDuration", &LongPressButton::PressDuration);
    fields.Required("fillImage", &LongPressButton::fillImage);
    fields.Add("OnEndPress", &LongPressButton::OnEndPress);
}

void LongPressButton::OnPointerDown(PointerEvent&) {
    if (!isPressed) {
        StartPress();
    }
}

void LongPressButton::OnPointerUp(PointerEvent&) {
    // After a completed press the flag is already down, so the release does not count as a cancel.
    if (isPressed) {
        CancelPress();
    }
}

void LongPressButton::StartPress() {
    isPressed = true;
    currentFill = 0;
    OnStartPress();
}

void LongPressButton::EndPress() {
    if (isPressed) {
        // Resetting first lets a listener start a new press that is not wiped afterwards.
        ResetPress();
        OnEndPress();
    }
}

void LongPressButton::CancelPress() {
    ResetPress();
    OnCancelPress();
}

void LongPressButton::Update() {
    if (!isPressed) {
        return;
    }
    // With a duration of 3, a frame of 0.03 seconds adds 0.01.
    currentFill = Clamp01(currentFill + Clock::DeltaTime() / PressDuration);
    fillImage->fillAmount = currentFill;
    OnPressFillChanged(currentFill);
    if (currentFill >= 1) {
        EndPress();
    }
}

void LongPressButton::ResetPress() {
    isPressed = false;
    currentFill = 0;
    fillImage->fillAmount = 0;
}

}  // namespace tavrik
