/*
 * Switches the editor into and out of framing a cover, takes the cover, and finds the stored cover
 * files. StartCapture and EndCapture belong together: what the first hides or sets, the second
 * shows or resets. Captured and gallery pictures are kept apart by their ScreenShotSource, and the
 * more recently written one counts as the cover. The publish condition rests on those files, on
 * HasPreviousCover and on the playable assets.
 */
#include "ui/publishing/cover/game_cover_creator_manager.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/model/x_assets.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "core/helpers/texture_util.h"
#include "editor/selection/select_and_drag.h"
#include "engine/io/files.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/drafts/draft_utils.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/studio/studio_toolbar.h"
#include "ui/game/gui.h"
#include "ui/studio/studio_toggles.h"

namespace tavrik {

namespace {

std::string CurrentCoverPath(ScreenShotSource source) {
    return SaveGameController::ScreenshotFilePath(source);
}

void ShowEditorTools(bool shown) {
    // Studio's top bar stands where the capture's hint does.
    if (const Ref<ToolbarController> toolbar = ToolbarController::Instance(); toolbar && toolbar->toggleGroup) {
        toolbar->toggleGroup->sceneObject->SetActive(shown);
    }
    // The toolbar is dealt with first, as it does not depend on the editor's GUI being there.
    if (!Gui::GuiEditor) {
        return;
    }
    Gui::GuiEditor->undoButton->SetActive(shown);
    if (shown) {
        Gui::GuiEditor->ShowTopButtons();
        Gui::GuiEditor->DisplayEditor();
    } else {
        Gui::GuiEditor->HideInventory();
        Gui::GuiEditor->DisplayUtilities();
    }
}

}  // namespace

TAVRIK_REGISTER(GameCoverCreatorManager);

bool GameCoverCreatorManager::IsCapturingCover() {
    const auto manager = Scene::GameCoverCreatorManager();
    return manager && manager->IsCapturing;
}

void GameCoverCreatorManager::StartCapture() {
    SelectAndDrag::DeselectAsset();
    IsCapturing = true;
    GameManager::GameInfo.GameState = GameInfoStates::GameCoverPicture;
    // Comes after the flag and the game state are set, so that whoever reacts to it finds both up
    // to date. EndCapture keeps the same order.
    Gui::NotifySubStateChange();
    ShowEditorTools(false);
    TogglePlayableUi(false);
}

void GameCoverCreatorManager::EndCapture() {
    IsCapturing = false;
    ShowEditorTools(true);
    // The camera returns to the default tilt, not to the one it had before the capture.
    SetCameraTilt(GetNormalizedTiltedValue(EditorCameraTiltDefault));
    TogglePlayableUi(true);
    GameManager::GameInfo.GameState = GameInfoStates::Pregame;
    Gui::NotifySubStateChange();
}

void GameCoverCreatorManager::SetCameraTilt(float normalized) {
    // With the limits of -90 and 90, 0.5 gives a level camera at 0 degrees.
    Cameras::EditorCamera->SetCameraTilt(Lerp(EditorCameraTiltMin, EditorCameraTiltMax, normalized));
}

float GameCoverCreatorManager::GetNormalizedTiltedValue(float degrees) {
    // Angles above 180 are read as negative ones: 350 becomes -10, which gives 80 / 180, or about
    // 0.44. Unconverted, it would lie beyond the upper limit.
    return InverseLerp(EditorCameraTiltMin, EditorCameraTiltMax, degrees > 180 ? degrees - 360 : degrees);
}

Task<bool> GameCoverCreatorManager::CaptureGameCover() {
    const Task<bool> screenshot = SceneSnapshot::ManualScreenshot(ScreenShotSource::EditorModeByUser);
    // The handle lets OnDisable stop a capture that is still running, while the caller awaits the
    // same task.
    capture = screenshot;
    return screenshot;
}

void GameCoverCreatorManager::TogglePlayableUi(bool shown) {
    for (const auto& [id, asset] : X_Assets::FactionAssets) {
        if (asset && asset->Faction) {
            asset->Faction->SetFactionCircle(shown);
        }
    }
}

std::string GameCoverCreatorManager::ScreenshotPath(const std::string& draftId, ScreenShotSource source) {
    constexpr int Side = SaveGameController::MAX_SCREENSHOT_SIZE;
    // The side is the one that CustomCover::Load fits its picture to, so the name agrees with the
    // stored size.
    return DraftUtils::PathOf(SaveGameController::ScreenshotFileName(draftId, Side, Side, static_cast<int>(source)));
}

UserCapturedSprite GameCoverCreatorManager::GetUserCapturedSprite(ScreenShotSource source) {
    return {source, TextureUtil::LoadFromFile(CurrentCoverPath(source))};
}

UserCapturedSprite GameCoverCreatorManager::GetMostRecentUserCapturedSprite() {
    const auto writeTime = [](ScreenShotSource source) {
        const std::string path = CurrentCoverPath(source);
        // A missing file gets a default time, so that the two sources can be compared without a
        // case of its own.
        return FileExists(path) ? FileWriteTime(path) : DateTime();
    };
    // On equal times, as when neither file exists, the captured picture's source is chosen.
    const bool isCustomNewer = writeTime(ScreenShotSource::Custom) > writeTime(ScreenShotSource::EditorModeByUser);
    return GetUserCapturedSprite(isCustomNewer ? ScreenShotSource::Custom : ScreenShotSource::EditorModeByUser);
}

bool GameCoverCreatorManager::HasAnyUserCapturedSprite() {
    return FileExists(CurrentCoverPath(ScreenShotSource::Custom)) ||
           FileExists(CurrentCoverPath(ScreenShotSource::EditorModeByUser));
}

bool GameCoverCreatorManager::IsPublishConditionReached() const {
    return !X_Assets::PlayableAssets.empty() && HasCoverPicture();
}

}  // namespace tavrik
