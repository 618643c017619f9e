/*
 * Runs the user's own profile tab, from avatar and sign-in choices to the move of a legacy account
 * to a player account. Init subscribes to account, avatar, picture and moderation events, and most
 * of their handlers end in SetUp, which redraws the screen from Authenticator::CurrentUser and
 * AvatarSwitch::Avatar. A login only sets resetAvatarPreview; the old avatar is dropped when the
 * user record arrives or the screen is next shown, whichever is first. Migration runs from the
 * popup through a web view to Migrate.
 */
#include "ui/menu/profile/profile_screen.h"

#include "backend/accounts/authenticator.h"
#include "backend/accounts/engine_account.h"
#include "backend/records/user_avatar.h"
#include "catalogue/localization/main_localization_service.h"
#include "challenges/challenges_service.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "core/preferences/preference_utils.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/files.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_label.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "ui/account/moderation/moderation_notices_service.h"
#include "ui/account/sign_in/auth_screen.h"
#include "ui/account/sign_in/login_panel.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/profile/more_info_panel.h"
#include "ui/menu/profile/profile_picture_component.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/shell/web_view_panel.h"

namespace tavrik {

TAVRIK_REGISTER(ProfileScreen);
TAVRIK_REGISTER(MigrateToEngineAccountPopup);

// Fields registered with Add may be absent from a layout and are checked for null before use.
// Those marked Required are used without a check.
void ProfileScreen::Describe(Fields<ProfileScreen>& fields) {
    fields.Base<UIPanel>();
    fields.Add("avatarImage", &ProfileScreen::avatarImage);
    fields.Add("avatarBackground", &ProfileScreen::avatarBackground);
    fields.Add("avatarCreatorButtonText", &ProfileScreen::avatarCreatorButtonText);
    fields.Required("username", &ProfileScreen::username);
    fields.Add("playerChallengesLevelDisplay", &ProfileScreen::playerChallengesLevelDisplay);
    fields.Required("guestName", &ProfileScreen::guestName);
    fields.Required("currentXPAmount", &ProfileScreen::currentXPAmount);
    fields.Required("signUpContainer", &ProfileScreen::signUpContainer);
    fields.Required("migrateToEngineAccountButton", &ProfileScreen::migrateToEngineAccountButton);
    fields.Required("settingsDotNotification", &ProfileScreen::settingsDotNotification);
    fields.Required("moreInfo", &ProfileScreen::moreInfo);
    fields.Required("profilePictureComponent", &ProfileScreen::profilePictureComponent);
    fields.Method("OpenAvatarCreator", &ProfileScreen::OpenAvatarCreator);
    fields.Method("OpenAuthMenu", &ProfileScreen::OpenAuthMenu);
    fields.Method("LoginWithEngineAccount", &ProfileScreen::LoginWithEngineAccount);
    fields.Method("SignUpAtEngineAccount", &ProfileScreen::SignUpAtEngineAccount);
    fields.Method("OpenMoreInfoMenu", &ProfileScreen::OpenMoreInfoMenu);
    fields.Method("OpenMigrationPopup", &ProfileScreen::OpenMigrationPopup);
}

void ProfileScreen::Init() {
    // The exchange sets the flag and returns its old value, so a second call leaves before it can
    // subscribe the handlers twice.
    if (std::exchange(IsInit, true)) {
        return;
    }
    // Only marks the avatar as outdated. ShowRoutine or OnUserReceived does the reset and clears
    // the mark.
    Authenticator::OnLoginSuccess.Add(this, [this] { resetAvatarPreview = true; });
    Authenticator::OnCloudLogout.Add(this, &ProfileScreen::OnLogout);
    Authenticator::OnReceivedUserFromDB.Add(this, &ProfileScreen::OnUserReceived);
    Authenticator::OnUserNamed.Add(this, &ProfileScreen::SetUp);
    TavrikPreferenceUtils::AgeValidationStatusUpdated().Add(this, &ProfileScreen::ShowLoginOptions);
    MessageBroker::Instance().Subscribe<ChangedCurrentUserAvatarEvent>({this, &ProfileScreen::ReloadPicture});
    profilePictureComponent->ProfilePictureDownloadedEvent.Add(this, &ProfileScreen::SetProfilePicture);
    MainMenuUI::AuthScreen()->Login->LoginCanceledEvent.Add(this, &ProfileScreen::ReturnToProfileScreen);
    // The service may be null, in which case the dots are driven by OnEnable alone and stay off.
    if (const auto notices = ModerationNoticesService::Instance()) {
        notices->OnNewModerationNotice.Add(this, &ProfileScreen::ShowNotification);
        notices->OnModerationNoticeChecked.Add(this, &ProfileScreen::HideNotification);
    }
    ReloadPicture();
}

// Reads the unread state afresh each time the object is enabled.
void ProfileScreen::OnEnable() {
    const auto notices = ModerationNoticesService::Instance();
    SetNotification(notices && notices->HasUnreadModerationNotices);
}

Task<> ProfileScreen::ShowRoutine() {
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::UserScreen);
    // Has to precede SetUp, which would otherwise draw the former user's avatar. The reset also
    // empties the picture, hence the new download.
    if (resetAvatarPreview) {
        ResetAvatarPreview();
        ReloadPicture();
    }
    SetUp();
    // Compared before ActiveScreen is assigned below. With the assignment first, the two would
    // always be equal and the transition would never play.
    if (MainMenuUI::ActiveScreen != MainMenuUI::Screens::ProfileScreen) {
        TransitionScreen(Transitions::InCenter);
    }
    state = PanelStates::Active;
    MainMenuUI::ActiveScreen = MainMenuUI::Screens::ProfileScreen;
    co_return;
}

