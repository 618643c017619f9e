/*
 * Turns a finger's sideways slide into a steering value. A press moves the slider under the finger
 * and sizes the knob's range, each drag hands the knob a local x, and GetInput shapes the clamped
 * offset when it is read. Init has to come before SetPosition, because a range of 0 leaves the
 * knob no travel.
 */
#include "controls/widgets/horizontal_joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(HorizontalJoystickKnob);
TAVRIK_REGISTER(HorizontalJoystick);

void HorizontalJoystickKnob::Init(float range) {
    axisRange = std::abs(range);
    SetPosition(0);
}

// Half the knob's width comes off, so its edge and not its middle stops at the slider's end: a
// range of 100 and a knob 40 wide give 80.
float HorizontalJoystickKnob::Travel() const {
    return std::max(axisRange - GetRect().Width() / 2, 0.f);
}

void HorizontalJoystickKnob::SetPosition(float x) {
    deltaX = Clamp(x, -Travel(), Travel());
    GetRect().SetAnchoredPosition({deltaX, 0});
}

float HorizontalJoystickKnob::GetInput() const {
    const float deadZone = axisRange * DeadZone;
    if (std::abs(deltaX) <= deadZone) {
        return 0;
    }
    // Measured from the dead zone's edge, so the input grows from 0 without a jump. With a range
    // of 100 and a travel of 80, a knob at 45 gives (45 - 10) / (80 - 10) = 0.5, and the power
    // makes that about 0.44.
    return Sign(deltaX) * std::pow(InverseLerp(deadZone, Travel(), std::abs(deltaX)), InputProgression);
}

void HorizontalJoystick::Describe(Fields<HorizontalJoystick>& fields) {
    fields.Required("knob", &HorizontalJoystick::knob);
    fields.Required("controlsRectTransform", &HorizontalJoystick::controlsRectTransform);
}

void HorizontalJoystick::OnPointerDown(PointerEvent& event) {
    // The whole slider stays on the screen.
    const Vector2 half = controlsRectTransform->ScreenRect().Size() / 2;
    controlsRectTransform->transform->SetPosition(
        {std::max(event.position.x, half.x), std::max(event.position.y, half.y), 0});
    event.usesDragThreshold = false;
    knob->Init(controlsRectTransform->Width() / 2);
    OnDrag(event);
}

void HorizontalJoystick::OnDrag(PointerEvent& event) {
    knob->SetPosition(controlsRectTransform->ScreenToLocal(event.position).value_or(Vector2::Zero).x);
}

void HorizontalJoystick::Rest() {
    controlsRectTransform->SetAnchoredPosition(defaultPosition);
    knob->Init(controlsRectTransform->Width() / 2);
}

}  // namespace tavrik
