/*
 * Takes a picture file from the user, checks it and stores it as the draft's custom cover, with an
 * error modal when it is refused. PickImageFromGallery drives the path: ChooseCoverFile, then
 * CustomCover::Load on a worker, then the validation message, then StoreScreenshot. A static flag
 * shared by all layouts admits one pick at a time. An empty result means that the pick gave no
 * stored cover, be it through cancelling, a refusal or a failed write.
 */
#include "ui/publishing/cover/custom_cover.h"

#include "catalogue/localization/main_localization_service.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/file_io.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/io_error.h"
#include "engine/io/picture_size_error.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/desktop.h"
#include "engine/tasks/workers.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/publishing/cover/game_cover_creator_manager.h"

namespace tavrik {

TAVRIK_REGISTER(GameCoverPreviewLayout);
TAVRIK_REGISTER(PhotoGalleryPermissionRequestPopup);

CustomCover CustomCover::Load(const std::string& path) {
    using enum CustomImageValidationResult;
    constexpr int Side = SaveGameController::MAX_SCREENSHOT_SIZE;
    try {
        // The size is checked before the read, so that an oversized file is not pulled into
        // memory. A file of exactly the limit passes.
        if (FileSize(path) > FileIO::MegabytesToBytes(MaximumCustomPictureFileSizeMB)) {
            return {FileTooBig};
        }
        const std::string bytes = ReadFile(path);
        // The format is judged by the content, so a text file renamed to .png ends here although
        // the picker's filter let it through.
        if (PictureFormatOf(bytes) == PictureFormat::Unknown) {
            return {InvalidFormat};
        }
        const Picture picture = DecodePicture(bytes);
        // The shorter side decides: 1 by 500 pixels is refused, 2 by 500 is accepted and fitted to
        // the square.
        return std::min(picture.width, picture.height) < 2 ? CustomCover{InvalidSize}
                                                           : CustomCover{Valid, picture.CoverFitted(Side, Side)};
    } catch (const PictureSizeError&) {
        // Handled apart from IoError so that the user is told about the dimensions and not just
        // that the file is invalid.
        return {InvalidSize};
    } catch (const IoError&) {
        return {Invalid};
    }
}

std::string CustomCover::GetValidationErrorTextKey(CustomImageValidationResult result) {
    using enum CustomImageValidationResult;
    switch (result) {
        case Invalid:
            return "game_cover.popup.custom_image.error.invalid";
        case InvalidSize:
            return "game_cover.popup.custom_image.error.invalid_size";
        case InvalidFormat:
            return "game_cover.popup.custom_image.error.invalid_format";
        case FileTooBig:
            return "game_cover.popup.custom_image.error.file_too_big";
        // Load itself does not return this result.
        case ContentViolation:
            return "game_cover.popup.custom_image.error.content_violation";
        // Leads to the empty key below, which CustomImageValidated takes as nothing to show.
        case Valid:
            break;
    }
    return {};
}

void GameCoverPreviewLayout::Describe(Fields<GameCoverPreviewLayout>& fields) {
    fields.Required("CustomImageFileHint", &GameCoverPreviewLayout::CustomImageFileHint);
}

void GameCoverPreviewLayout::OnEnable() {
    // The number comes from the constant that Load checks against, so the hint reads 50 and
    // follows the limit when it changes.
    CustomImageFileHint->SetText(Localize("game_cover.popup.custom_image.info",
                                          {{"MAX_MB", ToText(CustomCover::MaximumCustomPictureFileSizeMB)}}));
}

namespace {

/// The picture file that the user chose; nothing when they chose none, or when the picker failed, which asks them for
/// the permission. It stands apart from the rest of the pick, as the WebAssembly compiler's optimiser breaks on a
/// co_await in a try followed by more of them.
Task<std::optional<std::string>> ChooseCoverFile() {
    try {
        // Awaited inside the try, so that a failure of the picker is caught below. Cancelling is
        // no failure and does not open the permission popup.
        co_return co_await ChooseFile({Localize("game_cover.gallery_picker.title"), {"*.png", "*.jpg", "*.jpeg"}});
    } catch (const std::exception& error) {
        Logging::LogError(error.what());
        UiManager::OpenPanel<PhotoGalleryPermissionRequestPopup>(UiLayer::Overlay);
    }
    co_return std::nullopt;
}

}  // namespace

Task<std::optional<std::string>> GameCoverPreviewLayout::PickImageFromGallery(std::string draftId) {
    // Tests and sets the flag in one step. A second call leaves here before the scope guard
    // exists, so it cannot clear the flag of the pick still running.
    if (std::exchange(isPicking, true)) {
        co_return std::nullopt;
    }
    // Clears the flag on each later way out, including an exception; without it one failed pick
    // would block the following ones.
    const ScopeExit done([] { isPicking = false; });
    const std::optional<std::string> chosen = co_await ChooseCoverFile();
    if (!chosen) {
        co_return std::nullopt;
    }
    // Reading and decoding may take long for a large file, so they run on a worker. The path is
    // copied into the lambda, which then depends on nothing in this coroutine.
    const CustomCover cover = co_await RunOnWorker([path = *chosen] { return CustomCover::Load(path); });
    // Called for a valid cover too, where it shows nothing.
    CustomImageValidated(cover.result);
    if (cover.result != CustomImageValidationResult::Valid) {
        co_return std::nullopt;
    }
    const std::string path = GameCoverCreatorManager::ScreenshotPath(draftId, ScreenShotSource::Custom);
    if (!co_await SaveGameController::StoreScreenshot(cover.picture, path, ScreenShotSource::Custom)) {
        // A failed write has no result of its own and is reported as Invalid.
        CustomImageValidated(CustomImageValidationResult::Invalid);
        co_return std::nullopt;
    }
    co_return path;
}

void GameCoverPreviewLayout::CustomImageValidated(CustomImageValidationResult result) {
    if (const std::string key = CustomCover::GetValidationErrorTextKey(result); !key.empty()) {
        Modal::ShowModal({.title = Localize("notification.error.title"),
                          .message = Localize(key),
                          .primaryLabel = Localize("Ok"),
                          .type = Modal::ModalType::Error,
                          .linkHandler = [] { OpenLink(WebConstants::CommunityGuidelinesURL()); }});
    }
}

void PhotoGalleryPermissionRequestPopup::Describe(Fields<PhotoGalleryPermissionRequestPopup>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("OpenHelp", &PhotoGalleryPermissionRequestPopup::OpenHelp);
}

void PhotoGalleryPermissionRequestPopup::OpenHelp() {
    OpenLink(WebConstants::SupportURL());
    Hide();
}

}  // namespace tavrik
