#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class InputField;
class RichTranslationText;

/// Asks a new account for its name, and stays until the user exists. It is opened on UiLayer::Popup.
class EnterNamePanel : public AnimatedPanel {
public:
    static constexpr int MinUserNameLength = 3;
    static void Describe(Fields<EnterNamePanel>& fields);

    /// Opens it, and ends when it closes.
    static Task<> Ask();

private:
    Task<> ShowRoutine() override;
    Task<> SubmitUserNameAsync();
    Task<bool> ValidateUsername(std::string username);
    void ShowError(const std::string& key, std::vector<std::string> arguments = {});
    void HideError();
    void SetBusy(bool busy);

    Ref<RichTranslationText> errorText;
    Ref<InputField> nameInput;
    Ref<SceneObject> errorBorder;
    Ref<SceneObject> submitButtonText;
    Ref<SceneObject> submitButtonLoading;
    bool isBusy = false;
};

}  // namespace tavrik
