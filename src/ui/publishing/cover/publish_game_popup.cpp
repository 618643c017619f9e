/*
 * Leads from the editor's publish button to a popup that shows the cover and allows publishing
 * once the conditions are met. The button takes a snapshot, checks whether the draft may be
 * published, and opens the popup or, in Studio, changes the sub state. UpdateCoverImage runs on
 * showing and after a gallery pick; it prefers a local picture and otherwise downloads the
 * published one of a game being updated. Local and downloaded covers both go through
 * SetUiCoverImage, which checks the conditions again.
 */
#include "ui/publishing/cover/publish_game_popup.h"

#include "assets/model/x_assets.h"
#include "backend/accounts/authenticator.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/messages/conditions.h"
#include "core/preferences/preference_utils.h"
#include "core/types/gui_state.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/io/picture.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/records/save_game.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/game/gui.h"
#include "ui/publishing/cover/custom_cover.h"
#include "ui/publishing/cover/game_cover_capture_overlay.h"
#include "ui/publishing/cover/game_cover_creator_manager.h"

namespace tavrik {

TAVRIK_REGISTER(GameCoverCreatorPanelButton);
TAVRIK_REGISTER(GameCoverConditionCheckText);
TAVRIK_REGISTER(PublishGamePopup);

void GameCoverCreatorPanelButton::OnWake() {
    GetComponent<Button>()->onClick.Add(this, &GameCoverCreatorPanelButton::OnClick);
}

void GameCoverCreatorPanelButton::OnClick() {
    // In a test play the draft is the snapshot taken before it; the played scene must not take its place.
    const GuiSubstate now = GuiPhase::SubState;
    // Relies on the order of GuiSubstate: the states from EditorPlay to EditorFailure, both
    // included, count as a test play. A state added between them would skip the snapshot too.
    if (now < GuiSubstate::EditorPlay || now > GuiSubstate::EditorFailure) {
        SceneSnapshot::CreateSnapshot(true);
    }
    // The tutorial is tested first, so that no refusal is shown while it runs. The snapshot above
    // has been taken by then, and IsPublishableDraft reads the current one.
    if (TavrikTutorialState::IsRunning || !IsPublishableDraft()) {
        return;
    }
    if (TavrikProduct::IsStudio()) {
        Gui::ChangeSubState(GuiSubstate::EditorPublish);
    } else {
        UiManager::OpenPanel<PublishGamePopup>(UiLayer::BelowPopup);
    }
}

bool GameCoverCreatorPanelButton::IsPublishableDraft() {
    // Any status other than Validated counts as a minor.
    const bool isAdult = TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::Validated;
    // The first flag needs an adult and the second a minor, so they are never both true.
    const Refusal refusal =
        DetermineErrorMessages(isAdult && !Authenticator::HasUsername(), !isAdult,
                               SaveGameController::CurrentSnapshot->SaveGame->containsPremiumContent);
    // An empty title stands for no refusal, so each refusal must have one.
    if (refusal.title.empty()) {
        return true;
    }
    Modal::ShowModal(
        {.title = Localize(refusal.title), .message = Localize(refusal.message), .primaryLabel = Localize("Ok")});
    return false;
}

GameCoverCreatorPanelButton::Refusal GameCoverCreatorPanelButton::DetermineErrorMessages(bool isAdultLoggedOut,
                                                                                         bool isMinor,
                                                                                         bool containsPremiumAssets) {
    // The order decides which message wins: a draft without a playable asset gets this one,
    // whatever the user's age or account. Without premium content neither of the later checks
    // applies, so an adult without a username may go on.
    if (X_Assets::PlayableAssets.empty()) {
        return {"Oops!", "You can't play without a playable asset. Please add one to your game and try again."};
    }
    if (containsPremiumAssets && isMinor) {
        return {"publish.not_logged_in.underaged_user.title", "publish.not_logged_in.undseraged_user.message"};
    }
    if (containsPremiumAssets && isAdultLoggedOut) {
        return {"publish.not_logged_in.premium_content.title", "publish.not_logged_in.premium_content.message"};
    }
    return {};
}

void GameCoverConditionCheckText::Describe(Fields<GameCoverConditionCheckText>& fields) {
    using Self = GameCoverConditionCheckText;
    fields.Add("gamePublishConditions", &Self::gamePublishConditions);
    fields.Add("successColor", &Self::successColor);
    fields.Add("failedColor", &Self::failedColor);
    fields.Required("text", &Self::text);
    fields.Required("mark", &Self::mark);
}

void GameCoverConditionCheckText::CheckText() {
    // Any condition other than HasPlayable is treated as the one for the cover.
    const bool isReached = gamePublishConditions == GamePublishConditions::HasPlayable
                               ? !X_Assets::PlayableAssets.empty()
                               : Scene::GameCoverCreatorManager()->HasCoverPicture();
    text->color = mark->color = isReached ? successColor : failedColor;
    mark->sprite = Sprite::Icon(isReached ? "check_circle" : "cancel");
}

void PublishGamePopup::Describe(Fields<PublishGamePopup>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("publishBtn", &PublishGamePopup::publishBtn);
    fields.Required("gameCover", &PublishGamePopup::gameCover);
    fields.Add("checkTexts", &PublishGamePopup::checkTexts);
    fields.Method("PickImageFromGallery", &PublishGamePopup::PickImageFromGallery);
    fields.Method("SwitchToCapture", &PublishGamePopup::SwitchToCapture);
}

Task<> PublishGamePopup::ShowRoutine() {
    // The block is held under this popup's id, and the same id must release it.
    ConditionHandler::Controls.Block(InstanceId());
    // Runs before the base's routine, so that the picture and the publish button are set before
    // the popup's own showing begins.
    UpdateCoverImage();
    return AnimatedPanel::ShowRoutine();
}

Task<> PublishGamePopup::HideRoutine() {
    // A download that finished after the hiding would still write its picture and set
    // HasPreviousCover.
    download.Stop();
    ConditionHandler::Controls.Allow(InstanceId());
    return AnimatedPanel::HideRoutine();
}

void PublishGamePopup::OnDisable() {
    // Releases the block here as well, so that the controls do not stay blocked when the popup is
    // disabled without HideRoutine.
    ConditionHandler::Controls.Allow(InstanceId());
}

void PublishGamePopup::UpdateCoverImage() {
    // An earlier download must not finish later and replace the picture chosen below.
    download.Stop();
    // Cleared before SetUiCoverImage checks the conditions, as a flag left from an earlier draft
    // would count as a cover. LoadPublishedCover sets it again once the picture has arrived.
    Scene::GameCoverCreatorManager()->HasPreviousCover = false;
    const UserCapturedSprite cover = GameCoverCreatorManager::GetMostRecentUserCapturedSprite();
    SetUiCoverImage(cover.Sprite);
    const auto draft = DraftsMetaDataController::Instance().GetLocalDraftWithId(GameManager::CurrentGame.value().id);
    // Only an update's entry names a picture that the server has.
    if (!cover.HasSprite() && draft && draft->IsUpdatingGame()) {
        // Kept in the handle so that a later update or the hiding can stop it. Until it finishes,
        // the draft has no cover and publishing stays disabled.
        download = LoadPublishedCover(draft->CoverPicture);
    }
}

Task<> PublishGamePopup::LoadPublishedCover(std::string name) {
    // When nothing arrives, the flag stays false and the user has to capture or pick a cover.
    if (const auto texture = co_await RemoteTextureUtil::LoadGameCoverPicture(name, ImageSizes::Large)) {
        // Has to come before SetUiCoverImage, whose check reads it. It also makes the condition
        // independent of whether the picture could be saved.
        Scene::GameCoverCreatorManager()->HasPreviousCover = true;
        SaveGameController::SaveScreenshotAsJPG(texture->ToPicture(),
                                                static_cast<int>(ScreenShotSource::EditorModeByUser));
        SetUiCoverImage(texture);
    }
}

void PublishGamePopup::SetUiCoverImage(const Sprite& sprite) {
    gameCover->sprite = sprite;
    // Without a sprite the image object is hidden, not left as an empty picture.
    gameCover->sceneObject->SetActive(static_cast<bool>(sprite));
    CheckPublishConditions();
}

void PublishGamePopup::CheckPublishConditions() {
    // The button needs both a playable asset and a cover, while each text below shows the state of
    // a single condition, so the user sees which one is lacking.
    publishBtn->SetInteractable(Scene::GameCoverCreatorManager()->IsPublishConditionReached());
    for (GameCoverConditionCheckText* condition : checkTexts) {
        condition->CheckText();
    }
}

Task<> PublishGamePopup::PickImageFromGallery() {
    // The popup may have been closed while the picker was open. The picked cover is stored all the
    // same; just the refresh is left out.
    if (co_await GameCoverPreviewLayout::PickImageFromGallery(GameManager::CurrentGame.value().id) &&
        UiManager::GetLayer(*this)) {
        UpdateCoverImage();
    }
}

void PublishGamePopup::SwitchToCapture() {
    // A popup that is no longer on a layer must not put the editor into the capture state.
    if (UiManager::GetLayer(*this)) {
        Scene::GameCoverCreatorManager()->StartCapture();
        UiManager::OpenPanel<GameCoverCaptureOverlay>(UiLayer::BelowPopup);
    }
}

}  // namespace tavrik
