#pragma once

#include "engine/ui/controls/control.h"

namespace tavrik {

/// The way in which the value rises.
enum class SliderDirection { Rightwards, Leftwards, Upwards, Downwards };

/// A control that picks a number by the place of a handle. The fill and the handle range over their parents. A tap on
/// the track moves the handle there; a drag that sets out across the track belongs to what scrolls around it.
class Slider : public Control, public PotentialDragListener, public BeginDragListener, public DragListener {
public:
    static void Describe(Fields<Slider>& fields);

    Event<float> onValueChanged;

    Ref<UiRect> fill;
    Ref<UiRect> handle;
    SliderDirection direction = SliderDirection::Rightwards;
    bool wholeNumbers = false;

    float Value() const { return value; }
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueSilently(float newValue) { Set(newValue, false); }
    /// Within 0..1.
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    void SetNormalizedValue(float share) { SetValue(Lerp(minValue, maxValue, share)); }

    /// A value outside the new range moves into it without an event, as that is no edit.
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetMinValue(float limit);
    virtual void SetMaxValue(float limit);

    /// Every change of the value comes through here. It clamps and rounds, and notifies only of a real change.
    virtual void Set(float input, bool notify);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

protected:
    void OnEnable() override;

private:
    Axis Along() const;
    bool IsReversed() const;
    UiRect& Track() const;
    void Follow(const PointerEvent& event);
    void ShowValue();

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    Vector2 grabOffset;      ///< From the handle's middle to where it was pressed, in pixels.
    bool isDragged = false;  ///< By the current press, along the track.
    bool isPassedOn = false;
};

}  // namespace tavrik
