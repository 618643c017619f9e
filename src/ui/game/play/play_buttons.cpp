/*
 * Handles the buttons that start, stop, restart or leave a game. Their click handlers do little
 * themselves and hand over to Gui, the scene controllers and the game manager. Starting and
 * stopping a test play are static, so that other code can do either without a button. A test play
 * begins with a forced save and ends by restoring a snapshot.
 */
#include "ui/game/play/play_buttons.h"

#include "assets/model/x_assets.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/play/game_mode.h"
#include "game/scenes/async_scene_loader.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/room/net_scene_controller.h"
#include "savegames/save_game_controller.h"
#include "ui/game/dialogs/modal.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(EditorPlayButton);
TAVRIK_REGISTER(EditorPlayStopButton);
TAVRIK_REGISTER(CloseEditorPlayButton);
TAVRIK_REGISTER(StopButton);
TAVRIK_REGISTER(PlayAgainButton);
TAVRIK_REGISTER(BackToWebPlayerButton);
TAVRIK_REGISTER(PlayGameButton);
TAVRIK_REGISTER(PlayButton);
TAVRIK_REGISTER(PlayPlayStopButton);
TAVRIK_REGISTER(SaveButton);
TAVRIK_REGISTER(ClearAssetBundleCacheButton);

void EditorPlayButton::OnClick() {
    Logging::LogCrashReport("BuildMode>PlayClick");
    TavrikButton::OnClick();
    StartTestPlay();
}

// On false the user has already been told why, so callers can simply stop.
bool EditorPlayButton::RequirePlayableAsset() {
    if (X_Assets::PlayableAssets.empty()) {
        Modal::ShowOops(
            Localize("You can't play without a playable asset. Please add one to your game and try again."));
    }
    return !X_Assets::PlayableAssets.empty();
}

void EditorPlayButton::StartTestPlay() {
    // The mode is tested first, so that outside build mode no dialog about a missing asset opens.
    if (!Gui::IsBuildMode() || !RequirePlayableAsset()) {
        return;
    }
    if (!GameManager::CurrentGameMode->CanStartPlaying()) {
        Modal::ShowOops(Localize(GameManager::CurrentGameMode->GetStartPlayEditorError()));
        return;
    }
    // This is only a warning: unlike the checks above it does not return, and the test play starts
    // all the same.
    if (X_Assets::HasMultiplePlayableAssets() && X_Assets::HasCustomLogic()) {
        Modal::ShowModal({.title = Localize("modal.customlogic_warning.title"),
                          .message = Localize("modal.customlogic_warning.content"),
                          .primaryLabel = Localize("modal.customlogic_warning.disable"),
                          .type = Modal::ModalType::Warning});
    }
    // The save is asked for before the substate changes, while the draft still stands as it was
    // built.
    SaveGameController::ForceSave(true);
    Gui::ChangeSubState(GuiSubstate::EditorSelect);
}

// During a tutorial the click does nothing more than leave its line in the crash log, and even the
// base class's handling is skipped.
void EditorPlayStopButton::OnClick() {
    Logging::LogCrashReport("BuildMode>PlayStopClick");
    if (TavrikTutorialState::IsRunning) {
        return;
    }
    TavrikButton::OnClick();
    StopTestPlay();
}

// The snapshot is restored last, so that the scene reset does not act on the draft just brought
// back.
void EditorPlayStopButton::StopTestPlay() {
    Gui::ChangeSubState(GuiSubstate::EditorActive);
    NetSceneController::ResetScene();
    Gui::RestoreSnapshot();
}

void CloseEditorPlayButton::OnClick() {
    TavrikButton::OnClick();
    Gui::ChangeState(GuiState::Editor);
    NetSceneController::ResetScene();
    Gui::ChangeSubState(GuiSubstate::EditorActive);
}

void StopButton::Describe(Fields<StopButton>& fields) {
    fields.Base<NewUIButton>();
    fields.Method("Pressed", &StopButton::Pressed);
}

void StopButton::Pressed() {
    Gui::GoEditmode();
}

void PlayAgainButton::OnClick() {
    TavrikButton::OnClick();
    // Only a count of exactly 1 restarts at once. With three players, this click is the local
    // player's vote.
    if (RoomClient::PlayerCount() == 1) {
        GameManager::RestartGame();
    } else {
        NetGame::VoteRestart(RoomClient::LocalPlayer());
    }
}

void BackToWebPlayerButton::OnClick() {
    TavrikButton::OnClick();
    AsyncSceneLoader::BackToMenu();
}

// What the click does is decided by whoever sets the callback; the button's other fields play no
// part in it.
void PlayGameButton::OnClick() {
    TavrikButton::OnClick();
    callback();
}

}  // namespace tavrik
