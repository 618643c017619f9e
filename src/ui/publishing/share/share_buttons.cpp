/*
 * Holds two buttons of the editor: one checks and saves the draft before sharing it, the other
 * takes a picture during a test play. The share button runs its checks in OnClick and the rest in
 * ProceedShare, a coroutine that may wait for the save. From there the number of playable assets
 * decides which entry of Gui::ShareController is called. Both buttons consult TavrikTutorialState,
 * so that a running tutorial can hold them back.
 */
#include "ui/publishing/share/share_buttons.h"

#include "assets/model/x_assets.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/save_game_controller.h"
#include "ui/game/dialogs/modal.h"
#include "ui/game/gui.h"
#include "ui/game/play/gui_play.h"
#include "ui/publishing/share/share_controller.h"

namespace tavrik {

TAVRIK_REGISTER(ShareSceneButton);
TAVRIK_REGISTER(TakeScreenshotButton);

void ShareSceneButton::OnClick() {
    TavrikButton::OnClick();
    if (!TavrikTutorialState::IsEditorTutorialDone()) {
        GameManager::OnPublishGameEvent();
    }
    // For a branched game, 10 edits are still refused and 11 pass; a game that is not branched
    // skips the count.
    if (SaveGameController::IsBranched && SaveGameController::EditCounts <= EditCountLimit) {
        Modal::ShowModal({.title = Localize("Oops!"),
                          .message = Localize("Your game is too similar to the original version of it. Please add more "
                                              "changes to make your game unique!"),
                          .primaryLabel = Localize("Ok")});
        return;
    }
    ProceedShare();
}

Task<> ShareSceneButton::ProceedShare() {
    if (Gui::SubState == GuiSubstate::EditorPlay && TavrikTutorialState::IsRunning) {
        co_return;
    }
    // A test play's draft was saved as it began. One that cannot be saved would be published without its last edits.
    if (Gui::IsBuildMode() && !co_await SaveGameController::ForceSave(true)) {
        co_return;
    }
    if (!Gui::ShareController) {
        co_return;
    }
    // Two playable assets take the multiplayer way, which asks about saved progress first; none or
    // one goes straight to the singleplayer share.
    if (X_Assets::PlayableAssets.size() > 1) {
        Gui::ShareController->ShareMultiplayerGame();
    } else {
        Gui::ShareController->ShareSingleplayerGame();
    }
}

void TakeScreenshotButton::OnClick() {
    Logging::LogCrashReport("BuildMode>Play>ScreenshotClick");
    if (TavrikTutorialState::IsRunning) {
        return;
    }
    TavrikButton::OnClick();
    SceneSnapshot::ManualScreenshot(ScreenShotSource::PlayModeByUser);
    Gui::GuiEditorPlay->CameraFlash();
}

}  // namespace tavrik
