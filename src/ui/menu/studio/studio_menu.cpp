/*
 * Drives Studio's side panel, sign-in, profile, scrolling and build-screen carousel, along with
 * the phone app's introduction to Studio. Most components attach their handlers to buttons when
 * they wake or on their first frame. A sign-in runs from a button through the browser to the
 * account login and ends in a toast, while the profile part listens to the authenticator's events
 * and swaps the sign-in buttons for the picture and name. What has been seen or switched off is
 * kept in preferences, but the carousel's dismissal lives only in a static flag.
 */
#include "ui/menu/studio/studio_menu.h"

#include <cmath>

#include "backend/accounts/authenticator.h"
#include "backend/accounts/engine_account.h"
#include "backend/cloud/cloud_manager.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_constants.h"
#include "engine/input/input.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/platform/browser.h"
#include "engine/platform/desktop.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/account/moderation/moderation_notices_service.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/build_screen/build_panel.h"
#include "ui/menu/build_screen/drafts_menu_panel.h"
#include "ui/menu/profile/more_info_panel.h"
#include "ui/menu/profile/profile_picture_component.h"
#include "ui/menu/profile/profile_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

TAVRIK_REGISTER(StudioFeatureIntroductionPanel);
TAVRIK_REGISTER(SidePanelDesktopExtension);
TAVRIK_REGISTER(LoginSignupComponent);
TAVRIK_REGISTER(ProfileUIHandler);
TAVRIK_REGISTER(QuitApp);
TAVRIK_REGISTER(TavrikLinkButton);
TAVRIK_REGISTER(ShareButton);
TAVRIK_REGISTER(HideOnEscape);
TAVRIK_REGISTER(ScrollMouseController);
TAVRIK_REGISTER(BuildPanelDesktopExtension);
TAVRIK_REGISTER(DraftSyncButton);

namespace {

// Both DisableExperimentalWarningPopup methods write through here, so the side panel and the build
// screen switch off the same stored warning.
void StoreExperimentalWarningOff() {
    Preferences::SetInt(TavrikPreferenceConstants::ShowAlphaWarning, 0);
}

}  // namespace

bool StudioFeatureUI::HasUserSeenIntroduction() {
    // A missing key reads as 0, the same value that ResetIntroductionFlag writes, so both count as
    // not seen.
    return Preferences::GetInt(TavrikPreferenceConstants::HasSeenStudioIntroduction, 0) > 0;
}

void StudioFeatureUI::UserHasSeenIntroduction() {
    Preferences::SetInt(TavrikPreferenceConstants::HasSeenStudioIntroduction, 1);
}

void StudioFeatureUI::ResetIntroductionFlag() {
    Preferences::SetInt(TavrikPreferenceConstants::HasSeenStudioIntroduction, 0);
}

void StudioFeatureUI::ShowFeatureIntroductionPanel() {
    UiManager::OpenPanel<StudioFeatureIntroductionPanel>(UiLayer::Popup);
}

void StudioFeatureUI::OnOpenStudioWebsite() {
    OpenLink(WebConstants::TavrikStudioWebsite());
}

void StudioFeatureIntroductionPanel::Describe(Fields<StudioFeatureIntroductionPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("tryItOut", &StudioFeatureIntroductionPanel::tryItOut);
    fields.Required("closeButton", &StudioFeatureIntroductionPanel::closeButton);
}

void StudioFeatureIntroductionPanel::OnWake() {
    // This override replaces the base class's wake, which therefore has to be called explicitly.
    AnimatedPanel::OnWake();
    closeButton->onClick.Add(this, &StudioFeatureIntroductionPanel::OnClose);
    tryItOut->onClick.Add(this, &StudioFeatureIntroductionPanel::OnTryItOut);
}

void StudioFeatureIntroductionPanel::OnClose() {
    StudioFeatureUI::UserHasSeenIntroduction();
    Hide();
}

