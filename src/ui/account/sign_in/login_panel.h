#pragma once

#include "engine/platform/browser.h"
#include "ui/account/sign_in/auth_panel.h"

namespace tavrik {

class AuthScreen;
class InputField;
class PanelAnimation;

/// Offers the player account after a request by e-mail address has failed.
class LoginAlertPopup : public Component {
public:
    static void Describe(Fields<LoginAlertPopup>& fields);

    void Show(const std::string& reason, Handler<> onClose = {});
    void CloseAlertPanel() { Close(std::exchange(onCloseCallback, nullptr)); }

private:
    void LoginWithEngine();
    Task<> Close(Handler<> then);

    Ref<PanelAnimation> alertPanel;
    Ref<TextLabel> reasonText;
    Event<> onLoginWithEngine;
    Handler<> onCloseCallback;
};

/// Signs in with an e-mail address and a password, or with a player account through the browser.
class LoginPanel : public AuthPanel {
public:
    static void Describe(Fields<LoginPanel>& fields);

    Event<> LoginCanceledEvent;  ///< The player account's page was closed without a result.

    void OpenLoginWithEngineWebView(bool signUp);

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> BackRoutine() override;
    Task<> Send() override;
    void SwitchToForgotPassword();
    Task<> OnMessageReceived(BrowserMessage message);
    void OnLoginSuccess();
    AuthScreen& Owner() const;

    Ref<InputField> emailOrUsernameInput;
    Ref<InputField> passwordInput;
    Ref<LoginAlertPopup> loginAlertPopup;
};

/// Confirms a sign-in for two seconds.
class LoginSuccessfulPanel : public AnimatedPanel {
public:
    static constexpr float LoginSuccessfulShowTime = 2;

private:
    Task<> ShowRoutine() override;
};

}  // namespace tavrik
