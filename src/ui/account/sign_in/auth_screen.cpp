/*
 * Hosts the login and password forms and decides where the user goes afterwards. Each showing
 * starts with the login form. Leaving, whether by success or by going back, ends in Return, which
 * prefers the callback of whoever opened the screen to the previous panel, and that to the
 * profile.
 */
#include "ui/account/sign_in/auth_screen.h"

#include "engine/templates/fields.h"
#include "ui/account/sign_in/forgot_password_panel.h"
#include "ui/account/sign_in/login_panel.h"
#include "ui/framework/panels/transitions.h"
#include "ui/menu/profile/profile_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

TAVRIK_REGISTER(AuthScreen);

void AuthScreen::Describe(Fields<AuthScreen>& fields) {
    fields.Base<UIPanel>();
    fields.Required("login", &AuthScreen::Login);
    fields.Required("forgotPasswordPanel", &AuthScreen::ForgotPassword);
}

void AuthScreen::Init() {
    // exchange yields the old value, so the two forms are initialized at the first call and later
    // calls do nothing.
    if (!std::exchange(IsInit, true)) {
        Login->Init();
        ForgotPassword->Init();
    }
}

void AuthScreen::ShowPlayerAccountLogin(UIPanel* previous, bool signUp) {
    Show({}, {}, previous);
    Login->OpenLoginWithEngineWebView(signUp);
}

Task<> AuthScreen::ShowRoutine() {
    ForgotPassword->Hide();
    Login->Show();
    TransitionScreen(Transitions::InBottom);
    return UIPanel::ShowRoutine();
}

Task<> AuthScreen::HideRoutine() {
    Login->Hide();
    ForgotPassword->Hide();
    return UIPanel::HideRoutine();
}

Task<> AuthScreen::BackRoutine() {
    // Going back is refused while a login request runs, so its outcome still finds the screen
    // open.
    if (!IsActive() || Login->IsBusy()) {
        co_return;
    }
    const auto* request = UIData.As<AuthPanelData>();
    // The callback or the earlier screen comes first, so that what follows is in place while this
    // screen slides out.
    Return(request ? request->onLoginFailedCallback : nullptr);
    TransitionScreen(Transitions::OutBottom);
    co_await TransitionEnd();
    if (!transition || !IsActive()) {
        Hide();
    }
}

void AuthScreen::FinishSignIn() {
    const auto* request = UIData.As<AuthPanelData>();
    Hide();
    Return(request ? request->onLoginSuccessCallback : nullptr);
}

void AuthScreen::GiveUpRequest() {
    // Without a request nobody waits for an outcome, and the screen stays open. With one, Back
    // follows the usual way, including the refusal while a login is busy.
    if (UIData.As<AuthPanelData>()) {
        Back();
    }
}

void AuthScreen::Return(const Handler<>& callback) {
    if (callback) {
        callback();
    } else if (previousPanel) {
        previousPanel->Show();
    } else if (const auto profile = MainMenuUI::ProfileScreen()) {
        profile->Show();
    }
}

}  // namespace tavrik
