/*
 * Runs publishing inside the editor, from the choice of a cover to the success panel. Open
 * prepares the draft through ShareController and fills the cover slots; gameCovers holds file and
 * sprite by slot, and selectedCover names the slot to send. Changes of text, genre, cover or
 * loading state pass through CheckPublishConditions, which decides whether submit can be pressed.
 * Submit uploads copies of the inputs, then hides the panel, waits for the editor to be active
 * again and opens SuccessfulPublicationPanel. HideRoutine ends the publishing state that
 * TriggerShare began.
 */
#include "ui/publishing/studio_publish_panel.h"

#include <algorithm>

#include "assets/model/x_assets.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/texture_util.h"
#include "core/timing/routines.h"
#include "engine/io/format.h"
#include "engine/io/json.h"
#include "engine/platform/desktop.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/async_scene_loader.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/local_drafts_controller.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/game/gui.h"
#include "ui/publishing/cover/custom_cover.h"
#include "ui/publishing/cover/game_cover_capture_overlay.h"
#include "ui/publishing/cover/game_cover_creator_manager.h"
#include "ui/publishing/game_upload.h"
#include "ui/publishing/publish_submit_panel.h"
#include "ui/publishing/share/share_controller.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikStudioPublishSettingsPanel);
TAVRIK_REGISTER(SuccessfulPublicationPanel);

void TavrikStudioPublishSettingsPanel::Describe(Fields<TavrikStudioPublishSettingsPanel>& fields) {
    using Self = TavrikStudioPublishSettingsPanel;
    fields.Base<GameSettingsPanel>();
    fields.Required("submitButtonLoading", &Self::submitButtonLoading);
    fields.Required("coverPictureLabel", &Self::coverPictureLabel);
    // Added rather than required, so a panel may lack this label; Init tests it before use.
    fields.Add("customImageFileHint", &Self::customImageFileHint);
    fields.Required("screenshotButtons", &Self::screenshotButtons);
    fields.Method("SelectScreenshot", &Self::SelectScreenshot);
    fields.Method("SwitchToCapture", &Self::SwitchToCapture);
    fields.Method("PickImageFromGallery", &Self::PickImageFromGallery);
    fields.Method("Close", &Self::Close);
}

// The early return keeps a repeated call from adding the three change handlers again. They are
// registered under this panel, the key by which OnDestroy removes them.
void TavrikStudioPublishSettingsPanel::Init() {
    if (IsInit) {
        return;
    }
    GameSettingsPanel::Init();
    if (customImageFileHint) {
        customImageFileHint->SetText(Localize("game_cover.popup.custom_image.info", {{"MAX_MB", "50"}}));
    }
    titleInput->onValueChanged.Add(this, [this](const std::string&) { CheckPublishConditions(); });
    descriptionInput->onValueChanged.Add(this, [this](const std::string&) { CheckPublishConditions(); });
    genreDropdown->onValueChanged.Add(this, [this](int) { CheckPublishConditions(); });
}

// The handlers capture this panel, so they must be gone before it is; a control that was never set
// or no longer exists is passed over.
void TavrikStudioPublishSettingsPanel::OnDestroy() {
    if (titleInput) {
        titleInput->onValueChanged.RemoveAll(this);
    }
    if (descriptionInput) {
        descriptionInput->onValueChanged.RemoveAll(this);
    }
    if (genreDropdown) {
        genreDropdown->onValueChanged.RemoveAll(this);
    }
}

// Unlike ShareController::TriggerShare, this opens no loading screen and loads no scene, because
// the panel publishes from within the editor.
void TavrikStudioPublishSettingsPanel::TriggerShare(bool isSingleplayer) {
    ShareController::IsPublishing = true;
    ShareController::PrepareDraft(isSingleplayer);
}

void TavrikStudioPublishSettingsPanel::OpenForDraft(const std::string& updatingGameId) {
    ShowForGame(updatingGameId);
    // An earlier opening may still be waiting for its pictures. It is stopped so that it does not
    // fill the same buttons as the new one.
    opening.Stop();
    opening = StartRoutine(Open());
}

// Clears the covers and the selection of the last use before anything is loaded. TriggerShare must
// come before InitializeScreenshots, which returns at once while DraftToPublish is empty.
Task<> TavrikStudioPublishSettingsPanel::Open() {
    ActivateLoading(false);
    gameCovers.clear();
    selectedCover.reset();
    for (const Ref<PublishScreenshotButton>& button : screenshotButtons) {
        button->SetCover("", nullptr);
        button->DeselectButton();
    }
    if (!IsEditMode()) {
        genreDropdown->SetValueSilently(0);
    }
    // None or one playable asset makes the draft singleplayer; two or more make it multiplayer.
    TriggerShare(X_Assets::PlayableAssets.size() < 2);
    co_await InitializeScreenshots();
    CheckPublishConditions();
}

