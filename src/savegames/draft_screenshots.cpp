/*
 * Stores screenshots as JPEG files and lists those of a game. The saving overloads differ in how
 * they get the path and the bytes, and all end in one helper that encodes and writes within a
 * single job of SaveQueue. An IoError there is logged and becomes false. The listing finds files
 * by the start of their name, so it depends on the name format used for saving.
 */
#include <algorithm>

#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_draft_scene.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/picture.h"
#include "savegames/drafts/cover_picture_metadata.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"

namespace tavrik {
namespace {

// `encode` is called inside the job, so the caller does not compress the picture itself.
// Exceptions other than IoError still reach whoever awaits the task.
Task<bool> WriteScreenshot(std::string path, std::function<std::string()> encode,
                           std::optional<ScreenShotSource> source = {}) {
    try {
        co_await SaveQueue::Run([path, encode = std::move(encode), source] {
            WriteFile(path, encode());
            // Comes after the picture: when writing that throws, no metadata is saved for it.
            if (source) {
                GameCoverPictureMetadata{*source}.Save(path);
            }
        });
        co_return true;
    } catch (const IoError& error) {
        Logging::LogCrashReportError(std::string("Failed saving screenshot! ") + error.what());
    }
    co_return false;
}

}  // namespace

Task<bool> SaveGameController::SaveScreenshotAsJPG(Picture picture, int number, int width, int height) {
    return StoreScreenshot(std::move(picture), ScreenshotFilePath(number, width, height), std::nullopt);
}

Task<bool> SaveGameController::SaveScreenshotAsJPG(Picture picture, ScreenShotSource source, int width, int height) {
    return StoreScreenshot(std::move(picture), ScreenshotFilePath(source, width, height), source);
}

Task<bool> SaveGameController::StoreScreenshot(Picture picture, std::string path,
                                               std::optional<ScreenShotSource> source) {
    // Refused before a job is queued, so a file already at this path stays as it was.
    if (picture.IsEmpty()) {
        Logging::LogCrashReportError("Failed saving screenshot! There is no picture.");
        co_return false;
    }
    co_return co_await WriteScreenshot(path, [picture = std::move(picture)] { return EncodeJpeg(picture); }, source);
}

Task<bool> SaveGameController::SaveScreenshot(std::string jpeg, int width, int height, ScreenShotSource source) {
    // The bytes are already encoded and are written as they come, without being decoded first.
    return WriteScreenshot(
        ScreenshotFilePath(source, width, height), [jpeg = std::move(jpeg)] { return jpeg; }, source);
}

Task<bool> SaveGameController::SaveScreenshot(std::string jpeg, int width, int height, int number) {
    return StoreScreenshot(std::move(jpeg), ScreenshotFilePath(number, width, height));
}

Task<bool> SaveGameController::StoreScreenshot(std::string bytes, std::string path) {
    return WriteScreenshot(std::move(path), [bytes = std::move(bytes)] { return bytes; });
}

std::string SaveGameController::ScreenshotFileName(const std::string& gameId, int width, int height, int number) {
    // Id g7 at 1024 by 768 with number 2 gives screen_g7_1024x768_2.jpg. The listing and the
    // deletion of a draft both rely on the part up to the underscore after the id.
    return Format("screen_{0}_{1}x{2}_{3}{4}", gameId, width, height, number, ".jpg");
}

std::string SaveGameController::ScreenshotFilePath(int number, int width, int height) {
    // The savers build the path when they are called, so a job that runs later still writes under
    // the game that was current then.
    return DraftUtils::PathOf(ScreenshotFileName(TavrikDraftScene::CurrentGameId(), width, height, number));
}

std::string SaveGameController::ScreenshotFilePath(ScreenShotSource source, int width, int height) {
    // The enumerator's value becomes part of the file name, so renumbering the sources would
    // change which file each one means.
    return ScreenshotFilePath(static_cast<int>(source), width, height);
}

Task<std::vector<std::string>> SaveGameController::GetBuildScreenshotPaths(const std::string& id) {
    // The closing underscore keeps id 12 from also matching the files of 123.
    return SaveQueue::Run([prefix = "screen_" + id + "_"] {
        std::vector<std::string> paths = ListFiles(SaveGamePath());
        std::erase_if(
            paths, [&](const auto& path) { return !FileNameOf(path).starts_with(prefix) || !path.ends_with(".jpg"); });
        return paths;
    });
}

}  // namespace tavrik
