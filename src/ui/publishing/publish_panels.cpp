/*
 * Handles the steps between opening the publish screen and choosing a cover. The login panel
 * offers signing in, publishing anonymously or going back, depending on age and premium content,
 * and the settings panel checks the form before it hands over to the submit panel. The panels
 * reach each other through `publishScreen` and read the draft from ShareController. Moving on
 * means hiding the current panel and showing the next.
 */
#include "ui/publishing/publish_panels.h"

#include "backend/accounts/authenticator.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/web_constants.h"
#include "core/preferences/preference_utils.h"
#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/text_label.h"
#include "game/scenes/async_scene_loader.h"
#include "ui/account/sign_in/auth_screen.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/publishing/publish_screen.h"
#include "ui/publishing/publish_submit_panel.h"
#include "ui/publishing/share/share_controller.h"

namespace tavrik {

namespace {

bool IsPublishingPremiumContent() {
    // Having no draft counts as having no premium content.
    return ShareController::DraftToPublish && ShareController::DraftToPublish->ContainsPremiumContent;
}

bool IsPublisherOldEnough() {
    // Any status other than Validated counts as too young, also one that is not decided yet.
    return TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::Validated;
}

}  // namespace

TAVRIK_REGISTER(PublishLoginPanel);
TAVRIK_REGISTER(PublishSettingsPanel);
TAVRIK_REGISTER(PublishDescriptionPanel);

void PublishLoginPanel::Describe(Fields<PublishLoginPanel>& fields) {
    using Self = PublishLoginPanel;
    fields.Base<UIPanel>();
    fields.Required("publishScreen", &Self::publishScreen);
    fields.Required("publishText", &Self::publishText);
    fields.Required("underageErrorText", &Self::underageErrorText);
    fields.Required("publishAnonymouslyButton", &Self::publishAnonymouslyButton);
    fields.Required("signInButton", &Self::signInButton);
    fields.Required("backButton", &Self::backButton);
    // Nothing in this class calls these three handlers; they are reached by the names given here.
    fields.Method("SwitchToAuthScreen", &Self::SwitchToAuthScreen);
    fields.Method("SwitchToDescriptionPanel", &Self::SwitchToDescriptionPanel);
    fields.Method("BackToCreatorMode", &Self::BackToCreatorMode);
}

bool PublishLoginPanel::IsNeeded() {
    // Someone old enough sees the panel until they have a username. Someone who is not cannot sign
    // in, so they skip it, unless premium content has to stop them here.
    return IsPublisherOldEnough() ? !Authenticator::HasUsername() : IsPublishingPremiumContent();
}

Task<> PublishLoginPanel::ShowRoutine() {
    const bool isPremium = IsPublishingPremiumContent();
    publishText->SetText(isPremium ? ContainsPremiumPublishTextKey : DefaultPublishTextKey);
    // With premium content the anonymous button gives way to the back button. Someone too young
    // then sees the error and the way back, with no sign-in button; without premium content,
    // signing in and publishing anonymously are both offered.
    underageErrorText->SetActive(isPremium && !IsPublisherOldEnough());
    signInButton->SetActive(IsPublisherOldEnough());
    backButton->SetActive(isPremium);
    publishAnonymouslyButton->SetActive(!isPremium);
    return UIPanel::ShowRoutine();
}

void PublishLoginPanel::SwitchToAuthScreen() {
    // The id is copied now, and success and failure both reopen the screen with it. The screen
    // then asks IsNeeded again, so a signed-in creator lands on the settings and one who gave up
    // sees this panel again.
    const Handler<> resume(publishScreen,
                           [screen = publishScreen, id = publishScreen->UpdateGameId] { screen->ShowForGame(id); });
    // The screen has to be inactive before `resume` runs, because ShowForGame does nothing on an
    // active one.
    publishScreen->Hide();
    MainMenuUI::AuthScreen()->Show(AuthPanelData{.onLoginSuccessCallback = resume, .onLoginFailedCallback = resume});
}

void PublishLoginPanel::SwitchToDescriptionPanel() {
    Hide();
    publishScreen->SettingsPanel->ShowForGame(publishScreen->UpdateGameId);
}

void PublishLoginPanel::BackToCreatorMode() {
    // Needs CurrentGameData to be set; value() throws when it is empty.
    AsyncSceneLoader::BuildDraft(ShareController::CurrentGameData.value(), true);
}

void PublishSettingsPanel::Describe(Fields<PublishSettingsPanel>& fields) {
    fields.Base<GameSettingsPanel>();
    fields.Required("publishScreen", &PublishSettingsPanel::publishScreen);
    fields.Required("titleText", &PublishSettingsPanel::titleText);
    fields.Required("secondaryTitleText", &PublishSettingsPanel::secondaryTitleText);
    fields.Method("ShowTermsOfService", &PublishSettingsPanel::ShowTermsOfService);
}

void PublishSettingsPanel::ShowForGame(const std::string& editGameId) {
    // Must come first: it stores the id that IsEditMode reads for both titles.
    GameSettingsPanel::ShowForGame(editGameId);
    titleText->SetText(IsEditMode() ? EditTitle : PublishTitle);
    secondaryTitleText->SetText(IsEditMode() ? EditSecondaryTitle : PublishSecondaryTitle);
}

void PublishSettingsPanel::ConsumeEscapeKey() {
    // Without this panel the screen would be empty.
    publishScreen->CancelPublish();
}

void PublishSettingsPanel::OnSubmit() {
    // On bad input the panel stays open under the message, with the typed text kept.
    if (!IsInputValid()) {
        Modal::ShowModal({.title = Localize("notification.error.title"),
                          .message = Localize("game.publish.error"),
                          .primaryLabel = Localize("Ok"),
                          .type = Modal::ModalType::Error});
        return;
    }
    // Hiding leaves the fields as they are, and the submit panel reads them from here when it
    // uploads.
    Hide();
    // An empty cover tells the submit panel that there is no current picture to offer, as for a
    // new game.
    publishScreen->SubmitPanel->ShowWithCover(gameData ? gameData->coverPicture : "");
}

void PublishSettingsPanel::ShowTermsOfService() {
    OpenLink(WebConstants::TermsOfServiceURL());
}

void PublishDescriptionPanel::Describe(Fields<PublishDescriptionPanel>& fields) {
    using Self = PublishDescriptionPanel;
    fields.Base<UIPanel>();
    fields.Required("publishScreen", &Self::publishScreen);
    fields.Required("titleInput", &Self::titleInput);
    fields.Required("descriptionInput", &Self::descriptionInput);
    fields.Required("errorText", &Self::errorText);
    fields.Method("NextPanel", &Self::NextPanel);
}

Task<> PublishDescriptionPanel::ShowRoutine() {
    // Each showing starts blank and without the error from an earlier attempt.
    errorText->sceneObject->SetActive(false);
    titleInput->SetText("");
    descriptionInput->SetText("");
    return UIPanel::ShowRoutine();
}

void PublishDescriptionPanel::NextPanel() {
    // The same rule as in the settings panel: "Go!" is long enough, "Go" is not.
    const bool isValid = GameSettingsPanel::IsLongEnough(titleInput->Text()) &&
                         GameSettingsPanel::IsLongEnough(descriptionInput->Text());
    // The settings panel's subtitle serves as the error, with a full stop added. It is set in
    // either case but shown for invalid input.
    errorText->SetText(Localize(PublishSettingsPanel::PublishSecondaryTitle) + ".");
    errorText->sceneObject->SetActive(!isValid);
    if (isValid) {
        Hide();
        publishScreen->SubmitPanel->Show();
    }
}

}  // namespace tavrik