// Refills the slots from the draft's pictures, both on opening and on return from a capture. With
// six buttons, a new game fills slots 0 to 5, while an update leaves slot 0 alone and fills 1 to
// 5.
Task<> TavrikStudioPublishSettingsPanel::InitializeScreenshots() {
    if (!ShareController::DraftToPublish) {
        co_return;
    }
    // An update keeps the first place for the cover that its game has now.
    int slot = IsEditMode() ? 1 : 0;
    for (int position = slot; position < std::ssize(screenshotButtons); ++position) {
        gameCovers.erase(position);
        screenshotButtons[position]->SetCover("", nullptr);
    }
    const std::vector<std::string> paths = co_await ShareController::DraftToPublish->Screenshots();
    // Taken before slot advances below. CoverCandidates returns at most this many paths, so the
    // loop cannot run past the last button.
    const std::size_t room = screenshotButtons.size() - slot;
    for (const std::string& path : co_await SaveQueue::Run([paths, room] { return CoverCandidates(paths, room); })) {
        // A file that does not load uses up no slot, so the pictures stand next to each other
        // without gaps.
        if (const auto texture = TextureUtil::LoadFromFile(path)) {
            SetCover(slot++, {path, texture});
        }
    }
    if (IsEditMode() && ShareController::CurrentGameData && !ShareController::CurrentGameData->coverPicture.empty()) {
        co_await LoadPublishedCover(ShareController::CurrentGameData->coverPicture);
    }
    // A choice made earlier is kept, including slot 0 as selected by LoadPublishedCover; otherwise
    // the first stored cover is taken, if there is one.
    if (!selectedCover) {
        const auto first = gameCovers.begin();
        if (first != gameCovers.end()) {
            SelectScreenshot(first->first);
        }
    }
    coverPictureLabel->SetActive(gameCovers.empty());
}

// Downloads the game's present cover and writes it to the draft's cover file, because Submit needs
// a path and not just a sprite. If the download or the writing fails, the slot is left as it was.
// The name is taken by value, so the coroutine keeps its own copy across its waits.
Task<> TavrikStudioPublishSettingsPanel::LoadPublishedCover(std::string name) {
    loadingOverlay->SetActive(true);
    const auto texture = co_await RemoteTextureUtil::LoadGameCoverPicture(name, ImageSizes::Medium);
    loadingOverlay->SetActive(false);
    const std::string path = DraftUtils::CoverPicturePath(ShareController::DraftToPublish->Id);
    if (texture && co_await SaveGameController::StoreScreenshot(texture->ToPicture(), path, std::nullopt)) {
        SetCover(0, {path, texture}, true);
        SelectScreenshot(0);
    }
}

// An invalid position makes at() throw before gameCovers is touched. The cover is moved into the
// map last, since the button still needs its path and sprite.
void TavrikStudioPublishSettingsPanel::SetCover(int position, GameCoverInfo cover, bool isCurrentCover) {
    // The button shows exactly the file that would be sent.
    screenshotButtons.at(position)->SetCover(cover.FilePath, cover.Sprite, isCurrentCover);
    gameCovers[position] = std::move(cover);
}

// A slot without a cover is ignored, so an empty button cannot become the choice. Choosing slot 2
// of four selects that button and deselects 0, 1 and 3.
void TavrikStudioPublishSettingsPanel::SelectScreenshot(int position) {
    if (!gameCovers.contains(position)) {
        return;
    }
    for (int each = 0; each < std::ssize(screenshotButtons); ++each) {
        each == position ? screenshotButtons[each]->SelectButton() : screenshotButtons[each]->DeselectButton();
    }
    selectedCover = position;
    CheckPublishConditions();
}

// Submit needs a playable asset, valid input and no upload in progress; a new game also needs at
// least one cover. Whatever changes one of these has to call this again, as the button does not
// follow by itself.
void TavrikStudioPublishSettingsPanel::CheckPublishConditions() {
    // A change of the texts during an upload leaves submit blocked until the reply.
    const bool publishable =
        !isUploading && !X_Assets::PlayableAssets.empty() && IsInputValid() && (IsEditMode() || !gameCovers.empty());
    submitButton->SetInteractable(publishable);
}

