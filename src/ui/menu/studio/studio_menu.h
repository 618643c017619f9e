#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/graphics/sprite.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class Image;
class MoreInfoPanel;
class ProfilePictureComponent;
class TextLabel;
class Texture;

/// The one-time introduction of Studio in the phone app, and its seen flag.
namespace StudioFeatureUI {
bool HasUserSeenIntroduction();
void UserHasSeenIntroduction();
void ResetIntroductionFlag();
void ShowFeatureIntroductionPanel();
void OnOpenStudioWebsite();
}  // namespace StudioFeatureUI

/// Tells a phone user about Studio once: closing it or following it both end it for good.
class StudioFeatureIntroductionPanel : public AnimatedPanel {
public:
    static void Describe(Fields<StudioFeatureIntroductionPanel>& fields);

    void OnClose();
    void OnTryItOut();

private:
    void OnWake() override;

    Ref<Button> tryItOut;
    Ref<Button> closeButton;
};

/// The settings button of Studio's side panel, with the dot of unread moderation notices.
class SidePanelDesktopExtension : public Component {
public:
    static void Describe(Fields<SidePanelDesktopExtension>& fields);

    void ShowNotification();
    void HideNotification();
    void CheckUnreadModerationNotices();
    void OpenMoreInfoMenu();
    /// A tab chosen in the side panel leaves the settings.
    void CloseMoreInfoMenu();
    void DisableExperimentalWarningPopup();

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> settingsButton;
    Ref<SceneObject> settingsDotNotification;
    Ref<MoreInfoPanel> moreInfo;
};

/// Sign in and sign up through the player account, in the system's browser, with a toast for the outcome.
class LoginSignupComponent : public Component {
public:
    static void Describe(Fields<LoginSignupComponent>& fields);

    void OpenLoginWithEngineWebView();
    void OpenSignUpWithEngineWebView();
    /// The page's answer: the authorisation code and the state joined by "&".
    static Task<> OnMessageReceived(std::string answer);
    void IsLoginSignupAvailable(bool available);
    static void OnLoginSuccessPanelClosed();

private:
    void OnWake() override;
    static Task<> SignIn(bool signUp);

    Ref<Button> signInButton;
    Ref<Button> signUpButton;
};

/// The side panel's user: the sign-in buttons, or the picture and the name.
class ProfileUIHandler : public Component {
public:
    static void Describe(Fields<ProfileUIHandler>& fields);

    virtual void UpdateProfileUI();
    void SetupUsername(bool hasUsername);
    void SetProfilePicture(std::shared_ptr<Texture> texture);

protected:
    void OnWake() override;
    void OnEnable() override { UpdateProfileUI(); }
    void OnDestroy() override;

    Ref<LoginSignupComponent> loginSignupComponent;
    Ref<ProfilePictureComponent> profilePictureComponent;
    Ref<TextLabel> username;
};

/// Quits the app from its button.
class QuitApp : public Component {
public:
    static void Describe(Fields<QuitApp>&) {}
    static void Quit();

private:
    void OnWake() override;
};

/// Opens the product's home page from its button.
class TavrikLinkButton : public Component {
public:
    static void Describe(Fields<TavrikLinkButton>&) {}

private:
    void OnFirstFrame() override;
};

/// A share button that shows a tick for three seconds after each click.
class ShareButton : public Component {
public:
    static void Describe(Fields<ShareButton>& fields);

    static constexpr double ConfirmationSeconds = 3;

    void OnShareButtonClicked();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    Task<> RestoreShareImage();

    Ref<Image> image;
    Sprite shareImage;
    Sprite checkImage;
};

/// Hides its object when Escape goes down.
class HideOnEscape : public Component {
public:
    static void Describe(Fields<HideOnEscape>&) {}

private:
    void Update() override;
};

/// Fits every scroll view below it to a mouse wheel, in Studio only.
class ScrollMouseController : public Component {
public:
    enum class MovementType { Clamped, Elastic, Unrestricted };

    static void Describe(Fields<ScrollMouseController>& fields);

    static constexpr float ScreenWidth = 1080;

    /// Points a notch on a screen that wide.
    static float WheelStep(float sensitivity, float screenWidth);

    float ScrollSensitivity = 25;
    MovementType ScrollRectMovementType = MovementType::Elastic;
    bool ScrollBarInteractive = true;

    void UpdateScrollBarSettings();

private:
    void OnWake() override;
};

/// The build screen's get-started carousel, which leads to the exporter's page.
class BuildPanelDesktopExtension : public Component {
public:
    static void Describe(Fields<BuildPanelDesktopExtension>& fields);

    void Init();
    void OnGetStartedClicked();
    void HideCarousel();
    void DisableExperimentalWarningPopup();

private:
    void OnEnable() override;
    void Update() override;

    /// Put away for the rest of the run.
    static inline bool isCarouselDismissed = false;

    Ref<Button> getStartedButton;
    Ref<Button> closeButton;
    Ref<SceneObject> carousel;
    bool isInit = false;
};

/// Fetches the local and cloud drafts anew.
class DraftSyncButton : public Component {
public:
    static void Describe(Fields<DraftSyncButton>&) {}
    static void StartDownloadSync();

private:
    void OnFirstFrame() override;
};

}  // namespace tavrik
