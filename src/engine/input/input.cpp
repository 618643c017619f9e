/*
 * Turns a queue of input events into a picture of the keys, mouse and fingers that holds still for
 * a frame. The InputFeed functions mostly queue small closures, BeginInputFrame clears what
 * belonged to the last frame and runs them in order, and the Input functions read the result from
 * the one shared InputState. A closure that would hide an earlier change of the same frame returns
 * false and stays at the front, so it and everything behind it run a frame later. That keeps quick
 * taps visible to code that looks once a frame.
 */
#include "engine/input/input.h"

#include <bitset>
#include <deque>
#include <functional>
#include <stdexcept>

#include "engine/input/fingers.h"
#include "engine/input/input_feed.h"
#include "engine/object/immortal.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"

namespace tavrik {
namespace {

constexpr float AxisUnitsPerSecond = 3;
constexpr float MouseAxisScale = 0.1f;

using KeySet = std::bitset<KeyCodeCount>;

struct InputState {
    /// Each gives false when it has to wait for the next frame, and all after it wait too.
    std::deque<std::function<bool()>> arrivals;

    // The three sets are indexed by KeyCode. A key is never in both pressed and released, because
    // ApplyPress, ApplyRelease and ReleaseAll wait for the next frame instead.
    KeySet held;
    KeySet pressed;
    KeySet released;
    std::vector<Keystroke> keystrokes;
    Vector2 easedKeyAxes;

    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 wheelDelta;
    bool hasButtonChanged = false;
    bool isMouseInWindow = false;

    Fingers fingers;
    // Starts at the higher of the two mouse ids, so the first id handed out is 2.
    int lastFingerId = Fingers::SecondMouseFinger;

