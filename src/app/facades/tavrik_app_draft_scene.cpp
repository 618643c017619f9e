/*
 * Gives draft saving its access to the live scene: snapshots, cover pictures, the drag state, the
 * ground's heightmap and the current game's id. It keeps no state and reads the scene's statics at
 * the time of each call.
 */
#include <memory>

#include "controls/cameras/cameras.h"
#include "core/facades/tavrik_draft_scene.h"
#include "editor/selection/select_and_drag.h"
#include "engine/render/texture.h"
#include "game/play/game_manager.h"
#include "game/scenes/scene_snapshot.h"
#include "world/ground/ground.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

class TavrikAppDraftScene : public TavrikDraftScene::IImplementation {
public:
    void CreateSnapshot() override { SceneSnapshot::CreateSnapshot(); }
    // Returns the task itself, so the picture is there when the task completes and not when this
    // call returns.
    Task<std::string> CaptureCover() override { return SceneSnapshot::CaptureJpegLater(Cameras::ActiveCamera); }
    void StopPictures() override { SceneSnapshot::StopScreenshotRoutine(); }
    void RestartPictureNumbers() override { SceneSnapshot::RestartScreenshotNumbers(); }
    bool IsDragActive() override { return SelectAndDrag::IsDragActive(); }
    std::optional<Picture> GroundHeightmap() override {
        // Either the ground's height or its heightmap may be absent; both cases come back as
        // nullopt.
        if (Ground::Height && Ground::Height->Heightmap) {
            return Ground::Height->Heightmap->ToPicture();
        }
        return std::nullopt;
    }
    // A game must be current, as there is no fallback id for when CurrentGame is empty.
    std::string CurrentGameId() override { return GameManager::CurrentGame.value().id; }
};

// Every program that links the app saves drafts, its tests too, so the scene is behind the facade from the start.
[[maybe_unused]] const bool draftSceneInstalled = [] {
    TavrikDraftScene::Initialize(std::make_unique<TavrikAppDraftScene>());
    return true;
}();

}  // namespace
}  // namespace tavrik