void TavrikStudioPublishSettingsPanel::ActivateLoading(bool loading) {
    isUploading = loading;
    submitButtonLoading->SetActive(loading);
    CheckPublishConditions();
}

// The button is blocked during an upload as well, but this test also stops a submit that arrives
// by another way.
void TavrikStudioPublishSettingsPanel::OnSubmit() {
    if (!isUploading) {
        StartRoutine(Submit());
    }
}

// Checks the input again, sends the game and handles the answer. A missing draft or unusable cover
// ends in the same error dialog, before the loading state is switched on.
Task<> TavrikStudioPublishSettingsPanel::Submit() {
    const auto refuse = [] {
        Modal::ShowModal({.title = Localize("notification.error.title"),
                          .message = Localize("game.publish.error"),
                          .primaryLabel = Localize("Ok")});
    };
    if (!IsInputValid() || !ShareController::DraftToPublish) {
        refuse();
        co_return;
    }
    if (!selectedCover) {
        Logging::Log("No screenshot selected, using first screenshot as default.");
    }
    // Without a selection slot 0 is tried; if that slot holds nothing, find returns end() and the
    // publication is refused below.
    const auto cover = gameCovers.find(selectedCover.value_or(0));
    // A cover that is only a picture, with no file to send, is refused here rather than sent wrong.
    if (cover == gameCovers.end() || cover->second.FilePath.empty() || !cover->second.Sprite) {
        refuse();
        co_return;
    }
    // Sprite, details and draft are copied before the upload is awaited, so later changes to
    // gameCovers or DraftToPublish do not alter what is sent or shown afterwards.
    const Sprite coverSprite = cover->second.Sprite;
    const GameUploadDetails details{.title = CurrentTitle(),
                                    .description = CurrentDescription(),
                                    .genreId = CurrentGameGenreId(),
                                    .isBranching = CurrentBranchingStatus(),
                                    .coverPath = cover->second.FilePath};
    const DraftInfo draft = *ShareController::DraftToPublish;
    ActivateLoading(true);
    HttpResponse response;
    std::optional<GameData> published;
    try {
        response = co_await KeepRunning(GameUpload::Send(draft, details));
        // With another status published stays empty, which leads to the failure branch below. If
        // the body cannot be parsed, the exception's text replaces it, while the status code
        // received is kept for the log.
        if (response.statusCode == PublishedStatus) {
            published = FromJsonText<GameData>(response.body);
        }
    } catch (const std::exception& error) {
        response.body = error.what();
    }
    // Reached after an answer and after a caught exception alike, so a failed upload leaves the
    // button free for another attempt.
    ActivateLoading(false);
    // An answer without the game's id or slug is no publication.
    if (!published || published->id.empty() || published->slug.empty()) {
        Logging::LogError(Format("[PublishScreen] Failed to publish game. Status Code: {0}, Message: {1}",
                                 response.statusCode, response.body));
        // A refused cover is reported at the custom image, where the creator can replace it; other
        // failures raise a general alert.
        if (response.statusCode == RefusedCoverStatus) {
            GameCoverPreviewLayout::CustomImageValidated(CustomImageValidationResult::ContentViolation);
        } else {
            UiManager::ShowAlert(Localize("game.publish.failed"), 0, AlertNotificationTypeEnum::Error, true, true);
        }
        co_return;
    }
    // The draft stays on the device until the creator goes home from the success panel.
    GameUpload::Conclude(draft, *published, false);
    // Pictures cached before an update may still include the game's former cover.
    RemoteTextureLoader::ClearTextureCache();
    Hide();
    // HideRoutine brings the editor back to EditorActive, after a test play not until the draft is
    // restored. Opening the success panel earlier would put it into the middle of that change.
    co_await Until([] { return GuiPhase::SubState == GuiSubstate::EditorActive; });
    UiManager::OpenPanel<SuccessfulPublicationPanel>(
        SuccessfulPublicationUiData{.Slug = published->slug, .CoverPicture = coverSprite}, UiLayer::AboveMenu);
}

// The picked picture takes slot 0, in an update the place of the game's current cover, and is
// selected at once. Cancelling, or a file that does not load, leaves covers and selection
// unchanged.
Task<> TavrikStudioPublishSettingsPanel::PickImageFromGallery() {
    if (!ShareController::DraftToPublish) {
        co_return;
    }
    const auto path = co_await GameCoverPreviewLayout::PickImageFromGallery(ShareController::DraftToPublish->Id);
    if (!path) {
        co_return;
    }
    if (const auto texture = TextureUtil::LoadFromFile(*path)) {
        SetCover(0, {*path, texture});
        SelectScreenshot(0);
        coverPictureLabel->SetActive(false);
    }
}

