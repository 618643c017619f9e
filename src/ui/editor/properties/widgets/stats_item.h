#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class InputField;
class SlidingToggle;
class ToggleGroupWrapper;
class ValueTextSlider;

/// What a widget's `minMax` means.
enum class MinMaxTypes {
    MultiplyBase,  ///< Factors of the base value.
    Range,         ///< The slider's ends.
    Config         ///< The slider's ends, which Setup gives through SetMinMaxValues.
};

/// Shows one property in one control, writes the user's changes to it, and records an undo step for each finished edit
/// that changed it. It finds its controls below itself and listens to them, so a layout binds nothing:
///
///     <SliderStat text="Gravity"><GravityStatsItem type="Range" minMax="0.1 3"/></SliderStat>
class StatsItem : public Component {
public:
    static void Describe(Fields<StatsItem>& fields);

    MinMaxTypes ItemType() const { return type; }

    /// Reads the property into the control, or hides the widget. It runs whenever the widget is enabled.
    virtual void Setup() = 0;
    /// Writes the control's value into the property.
    virtual void SetStat() = 0;
    /// Sets a showing widget up again, as after an undo.
    void Refresh();

protected:
    /// A switch's value is 1 or 0.
    virtual void RegisterUndoCommand(float previousValue) = 0;

    void OnWake() override;
    void OnEnable() override { Setup(); }
    virtual void OnSliderValueChanged();
    virtual void OnTextCommitted(const std::string& text);

    // None of these is an edit; what they show is where the next one starts.
    /// Shows `customValue`, or `baseValue` when that is negative.
    void SetupSlider(float baseValue, float customValue);
    void SetupToggleSwitch(bool on, bool notify = false);
    void SetupRadioButton(int optionIndex, bool notify);
    /// 0 shows as an empty field.
    void SetupInputField(int value);
    /// Throws unless the range's type is Config.
    void SetMinMaxValues(float minValue, float maxValue);

    float SliderValue() const;
    bool IsSwitchOn() const;
    /// Records the step, unless the edit ended where it began.
    void EndEdit(float value);

    Ref<ValueTextSlider> slider;
    Ref<SlidingToggle> toggleSwitch;
    Ref<ToggleGroupWrapper> radioButtonsGroup;
    Ref<InputField> inputField;
    MinMaxTypes type = MinMaxTypes::MultiplyBase;
    Vector2 minMax{0.5f, 2};
    float valueDisplayMulti = 1;
    bool writesWhileDragged = true;  ///< Off for a property that is too costly to follow the slider.
    float initialEditValue = 0;

private:
    void FindControls();
    void OnSliderReleased(float value);
    void OnSwitched(bool on);
};

/// A slider whose number stands in a text field, where it can also be typed. Its layout is `NumberStat`.
class StatsItemWithSliderAndInputField : public StatsItem {
public:
    static void Describe(Fields<StatsItemWithSliderAndInputField>& fields);

    // An override of either ends by calling it.
    void Setup() override { SyncInputTextWithSliderValue(); }
    void SetStat() override { SyncInputTextWithSliderValue(); }

protected:
    void OnWake() override;
    void OnSliderValueChanged() override;
    /// What is no number changes nothing, and no number reaches infinity.
    void OnTextCommitted(const std::string& text) override;
    void SyncInputTextWithSliderValue();

    std::string prefixString;  ///< Stands before the number.
};

}  // namespace tavrik
