/*
 * Signs a player in with an e-mail or username and a password, or through a player account page
 * opened in a web view. Both ways end in OnLoginSuccess, which opens LoginSuccessfulPanel with a
 * handler to AuthScreen::FinishSignIn. A failed password request goes to LoginAlertPopup, whose
 * close handler leads to AuthScreen::GiveUpRequest, while a failed account login is reported
 * through CallError. The panel finds its AuthScreen through the scene hierarchy, so it has to sit
 * under one.
 */
#include "ui/account/sign_in/login_panel.h"

#include "backend/accounts/authenticator.h"
#include "backend/accounts/engine_account.h"
#include "catalogue/localization/main_localization_service.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/text_label.h"
#include "ui/account/sign_in/auth_screen.h"
#include "ui/account/sign_in/forgot_password_panel.h"
#include "ui/framework/panels/panel_animation.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shell/web_view_panel.h"

namespace tavrik {

TAVRIK_REGISTER(LoginAlertPopup);
TAVRIK_REGISTER(LoginPanel);
TAVRIK_REGISTER(LoginSuccessfulPanel);

void LoginAlertPopup::Describe(Fields<LoginAlertPopup>& fields) {
    fields.Required("alertPanel", &LoginAlertPopup::alertPanel);
    fields.Required("reasonText", &LoginAlertPopup::reasonText);
    fields.Add("onLoginWithEngine", &LoginAlertPopup::onLoginWithEngine);
    fields.Method("LoginWithEngine", &LoginAlertPopup::LoginWithEngine);
    fields.Method("CloseAlertPanel", &LoginAlertPopup::CloseAlertPanel);
}

void LoginAlertPopup::Show(const std::string& reason, Handler<> onClose) {
    // Held until the popup is closed or the engine login is chosen; another Show before then
    // replaces it unrun.
    onCloseCallback = std::move(onClose);
    reasonText->SetPlainText(reason);
    sceneObject->SetActive(true);
    alertPanel->ShowAnimation();
}

void LoginAlertPopup::LoginWithEngine() {
    // The sign-in goes on, so whoever asked for it is not told that it was given up.
    onCloseCallback = nullptr;
    sceneObject->SetActive(false);
    onLoginWithEngine();
}

// CloseAlertPanel has already moved the handler out of onCloseCallback, so a Show during the
// animation cannot change which one runs here. It runs last, once the popup is off.
Task<> LoginAlertPopup::Close(Handler<> then) {
    co_await alertPanel->HideAnimation();
    sceneObject->SetActive(false);
    then();
}

void LoginPanel::Describe(Fields<LoginPanel>& fields) {
    fields.Base<AuthPanel>();
    fields.Required("emailOrUsernameInput", &LoginPanel::emailOrUsernameInput);
    fields.Required("passwordInput", &LoginPanel::passwordInput);
    fields.Required("loginAlertPopup", &LoginPanel::loginAlertPopup);
    fields.Method("OpenLoginWithEngineWebView", &LoginPanel::OpenLoginWithEngineWebView);
    fields.Method("SwitchToForgotPassword", &LoginPanel::SwitchToForgotPassword);
}

AuthScreen& LoginPanel::Owner() const {
    // Inactive parents count too, so the lookup does not depend on the screen being active.
    return *GetComponentInParent<AuthScreen>(Include::Inactive);
}

Task<> LoginPanel::ShowRoutine() {
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::UserSignInScreen);
    return AuthPanel::ShowRoutine();
}

Task<> LoginPanel::HideRoutine() {
    emailOrUsernameInput->SetTextSilently("");
    passwordInput->SetTextSilently("");
    // Switched off directly and not through CloseAlertPanel, so hiding the panel does not run
    // GiveUpRequest.
    loginAlertPopup->sceneObject->SetActive(false);
    return AuthPanel::HideRoutine();
}

Task<> LoginPanel::BackRoutine() {
    Owner().Back();
    co_return;
}

Task<> LoginPanel::Send() {
    emailOrUsernameInput->Deactivate();
    passwordInput->Deactivate();
    const AccountResult result =
        co_await Authenticator::LoginWithEmailAndPassword(emailOrUsernameInput->Text(), passwordInput->Text());
    if (result) {
        OnLoginSuccess();
    } else if (result.HasFailed() && IsActive()) {
        // The key may hold the seconds to wait, as {0}.
        const std::string message = Format(Localize(result.error), result.retryAfterSeconds);
        ShowError(message);
        loginAlertPopup->Show(message, {&Owner(), &AuthScreen::GiveUpRequest});
    } else {
        // Reached when the result is neither a success nor a failure, and also when a failure
        // arrives after the panel has stopped being active; in that case no message is shown.
        SetButtonsInteractable(true);
    }
}

void LoginPanel::SwitchToForgotPassword() {
    if (!IsBusy()) {
        Hide();
        Owner().ForgotPassword->Show();
    }
}

void LoginPanel::OpenLoginWithEngineWebView(bool signUp) {
    if (IsBusy()) {
        return;
    }
    const WebViewUiData page{.ResponseMessageReceivedCallback = {this, &LoginPanel::OnMessageReceived},
                             .WebViewCancelCallback = {this, [this] { LoginCanceledEvent(); }},
                             .Url = Authenticator::PlayerAccount().GetAccountLoginUrl(signUp)};
    UiManager::OpenPanel<WebViewPanel>(page, UiLayer::System);
}

Task<> LoginPanel::OnMessageReceived(BrowserMessage message) {
    const AccountResult result = co_await Authenticator::TryEngineAccountLogin(message, true);
    if (result) {
        OnLoginSuccess();
    } else if (result.HasFailed()) {
        // Only a server error passes on its own text; other failures share one fixed text.
        CallError(result.IsServerError() ? result.error : "Failed to authenticate");
    }
}

void LoginPanel::OnLoginSuccess() {
    SetButtonsInteractable(false);
    UiManager::OpenPanel<LoginSuccessfulPanel>(Handler<>(&Owner(), &AuthScreen::FinishSignIn), UiLayer::Popup);
}

Task<> LoginSuccessfulPanel::ShowRoutine() {
    co_await AnimatedPanel::ShowRoutine();
    // The wait starts after the base routine has finished, so the time it takes is not part of the
    // two seconds.
    co_await RealSeconds(LoginSuccessfulShowTime);
    Hide();
}

}  // namespace tavrik
