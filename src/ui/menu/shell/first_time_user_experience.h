#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Control;

enum class FirstTimeUserExperienceStyleEnum { None, Play, Create, All };

/// Asks a new user whether they came to play or to create.
class FirstTimeUserExperiencePanel : public AnimatedPanel {
public:
    static void Describe(Fields<FirstTimeUserExperiencePanel>& fields);

    /// Lasts for this run.
    static inline FirstTimeUserExperienceStyleEnum SelectedStyle = FirstTimeUserExperienceStyleEnum::None;
    static inline Event<> OnHide;

    /// Makes the choice permanent, unless one already is. The user's first game, played or created, does this.
    static void StoreSelectedStyle();
    static bool IsStyleStored();

private:
    void Choose(FirstTimeUserExperienceStyleEnum style);
    Task<> HideRoutine() override;
};

enum class DisplayElementType { None, SceneObjects, Components, Selectables, Event };

/// Tunes something to the new user's answer, until that is permanent.
class FirstTimeUserExperienceElement : public Component {
public:
    static void Describe(Fields<FirstTimeUserExperienceElement>& fields);

private:
    void OnEnable() override;
    void Init();
    void Apply();

    DisplayElementType elementTypeToDisplay = DisplayElementType::None;
    FirstTimeUserExperienceStyleEnum targetedStyle = FirstTimeUserExperienceStyleEnum::None;
    Ref<SceneObject> targetObject;
    bool setActive = false;
    Ref<Component> component;
    bool setEnabled = false;
    Ref<Control> selectable;
    bool interactable = false;
    Event<> eventMethod;
};

}  // namespace tavrik
