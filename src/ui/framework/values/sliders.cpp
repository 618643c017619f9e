/*
 * Adds edit events, rounding, a value text and a zone for infinity to the engine's slider, and
 * colours a handle by hue. ValueTextSlider widens the range in SetMaxValue so that its far end can
 * stand for infinity; Set then chooses between a finite value and infinity, stores it through the
 * base class, refreshes the text and raises onValueChanged itself. The colour picker listens to a
 * slider while it is enabled.
 */
#include "ui/framework/values/sliders.h"

#include <cmath>

#include "engine/io/format.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(SliderWithOnEndEdit);
TAVRIK_REGISTER(ValueTextSlider);
TAVRIK_REGISTER(SliderColorPicker);

void SliderWithOnEndEdit::Describe(Fields<SliderWithOnEndEdit>& fields) {
    fields.Base<Slider>();
    fields.Add("OnEndEdit", &SliderWithOnEndEdit::OnEndEdit);
}

void SliderWithOnEndEdit::OnPointerUp(PointerEvent& event) {
    Slider::OnPointerUp(event);
    if (Takes(event)) {
        OnEndEdit(Value());
    }
}

void ValueTextSlider::Describe(Fields<ValueTextSlider>& fields) {
    fields.Base<SliderWithOnEndEdit>();
    fields.Add("OnStartEdit", &ValueTextSlider::OnStartEdit);
    fields.Add("roundTo", &ValueTextSlider::roundTo);
    fields.Add("doNotRound", &ValueTextSlider::doNotRound);
    fields.Add("prefixString", &ValueTextSlider::prefixString);
    fields.Add("appendString", &ValueTextSlider::appendString);
    fields.Add("MultiplyValue", &ValueTextSlider::MultiplyValue);
    fields.Add("AddToValue", &ValueTextSlider::AddToValue);
    fields.Add("valueText", &ValueTextSlider::valueText);
    fields.Add("isInfinityMaxValue", &ValueTextSlider::isInfinityMaxValue);
}

void ValueTextSlider::OnEnable() {
    Slider::OnEnable();
    // A limit that the template gave leaves no room for infinity until it is set again.
    if (isInfinityMaxValue && normalizedSliderWidth == 1) {
        // Done only while the width is still 1: the division in SetMaxValue would otherwise
        // stretch the range again at each enabling.
        SetMaxValue(MaxValue());
    }
    ShowText();
}

void ValueTextSlider::SetMaxValue(float limit) {
    normalizedSliderWidth = 1;
    if (isInfinityMaxValue) {
        const Canvas* canvas = Canvas::RootOf(*this);
        normalizedSliderWidth -= InfinityAreaWidthInPixels * (canvas ? canvas->ScaleFactor() : 1) / Screen::Size().x;
    }
    // With 0.8 of the width left, a limit of 100 makes the base maximum 125, and the last fifth of
    // the track is for infinity.
    Slider::SetMaxValue(limit / normalizedSliderWidth);
}

void ValueTextSlider::Set(float input, bool notify) {
    const float before = Value();
    const bool wasInfinity = IsInfinity;
    // The border lies halfway between the two limits. With 100 and 125 it is 112.5: 110 is cut to
    // 100, while 113 becomes infinity and is stored as 125.
    IsInfinity = isInfinityMaxValue && input > (SliderMaxValue() + MaxValue()) / 2;
    float value = IsInfinity ? MaxValue() : std::min(input, SliderMaxValue());
    if (!IsInfinity && !wholeNumbers && !doNotRound) {
        const double scale = std::pow(10.0, roundTo);
        // With roundTo at 2, 1.237 becomes 123.7, then 124, then 1.24.
        value = static_cast<float>(std::nearbyint(value * scale) / scale);
    }
    // The base class is told not to notify, so listeners are called below, once IsInfinity and the
    // text are up to date.
    Slider::Set(value, false);
    ShowText();
    // With whole numbers, infinity may round to the largest finite value.
    if (notify && (Value() != before || IsInfinity != wasInfinity)) {
        onValueChanged(Value());
    }
}

void ValueTextSlider::ShowText() {
    if (valueText) {
        // The factor and the offset change only the text: 0.5 with a factor of 100 and no offset
        // shows 50, while listeners get 0.5.
        const std::string number = ToText(Value() * MultiplyValue + AddToValue, "0.####");
        valueText->SetText(IsInfinity ? InfiniteSymbol : prefixString + number + appendString);
    }
}

void ValueTextSlider::ToggleText(bool isOn) {
    valueText->sceneObject->SetActive(isOn);
}

void ValueTextSlider::OnPointerDown(PointerEvent& event) {
    Slider::OnPointerDown(event);
    if (Takes(event)) {
        OnStartEdit(Value());
    }
}

void SliderColorPicker::Describe(Fields<SliderColorPicker>& fields) {
    fields.Required("slider", &SliderColorPicker::slider);
    fields.Required("handle", &SliderColorPicker::handle);
}

void SliderColorPicker::OnEnable() {
    slider->onValueChanged.Add(this, &SliderColorPicker::ChangeHandleColorHue);
    // Colours the handle for the value the slider already has, without waiting for a change.
    ChangeHandleColorHue(slider->Value());
}

void SliderColorPicker::OnDisable() {
    if (slider) {
        // Undoes the Add in OnEnable; otherwise each enabling would add one more call.
        slider->onValueChanged.RemoveAll(this);
    }
}

void SliderColorPicker::ChangeHandleColorHue(float value) {
    handle->color = Color::FromHsv(value, 1, 1);
}

}  // namespace tavrik
