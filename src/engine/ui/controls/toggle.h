#pragma once

#include "engine/ui/controls/control.h"

namespace tavrik {

class ToggleGroup;

/// A control that a click turns on or off: a check box, a switch, or one choice of a group.
class Toggle : public Control, public PointerClickListener {
public:
    static void Describe(Fields<Toggle>& fields);

    Event<bool> onValueChanged;

    Ref<Graphic> graphic;     ///< Its colour fades in when the toggle is on.
    Ref<UiRect> knob;         ///< Slides to its parent's right edge when on, and to the left one when off.
    Ref<SceneObject> whenOn;  ///< Active only then.
    Ref<SceneObject> whenOff;
    float slideSeconds = 0.12f;

    bool IsOn() const { return isOn; }
    void SetOn(bool on) { Set(on, true); }
    /// Neither it nor the others of its group raise their events.
    void SetOnSilently(bool on) { Set(on, false); }

    /// Shows its value at once.
    void FinishSlide();
    Ref<ToggleGroup> Group() const { return group; }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void Change(bool on, bool notify);
    void ShowValue(float amount);
    Task<> SlideToValue();

    bool isOn = false;
    Ref<ToggleGroup> group;
    bool joinsGroupAbove = false;  ///< Without a group, it takes the nearest among its ancestors.

    float shownValue = 0;
    TaskHandle slide;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    static void Describe(Fields<ToggleGroup>& fields);

    /// Without it, the toggle that is on stays on until another is chosen, and a click on it raises its event again.
    bool allowsNone = false;

    /// The enabled ones, in the order they joined.
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles; }
    /// Empty when none is on.
    Ref<Toggle> Chosen() const;
    void SetAllOff(bool notify = true);

private:
    friend class Toggle;

    void Join(Toggle& toggle);
    void TurnOffOthers(const Toggle* kept, bool notify);

    std::vector<Ref<Toggle>> toggles;
};

}  // namespace tavrik
