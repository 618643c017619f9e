/*
 * Keeps one property and the control that shows it in step. A subclass's Setup fills the control
 * through one of the Setup helpers, and the slider, switch and text field helpers also store where
 * the next edit starts in initialEditValue. From then on the control's events drive everything: a
 * handler has SetStat write the property, then EndEdit compares the result with initialEditValue
 * and hands the old value to RegisterUndoCommand if they differ. The variant with a slider and a
 * field treats the slider as the source of truth and rewrites the text from it after each change.
 */
#include "ui/editor/properties/widgets/stats_item.h"

#include <algorithm>
#include <stdexcept>

#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/input_field.h"
#include "ui/framework/selection/selectable_listeners.h"
#include "ui/framework/values/sliders.h"
#include "ui/framework/values/sliding_toggle.h"

namespace tavrik {

void StatsItem::Describe(Fields<StatsItem>& fields) {
    fields.Add("slider", &StatsItem::slider);
    fields.Add("toggleSwitch", &StatsItem::toggleSwitch);
    fields.Add("radioButtonsGroup", &StatsItem::radioButtonsGroup);
    fields.Add("inputField", &StatsItem::inputField);
    fields.Add("type", &StatsItem::type);
    fields.Add("minMax", &StatsItem::minMax);
    fields.Add("valueDisplayMulti", &StatsItem::valueDisplayMulti);
    fields.Add("writesWhileDragged", &StatsItem::writesWhileDragged);
}

// Fills only the references that are still empty, so one that is already set is kept. The Setup
// helpers call it as well as OnWake, which lets them run before the widget has woken. Inactive
// children count, since a control may be hidden until its helper shows it.
void StatsItem::FindControls() {
    const auto find = [this]<class Control>(Ref<Control>& control) {
        if (!control) {
            control = GetComponentInChildren<Control>(Include::Inactive);
        }
    };
    find(slider);
    find(toggleSwitch);
    find(radioButtonsGroup);
    find(inputField);
}

// It listens for good, so that an edit still counts when it ends because its page closes.
void StatsItem::OnWake() {
    FindControls();
    if (slider) {
        slider->onValueChanged.Add(this, &StatsItem::OnSliderValueChanged);
        slider->OnEndEdit.Add(this, &StatsItem::OnSliderReleased);
    }
    if (inputField) {
        inputField->onEndEdit.Add(this, &StatsItem::OnTextCommitted);
    }
    if (toggleSwitch) {
        toggleSwitch->GetToggle().onValueChanged.Add(this, &StatsItem::OnSwitched);
    }
}

void StatsItem::Refresh() {
    if (IsActiveAndEnabled()) {
        Setup();
    }
}

void StatsItem::OnSliderValueChanged() {
    if (writesWhileDragged) {
        SetStat();
    }
}

void StatsItem::OnSliderReleased(float value) {
    // While dragging writes, OnSliderValueChanged has already stored the value and only the undo
    // step is left. Otherwise this is the one write of the whole drag. The comparison has to come
    // before EndEdit, which moves initialEditValue.
    if (!writesWhileDragged && value != initialEditValue) {
        SetStat();
    }
    EndEdit(value);
}

// Text that does not parse falls back to initialEditValue, which EndEdit takes as no change.
void StatsItem::OnTextCommitted(const std::string&) {
    SetStat();
    // SetStat may have corrected the text.
    EndEdit(ParseFloat(inputField->Text()).value_or(initialEditValue));
}

void StatsItem::OnSwitched(bool on) {
    SetStat();
    EndEdit(on ? 1 : 0);
}

void StatsItem::EndEdit(float value) {
    if (value != initialEditValue) {
        // The exchange stores the new start before RegisterUndoCommand runs and passes on the old
        // one. An edit from 1 to 1.5 registers 1, and the next edit starts at 1.5.
        RegisterUndoCommand(std::exchange(initialEditValue, value));
    }
}

void StatsItem::SetupSlider(float baseValue, float customValue) {
    FindControls();
    // With MultiplyBase, the default minMax of 0.5 and 2 and a base of 10 give a slider from 5 to
    // 20. The other types take minMax as it is.
    const Vector2 range = type == MinMaxTypes::MultiplyBase ? minMax * baseValue : minMax;
    slider->SetMinValue(range.x);
    slider->SetMaxValue(range.y);
    // A negative custom value stands for none, so 0 is still a real one.
    slider->SetValueSilently(customValue >= 0 ? customValue : baseValue);
    // Read back from the slider rather than taken from the argument, so the start is what the
    // slider really holds.
    initialEditValue = slider->Value();
}

void StatsItem::SetupToggleSwitch(bool on, bool notify) {
    FindControls();
    // Set before the toggle moves: if notify leads to OnSwitched, its EndEdit finds the same value
    // and records no step.
    initialEditValue = on ? 1 : 0;
    toggleSwitch->Init();
    toggleSwitch->SetToggle(on, notify);
}

void StatsItem::SetupRadioButton(int optionIndex, bool notify) {
    FindControls();
    const std::vector<Ref<Toggle>>& options = radioButtonsGroup->GetAllToggles();
    if (optionIndex < 0 || optionIndex >= std::ssize(options)) {
        Logging::LogError("Could not set radio button option" + Class().name);
        return;
    }
    // The old option goes off before the new one comes on, so for a moment none is on. The group
    // has to permit that until the switch is done.
    radioButtonsGroup->allowsNone = true;
    if (const int chosen = radioButtonsGroup->GetFirstActiveToggleIndex(); chosen != optionIndex) {
        options[chosen]->SetOnSilently(false);
    }
    notify ? options[optionIndex]->SetOn(true) : options[optionIndex]->SetOnSilently(true);
    radioButtonsGroup->allowsNone = false;
}

void StatsItem::SetupInputField(int value) {
    FindControls();
    inputField->sceneObject->SetActive(true);
    inputField->SetTextSilently(value == 0 ? "" : ToText(value));
    // Beside a slider, the edit starts from the slider's value, not from the whole number in the
    // field.
    initialEditValue = slider ? slider->Value() : static_cast<float>(value);
}

void StatsItem::SetMinMaxValues(float minValue, float maxValue) {
    if (type != MinMaxTypes::Config) {
        throw std::logic_error(
            Format("Cannot set MinMax values since the {0} slider type is not set to Config", Class().name));
    }
    minMax = {minValue, maxValue};
}

float StatsItem::SliderValue() const {
    return slider->Value();
}

bool StatsItem::IsSwitchOn() const {
    return toggleSwitch->GetToggle().IsOn();
}

void StatsItemWithSliderAndInputField::Describe(Fields<StatsItemWithSliderAndInputField>& fields) {
    fields.Base<StatsItem>();
    fields.Add("prefixString", &StatsItemWithSliderAndInputField::prefixString);
}

void StatsItemWithSliderAndInputField::OnWake() {
    StatsItem::OnWake();
    // The input field shows the number here, so the slider's own text would repeat it. The base
    // call comes first because it finds both controls.
    if (slider && slider->valueText && inputField) {
        slider->ToggleText(false);
    }
}

void StatsItemWithSliderAndInputField::OnSliderValueChanged() {
    // The text follows the slider even when writesWhileDragged is off and the property waits for
    // the release.
    StatsItem::OnSliderValueChanged();
    SyncInputTextWithSliderValue();
}

void StatsItemWithSliderAndInputField::OnTextCommitted(const std::string& text) {
    // With the prefix "x", the text "x1,5" becomes "1.5".
    const std::string digits = Replace(prefixString.empty() ? text : Replace(text, prefixString, ""), ",", ".");
    const std::optional<float> number = digits.ends_with('.') ? std::nullopt : ParseFloat(digits);
    if (number) {
        // Typing 10 where the slider's maximum is 3 gives 3. The silent set does not go through
        // OnSliderValueChanged, so SetStat and EndEdit are called here.
        slider->SetValueSilently(std::min(*number, slider->SliderMaxValue()));
        if (SliderValue() != initialEditValue) {
            SetStat();
            EndEdit(SliderValue());
        }
    }
    // Runs for rejected text too, which puts the slider's number back into the field.
    SyncInputTextWithSliderValue();
}

void StatsItemWithSliderAndInputField::SyncInputTextWithSliderValue() {
    if (slider && inputField) {
        inputField->SetTextSilently(slider->IsInfinity ? ValueTextSlider::InfiniteSymbol
                                                       : prefixString + ToText(SliderValue(), "0.####"));
    }
}

}  // namespace tavrik