void StudioFeatureIntroductionPanel::OnTryItOut() {
    // Following the link counts as having seen the introduction, just as closing it does.
    StudioFeatureUI::UserHasSeenIntroduction();
    StudioFeatureUI::OnOpenStudioWebsite();
    Hide();
}

void SidePanelDesktopExtension::Describe(Fields<SidePanelDesktopExtension>& fields) {
    fields.Required("settingsButton", &SidePanelDesktopExtension::settingsButton);
    fields.Required("settingsDotNotification", &SidePanelDesktopExtension::settingsDotNotification);
    fields.Required("moreInfo", &SidePanelDesktopExtension::moreInfo);
    fields.Method("OpenMoreInfoMenu", &SidePanelDesktopExtension::OpenMoreInfoMenu);
    fields.Method("DisableExperimentalWarningPopup", &SidePanelDesktopExtension::DisableExperimentalWarningPopup);
}

void SidePanelDesktopExtension::OnWake() {
    settingsButton->onClick.Add(this, &SidePanelDesktopExtension::OpenMoreInfoMenu);
}

void SidePanelDesktopExtension::OnEnable() {
    // Reads the present state before listening, because the handlers are removed while the panel
    // is disabled and notices that came or were checked in that time went unheard.
    CheckUnreadModerationNotices();
    if (const auto notices = ModerationNoticesService::Instance()) {
        notices->OnNewModerationNotice.Add(this, &SidePanelDesktopExtension::ShowNotification);
        notices->OnModerationNoticeChecked.Add(this, &SidePanelDesktopExtension::HideNotification);
    }
}

void SidePanelDesktopExtension::OnDisable() {
    // Balances OnEnable. Without the removal, each time the panel is shown again would add the
    // handlers once more.
    if (const auto notices = ModerationNoticesService::Instance()) {
        notices->OnNewModerationNotice.RemoveAll(this);
        notices->OnModerationNoticeChecked.RemoveAll(this);
    }
}

void SidePanelDesktopExtension::CheckUnreadModerationNotices() {
    const auto notices = ModerationNoticesService::Instance();
    // Without the service there is nothing to read, so both marks keep the state they had.
    if (!notices) {
        return;
    }
    const bool unread = notices->HasUnreadModerationNotices;
    settingsDotNotification->SetActive(unread);
    moreInfo->SetNotification(unread);
}

void SidePanelDesktopExtension::ShowNotification() {
    settingsDotNotification->SetActive(true);
}

void SidePanelDesktopExtension::HideNotification() {
    settingsDotNotification->SetActive(false);
}

void SidePanelDesktopExtension::OpenMoreInfoMenu() {
    // A notice that came while the panel was shown lit only this panel's dot.
    CheckUnreadModerationNotices();
    moreInfo->Show();
}

void SidePanelDesktopExtension::CloseMoreInfoMenu() {
    moreInfo->Hide();
}

void SidePanelDesktopExtension::DisableExperimentalWarningPopup() {
    StoreExperimentalWarningOff();
}

void LoginSignupComponent::Describe(Fields<LoginSignupComponent>& fields) {
    fields.Required("signInButton", &LoginSignupComponent::signInButton);
    fields.Required("signUpButton", &LoginSignupComponent::signUpButton);
    fields.Method("OpenLoginWithEngineWebView", &LoginSignupComponent::OpenLoginWithEngineWebView);
    fields.Method("OpenSignUpWithEngineWebView", &LoginSignupComponent::OpenSignUpWithEngineWebView);
}

void LoginSignupComponent::OnWake() {
    signInButton->onClick.Add(this, &LoginSignupComponent::OpenLoginWithEngineWebView);
    signUpButton->onClick.Add(this, &LoginSignupComponent::OpenSignUpWithEngineWebView);
}

// The sign-in outlives the buttons, which hide as soon as the user is known.
void LoginSignupComponent::OpenLoginWithEngineWebView() {
    SignIn(false);
}

void LoginSignupComponent::OpenSignUpWithEngineWebView() {
    SignIn(true);
}

