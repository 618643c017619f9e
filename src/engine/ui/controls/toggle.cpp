/*
 * Turns a click or a call into a stored on/off value and keeps the picture and the group in step
 * with it. Set decides what a request means within a group, Change stores the value and starts the
 * slide, and ShowValue puts one moment of that slide on screen. SetGroup and OnDisable keep the
 * group's list in step with which toggles are enabled, and the group turns its toggles off through
 * Change.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Toggle);
TAVRIK_REGISTER(ToggleGroup);

void Toggle::Describe(Fields<Toggle>& fields) {
    fields.Base<Control>();
    fields.Add("isOn", &Toggle::isOn);
    fields.Add("group", &Toggle::group);
    fields.Add("joinsGroupAbove", &Toggle::joinsGroupAbove);
    fields.Add("graphic", &Toggle::graphic);
    fields.Add("knob", &Toggle::knob);
    fields.Add("whenOn", &Toggle::whenOn);
    fields.Add("whenOff", &Toggle::whenOff);
    fields.Add("onValueChanged", &Toggle::onValueChanged);
    fields.Method("SetOn", &Toggle::SetOn);
}

void Toggle::OnEnable() {
    Control::OnEnable();
    // SetGroup first takes the toggle off the list of the group it already has, so enabling it
    // does not list it twice.
    SetGroup(group || !joinsGroupAbove ? group : GetComponentInParent<ToggleGroup>());
    ShowValue(isOn ? 1 : 0);
}

void Toggle::OnDisable() {
    if (group) {
        std::erase(group->toggles, this);
    }
    Control::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (group) {
        std::erase(group->toggles, this);
    }
    group = newGroup;
    if (group && IsActiveAndEnabled()) {
        group->Join(*this);
    }
}

void Toggle::OnPointerClick(PointerEvent& event) {
    if (Takes(event)) {
        SetOn(!isOn);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn) {
        return;
    }
    const bool isGrouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (isGrouped && (on || !group->allowsNone)) {
        // It is on before the others hear that they are off, so that the group is never seen empty.
        Change(true, false);
        group->TurnOffOthers(this, notify);
    } else {
        Change(on, false);
    }
    // The event comes after the others are off. It passes isOn, not `on`: where the group allows
    // no empty choice, a request for false leaves isOn true.
    if (notify) {
        onValueChanged(isOn);
    }
}

void Toggle::Change(bool on, bool notify) {
    isOn = on;
    // The old slide ends before another starts, or two routines would pull shownValue towards
    // opposite ends.
    slide.Stop();
    if (IsActiveAndEnabled()) {
        slide = StartRoutine(SlideToValue());
    } else {
        ShowValue(on ? 1 : 0);
    }
    if (notify) {
        onValueChanged(on);
    }
}

void Toggle::FinishSlide() {
    slide.Stop();
    ShowValue(isOn ? 1 : 0);
}

Task<> Toggle::SlideToValue() {
    const float target = isOn ? 1 : 0;
    while (true) {
        // The step is a share of the whole way: with 0.12 seconds, a frame of 0.03 moves a
        // quarter. The loop ends only once shownValue equals the target exactly.
        ShowValue(MoveTowards(shownValue, target, Clock::UnscaledDeltaTime() / slideSeconds));
        if (shownValue == target) {
            co_return;
        }
        co_await NextFrame();
    }
}

void Toggle::ShowValue(float amount) {
    shownValue = amount;
    if (graphic) {
        graphic->color.a = amount;
    }
    if (knob) {
        const Vector2 place{SmoothStep(0, 1, amount), 0.5f};
        knob->SetAnchors(place, place);
        knob->SetPivot(place);
    }
    if (whenOn) {
        whenOn->SetActive(isOn);
    }
    if (whenOff) {
        whenOff->SetActive(!isOn);
    }
}

void ToggleGroup::Describe(Fields<ToggleGroup>& fields) {
    fields.Add("allowsNone", &ToggleGroup::allowsNone);
}

Ref<Toggle> ToggleGroup::Chosen() const {
    for (const Ref<Toggle>& toggle : toggles) {
        if (toggle->IsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllOff(bool notify) {
    TurnOffOthers(nullptr, notify);
}

void ToggleGroup::Join(Toggle& toggle) {
    toggles.emplace_back(&toggle);
    if (toggle.IsOn()) {
        TurnOffOthers(&toggle, true);
    }
}

void ToggleGroup::TurnOffOthers(const Toggle* kept, bool notify) {
    // It goes through a copy, since a handler of the event may enable or regroup toggles and so
    // alter the list.
    for (const Ref<Toggle>& toggle : std::vector(toggles)) {
        if (toggle && toggle != kept && toggle->IsOn()) {
            // Set would turn the toggle straight back on in a group without allowsNone, so Change
            // is called directly.
            toggle->Change(false, notify);
        }
    }
}

}  // namespace tavrik