Task<> ProfileScreen::HideRoutine() {
    moreInfo->Hide();
    return UIPanel::HideRoutine();
}

// Safe to repeat, as it derives each element from the current state. The name and the guest label
// are opposites, both decided by HasUsername.
void ProfileScreen::SetUp() {
    const UserData& user = Authenticator::CurrentUser;
    ShowLoginOptions();
    ShowAvatar();
    username->SetPlainText(user.username);
    username->sceneObject->SetActive(Authenticator::HasUsername());
    guestName->SetActive(!Authenticator::HasUsername());
    // The amount is optional: 250 gives "250 XP", and no value gives just " XP".
    currentXPAmount->SetPlainText((user.currencyGold ? std::to_string(*user.currencyGold) : "") + " XP");
    if (playerChallengesLevelDisplay) {
        playerChallengesLevelDisplay->SetPlainText(std::to_string(ChallengeUtils::GetCurrentUserLevel()));
    }
}

// Also runs by itself when the age status changes, so a guest who has just been validated gets the
// sign-up choices without a full SetUp. The migration button does not depend on age.
void ProfileScreen::ShowLoginOptions() {
    const bool isGuest = !Authenticator::HasUser() || Authenticator::IsAnonymous();
    signUpContainer->SetActive(isGuest && TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::Validated);
    migrateToEngineAccountButton->SetActive(Authenticator::IsLegacyAccount());
}

// An avatar may exist without a sprite. The background and the "Create your avatar" text then
// show, just as with no avatar.
void ProfileScreen::ShowAvatar() {
    const auto sprite = AvatarSwitch::Avatar ? AvatarSwitch::Avatar->AvatarSprite : nullptr;
    if (avatarImage) {
        avatarImage->sprite = sprite;
        avatarImage->sceneObject->SetActive(sprite != nullptr);
    }
    if (avatarBackground) {
        avatarBackground->SetActive(sprite == nullptr);
    }
    if (avatarCreatorButtonText) {
        avatarCreatorButtonText->SetText(sprite ? "Update your avatar" : "Create your avatar");
    }
    // Fills the gap while a download is under way, which later replaces the saved picture.
    // Requiring an avatar keeps the saved file from coming back right after ResetAvatarPreview.
    // Loading it raises no event, so SetUp is not entered again.
    if (AvatarSwitch::Avatar && !HasProfilePicture()) {
        profilePictureComponent->LoadLocalProfilePicture();
    }
}

void ProfileScreen::ResetAvatarPreview() {
    resetAvatarPreview = false;
    AvatarSaveController::ClearAllUserCharactersData();
    // Also stops a running download. If it finished later, SetProfilePicture would create an
    // avatar again from the former user's picture.
    profilePictureComponent->ResetProfilePicture();
    AvatarSwitch::Avatar = nullptr;
}

void ProfileScreen::OnLogout() {
    ResetAvatarPreview();
    SetUp();
}

// ReloadPicture empties the picture before SetUp runs. With an avatar present, the user therefore
// sees the saved picture first and then the downloaded one.
void ProfileScreen::OnUserReceived() {
    if (resetAvatarPreview) {
        ResetAvatarPreview();
    }
    ReloadPicture();
    SetUp();
}

void ProfileScreen::ReloadPicture() {
    profilePictureComponent->DownloadProfilePicture(Authenticator::CurrentUser);
}

void ProfileScreen::SetProfilePicture(std::shared_ptr<Texture> texture) {
    // A picture can arrive for a user with no avatar, so a default one is created to hold it.
    if (!AvatarSwitch::Avatar) {
        AvatarSwitch::Avatar = std::make_shared<UserAvatar>("x_teen_boy");
    }
    AvatarSwitch::Avatar->ProfilePictureTexture = std::move(texture);
    SetUp();
}

