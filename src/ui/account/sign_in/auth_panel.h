#pragma once

#include "assets/model/asset_roles.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class TextLabel;

/// A form of the sign-in screen, which is busy while its request runs.
class AuthPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<AuthPanel>& fields);

    void Init() override { IsInit = true; }
    bool IsBusy() const { return !buttonsInteractable; }

protected:
    /// Sends the form, unless it is busy.
    void Submit();
    virtual Task<> Send() = 0;
    void SetButtonsInteractable(bool interactable);
    /// Takes the key of a text.
    void CallError(const std::string& key);
    /// Shows a text that is already in the user's language.
    void ShowError(const std::string& text);
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

private:
    Ref<TextLabel> errorText;
    Ref<SceneObject> submitButtonText;
    Ref<SceneObject> submitButtonLoading;
    bool buttonsInteractable = true;
};

}  // namespace tavrik
