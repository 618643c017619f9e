#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/faction_circle.h"
#include "assets/parts/x_element_extra_ui.h"
#include "controls/cameras/cameras.h"
#include "core/facades/tavrik_layers.h"
#include "core/timing/routines.h"
#include "engine/io/picture.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/read_back.h"
#include "engine/render/texture.h"
#include "engine/tasks/workers.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/save_game_controller.h"

namespace tavrik {
namespace {

constexpr int SourceCount = 3;

/// While it lives, the editor's marks are hidden: the rings under characters and the badges over assets. A picture of
/// the game shows the game, as its published cover does.
class EditorMarksHidden {
public:
    EditorMarksHidden() {
        // From the lists that the marks keep: searching the assets of a large game took milliseconds.
        for (const Ref<FactionCircle>& ring : FactionCircle::All()) {
            Hide(ring->sceneObject);
        }
        for (const Ref<X_ElementExtraUi>& badge : X_ElementExtraUi::WithMarks()) {
            Hide(badge->MarkHolder());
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

/// Whether a picture drawn into the kept target is still being read back from it.
bool IsKeptTargetTaken() {
    const std::shared_ptr<Texture> target = Cameras::ScreenshotRenderTexture();
    return target && target.use_count() > 2;
}

}  // namespace

std::shared_ptr<Texture> SceneSnapshot::DrawWithoutGizmos(Camera* camera) {
    std::shared_ptr<Texture> target = Cameras::ScreenshotRenderTexture();
    // The cameras hold the kept target and so does this; a third holder is a picture still to be read back from it.
    if (target && target.use_count() > 2) {
        target = Texture::CreateTarget(target->Width(), target->Height());
    }
    if (!camera || !target) {
        return nullptr;
    }
    const ScopeExit restore([camera, layers = camera->layers] { camera->layers = layers; });
    const EditorMarksHidden withoutMarks;
    camera->layers = camera->layers & ~TavrikLayers::GizmoLayerMask();
    camera->RenderInto(target);
    return target;
}

Picture SceneSnapshot::CaptureCamera(Camera* camera) {
    const std::shared_ptr<Texture> drawn = DrawWithoutGizmos(camera);
    return drawn ? drawn->ToPicture() : Picture();
}

Task<std::string> SceneSnapshot::CaptureJpegLater(Camera* camera) {
    const std::shared_ptr<Texture> drawn = DrawWithoutGizmos(camera);
    if (!drawn) {
        co_return "";
    }
    const std::shared_ptr<const Picture> picture = co_await ReadPictureLater(drawn);
    co_return co_await RunOnWorker([picture] { return EncodeJpeg(*picture); });
}

std::string SceneSnapshot::TakeRenderTextureScreenshot(Camera* camera) {
    const Picture picture = CaptureCamera(camera);
    return picture.IsEmpty() ? "" : EncodeJpeg(picture);
}

Task<bool> SceneSnapshot::ManualScreenshot(ScreenShotSource source) {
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
    co_return co_await SaveGameController::SaveScreenshotAsJPG(std::move(picture), source);
}

void SceneSnapshot::StartScreenshotRoutine() {
    if (!screenshotRoutine.IsRunning()) {
        screenshotRoutine = Routines::StartRoutine(ScreenshotRoutine());
    }
}

Task<> SceneSnapshot::ScreenshotRoutine() {
    constexpr int RotatingFiles = 4;
    constexpr double IntervalGrowth = 1.5;
    for (double interval = 1;; interval *= IntervalGrowth) {
        // The save that starts a test play takes the cover at once. Drawn beside it, the first picture would take a
        // target and pixels of its own, 8 MB more in the frames that hold the most.
        co_await Until([] { return !IsKeptTargetTaken(); });
        co_await EndOfFrame();
        // Drawn now, and read back and encoded while the play goes on.
        std::string jpeg = co_await CaptureJpegLater(Cameras::ActiveCamera);
        if (jpeg.empty()) {
            co_return;
        }
        constexpr int Size = SaveGameController::MAX_SCREENSHOT_SIZE;
        SaveGameController::SaveScreenshot(std::move(jpeg), Size, Size, SourceCount + screenshotId++ % RotatingFiles);
        co_await Seconds(interval);
    }
}

}  // namespace tavrik
