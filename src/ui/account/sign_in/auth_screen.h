#pragma once

#include "assets/model/asset_roles.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class ForgotPasswordPanel;
class LoginPanel;

/// What is to follow a sign-in.
struct AuthPanelData : IUiData {
    Handler<> onLoginSuccessCallback;
    Handler<> onLoginFailedCallback;  ///< The user left without signing in.
};

/// The menu's sign-in screen. Its layout is ui/account/sign_in/auth_screen.
class AuthScreen : public UIPanel, public IInit {
public:
    static void Describe(Fields<AuthScreen>& fields);

    Ref<LoginPanel> Login;
    Ref<ForgotPasswordPanel> ForgotPassword;

    void Init() override;
    /// Shows the screen, and at once the player account's page.
    void ShowPlayerAccountLogin(UIPanel* previous, bool signUp);
    /// Leaves it for the screen that it was opened from.
    void FinishSignIn();
    /// Goes back, if whoever opened it waits for the outcome.
    void GiveUpRequest();

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> BackRoutine() override;
    /// Shows the screen that it was opened from, unless the callback does that.
    void Return(const Handler<>& callback);
};

}  // namespace tavrik
