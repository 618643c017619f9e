/*
 * Pointer events claim one finger, move the stick's base under it and turn its distance from the
 * middle into a deflection, which others poll through TouchValue. A lift frees the finger, tells
 * the listeners and then puts the stick to rest. The run button is one of those listeners, and
 * passes a lift over itself on to the joystick scheme above it in the scene. A forward lock
 * overrides the deflection, both in what is read and in where the resting knob is drawn. The run
 * button's fades are tasks, and a new one stops the one before it.
 */
#include "controls/widgets/joystick_knob.h"

#include <cmath>

#include "controls/schemes/controls_interface_joystick.h"
#include "engine/animation/clip_player.h"
#include "engine/math/scalar.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/key_finger.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(JoystickKnob);
TAVRIK_REGISTER(AutomaticRunButton);

void JoystickKnob::Describe(Fields<JoystickKnob>& fields) {
    fields.Required("joystickRange", &JoystickKnob::joystickRange);
    fields.Required("joystickKnobBackground", &JoystickKnob::joystickKnobBackground);
    fields.Required("joystickKnob", &JoystickKnob::joystickKnob);
    fields.Add("attachedAutoRunButton", &JoystickKnob::attachedAutoRunButton);
    fields.Add("lockIcon", &JoystickKnob::lockIcon);
    fields.Add("canvases", &JoystickKnob::canvases);
    fields.Add("joystickAnchorPortrait", &JoystickKnob::joystickAnchorPortrait);
    fields.Add("joystickAnchorLandscape", &JoystickKnob::joystickAnchorLandscape);
    fields.Add("sensitivity", &JoystickKnob::sensitivity);
}

void JoystickKnob::OnEnable() {
    Screen::Resized().Add(this, &JoystickKnob::ResetButtons);
    Rest();
}

// The finger is dropped without a release event, so listeners to OnJoystickReleased hear nothing
// when the stick is disabled in mid-press.
void JoystickKnob::OnDisable() {
    Screen::Resized().Remove(this, &JoystickKnob::ResetButtons);
    currentFingerID.reset();
    deflection = {};
}

float JoystickKnob::Radius() const {
    constexpr float ShareOfWidth = 0.3f;
    // Input and the knob's drawing share this radius, so the knob stays under the finger up to the
    // rim. A base 205 wide gives 61.5, cut to 61.
    return std::floor(joystickRange->Width() * ShareOfWidth);
}

Vector2 JoystickKnob::TouchValue() const {
    // The length scales itself, which softens the middle. At a sensitivity of 2, a deflection of
    // 0.25 gives 0.25 * 0.5 = 0.125, while from 0.5 outwards the value equals the deflection. The
    // lock reads as a full push forward, whatever the finger does.
    return isLockedGoingForward ? Vector2::Up : deflection * Clamp01(deflection.Length() * sensitivity);
}

// Holds for the whole frame of the press and lapses by itself, so nothing has to clear it.
bool JoystickKnob::IsTouchBegan() const {
    return pressFrame == Clock::FrameCount();
}

bool JoystickKnob::IsTouchEnded() const {
    return releaseFrame == Clock::FrameCount();
}

void JoystickKnob::OnPointerDown(PointerEvent& event) {
    // One finger at a time: a second is ignored until the first lifts, and so is the finger that
    // is swiping.
    if (IsPressed() || ControlsInterface::SwipingFingerID == event.pointerId) {
        return;
    }
    currentFingerID = event.pointerId;
    pressFrame = Clock::FrameCount();
    event.usesDragThreshold = false;
    // The base moves before OnDrag measures from it, so a press starts near zero deflection.
    joystickRange->transform->SetPosition({event.position.x, event.position.y, 0});
    OnJoystickPressed();
    OnDrag(event);
}

void JoystickKnob::OnDrag(PointerEvent& event) {
    if (currentFingerID == event.pointerId) {
        deflection = ClampLength(joystickRange->ScreenToLocal(event.position).value_or(Vector2::Zero) / Radius(), 1);
        joystickKnob->GetRect().SetAnchoredPosition(deflection * Radius());
    }
}

void JoystickKnob::OnPointerUp(PointerEvent& event) {
    if (currentFingerID == event.pointerId) {
        // The finger is freed before the event, so listeners already see IsPressed as false. Rest
        // comes after it, so a listener that locks the stick gets the knob drawn at the rim.
        currentFingerID.reset();
        releaseFrame = Clock::FrameCount();
        OnJoystickReleased(event);
        Rest();
    }
}

