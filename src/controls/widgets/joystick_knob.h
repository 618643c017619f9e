#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class AutomaticRunButton;
class Button;
class Canvas;
class ClipPlayer;
class Image;
class UiRect;

/// A stick whose base floats to where the finger lands in its area. It is gentle near its middle, and 1 at its rim.
class JoystickKnob : public Component, public PointerDownListener, public PointerUpListener, public DragListener {
public:
    static void Describe(Fields<JoystickKnob>& fields);

    Event<> OnJoystickPressed;
    Event<const PointerEvent&> OnJoystickReleased;

    Vector2 TouchValue() const;
    bool IsPressed() const { return currentFingerID.has_value(); }
    Ref<Image> KnobBackground() const { return joystickKnobBackground; }
    // In this frame.
    bool IsTouchBegan() const;
    bool IsTouchEnded() const;

    void ResetButtons();
    void LockGoingForward(bool isLocked);
    void EnableSprint(bool enabled);
    void EnableAutoRunButton(bool enabled, bool animate);
    void SetColor(Color color);
    void EnableCanvas(bool enabled);

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    /// In points; a whole number.
    float Radius() const;
    void Rest();

    Ref<UiRect> joystickRange;  ///< The base, which carries the two images.
    Ref<Image> joystickKnobBackground;
    Ref<Image> joystickKnob;
    Ref<AutomaticRunButton> attachedAutoRunButton;
    Ref<Image> lockIcon;
    std::vector<Ref<Canvas>> canvases;
    Vector2 joystickAnchorPortrait;  ///< Where the base rests.
    Vector2 joystickAnchorLandscape;
    float sensitivity = 2;

    std::optional<int> currentFingerID;
    Vector2 deflection;  ///< Of length 1 at the rim.
    bool isLockedGoingForward = false;
    std::int64_t pressFrame = -1;
    std::int64_t releaseFrame = -1;
};

/// Appears above the stick during a sprint. A finger that slides onto it and lifts leaves the character running.
class AutomaticRunButton : public Component {
public:
    static void Describe(Fields<AutomaticRunButton>& fields);

    static constexpr const char* AppearAnimation = "SprintAppear";
    static constexpr const char* DisappearAnimation = "SprintDisappear";

    /// Without the animation it is hidden at once, whatever `enabled` says.
    void EnableAutoRunButton(bool enabled, bool animate);
    void EnableSprint(bool enabled);
    void SetColor(Color color);

private:
    void OnWake() override;
    void OnJoystickReleased(const PointerEvent& event);
    Task<> Fade(Ref<ClipPlayer> animation, bool isShown);

    Ref<Button> button;
    Ref<ClipPlayer> buttonAnimation;
    Ref<ClipPlayer> sprintNotifierAnimation;
    TaskHandle buttonFade;
    TaskHandle notifierFade;
    bool isSprintEnabled = false;
    bool isAutoRunEnabled = false;
};

}  // namespace tavrik