bool ProfileScreen::HasProfilePicture() const {
    return profilePictureComponent->HasProfilePicture();
}

void ProfileScreen::SetNotification(bool shown) {
    settingsDotNotification->SetActive(shown);
    moreInfo->SetNotification(shown);
}

void ProfileScreen::OpenAvatarCreator() {
    // Recorded before the scene change begins.
    MainMenuUI::OriginScreen = MainMenuUI::Screens::ProfileScreen;
    TavrikAnalytics::LogParameterEvent(TavrikAnalyticsEvents::UserAvatar,
                                       {{"username", TavrikAnalytics::Username()},
                                        {"userId", Authenticator::CurrentUser.id},
                                        {"mode", std::string(AvatarSwitch::Avatar ? "UPDATE" : "CREATE")}});
    AsyncSceneLoader::OpenAvatarCreator();
}

void ProfileScreen::OpenAuthMenu() {
    MainMenuUI::AuthScreen()->Show({}, {}, this);
}

void ProfileScreen::OpenEngineAccountPage(bool signUp) {
    MainMenuUI::AuthScreen()->ShowPlayerAccountLogin(this, signUp);
}

void ProfileScreen::OpenMoreInfoMenu() {
    moreInfo->Show();
}

// The sign-in screen is shared by the whole menu, so a cancelled login may have nothing to do with
// this screen. While this one is inactive, the sign-in screen is left alone.
void ProfileScreen::ReturnToProfileScreen() {
    if (!IsInactive()) {
        MainMenuUI::AuthScreen()->Back();
    }
}

void ProfileScreen::OpenMigrationPopup() {
    UiManager::OpenPanel<MigrateToEngineAccountPopup>(
        MigrateToEngineAccountUiData{.confirmCallback = {this, &ProfileScreen::StartMigration}}, UiLayer::Popup);
}

// The loading screen opens before the web view and stays until one of its two callbacks closes it:
// the cancel handler here, or Migrate once the answer has been processed.
void ProfileScreen::StartMigration() {
    UiManager::OpenPanel<LoadingScreen>(LoadingUiData{.LoadingTextKey = LoadingScreen::DefaultLoadingText},
                                        UiLayer::LoadingScreen);
    UiManager::OpenPanel<WebViewPanel>(
        WebViewUiData{.ResponseMessageReceivedCallback = {this, &ProfileScreen::Migrate},
                      .WebViewCancelCallback = [] { UiManager::ClosePanel<LoadingScreen>(); },
                      .Url = Authenticator::PlayerAccount().GetAccountLoginUrl(true)},
        UiLayer::System);
}

// Takes the message by value, so that the coroutine owns it across the waits.
Task<> ProfileScreen::Migrate(BrowserMessage message) {
    const AccountResult login = co_await Authenticator::TryEngineAccountLogin(message, false);
    // A login that did not succeed short-circuits, so the migration is not even requested.
    const bool hasMoved = login && co_await Authenticator::MigrateToEngineAccount();
    UiManager::ClosePanel<LoadingScreen>();
    // Three outcomes follow. A failed login shows an error, using the server's text only for a
    // server error. A successful one goes on even if the migration failed. A result that is
    // neither ends quietly with the loading screen closed.
    if (login.HasFailed()) {
        Modal::ShowOops(EscapeRichText(Localize(login.IsServerError() ? login.error : "Failed to authenticate")),
                        Modal::ButtonAction::Oops);
    } else if (login) {
        if (!hasMoved) {
            Modal::ShowOops(Localize("profile.migration.failed"));
        }
        // Runs after a failed migration too, because the login itself has succeeded and the user's
        // data must be fetched.
        co_await Authenticator::GetUserMeLoggedIn();
    }
}

void MigrateToEngineAccountPopup::Describe(Fields<MigrateToEngineAccountPopup>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("Confirm", &MigrateToEngineAccountPopup::Confirm);
}

// The popup must be opened with MigrateToEngineAccountUiData, as the cast result is used without a
// check.
void MigrateToEngineAccountPopup::OnShow(const UiData& data) {
    confirmAction = data.As<MigrateToEngineAccountUiData>()->confirmCallback;
}

Task<> MigrateToEngineAccountPopup::HideRoutine() {
    // Dropped on every hide, confirmed or not, so no callback bound to the profile screen outlives
    // the showing.
    confirmAction = nullptr;
    return AnimatedPanel::HideRoutine();
}

void MigrateToEngineAccountPopup::Confirm() {
    // Called before Hide, whose routine clears the callback.
    confirmAction();
    Hide();
}

}  // namespace tavrik