    bool isTyping = false;
    CursorLock cursorLock = CursorLock::None;
    CursorShape cursorShape = CursorShape::Arrow;
    bool isCursorVisible = true;
};

InputState& Inputs() {
    return Immortal<InputState>();
}

std::size_t BitOf(KeyCode key) {
    return static_cast<std::size_t>(key);
}

bool IsMouseButton(KeyCode key) {
    return key >= KeyCode::MouseLeft;
}

bool IsMouseFinger(KeyCode key) {
    return key == KeyCode::MouseLeft && Device::Type() == DeviceType::Handheld;
}

// Reads the modifiers as they stand when the press is applied, so a Ctrl that was queued just
// before the click already counts. The mode then stays for the whole drag, even if Ctrl is let go.
Fingers::MouseMode HeldMouseMode() {
    if (!Input::IsControlHeld()) {
        return Fingers::MouseMode::OneFinger;
    }
    return Input::IsShiftHeld() ? Fingers::MouseMode::Pan : Fingers::MouseMode::Twist;
}

// Returns false before it touches the key sets, so the same press can be tried again in the next
// frame without counting twice.
bool ApplyPress(KeyCode key) {
    InputState& state = Inputs();
    if (state.released[BitOf(key)]) {
        return false;
    }
    if (!state.held[BitOf(key)]) {
        if (IsMouseFinger(key)) {
            // A playing pinch owns finger 0. Ending it lifts that finger, which makes it busy, so
            // the press waits here and lands a frame later, when EndPinch has nothing left to
            // lift.
            state.fingers.EndPinch();
            if (state.fingers.IsBusy(Fingers::MouseFinger)) {
                return false;
            }
            state.fingers.PressMouse(state.mousePosition, HeldMouseMode());
        }
        state.held.set(BitOf(key));
        state.pressed.set(BitOf(key));
        state.hasButtonChanged |= IsMouseButton(key);
    }
    // This is outside the check for held keys, so a repeat of a key that is already down adds a
    // keystroke without setting pressed again.
    if (!IsMouseButton(key)) {
        state.keystrokes.push_back({.key = key, .control = Input::IsControlHeld(), .shift = Input::IsShiftHeld()});
    }
    return true;
}

bool ApplyRelease(KeyCode key) {
    // The test relies on the modifiers standing side by side in KeyCode, from LeftShift to
    // RightCommand.
    InputState& state = Inputs();
    // A modifier that is let go quickly still goes with the key that was pressed under it.
    const bool isModifier = key >= KeyCode::LeftShift && key <= KeyCode::RightCommand;
    // If Ctrl down, C down and Ctrl up all arrive within one frame, Ctrl up waits for the next
    // one, and IsControlHeld is still true in the frame that reports C.
    if (isModifier ? state.pressed.any() : state.pressed[BitOf(key)]) {
        return false;
    }
    if (state.held[BitOf(key)]) {
        state.held.reset(BitOf(key));
        state.released.set(BitOf(key));
        state.hasButtonChanged |= IsMouseButton(key);
        if (key == KeyCode::MouseLeft) {
            state.fingers.ReleaseMouse();
        }
    }
    return true;
}

bool ApplyMouseMove(Vector2 position) {
    InputState& state = Inputs();
    // After a click the position must stay where the click happened until the frame ends. It also
    // keeps a finger that has just landed in Began, which a move would turn into Moved.
    if (state.hasButtonChanged) {
        return false;
    }
    state.mouseDelta += position - state.mousePosition;
    state.mousePosition = position;
    state.isMouseInWindow = true;
    state.fingers.MoveMouse(position);
    return true;
}

// Opposite keys held together cancel out to 0.
Vector2 KeyAxes() {
    const auto either = [](KeyCode a, KeyCode b) { return Input::IsHeld(a) || Input::IsHeld(b) ? 1.f : 0.f; };
    return {either(KeyCode::D, KeyCode::RightArrow) - either(KeyCode::A, KeyCode::LeftArrow),
            either(KeyCode::W, KeyCode::UpArrow) - either(KeyCode::S, KeyCode::DownArrow)};
}

// At 3 units a second, going from rest to full takes a third of a second.
void EaseKeyAxes() {
    const Vector2 target = KeyAxes();
    Vector2& eased = Inputs().easedKeyAxes;
    for (const int axis : {0, 1}) {
        // Turning round starts from 0 and not from the old side: at 0.6 with a target of -1, a
        // frame of 0.02 seconds gives -0.06.
        const float from = eased[axis] * target[axis] < 0 ? 0 : eased[axis];
        eased[axis] = MoveTowards(from, target[axis], AxisUnitsPerSecond * Clock::UnscaledDeltaTime());
    }
}

// Names must match exactly, including their case. The two callers differ only in the key axes they
// pass, so the mouse axes are the same for both.
float ReadAxis(std::string_view name, Vector2 keyAxes) {
    const std::pair<std::string_view, float> axes[] = {{"Horizontal", keyAxes.x},
                                                       {"Vertical", keyAxes.y},
                                                       {"Mouse X", Input::MouseDelta().x * MouseAxisScale},
                                                       {"Mouse Y", Input::MouseDelta().y * MouseAxisScale},
                                                       {"Mouse Wheel", Input::WheelDelta().y * MouseAxisScale}};
    for (const auto& [axisName, value] : axes) {
        if (axisName == name) {
            return value;
        }
    }
    throw std::invalid_argument("There is no input axis named " + std::string(name));
}

// The order matters. The last frame's changes are cleared before new events add theirs, and the
// pinch and the easing come last so that they see this frame's mouse position, fingers and keys.
void BeginInputFrame() {
    InputState& state = Inputs();
    state.pressed.reset();
    state.released.reset();
    state.keystrokes.clear();
    state.mouseDelta = state.wheelDelta = {};
    state.hasButtonChanged = false;
    state.fingers.BeginFrame();

    // An event is removed only after it returns true. One that returns false is called again in
    // the next frame, so it must leave nothing behind that would count twice.
    while (!state.arrivals.empty() && state.arrivals.front()()) {
        state.arrivals.pop_front();
    }
    state.fingers.StepPinch(state.mousePosition);
    EaseKeyAxes();
}

const FrameSystem readInput{FramePhase::Input, "input", &BeginInputFrame, -100};

void Arrive(std::function<bool()> apply) {
    Inputs().arrivals.push_back(std::move(apply));
}

// The action never asks to wait, but it still queues behind events that do, which keeps typed text
// and wheel turns in order with the keys.
template <class Action>
void ArriveAtOnce(Action action) {
    Arrive([action] {
        action(Inputs());
        return true;
    });
}

}  // namespace

bool Input::IsHeld(KeyCode key) {
    return Inputs().held[BitOf(key)];
}

bool Input::WasPressed(KeyCode key) {
    return Inputs().pressed[BitOf(key)];
}

bool Input::WasReleased(KeyCode key) {
    return Inputs().released[BitOf(key)];
}

bool Input::WasAnyPressed() {
    return Inputs().pressed.any();
}

bool Input::IsControlHeld() {
    return IsHeld(KeyCode::LeftControl) || IsHeld(KeyCode::RightControl) || IsHeld(KeyCode::LeftCommand) ||
           IsHeld(KeyCode::RightCommand);
}

bool Input::IsShiftHeld() {
    return IsHeld(KeyCode::LeftShift) || IsHeld(KeyCode::RightShift);
}

bool Input::IsAltHeld() {
    return IsHeld(KeyCode::LeftAlt) || IsHeld(KeyCode::RightAlt);
}

// While locked, the stored position is left as it is and shows again once the lock is lifted.
Vector2 Input::MousePosition() {
    return Inputs().cursorLock == CursorLock::Locked ? Screen::Size() / 2 : Inputs().mousePosition;
}

Vector2 Input::MouseDelta() {
    return Inputs().mouseDelta;
}

Vector2 Input::WheelDelta() {
    return Inputs().wheelDelta;
}

bool Input::IsMouseInWindow() {
    return Inputs().isMouseInWindow;
}

float Input::Axis(std::string_view name) {
    return ReadAxis(name, Inputs().easedKeyAxes);
}

float Input::RawAxis(std::string_view name) {
    return ReadAxis(name, KeyAxes());
}

const std::vector<Touch>& Input::Touches() {
    return Inputs().fingers.All();
}

int Input::TouchCount() {
    return static_cast<int>(Touches().size());
}

const Touch* Input::FindTouch(int fingerId) {
    return Inputs().fingers.Find(fingerId);
}

const std::vector<Keystroke>& Input::Keystrokes() {
    return Inputs().keystrokes;
}

bool Input::IsTyping() {
    return Inputs().isTyping;
}

void Input::SetTyping(bool isTyping) {
    Inputs().isTyping = isTyping;
}

CursorLock Input::GetCursorLock() {
    return Inputs().cursorLock;
}

void Input::SetCursorLock(CursorLock lock) {
    Inputs().cursorLock = lock;
}

bool Input::IsCursorVisible() {
    return Inputs().isCursorVisible;
}

void Input::SetCursorVisible(bool isVisible) {
    Inputs().isCursorVisible = isVisible;
}

CursorShape Input::GetCursorShape() {
    return Inputs().cursorShape;
}

void Input::SetCursorShape(CursorShape shape) {
    Inputs().cursorShape = shape;
}

void InputFeed::Press(KeyCode key) {
    if (key != KeyCode::None) {
        Arrive([key] { return ApplyPress(key); });
    }
}

void InputFeed::Release(KeyCode key) {
    Arrive([key] { return ApplyRelease(key); });
}

void InputFeed::Type(std::string text) {
    ArriveAtOnce([text = std::move(text)](InputState& state) { state.keystrokes.push_back({.text = text}); });
}

void InputFeed::MoveMouse(Vector2 position) {
    Arrive([position] { return ApplyMouseMove(position); });
}

// Changes only the movement; the stored position and the mouse's fingers stay put.
void InputFeed::MoveMouseBy(Vector2 delta) {
    ArriveAtOnce([delta](InputState& state) { state.mouseDelta += delta; });
}

void InputFeed::TurnWheel(Vector2 notches) {
    ArriveAtOnce([notches](InputState& state) { state.wheelDelta += notches; });
}

void InputFeed::SetMouseInWindow(bool isInside) {
    ArriveAtOnce([isInside](InputState& state) { state.isMouseInWindow = isInside; });
}

void InputFeed::PutFinger(int fingerId, Vector2 position) {
    Arrive([fingerId, position] {
        InputState& state = Inputs();
        // A finger that lands and moves within one frame shows Began first and Moved a frame
        // later.
        if (state.fingers.IsBusy(fingerId)) {
            return false;
        }
        state.fingers.Put(fingerId, position);
        // Only the position follows finger 0. The mouse's delta is left alone.
        if (fingerId == Fingers::MouseFinger) {
            state.mousePosition = position;
        }
        return true;
    });
}

void InputFeed::LiftFinger(int fingerId) {
    Arrive([fingerId] {
        Fingers& fingers = Inputs().fingers;
        // Even the shortest tap is therefore seen landing in one frame and lifting in a later one.
        if (fingers.IsBusy(fingerId)) {
            return false;
        }
        fingers.Lift(fingerId);
        return true;
    });
}

int InputFeed::NewFingerId() {
    return ++Inputs().lastFingerId;
}

// Goes straight to the fingers without queueing, and is dropped while the mouse holds a finger
// down. StepPinch starts playing it at the next input frame.
void InputFeed::Pinch(float notches) {
    if (Device::Type() == DeviceType::Handheld) {
        Inputs().fingers.AddPinch(notches);
    }
}

void InputFeed::ReleaseAll() {
    Arrive([] {
        InputState& state = Inputs();
        // Keys pressed in this frame must be seen as pressed before they are let go, so the whole
        // release waits.
        if (state.pressed.any()) {
            return false;
        }
        // Each key that was held shows up in WasReleased for this frame, as if it had been let go
        // by hand.
        state.released |= std::exchange(state.held, {});
        state.fingers.CancelAll();
        return true;
    });
}

}  // namespace tavrik
