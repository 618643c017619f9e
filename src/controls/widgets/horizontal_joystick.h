#pragma once

#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

/// The knob of a steering slider, which has a dead zone and answers gently near its middle.
class HorizontalJoystickKnob : public UiComponent {
public:
    static constexpr float DeadZone = 0.1f;
    static constexpr float InputProgression = 1.2f;

    /// Centres it on a slider that reaches that far to either side.
    void Init(float range);
    /// In points from the slider's middle.
    void SetPosition(float x);
    /// Within -1..1.
    float GetInput() const;

private:
    float Travel() const;

    float axisRange = 0;
    float deltaX = 0;
};

/// A steering slider that floats to where the finger lands in its area.
class HorizontalJoystick : public Component, public PointerDownListener, public PointerUpListener, public DragListener {
public:
    static void Describe(Fields<HorizontalJoystick>& fields);

    float GetInput() const { return knob->GetInput(); }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent&) override { Rest(); }

private:
    void OnWake() override { defaultPosition = controlsRectTransform->AnchoredPosition(); }
    void OnEnable() override { Rest(); }
    void Rest();

    Ref<HorizontalJoystickKnob> knob;
    Ref<UiRect> controlsRectTransform;  ///< The slider.
    Vector2 defaultPosition;
};

}  // namespace tavrik
