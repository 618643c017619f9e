/*
 * Offers pictures for the cover and uploads the draft with the chosen one. ShowRoutine empties the
 * slots, fills them with the draft's best screenshots, adds the published cover when updating, and
 * selects the first slot in use. Submit combines the selected file with the fields of the settings
 * panel and sends them. Its answer leads to OnPublished or to an error that leaves the panel open.
 * `isUploading` is set through ActivateLoading and blocks the way back meanwhile.
 */
#include "ui/publishing/publish_submit_panel.h"

#include <algorithm>

#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/texture_util.h"
#include "engine/io/format.h"
#include "engine/io/io_error.h"
#include "engine/io/json.h"
#include "engine/io/picture.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "savegames/drafts/cover_picture_metadata.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_queue.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/build_screen/build_panel.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/publishing/cover/custom_cover.h"
#include "ui/publishing/game_upload.h"
#include "ui/publishing/publish_panels.h"
#include "ui/publishing/publish_screen.h"

namespace tavrik {

namespace {

// The path stays with the decoded picture because the upload sends the file, while the picture is
// for display.
struct LocalGameCoverPicture {
    std::string FilePath;
    Picture picture;
};

/// What the server said when it refused the request; empty when it did not, or said nothing.
std::string RefusalMessage(const HttpResponse& response) {
    if (!response.IsRefusal()) {
        return "";
    }
    // A body that is not JSON is replaced by a null value, and a message that is not text counts
    // as none. The caller then falls back to its general error.
    const Json answer = TryParseJson(response.body).value_or(Json());
    const Json& message = JsonAt(answer, "message");
    return message.is_string() ? message.get<std::string>() : "";
}

/// Lower comes first: the creator's own picture, their captures, and last those that were taken unasked.
int CoverRank(const std::string& path) {
    constexpr ScreenShotSource Order[] = {ScreenShotSource::Custom, ScreenShotSource::EditorModeByUser,
                                          ScreenShotSource::PlayModeByUser};
    const auto metadata = GameCoverPictureMetadata::Load(path);
    // The rank is the position in Order: Custom is 0, EditorModeByUser 1 and PlayModeByUser 2. Any
    // other source, or a picture without metadata, gets 3.
    return static_cast<int>((metadata ? std::ranges::find(Order, metadata->Source) : std::end(Order)) - Order);
}

}  // namespace

// Picks by rank without opening the pictures. The stable sort keeps the given order within a rank:
// with ranks 3, 1, 0 and a count of 2, those ranked 0 and 1 remain, in that order. A list shorter
// than the count is returned whole.
std::vector<std::string> CoverCandidates(std::vector<std::string> paths, std::size_t count) {
    std::erase(paths, "");
    std::ranges::stable_sort(paths, {}, CoverRank);
    paths.resize(std::min(paths.size(), count));
    return paths;
}

namespace {

std::vector<LocalGameCoverPicture> ReadBestCovers(std::vector<std::string> paths, std::size_t count) {
    std::ranges::stable_sort(paths, {}, CoverRank);
    std::vector<LocalGameCoverPicture> covers;
    for (const std::string& path : paths) {
        try {
            // Counts pictures that were read, not paths tried, so the next path replaces a damaged
            // one. With a count of 3 and the second of five damaged, the first, third and fourth
            // are taken. Once full, the remaining paths are passed over without being read.
            if (covers.size() < count) {
                covers.push_back({path, ReadPicture(path)});
            }
        } catch (const IoError&) {
            // A damaged picture is no candidate.
        }
    }
    return covers;
}

}  // namespace

TAVRIK_REGISTER(PublishScreenshotButton);
TAVRIK_REGISTER(PublishSubmitPanel);

void PublishScreenshotButton::Describe(Fields<PublishScreenshotButton>& fields) {
    fields.Base<SelectableButton>();
    fields.Required("screenshotImage", &PublishScreenshotButton::screenshotImage);
    fields.Required("originalCoverInfo", &PublishScreenshotButton::originalCoverInfo);
}

void PublishScreenshotButton::SetCover(std::string path, Sprite sprite, bool isOriginalCover) {
    // A slot without a sprite has no path and is hidden, so an active slot is one that can be
    // uploaded. The sprite is tested here and on the next line before it is moved away.
    FilePath = sprite ? std::move(path) : "";
    sceneObject->SetActive(static_cast<bool>(sprite));
    screenshotImage->sprite = std::move(sprite);
    originalCoverInfo->SetActive(isOriginalCover);
}

void PublishSubmitPanel::Describe(Fields<PublishSubmitPanel>& fields) {
    using Self = PublishSubmitPanel;
    fields.Base<SelectionButtonGroup>();
    fields.Required("publishScreen", &Self::publishScreen);
    fields.Required("headerText", &Self::headerText);
    fields.Required("submitButton", &Self::submitButton);
    fields.Required("submitButtonText", &Self::submitButtonText);
    fields.Required("submitButtonLoading", &Self::submitButtonLoading);
    fields.Required("loadingOverlay", &Self::loadingOverlay);
    fields.Required("noCandidatesInfo", &Self::noCandidatesInfo);
    fields.Method("Submit", &Self::Submit);
    fields.Method("PickImageFromGallery", &Self::PickImageFromGallery);
    fields.Method("BackToSettings", &Self::BackToSettings);
}

void PublishSubmitPanel::ShowWithCover(std::string coverPicture) {
    // Stored before Show, because ShowRoutine reads it to choose the header and the slots.
    updateGameCoverPicture = std::move(coverPicture);
    Show();
}

PublishScreenshotButton& PublishSubmitPanel::Candidate(int index) const {
    // Expects each button of the group to be a PublishScreenshotButton; an index outside the group
    // throws.
    return *Buttons.at(index).As<PublishScreenshotButton>();
}

void PublishSubmitPanel::SelectButton(SelectableButton* button) {
    SelectionButtonGroup::SelectButton(button);
    noCandidatesInfo->SetActive(false);
    // Passes the current state back in, so that the submit button is worked out again now that
    // something is selected.
    ActivateLoading(isUploading);
}

Task<> PublishSubmitPanel::ShowRoutine() {
    state = PanelStates::Active;
    Init();
    headerText->SetText(updateGameCoverPicture.empty() ? HeaderTextPublish : HeaderTextUpdate);
    // Comes before ActivateLoading, which would otherwise enable the submit button for the
    // selection of an earlier showing.
    DeselectAllButtons();
    ActivateLoading(false);
    noCandidatesInfo->SetActive(false);
    loadingOverlay->SetActive(true);
    // Has to finish before the current cover is loaded, since it empties all slots, including the
    // one that the cover goes into.
    co_await InitializeScreenshots();
    if (!updateGameCoverPicture.empty()) {
        co_await LoadCurrentCover();
    }
    loadingOverlay->SetActive(false);
    // For an update this is the published cover if it could be loaded, and otherwise the best
    // local picture. With no slot in use, nothing is selected and the submit button stays
    // disabled.
    const auto first =
        std::ranges::find_if(Buttons, [](const auto& each) { return each->sceneObject->IsActiveSelf(); });
    if (first == Buttons.end()) {
        noCandidatesInfo->SetActive(true);
    } else {
        SelectButton(first->Get());
    }
}

Task<> PublishSubmitPanel::InitializeScreenshots() {
    for (int index = 0; index < std::ssize(Buttons); ++index) {
        Candidate(index).SetCover("", nullptr);
    }
    // An update keeps the first place for its current cover.
    int slot = updateGameCoverPicture.empty() ? 0 : 1;
    const std::vector<std::string> paths = co_await ShareController::DraftToPublish.value().Screenshots();
    // Asks for no more covers than there are free slots, which keeps the index below within the
    // group. With four buttons, a new game gets up to four and an update up to three, from slot 1
    // on.
    const auto covers =
        co_await SaveQueue::Run([paths, count = Buttons.size() - slot] { return ReadBestCovers(paths, count); });
    for (const LocalGameCoverPicture& cover : covers) {
        // The job returns plain pictures; the textures are made here, after the wait.
        Candidate(slot++).SetCover(cover.FilePath, Texture::FromPicture(cover.picture));
    }
}

Task<> PublishSubmitPanel::LoadCurrentCover() {
    const auto texture = co_await RemoteTextureUtil::LoadGameCoverPicture(updateGameCoverPicture, ImageSizes::Large);
    const std::string path = DraftUtils::CoverPicturePath(ShareController::DraftToPublish.value().Id);
    // The upload needs a file, so the downloaded cover is stored under the draft first. If the
    // download or the storing fails, slot 0 stays empty and hidden, and the local pictures remain
    // on offer.
    if (texture && co_await SaveGameController::StoreScreenshot(texture->ToPicture(), path, std::nullopt)) {
        Candidate(0).SetCover(path, texture, true);
    }
}

Task<> PublishSubmitPanel::PickImageFromGallery() {
    const auto path = co_await GameCoverPreviewLayout::PickImageFromGallery(ShareController::DraftToPublish.value().Id);
    // Without a picked picture, the slots and the selection stay as they were.
    if (!path) {
        co_return;
    }
    // An earlier pick had the same file.
    for (int index = 1; index < std::ssize(Buttons); ++index) {
        if (Candidate(index).FilePath == *path) {
            // Two slots with one path would offer the same file twice, so the older one is
            // emptied.
            Candidate(index).SetCover("", nullptr);
        }
    }
    // Slot 0 is taken over whatever it held; during an update the pick displaces the published
    // cover.
    Candidate(0).SetCover(*path, TextureUtil::LoadFromFile(*path));
    SelectButton(0);
}

Task<> PublishSubmitPanel::Submit() {
    constexpr int PublishedStatus = 200;
    constexpr int RefusedCoverStatus = 400;
    const GameSettingsPanel& settings = *publishScreen->SettingsPanel;
    // The form is copied before the first wait, so the request does not depend on later changes to
    // the fields. A slot must be selected, or value() throws; the submit button is disabled
    // without one.
    const GameUploadDetails details{.title = settings.CurrentTitle(),
                                    .description = settings.CurrentDescription(),
                                    .genreId = settings.CurrentGameGenreId(),
                                    .isBranching = settings.CurrentBranchingStatus(),
                                    .coverPath = Candidate(SelectedButton.value()).FilePath};
    ActivateLoading(true);
    HttpResponse response;
    std::optional<GameData> published;
    try {
        response = co_await GameUpload::Send(ShareController::DraftToPublish.value(), details);
        if (response.statusCode == PublishedStatus) {
            // A body that cannot be parsed throws and leaves `published` empty, so even status 200
            // then counts as a failure.
            published = FromJsonText<GameData>(response.body);
        }
    } catch (const std::exception& error) {
        // The error's text takes the place of the body, so that the log below says what went
        // wrong.
        response.body = error.what();
    }
    // Runs for success and failure alike, so that the creator can try again or go back after an
    // error.
    ActivateLoading(false);
    if (published) {
        OnPublished(*published);
        co_return;
    }
    Logging::LogError(Format("[PublishScreen] Failed to publish game. Status Code: {0}, Message: {1}",
                             response.statusCode, response.body));
    // Checked before the server's message: this status is shown as a rejected picture, and any
    // text in its body goes to the log alone.
    if (response.statusCode == RefusedCoverStatus) {
        GameCoverPreviewLayout::CustomImageValidated(CustomImageValidationResult::ContentViolation);
    } else if (const std::string refusal = RefusalMessage(response); !refusal.empty()) {
        // The server says why, as when a title is too long or its disk is full; trying again would not help.
        UiManager::ShowAlert(refusal, 0, AlertNotificationTypeEnum::Error, true, true);
    } else {
        UiManager::ShowAlert(Localize("game.publish.failed"), 0, AlertNotificationTypeEnum::Error, true, true);
    }
}

void PublishSubmitPanel::OnPublished(const GameData& game) {
    // Version 0 means a first publication; an update is not cached.
    if (game.contentVersion == 0) {
        publishScreen->CachedPublishedGame = game;
    }
    // Called with the default that deletes the draft, so whatever still needs the draft must come
    // before this.
    GameUpload::Conclude(ShareController::DraftToPublish.value(), game);
    Hide();
    publishScreen->Hide();
    MainMenuUI::GameScreen()->ShowGameScreen(game, MainMenuUI::BuildScreen().Get());
    MainMenuUI::GameScreen()->PendingSharePublishedGame = game;
}

void PublishSubmitPanel::ActivateLoading(bool loading) {
    isUploading = loading;
    // Needs a selection as well as an idle panel: ending an upload does not enable the button when
    // nothing is selected.
    submitButton->SetInteractable(!loading && SelectedButton);
    submitButtonText->SetActive(!loading);
    submitButtonLoading->SetActive(loading);
    publishScreen->IsLoading(loading);
}

void PublishSubmitPanel::BackToSettings() {
    // The upload's answer decides where to go; Escape is not held back by the panel's cover.
    if (isUploading) {
        return;
    }
    Hide();
    // Show rather than ShowForGame, which would clear the form and load the game again over what
    // the creator typed.
    publishScreen->SettingsPanel->Show();
}

}  // namespace tavrik