// Leaves the finger and the lock alone; callers that want those cleared do so first.
void JoystickKnob::Rest() {
    deflection = {};
    joystickRange->SetAnchoredPosition(Screen::IsPortrait() ? joystickAnchorPortrait : joystickAnchorLandscape);
    joystickKnob->GetRect().SetAnchoredPosition(isLockedGoingForward ? Vector2::Up * Radius() : Vector2::Zero);
}

void JoystickKnob::ResetButtons() {
    // Unlocked first, so that Rest draws the knob in the middle and not at the rim.
    LockGoingForward(false);
    // Keys that are held through a stun or a death work again after it.
    if (!IsPressed() || !KeyFinger::IsKey(*currentFingerID)) {
        currentFingerID.reset();
        Rest();
    }
}

void JoystickKnob::LockGoingForward(bool isLocked) {
    isLockedGoingForward = isLocked;
    if (lockIcon) {
        lockIcon->sceneObject->SetActive(isLocked);
    }
    if (isLocked) {
        // The button goes at once, without its fade.
        EnableAutoRunButton(false, false);
        Rest();
    }
}

void JoystickKnob::EnableSprint(bool enabled) {
    if (attachedAutoRunButton) {
        attachedAutoRunButton->EnableSprint(enabled);
    }
}

void JoystickKnob::EnableAutoRunButton(bool enabled, bool animate) {
    // A key's finger cannot slide onto it.
    if (attachedAutoRunButton && !(enabled && IsPressed() && KeyFinger::IsKey(*currentFingerID))) {
        attachedAutoRunButton->EnableAutoRunButton(enabled, animate);
    }
}

void JoystickKnob::SetColor(Color color) {
    joystickKnobBackground->color = joystickKnob->color = color;
    if (attachedAutoRunButton) {
        attachedAutoRunButton->SetColor(color);
    }
}

void JoystickKnob::EnableCanvas(bool enabled) {
    for (Canvas* canvas : canvases) {
        canvas->SetEnabled(enabled);
    }
}

void AutomaticRunButton::Describe(Fields<AutomaticRunButton>& fields) {
    fields.Required("button", &AutomaticRunButton::button);
    fields.Required("buttonAnimation", &AutomaticRunButton::buttonAnimation);
    fields.Required("sprintNotifierAnimation", &AutomaticRunButton::sprintNotifierAnimation);
}

void AutomaticRunButton::OnWake() {
    GetComponentInParent<JoystickKnob>()->OnJoystickReleased.Add(this, &AutomaticRunButton::OnJoystickReleased);
}

void AutomaticRunButton::OnJoystickReleased(const PointerEvent& event) {
    // The lift counts only if the button itself is what the pointer hit.
    if (event.hit == button->sceneObject) {
        GetComponentInParent<ControlsInterfaceJoystick>()->PressedAutomaticRunButton();
    }
}

void AutomaticRunButton::EnableAutoRunButton(bool enabled, bool animate) {
    // An animated call that repeats the present state is dropped, so its clip does not start over.
    // An unanimated one goes on regardless, to cut short a fade that may be running.
    if (std::exchange(isAutoRunEnabled, enabled) == enabled && animate) {
        return;
    }
    // A fade left running would set the object's active state at its end, over the newer choice.
    buttonFade.Stop();
    if (animate) {
        buttonFade = Fade(buttonAnimation, enabled);
    } else {
        button->sceneObject->SetActive(false);
    }
}

void AutomaticRunButton::EnableSprint(bool enabled) {
    if (std::exchange(isSprintEnabled, enabled) != enabled) {
        notifierFade.Stop();
        notifierFade = Fade(sprintNotifierAnimation, enabled);
    }
}

// The object is switched on even to fade out, as the clip has to be seen; it takes its final state
// once the clip has ended.
Task<> AutomaticRunButton::Fade(Ref<ClipPlayer> animation, bool isShown) {
    animation->sceneObject->SetActive(true);
    co_await animation->PlayToEnd(isShown ? AppearAnimation : DisappearAnimation);
    animation->sceneObject->SetActive(isShown);
}

void AutomaticRunButton::SetColor(Color color) {
    // Starts from the present colours, so the states not set below keep theirs.
    StateColors colors = button->Colors();
    colors.normal = colors.selected = color;
    colors.hovered = Color::White;
    button->SetColors(colors);
}

}  // namespace tavrik