// Clears an earlier complaint about the custom image and gives the screen to the capture overlay.
// The panel's object is just deactivated: Hide would run HideRoutine and end the publishing state.
void TavrikStudioPublishSettingsPanel::SwitchToCapture() {
    GameCoverPreviewLayout::CustomImageValidated(CustomImageValidationResult::Valid);
    Scene::GameCoverCreatorManager()->StartCapture();
    sceneObject->SetActive(false);
    GuiPhase::SubState = GuiSubstate::EditorScreenshot;
    UiManager::OpenPanel<GameCoverCaptureOverlay>(Handler<>(this,
                                                            [this] {
                                                                sceneObject->SetActive(true);
                                                                GuiPhase::SubState = GuiSubstate::EditorPublish;
                                                                // Reloads the pictures so that new captures appear,
                                                                // without going through Open, which would also clear
                                                                // the selection and reset a new game's genre.
                                                                StartRoutine(InitializeScreenshots());
                                                            }),
                                                  UiLayer::BelowPopup);
}

// Stops an opening that is still loading, so that it does not go on filling a panel that is being
// hidden. The editor's state is changed after the base class has finished hiding.
Task<> TavrikStudioPublishSettingsPanel::HideRoutine() {
    opening.Stop();
    co_await GameSettingsPanel::HideRoutine();
    // The share keys work again once the panel has gone.
    ShareController::IsPublishing = false;
    if (Gui::WasEditorPlaying) {
        // Published from a test play: the draft comes back as it was before the play.
        Routines::StartRoutine(RestoreTestPlayedDraft());
    } else if (GuiPhase::SubState == GuiSubstate::EditorPublish) {
        Gui::ChangeSubState(GuiSubstate::EditorActive);
    }
}

// Started through Routines rather than by the panel, which is hidden by then. The state changes
// after the snapshot is back, so Submit's wait for EditorActive covers the restoring too.
Task<> TavrikStudioPublishSettingsPanel::RestoreTestPlayedDraft() {
    co_await Gui::RestoreSnapshotRoutine(true);
    Gui::ChangeSubState(GuiSubstate::EditorActive);
}

void SuccessfulPublicationPanel::Describe(Fields<SuccessfulPublicationPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("CoverPicture", &SuccessfulPublicationPanel::CoverPicture);
    fields.Add("linkLabel", &SuccessfulPublicationPanel::linkLabel);
    fields.Method("Share", &SuccessfulPublicationPanel::Share);
    fields.Method("KeepEditing", &SuccessfulPublicationPanel::KeepEditing);
    fields.Method("BackToHomePage", &SuccessfulPublicationPanel::BackToHomePage);
}

// The cover arrives as a sprite from Submit, so nothing has to be downloaded here. Without
// publication data the former slug and picture remain, and the label, if the panel has one, shows
// the link for that slug.
void SuccessfulPublicationPanel::OnShow(const UiData& data) {
    if (const auto* publication = data.As<SuccessfulPublicationUiData>()) {
        slug = publication->Slug;
        CoverPicture->sprite = publication->CoverPicture;
    }
    if (linkLabel) {
        linkLabel->SetPlainText(Link());
    }
}

// The slug is appended without a separator, exactly as SharePublishedPanel::ShareGame builds its
// link.
std::string SuccessfulPublicationPanel::Link() const {
    return WebConstants::VoplaGamesURL() + slug;
}

void SuccessfulPublicationPanel::Share() {
    // A desktop's share sheet is its clipboard, which says so.
    ShareSheet::Share(Link());
}

void SuccessfulPublicationPanel::KeepEditing() {
    // Hidden as a panel, so that it no longer counts as open for the creator's keys.
    Hide();
}

// Deletes the local draft of the current game and then returns to the menu. The deletion is
// awaited first, so the menu is not requested while it is still running; with no current game
// there is nothing to delete and the menu follows directly.
Task<> SuccessfulPublicationPanel::BackToHomePage() {
    Hide();
    if (GameManager::CurrentGame) {
        co_await KeepRunning(LocalDraftsController::Instance().DeleteDraftFromDevice(GameManager::CurrentGame->id));
    }
    AsyncSceneLoader::BackToMenu();
}

}  // namespace tavrik
