/*
 * Requests a password reset for an e-mail address and shows the outcome. Submit in the base class
 * locks the form and calls Send, which either swaps the form for the success panel or shows the
 * error in both the form and the alert. Hiding resets these parts for the next visit, and the two
 * ways back lead to the login panel, one of them straight on to the player account's page.
 */
#include "ui/account/sign_in/forgot_password_panel.h"

#include "backend/accounts/authenticator.h"
#include "catalogue/localization/main_localization_service.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/input_field.h"
#include "ui/account/sign_in/login_panel.h"
#include "ui/framework/panels/transitions.h"

namespace tavrik {

TAVRIK_REGISTER(ForgotPasswordSuccessPanel);
TAVRIK_REGISTER(ForgotPasswordPanel);

void ForgotPasswordPanel::Describe(Fields<ForgotPasswordPanel>& fields) {
    fields.Base<AuthPanel>();
    fields.Required("emailInput", &ForgotPasswordPanel::emailInput);
    fields.Required("submitForm", &ForgotPasswordPanel::submitForm);
    fields.Required("successPanel", &ForgotPasswordPanel::successPanel);
    fields.Required("alertPanel", &ForgotPasswordPanel::alertPanel);
    fields.Required("loginPanel", &ForgotPasswordPanel::loginPanel);
    fields.Method("ShowLogin", &ForgotPasswordPanel::ShowLogin);
    fields.Method("UseEngineLogin", &ForgotPasswordPanel::UseEngineLogin);
}

Task<> ForgotPasswordPanel::ShowRoutine() {
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::UserPasswordResetScreen);
    // Send hides the form after a success, so it must be brought back for each visit.
    submitForm->SetActive(true);
    TransitionScreen(Transitions::InRight);
    return AuthPanel::ShowRoutine();
}

Task<> ForgotPasswordPanel::HideRoutine() {
    successPanel->Hide();
    alertPanel->sceneObject->SetActive(false);
    // The address is dropped when the panel closes, so the next visit starts with an empty field.
    emailInput->SetTextSilently("");
    return AuthPanel::HideRoutine();
}

Task<> ForgotPasswordPanel::Send() {
    const AccountResult result = co_await Authenticator::RetrievePasswordAsync(emailInput->Text());
    // The user may have left while the request ran; its late answer must not open the success
    // panel or an alert then.
    if (IsInactive()) {
        co_return;
    }
    if (result) {
        // CallError unlocks the form after a failure, but nothing does so after a success, so it
        // happens here.
        SetButtonsInteractable(true);
        submitForm->SetActive(false);
        successPanel->Show();
    } else {
        CallError(result.error);
        alertPanel->Show(Localize(result.error));
    }
}

void ForgotPasswordPanel::ShowLogin() {
    Hide();
    loginPanel->Show();
}

void ForgotPasswordPanel::UseEngineLogin() {
    // The login panel must be showing before its web view is opened; false asks for signing in,
    // not signing up.
    ShowLogin();
    loginPanel->OpenLoginWithEngineWebView(false);
}

}  // namespace tavrik