// Static, so it touches no member and does not depend on the component whose button started it.
Task<> LoginSignupComponent::SignIn(bool signUp) {
    // A new visit replaces the one before it, whose answer is then refused.
    Browser::EndVisit();
    const std::optional<std::string> answer =
        co_await KeepRunning(Authenticator::PlayerAccount().StudioAuthenticate(signUp));
    // An empty answer ends the sign-in silently, with neither a success nor an error toast.
    if (answer) {
        co_await OnMessageReceived(*answer);
    }
}

// Takes the answer by value, so the coroutine owns the text across its suspension even if the
// caller's string is gone. The result then goes one of three ways: success shows a toast, failure
// shows an error toast, and an outcome that is neither shows nothing.
Task<> LoginSignupComponent::OnMessageReceived(std::string answer) {
    AccountResult result;
    // An exception from the awaited login surfaces at the co_await, so the try has to enclose it.
    // Only std::invalid_argument is handled; other exceptions leave through the task.
    try {
        result = co_await KeepRunning(Authenticator::TryEngineAccountLogin(answer, true));
    } catch (const std::invalid_argument& error) {
        // A foreign or missing state: the answer was not to our page.
        Logging::Log(Format("[LoginSignupComponent] {0}", error.what()), LogLevel::Warning);
        // Turns the refusal into an ordinary failure, so that the user still gets the error toast
        // below.
        result.outcome = AccountResult::Outcome::Failed;
    }
    if (result) {
        UiManager::ShowAlert(Localize("Login successful"), 0, AlertNotificationTypeEnum::Success, true, false);
        co_return;
    }
    // Neither a success nor a failure, so there is nothing to tell the user.
    if (!result.HasFailed()) {
        co_return;
    }
    // Only server errors go to the crash report. The user sees the same toast for every failure.
    if (result.IsServerError()) {
        Logging::LogCrashReportError(Format("Login Error: {0}", result.error));
    }
    UiManager::ShowAlert(Localize("Login failed. Please try again later"), 0, AlertNotificationTypeEnum::Error, true,
                         false);
}

// Changes only whether the buttons react. Whether they are shown is decided by
// ProfileUIHandler::UpdateProfileUI.
void LoginSignupComponent::IsLoginSignupAvailable(bool available) {
    signInButton->SetInteractable(available);
    signUpButton->SetInteractable(available);
}

void LoginSignupComponent::OnLoginSuccessPanelClosed() {
    if (const auto profile = MainMenuUI::ProfileScreen()) {
        profile->Show();
    }
}

void ProfileUIHandler::Describe(Fields<ProfileUIHandler>& fields) {
    fields.Required("loginSignupComponent", &ProfileUIHandler::loginSignupComponent);
    fields.Required("profilePictureComponent", &ProfileUIHandler::profilePictureComponent);
    fields.Required("username", &ProfileUIHandler::username);
}

// These subscriptions last from wake to destruction rather than from enable to disable, so a login
// or logout also updates the panel while it is hidden.
void ProfileUIHandler::OnWake() {
    Authenticator::OnCloudLogout.Add(this, &ProfileUIHandler::UpdateProfileUI);
    Authenticator::OnReceivedUserFromDB.Add(this, &ProfileUIHandler::UpdateProfileUI);
    profilePictureComponent->ProfilePictureDownloadedEvent.Add(this, &ProfileUIHandler::SetProfilePicture);
}

void ProfileUIHandler::OnDestroy() {
    Authenticator::OnCloudLogout.RemoveAll(this);
    Authenticator::OnReceivedUserFromDB.RemoveAll(this);
    // The authenticator's events are static and outlast this object, but the picture component may
    // already be gone by now, so it is tested first.
    if (profilePictureComponent) {
        profilePictureComponent->ProfilePictureDownloadedEvent.RemoveAll(this);
    }
}

