#pragma once

#include <string>

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

/// Has the creator's phone play the draft that is being built.
class SendToMobileService : public Object {
public:
    static SendToMobileService& Instance();
    /// Empty for a draft that has not been saved yet.
    static std::string CurrentDraftId();
    /// Whether the backend took the request.
    static Task<bool> PostRequest(std::string draftId);

    void OnSendToMobileButtonClicked();
    /// Ignored while another runs. A failure is shown.
    Task<> RequestPlayRemote();

private:
    bool isRequestingRemotePlay = false;
};

/// Sends the draft when the button on its object is pressed.
class EditorSendToMobileButton : public Component {
    void OnWake() override;
};

/// Tells the creator to pick up their phone, or first to sign in.
class RemotePlayPopup : public AnimatedPanel {
public:
    static void Describe(Fields<RemotePlayPopup>& fields);

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    void OnShow(const UiData& data) override;
    void OnCloseButtonClicked() { Hide(); }

    Ref<SceneObject> defaultInstructions;
    Ref<SceneObject> anonymousErrorInstructions;
};

}  // namespace tavrik
