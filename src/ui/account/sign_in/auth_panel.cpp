/*
 * Runs the common cycle of a sign-in form: Submit hides the old error, locks the form and calls
 * the derived class's Send. The lock is one flag, which also swaps the button's text for its
 * loading sign. An error unlocks the form again, as do showing and hiding it, but after a success
 * Send has to do so itself if the form stays open.
 */
#include "ui/account/sign_in/auth_panel.h"

#include "catalogue/localization/main_localization_service.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

void AuthPanel::Describe(Fields<AuthPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("errorText", &AuthPanel::errorText);
    fields.Required("submitButtonText", &AuthPanel::submitButtonText);
    fields.Required("submitButtonLoading", &AuthPanel::submitButtonLoading);
    fields.Method("Submit", &AuthPanel::Submit);
}

void AuthPanel::Submit() {
    // A second click while a request runs ends here, so Send is not started twice.
    if (buttonsInteractable) {
        errorText->sceneObject->SetActive(false);
        SetButtonsInteractable(false);
        Send();
    }
}

void AuthPanel::SetButtonsInteractable(bool interactable) {
    buttonsInteractable = interactable;
    submitButtonText->SetActive(interactable);
    submitButtonLoading->SetActive(!interactable);
}

void AuthPanel::CallError(const std::string& key) {
    ShowError(Localize(key));
}

void AuthPanel::ShowError(const std::string& text) {
    errorText->SetPlainText(text);
    errorText->sceneObject->SetActive(true);
    // Unlocks the form together with the message, so that the user can correct the input and
    // submit again.
    SetButtonsInteractable(true);
}

Task<> AuthPanel::ShowRoutine() {
    errorText->sceneObject->SetActive(false);
    SetButtonsInteractable(true);
    return UIPanel::ShowRoutine();
}

Task<> AuthPanel::HideRoutine() {
    // A form hidden in the middle of a request must not go on reporting that it is busy.
    SetButtonsInteractable(true);
    return UIPanel::HideRoutine();
}

}  // namespace tavrik