// Shows one of three states. Without an engine player login there are only the sign-in buttons;
// with one there is the picture, and the name joins it only if the user has chosen one.
void ProfileUIHandler::UpdateProfileUI() {
    const bool anonymous = !CloudManager::IsLoggedInWithEnginePlayerLogin();
    loginSignupComponent->sceneObject->SetActive(anonymous);
    profilePictureComponent->sceneObject->SetActive(!anonymous);
    if (anonymous) {
        username->sceneObject->SetActive(false);
        // Returns before CurrentUser is read, as there is no logged-in user to show.
        return;
    }
    // Starts a round trip: when the download is done, ProfilePictureDownloadedEvent calls
    // SetProfilePicture, which puts the picture up.
    profilePictureComponent->DownloadProfilePicture(Authenticator::CurrentUser);
    SetupUsername(Authenticator::HasUsername());
}

void ProfileUIHandler::SetupUsername(bool hasUsername) {
    if (hasUsername) {
        username->SetPlainText(Authenticator::CurrentUser.username);
    }
    username->sceneObject->SetActive(hasUsername);
}

// The event's texture is ignored. The event serves only as the signal that the picture can now be
// loaded from its local copy.
void ProfileUIHandler::SetProfilePicture(std::shared_ptr<Texture>) {
    profilePictureComponent->LoadLocalProfilePicture();
}

void QuitApp::OnWake() {
    GetComponent<Button>()->onClick.Add(this, [] { Quit(); });
}

void QuitApp::Quit() {
    Lifecycle::RequestQuit();
}

void TavrikLinkButton::OnFirstFrame() {
    GetComponent<Button>()->onClick.Add(this, [] { OpenLink(WebConstants::TavrikWebsiteURL()); });
}

void ShareButton::Describe(Fields<ShareButton>& fields) {
    fields.Required("image", &ShareButton::image);
    fields.Add("shareImage", &ShareButton::shareImage);
    fields.Add("checkImage", &ShareButton::checkImage);
}

void ShareButton::OnFirstFrame() {
    GetComponent<Button>()->onClick.Add(this, &ShareButton::OnShareButtonClicked);
}

void ShareButton::OnDestroy() {
    // The button sits on the same object and may be destroyed before this component, hence the
    // test.
    if (const Ref<Button> button = GetComponent<Button>()) {
        button->onClick.RemoveAll(this);
    }
}

void ShareButton::OnShareButtonClicked() {
    // Only the picture changes here; this handler does no sharing of its own.
    image->sprite = checkImage;
    StartRoutine(RestoreShareImage());
}

Task<> ShareButton::RestoreShareImage() {
    co_await Seconds(ConfirmationSeconds);
    image->sprite = shareImage;
}

void HideOnEscape::Update() {
    if (Input::WasPressed(KeyCode::Escape)) {
        // Switches off the object that this component sits on, so something else has to show it
        // again.
        sceneObject->SetActive(false);
    }
}

void ScrollMouseController::Describe(Fields<ScrollMouseController>& fields) {
    fields.Add("ScrollSensitivity", &ScrollMouseController::ScrollSensitivity);
    fields.Add("ScrollRectMovementType", &ScrollMouseController::ScrollRectMovementType);
    fields.Add("ScrollBarInteractive", &ScrollMouseController::ScrollBarInteractive);
}

// Scales the step linearly with the screen's width, so that a notch covers the same share of any
// screen. With a sensitivity of 25, a width of 1080 gives 25 points and a width of 2160 gives 50.
float ScrollMouseController::WheelStep(float sensitivity, float screenWidth) {
    // A row that scrolls only sideways takes a plain wheel as sideways travel already, towards its end as the wheel
    // comes towards the user, so it keeps the sign of a column.
    return sensitivity * screenWidth / ScreenWidth;
}

void ScrollMouseController::OnWake() {
    // The Studio test is made only here. A direct call to UpdateScrollBarSettings applies the
    // settings in any edition.
    if (TavrikProduct::IsStudio()) {
        UpdateScrollBarSettings();
    }
}

