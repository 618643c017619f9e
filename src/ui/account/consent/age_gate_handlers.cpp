/*
 * Collects the user's age, from a slider in one panel and a typed number in the other, and reports
 * it to AgeGateService on submit. Both inputs end in OnAgeSelected, which keeps the age and
 * decides whether the submit button can be pressed. The studio panel also needs both toggles on,
 * and closes on submit only once the GDPR check is completed.
 */
#include "ui/account/consent/age_gate_handlers.h"

#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text_label.h"
#include "ui/account/consent/age_gate_service.h"
#include "ui/account/consent/country_code_manager.h"
#include "ui/account/consent/country_selection.h"
#include "ui/account/consent/gdpr_service.h"

namespace tavrik {

TAVRIK_REGISTER(AgePickerSlider);
TAVRIK_REGISTER(AgeGateHandlerApp);
TAVRIK_REGISTER(AgeGateHandlerStudio);

void AgePickerSlider::Describe(Fields<AgePickerSlider>& fields) {
    fields.Required("slider", &AgePickerSlider::slider);
    fields.Required("currentSelectedAge", &AgePickerSlider::currentSelectedAge);
    fields.Method("Step", &AgePickerSlider::Step);
}

void AgePickerSlider::OnWake() {
    // Silent, and before the listener is added, so the starting value does not count as a chosen
    // age.
    slider->SetValueSilently(0);
    slider->onValueChanged.Add(this, &AgePickerSlider::ChangeCurrentSelectedAge);
}

void AgePickerSlider::ChangeCurrentSelectedAge(float value) {
    const int age = static_cast<int>(value);
    // 100 shows as "100" and 101 as "100+", while the event still carries 101.
    currentSelectedAge->SetText(value > 100 ? GreaterThan100 : ToText(age));
    AgeSelectedEvent(age);
}

void AgePickerSlider::Step(int years) {
    slider->SetValue(slider->Value() + static_cast<float>(years));
}

void AbstractAgeGateHandler::Describe(Fields<AbstractAgeGateHandler>& fields) {
    fields.Base<UIPanel>();
    fields.Required("submitButton", &AbstractAgeGateHandler::submitButton);
}

void AbstractAgeGateHandler::OnWake() {
    Logging::Log("[AgeGatePanel] Initialize & Check", LogLevel::Debug);
    submitButton->SetInteractable(false);
    submitButton->onClick.Add(this, &AbstractAgeGateHandler::Submit);
}

Task<> AbstractAgeGateHandler::HideRoutine() {
    // A panel that reported no age, such as one shown for the terms only, closes without resolving
    // the check.
    if (hasReportedAge) {
        ShareWithThirdPartiesCheckResolver::Resolve();
    }
    return UIPanel::HideRoutine();
}

void AbstractAgeGateHandler::OnAgeSelected(int age) {
    selectedAge = age;
    UpdateContinueButton();
}

void AbstractAgeGateHandler::UpdateContinueButton() {
    submitButton->SetInteractable(CanContinue());
}

void AbstractAgeGateHandler::Submit() {
    // Comes before Hide, because HideRoutine looks at hasReportedAge.
    ReportAge();
    Hide();
}

void AbstractAgeGateHandler::ReportAge() {
    // The exchange sets the flag and gives its old value, so a second submit, as after an
    // incomplete GDPR check, does not report again.
    if (!std::exchange(hasReportedAge, true)) {
        AgeGateService::Instance()->AgeGateCheckComplete(selectedAge);
    }
}

void AgeGateHandlerApp::Describe(Fields<AgeGateHandlerApp>& fields) {
    fields.Base<AbstractAgeGateHandler>();
    fields.Required("agePickerSlider", &AgeGateHandlerApp::agePickerSlider);
}

void AgeGateHandlerApp::OnWake() {
    AbstractAgeGateHandler::OnWake();
    agePickerSlider->AgeSelectedEvent.Add(this, &AgeGateHandlerApp::OnAgeSelected);
}

void AgeGateHandlerStudio::Describe(Fields<AgeGateHandlerStudio>& fields) {
    fields.Base<AbstractAgeGateHandler>();
    fields.Required("ageSection", &AgeGateHandlerStudio::ageSection);
    fields.Required("countrySelection", &AgeGateHandlerStudio::countrySelection);
    fields.Required("ageInputField", &AgeGateHandlerStudio::ageInputField);
    fields.Required("tosToggle", &AgeGateHandlerStudio::tosToggle);
    fields.Required("privacyPolicyToggle", &AgeGateHandlerStudio::privacyPolicyToggle);
}

void AgeGateHandlerStudio::OnWake() {
    AbstractAgeGateHandler::OnWake();
    // ReportAge leads to a comparison with this minimum, so the country's value has to reach the
    // service before the submit.
    countrySelection->MinimumAgeChanged.Add(this, [](int age) {
        if (const auto ageGate = AgeGateService::Instance()) {
            ageGate->MinimumAge = age;
        }
    });
    // Text that does not parse counts as age 0, which CanContinue refuses while the age is asked
    // for.
    ageInputField->onValueChanged.Add(this,
                                      [this](const std::string& text) { OnAgeSelected(ParseInt(text).value_or(0)); });
    tosToggle->onValueChanged.Add(this, &AgeGateHandlerStudio::UpdateContinueButton);
    privacyPolicyToggle->onValueChanged.Add(this, &AgeGateHandlerStudio::UpdateContinueButton);
}

void AgeGateHandlerStudio::ShowForTermsOnly() {
    // A panel already on show is left alone, so its age section does not vanish while the user
    // fills it in.
    if (IsInactive()) {
        asksAge = false;
        ageSection->SetActive(false);
        Show();
    }
}

bool AgeGateHandlerStudio::CanContinue() const {
    return (!asksAge || selectedAge > 0) && tosToggle->IsOn() && privacyPolicyToggle->IsOn();
}

// Does not call the base version, which would hide the panel before the consent has been dealt
// with.
void AgeGateHandlerStudio::Submit() {
    if (asksAge) {
        ReportAge();
    }
    SubmitGDPRAsync();
}

Task<> AgeGateHandlerStudio::SubmitGDPRAsync() {
    // Keeps a second press from starting another request during the wait. Afterwards the button
    // follows the inputs again, so the user can retry if the panel stays open.
    submitButton->SetInteractable(false);
    co_await GDPRService::Instance()->OnAcceptGDPRAsync();
    UpdateContinueButton();
    if (GDPRService::Instance()->GDPRCheckCompleted) {
        Hide();
    }
}

}  // namespace tavrik
