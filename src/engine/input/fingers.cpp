/*
 * Keeps one list of touches, both for real fingers and for those that a mouse drag or a wheel
 * pinch makes up; both kinds enter through Put and leave through Lift. A lifted touch stays listed
 * until the next BeginFrame, which drops it and sets the others back to Stationary, so each change
 * can be read for a frame. A mouse drag and a pinch use the same two ids, so AddPinch does nothing
 * during a drag.
 */
#include "engine/input/fingers.h"

#include <algorithm>
#include <utility>

#include "engine/tasks/clock.h"

namespace tavrik {
namespace {

constexpr double DoubleTapSeconds = 0.3;
constexpr float DoubleTapPixels = 40;
/// Half the distance between the two fingers of a made-up gesture, in pixels.
constexpr float GestureRadius = 120;
constexpr float PinchPerNotch = 0.12f;
constexpr float PinchShareEachFrame = 0.35f;
constexpr float SmallestPinch = 0.002f;
/// Beyond this many times the radius, or below as small a part of it, the fingers lift and land again.
constexpr float PinchReach = 8;

}  // namespace

const Touch* Fingers::Find(int id) const {
    const auto found = std::ranges::find(touches, id, &Touch::fingerId);
    return found == touches.end() ? nullptr : &*found;
}

// A Lift at this point would overwrite Began before it could be read, and a Put would be lost on
// an ended touch, so callers hold their input back for a frame.
bool Fingers::IsBusy(int id) const {
    const Touch* touch = Find(id);
    return touch && (touch->phase == TouchPhase::Began || touch->HasEnded());
}

void Fingers::BeginFrame() {
    std::erase_if(touches, [](const Touch& touch) { return touch.HasEnded(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
}

void Fingers::Put(int id, Vector2 position, bool isGesture) {
    const auto touch = std::ranges::find(touches, id, &Touch::fingerId);
    if (touch == touches.end()) {
        // Repeats chain, so a third quick tap nearby counts 3. A gesture finger starts at 1 every
        // time.
        const bool repeats = Clock::UnscaledNow() - lastLandingTime < DoubleTapSeconds && !isGesture &&
                             Distance(position, lastLanding.position) < DoubleTapPixels;
        lastLanding = {id, TouchPhase::Began, position, {}, repeats ? lastLanding.tapCount + 1 : 1, isGesture};
        lastLandingTime = Clock::UnscaledNow();
        touches.push_back(lastLanding);
    } else if (position != touch->position && !touch->HasEnded()) {
        // Several moves may come in one frame, so they add up: 5 pixels and then 3 give a delta of
        // 8.
        touch->delta += position - touch->position;
        touch->position = position;
        touch->phase = TouchPhase::Moved;
    }
}

void Fingers::Lift(int id, TouchPhase phase) {
    if (const auto touch = std::ranges::find(touches, id, &Touch::fingerId); touch != touches.end()) {
        touch->phase = phase;
    }
}

void Fingers::CancelAll() {
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Cancelled;
    }
    mouseMode.reset();
    pinchLeft = pinchRadius = 0;
}

void Fingers::PressMouse(Vector2 position, MouseMode mode) {
    mouseMode = mode;
    mousePivot = position + Vector2::Down * GestureRadius;
    MoveMouse(position);
}

void Fingers::MoveMouse(Vector2 position) {
    if (!mouseMode) {
        return;
    }
    Put(MouseFinger, position, mouseMode != MouseMode::OneFinger);
    if (mouseMode == MouseMode::Twist) {
        // Mirrors the mouse through the pivot. Pressed at (300, 400), the pivot is (300, 280) and
        // this finger lands at (300, 160); moving the mouse to (310, 400) takes it to (290, 160).
        Put(SecondMouseFinger, mousePivot * 2 - position, true);
    } else if (mouseMode == MouseMode::Pan) {
        Put(SecondMouseFinger, position + Vector2::Down * GestureRadius * 2, true);
    }
}

void Fingers::ReleaseMouse() {
    if (std::exchange(mouseMode, std::nullopt)) {
        LiftMouseFingers();
    }
}

void Fingers::LiftMouseFingers() {
    Lift(MouseFinger);
    Lift(SecondMouseFinger);
}

void Fingers::AddPinch(float notches) {
    if (!mouseMode) {
        pinchLeft += notches * PinchPerNotch;
    }
}

void Fingers::StepPinch(Vector2 center) {
    const bool isPlayedOut = std::abs(pinchLeft) < SmallestPinch;
    if (pinchRadius == 0) {
        if (!isPlayedOut && touches.empty()) {
            pinchCenter = center;
            pinchRadius = GestureRadius;
            PutPinchFingers();
        }
    } else if (isPlayedOut) {
        EndPinch();
    } else if (pinchRadius > GestureRadius * PinchReach || pinchRadius < GestureRadius / PinchReach) {
        // pinchLeft is kept, so once BeginFrame has dropped the lifted pair, a new pair lands at
        // the starting radius and plays the rest.
        pinchRadius = 0;
        LiftMouseFingers();
    } else {
        // One notch adds 0.12, of which the first step plays 0.042 and leaves 0.078. The steps add
        // up in the exponent, so together they approach a scaling of exp(0.12), about 1.13.
        const float step = pinchLeft * PinchShareEachFrame;
        pinchLeft -= step;
        pinchRadius *= std::exp(step);
        PutPinchFingers();
    }
}

void Fingers::PutPinchFingers() {
    Put(MouseFinger, pinchCenter + Vector2::Up * pinchRadius, true);
    Put(SecondMouseFinger, pinchCenter + Vector2::Down * pinchRadius, true);
}

void Fingers::EndPinch() {
    pinchLeft = 0;
    if (std::exchange(pinchRadius, 0) != 0) {
        LiftMouseFingers();
    }
}

}  // namespace tavrik
