#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_element_extra_ui.h"
#include "controls/cameras/cameras.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_layers.h"
#include "core/timing/routines.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/picture.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "game/play/game_manager.h"
#include "savegames/drafts/cover_picture_metadata.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"
#include "ui/game/hud/feedback/faction_circle.h"

namespace tavrik {
namespace {

constexpr int SourceCount = 3;

/// While it lives, the editor's marks are hidden: the rings under characters and the badges over assets. A picture of
/// the game shows the game, as its published cover does.
class EditorMarksHidden {
public:
    EditorMarksHidden() {
        for (X_Asset* asset : X_Assets::Assets.Values()) {
            if (!asset) {
                continue;
            }
            for (const Ref<FactionCircle>& ring : asset->GetComponentsInChildren<FactionCircle>()) {
                Hide(ring->sceneObject);
            }
            for (const Ref<X_ElementExtraUi>& badge : asset->GetComponents<X_ElementExtraUi>()) {
                Hide(badge->MarkHolder());
            }
        }
    }
    ~EditorMarksHidden() {
        for (const Ref<SceneObject>& mark : hidden) {
            if (mark) {
                mark->SetActive(true);
            }
        }
    }
    EditorMarksHidden(const EditorMarksHidden&) = delete;
    EditorMarksHidden& operator=(const EditorMarksHidden&) = delete;

private:
    void Hide(const Ref<SceneObject>& mark) {
        if (mark && mark->IsActiveSelf()) {
            mark->SetActive(false);
            hidden.push_back(mark);
        }
    }

    std::vector<Ref<SceneObject>> hidden;
};

Task<bool> WriteScreenshot(std::string path, std::function<std::string()> encode,
                           std::optional<ScreenShotSource> source = {}) {
    try {
        co_await SaveQueue::Run([path, encode = std::move(encode), source] {
            WriteFile(path, encode());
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

Picture SaveGameController::CaptureCamera(Camera* camera) {
    const std::shared_ptr<Texture> target = Cameras::ScreenshotRenderTexture();
    if (!camera || !target) {
        return {};
    }
    const ScopeExit restore([camera, layers = camera->layers] { camera->layers = layers; });
    const EditorMarksHidden withoutMarks;
    camera->layers = camera->layers & ~TavrikLayers::GizmoLayerMask();
    return camera->TakePicture(target->Width(), target->Height());
}

std::string SaveGameController::TakeRenderTextureScreenshot(Camera* camera) {
    const Picture picture = CaptureCamera(camera);
    return picture.IsEmpty() ? "" : EncodeJpeg(picture);
}

Task<bool> SaveGameController::ManualScreenshot(ScreenShotSource source) {
    co_await EndOfFrame();
    const Ref<Camera> camera = Cameras::ActiveCamera;
    const float fieldOfView = camera ? camera->fieldOfView : 0;
    // A cover is the square that its creator framed, which on an upright screen is as wide as that.
    if (camera && source == ScreenShotSource::EditorModeByUser && Screen::Width() < Screen::Height()) {
        const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
        camera->fieldOfView = 2 * std::atan(std::tan(fieldOfView / 2 * DegreesToRadians) * aspect) * RadiansToDegrees;
    }
    Picture picture = CaptureCamera(camera);
    if (camera) {
        camera->fieldOfView = fieldOfView;
    }
    co_return co_await SaveScreenshotAsJPG(std::move(picture), source);
}

void SaveGameController::StartScreenshotRoutine() {
    if (!screenshotRoutine.IsRunning()) {
        screenshotRoutine = Routines::StartRoutine(ScreenshotRoutine());
    }
}

Task<> SaveGameController::ScreenshotRoutine() {
    constexpr int RotatingFiles = 4;
    constexpr double IntervalGrowth = 1.5;
    for (double interval = 1;; interval *= IntervalGrowth) {
        co_await EndOfFrame();
        Picture picture = CaptureCamera(Cameras::ActiveCamera);
        if (picture.IsEmpty()) {
            co_return;
        }
        SaveScreenshotAsJPG(std::move(picture), SourceCount + screenshotId++ % RotatingFiles);
        co_await Seconds(interval);
    }
}

Task<bool> SaveGameController::SaveScreenshotAsJPG(Picture picture, int number, int width, int height) {
    return StoreScreenshot(std::move(picture), ScreenshotFilePath(number, width, height), std::nullopt);
}

Task<bool> SaveGameController::SaveScreenshotAsJPG(Picture picture, ScreenShotSource source, int width, int height) {
    return StoreScreenshot(std::move(picture), ScreenshotFilePath(source, width, height), source);
}

Task<bool> SaveGameController::StoreScreenshot(Picture picture, std::string path,
                                               std::optional<ScreenShotSource> source) {
    if (picture.IsEmpty()) {
        Logging::LogCrashReportError("Failed saving screenshot! There is no picture.");
        co_return false;
    }
    co_return co_await WriteScreenshot(path, [picture = std::move(picture)] { return EncodeJpeg(picture); }, source);
}

Task<bool> SaveGameController::SaveScreenshot(std::string jpeg, int width, int height, ScreenShotSource source) {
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
    return Format("screen_{0}_{1}x{2}_{3}{4}", gameId, width, height, number, ".jpg");
}

std::string SaveGameController::ScreenshotFilePath(int number, int width, int height) {
    return DraftUtils::PathOf(ScreenshotFileName(GameManager::CurrentGame.value().id, width, height, number));
}

std::string SaveGameController::ScreenshotFilePath(ScreenShotSource source, int width, int height) {
    return ScreenshotFilePath(static_cast<int>(source), width, height);
}

Task<std::vector<std::string>> SaveGameController::GetBuildScreenshotPaths(const std::string& id) {
    return SaveQueue::Run([prefix = "screen_" + id + "_"] {
        std::vector<std::string> paths = ListFiles(SaveGamePath());
        std::erase_if(
            paths, [&](const auto& path) { return !FileNameOf(path).starts_with(prefix) || !path.ends_with(".jpg"); });
        return paths;
    });
}

}  // namespace tavrik
