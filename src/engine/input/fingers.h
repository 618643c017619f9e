#pragma once

#include "engine/input/input.h"

namespace tavrik {

/// The fingers on the screen, with those that a mouse stands in for. Input keeps the one instance.
class Fingers {
public:
    static constexpr int MouseFinger = 0;
    static constexpr int SecondMouseFinger = 1;

    enum class MouseMode { OneFinger, Twist, Pan };

    const std::vector<Touch>& All() const { return touches; }
    const Touch* Find(int id) const;
    /// Whether the finger landed or lifted in this frame, and so can do nothing more in it.
    bool IsBusy(int id) const;

    void BeginFrame();
    void Put(int id, Vector2 position, bool isGesture = false);
    void Lift(int id, TouchPhase phase = TouchPhase::Ended);
    void CancelAll();

    void PressMouse(Vector2 position, MouseMode mode);
    void MoveMouse(Vector2 position);
    void ReleaseMouse();

    void AddPinch(float notches);
    void StepPinch(Vector2 center);
    void EndPinch();

private:
    void LiftMouseFingers();
    void PutPinchFingers();

    std::vector<Touch> touches;

    Touch lastLanding;
    double lastLandingTime = -1;

    std::optional<MouseMode> mouseMode;  ///< While the button is down.
    Vector2 mousePivot;

    float pinchLeft = 0;    ///< The logarithm of the scaling still to be played.
    float pinchRadius = 0;  ///< 0 while no pinch plays.
    Vector2 pinchCenter;
};

}  // namespace tavrik