void ScrollMouseController::UpdateScrollBarSettings() {
    // Indexed by MovementType, so the order must match that enum: the default, Elastic, has the
    // value 1 and picks the second entry. A new enum value needs an entry here too, or the lookup
    // runs past the end.
    static constexpr ScrollMovement Movements[] = {ScrollMovement::Clamped, ScrollMovement::Elastic,
                                                   ScrollMovement::Unrestricted};
    // The width is read once per call, so the steps keep their size after a resize until this is
    // called again.
    const float width = static_cast<float>(Screen::Width());
    // Includes inactive views, since waking applies the settings only once and a view hidden at
    // that moment would otherwise keep its own.
    for (const Ref<ScrollView>& view : GetComponentsInChildren<ScrollView>(Include::Inactive)) {
        view->movement = Movements[static_cast<int>(ScrollRectMovementType)];
        view->wheelStep = WheelStep(ScrollSensitivity, width);
    }
    for (const Ref<Scrollbar>& bar : GetComponentsInChildren<Scrollbar>(Include::Inactive)) {
        bar->SetInteractable(ScrollBarInteractive);
    }
}

void BuildPanelDesktopExtension::Describe(Fields<BuildPanelDesktopExtension>& fields) {
    fields.Required("getStartedButton", &BuildPanelDesktopExtension::getStartedButton);
    fields.Required("closeButton", &BuildPanelDesktopExtension::closeButton);
    fields.Required("carousel", &BuildPanelDesktopExtension::carousel);
    fields.Method("OnGetStartedClicked", &BuildPanelDesktopExtension::OnGetStartedClicked);
    fields.Method("HideCarousel", &BuildPanelDesktopExtension::HideCarousel);
    fields.Method("DisableExperimentalWarningPopup", &BuildPanelDesktopExtension::DisableExperimentalWarningPopup);
}

void BuildPanelDesktopExtension::Update() {
    const Ref<BuildPanel> build = MainMenuUI::BuildScreen();
    // Waits, frame by frame, for the build screen to exist and finish its own set-up. The pointer
    // is tested before IsInit is read, and isInit keeps the handlers from being added again on
    // later frames.
    if (!isInit && build && build->IsInit) {
        Init();
    }
    // Counts only while the carousel is really on show. Otherwise an Escape meant for something
    // else would dismiss a carousel that a hidden parent covers.
    if (Input::WasPressed(KeyCode::Escape) && carousel->IsActiveInHierarchy()) {
        HideCarousel();
    }
}

void BuildPanelDesktopExtension::OnEnable() {
    // The flag is static, so a dismissal also holds for a panel that is built anew later in the
    // same run.
    carousel->SetActive(!isCarouselDismissed);
}

void BuildPanelDesktopExtension::HideCarousel() {
    // Has to be set as well as hiding the object, or the next OnEnable would bring the carousel
    // back.
    isCarouselDismissed = true;
    carousel->SetActive(false);
}

// Does not test isInit itself, so a second call would attach both handlers twice, and one click
// would then open the page twice.
void BuildPanelDesktopExtension::Init() {
    getStartedButton->onClick.Add(this, &BuildPanelDesktopExtension::OnGetStartedClicked);
    closeButton->onClick.Add(this, &BuildPanelDesktopExtension::HideCarousel);
    isInit = true;
}

void BuildPanelDesktopExtension::OnGetStartedClicked() {
    OpenLink(WebConstants::TavrikWebsiteEngineExporterSectionURL());
    // Following the link also puts the carousel away for the rest of the run.
    HideCarousel();
}

void BuildPanelDesktopExtension::DisableExperimentalWarningPopup() {
    StoreExperimentalWarningOff();
}

void DraftSyncButton::OnFirstFrame() {
    GetComponent<Button>()->onClick.Add(this, [] { StartDownloadSync(); });
}

void DraftSyncButton::StartDownloadSync() {
    // Without a drafts screen there is no list to reload, and the click does nothing.
    if (BuildPanel::DraftsScreen) {
        BuildPanel::DraftsScreen->ForceReload();
    }
}

}  // namespace tavrik
