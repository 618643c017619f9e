#pragma once

#include <string>

#include "core/components/init_role.h"
#include "engine/ui/controls/slider.h"

namespace tavrik {

class Image;
class TextLabel;

/// A slider that says when the user lets go.
class SliderWithOnEndEdit : public Slider {
public:
    static void Describe(Fields<SliderWithOnEndEdit>& fields);

    Event<float> OnEndEdit;

    void OnPointerUp(PointerEvent& event) override;
};

/// A slider that shows its value, and whose end may stand for infinity. Its layout is `ValueSlider`.
class ValueTextSlider : public SliderWithOnEndEdit, public IInit {
public:
    static constexpr const char* InfiniteSymbol = "∞";
    static constexpr float InfinityAreaWidthInPixels = 40;

    static void Describe(Fields<ValueTextSlider>& fields);

    Event<float> OnStartEdit;
    int roundTo = 1;  ///< Decimal digits.
    bool doNotRound = false;
    // The text is the prefix, the value times the one number plus the other, and the appendix.
    std::string prefixString;
    std::string appendString;
    float MultiplyValue = 1;
    float AddToValue = 0;
    Ref<TextLabel> valueText;
    bool isInfinityMaxValue = false;  ///< Set it before SetMaxValue, which then adds the zone beyond that limit.
    bool IsInfinity = false;

    void Init() override { IsInit = true; }
    void Set(float input, bool notify) override;
    void SetMaxValue(float limit) override;
    /// The largest finite value.
    float SliderMaxValue() const { return MaxValue() * normalizedSliderWidth; }
    void ToggleText(bool isOn);

    void OnPointerDown(PointerEvent& event) override;

protected:
    void OnEnable() override;

private:
    void ShowText();

    float normalizedSliderWidth = 1;
};

/// Colours a slider's handle by the hue that it picks.
class SliderColorPicker : public Component {
public:
    static void Describe(Fields<SliderColorPicker>& fields);

    Ref<Slider> slider;
    Ref<Image> handle;

    void ChangeHandleColorHue(float value);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tavrik
