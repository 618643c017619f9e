#pragma once

#include "ui/account/sign_in/auth_panel.h"

namespace tavrik {

class InputField;
class LoginAlertPopup;
class LoginPanel;

/// Says that the e-mail is on its way.
class ForgotPasswordSuccessPanel : public UIPanel {};

/// Has an e-mail sent with which to choose a new password.
class ForgotPasswordPanel : public AuthPanel {
public:
    static void Describe(Fields<ForgotPasswordPanel>& fields);

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> Send() override;
    void ShowLogin();
    void UseEngineLogin();

    Ref<InputField> emailInput;
    Ref<SceneObject> submitForm;
    Ref<ForgotPasswordSuccessPanel> successPanel;
    Ref<LoginAlertPopup> alertPanel;
    Ref<LoginPanel> loginPanel;
};

}  // namespace tavrik
