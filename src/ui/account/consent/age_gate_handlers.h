#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class CountrySelection;
class InputField;
class Slider;
class TextLabel;
class Toggle;

/// A slider that reads as an age.
class AgePickerSlider : public Component {
public:
    static constexpr const char* GreaterThan100 = "100+";
    static void Describe(Fields<AgePickerSlider>& fields);

    Event<int> AgeSelectedEvent;

private:
    void OnWake() override;
    void ChangeCurrentSelectedAge(float value);
    void Step(int years);

    Ref<Slider> slider;
    Ref<TextLabel> currentSelectedAge;
};

/// Asks for the user's age before the menu can be used. Closing it settles what the chosen country allows.
class AbstractAgeGateHandler : public UIPanel {
public:
    static void Describe(Fields<AbstractAgeGateHandler>& fields);

    /// Asks only for consent to the terms, where this panel is the one that does so. The stored age stays.
    virtual void ShowForTermsOnly() {}

protected:
    void OnWake() override;
    Task<> HideRoutine() override;
    void OnAgeSelected(int age);
    virtual void Submit();
    virtual bool CanContinue() const { return selectedAge > 0; }
    void UpdateContinueButton();
    /// Once in a run.
    void ReportAge();

    Ref<Button> submitButton;
    int selectedAge = 0;
    bool hasReportedAge = false;
};

/// Its layout is ui/account/consent/age_gate_handler_app.
class AgeGateHandlerApp : public AbstractAgeGateHandler {
public:
    static void Describe(Fields<AgeGateHandlerApp>& fields);

private:
    void OnWake() override;

    Ref<AgePickerSlider> agePickerSlider;
};

/// Studio's gate also takes the consent to the terms.
class AgeGateHandlerStudio : public AbstractAgeGateHandler {
public:
    static void Describe(Fields<AgeGateHandlerStudio>& fields);

    void ShowForTermsOnly() override;

private:
    void OnWake() override;
    void Submit() override;
    bool CanContinue() const override;
    Task<> SubmitGDPRAsync();

    Ref<SceneObject> ageSection;
    Ref<CountrySelection> countrySelection;  ///< Its country's minimum age is the one asked for.
    Ref<InputField> ageInputField;
    Ref<Toggle> tosToggle;
    Ref<Toggle> privacyPolicyToggle;
    bool asksAge = true;
};

}  // namespace tavrik
