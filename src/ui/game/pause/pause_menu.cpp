/*
 * Opens and closes the pause pages and carries out their buttons. Open and Close keep the shared
 * state in step: the controls block held under this instance's id and Gui::IsPauseMenuOpen. Open
 * leaves the clock to its callers, because the two pages treat it differently, while Close always
 * sets it back to 1. The quit buttons do without Close and reset the clock themselves.
 */
#include "ui/game/pause/pause_menu.h"

#include "assets/model/x_assets.h"
#include "catalogue/localization/main_localization_service.h"
#include "controls/input/mouse_cursor_handler.h"
#include "core/diagnostics/logging.h"
#include "core/messages/conditions.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/play_savegame_controller.h"
#include "game/scenes/async_scene_loader.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/room/net_scene_controller.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/game/pause/pause_pages.h"

namespace tavrik {
namespace {

void ShowSaveResult(bool saved, const char* successKey, const char* failureKey) {
    UiManager::ShowAlert(Localize(saved ? successKey : failureKey), 0,
                         saved ? AlertNotificationTypeEnum::Success : AlertNotificationTypeEnum::Error);
}

}  // namespace

TAVRIK_REGISTER(PauseMenu);

void PauseMenu::Describe(Fields<PauseMenu>& fields) {
    fields.Required("pauseEditor", &PauseMenu::pauseEditor);
    fields.Required("pausePlay", &PauseMenu::pausePlay);
    fields.Required("settingsMenu", &PauseMenu::settingsMenu);
    fields.Add("backToBuildButton", &PauseMenu::backToBuildButton);
    fields.Method("PressedPauseEditor", &PauseMenu::PressedPauseEditor);
    fields.Method("PressedPausePlay", &PauseMenu::PressedPausePlay);
    fields.Method("PressedResume", &PauseMenu::PressedResume);
    fields.Method("PressedSettings", &PauseMenu::PressedSettings);
    fields.Method("CloseSettings", &PauseMenu::CloseSettings);
    fields.Method("PressedReturnBackToBuildMode", &PauseMenu::PressedReturnBackToBuildMode);
    fields.Method("PressedSaveDraft", &PauseMenu::PressedSaveDraft);
    fields.Method("PressedSaveProgress", &PauseMenu::PressedSaveProgress);
    fields.Method("PressedRestartPlay", &PauseMenu::PressedRestartPlay);
    fields.Method("PressedQuitPlay", &PauseMenu::PressedQuitPlay);
    fields.Method("PressedQuitEditor", &PauseMenu::PressedQuitEditor);
}

// The menu object itself stays active, and only its pages are hidden.
void PauseMenu::Initialization() {
    sceneObject->SetActive(true);
    pauseEditor->SetActive(false);
    pausePlay->SetActive(false);
}

// Releases the controls even if the menu is destroyed while open. The clock is reset only if it
// still has the value this menu sets, so another time scale is left alone.
void PauseMenu::OnDestroy() {
    ConditionHandler::Controls.Allow(InstanceId());
    if (Clock::TimeScale() == PausedTimeScale) {
        Clock::SetTimeScale(1);
    }
}

void PauseMenu::Open(SceneObject& page) {
    ConditionHandler::Controls.Block(InstanceId());
    page.SetActive(true);
    Gui::IsPauseMenuOpen = true;
    MouseCursorHandler::Unlock();
}

// Hides both pages, so callers need not know which was open, and the settings too, which would
// otherwise stay on screen. The cursor is left to PressedResume.
void PauseMenu::Close() {
    pauseEditor->SetActive(false);
    pausePlay->SetActive(false);
    CloseSettings();
    Clock::SetTimeScale(1);
    ConditionHandler::Controls.Allow(InstanceId());
    Gui::IsPauseMenuOpen = false;
}

void PauseMenu::PressedPauseEditor() {
    // Tested before anything else, so during a tutorial this neither opens the menu nor resumes.
    if (TavrikTutorialState::IsRunning) {
        return;
    }
    if (Gui::IsPauseMenuOpen) {
        PressedResume();
        return;
    }
    Open(*pauseEditor);
    // At this scale a minute of pause moves scaled time on by only 0.6 milliseconds.
    Clock::SetTimeScale(PausedTimeScale);
}

void PauseMenu::PressedPausePlay() {
    if (Gui::IsPauseMenuOpen) {
        PressedResume();
        return;
    }
    if (backToBuildButton) {
        // The way back is offered only when play was started from the editor.
        backToBuildButton->SetActive(Gui::SubState == GuiSubstate::EditorPlay);
    }
    Open(*pausePlay);
    // In an online room the clock runs on, as the game is shared with others.
    if (RoomClient::OfflineMode()) {
        Clock::SetTimeScale(PausedTimeScale);
    }
}

// Close has already cleared IsPauseMenuOpen when gameplay is asked about, and the cursor is locked
// again only if gameplay is active.
void PauseMenu::PressedResume() {
    Close();
    if (Gui::IsGameplayActive()) {
        MouseCursorHandler::Lock();
    }
}

// With the play page open this still resumes: PressedPauseEditor finds IsPauseMenuOpen set and
// turns to PressedResume.
void PauseMenu::ConsumeEscapeKey() {
    pauseEditor->IsActiveSelf() ? PressedResume() : PressedPauseEditor();
}

void PauseMenu::PressedSettings() {
    settingsMenu->SetActive(true);
}

void PauseMenu::CloseSettings() {
    settingsMenu->SetActive(false);
}

// Closing first means that the scene is reset with the clock at 1 and the controls released.
void PauseMenu::PressedReturnBackToBuildMode() {
    Close();
    Gui::ChangeSubState(GuiSubstate::EditorActive);
    Gui::RestoreSnapshot(false);
    NetSceneController::ResetScene();
}

Task<> PauseMenu::PressedSaveDraft() {
    ShowSaveResult(co_await SaveGameController::ForceSave(true), "Your draft has been saved.", "pause.draft_not_saved");
}

// The save is requested before the menu closes but awaited after, so the player is back in the
// game without waiting for the result.
Task<> PauseMenu::PressedSaveProgress() {
    const Task<bool> save = PlaySavegameController::Save();
    PressedResume();
    ShowSaveResult(co_await save, "Game saved.", "pause.game_not_saved");
}

void PauseMenu::PressedRestartPlay() {
    // With two or more players a press only casts this player's vote and resumes. Alone, the
    // restart is raised at once.
    if (RoomClient::PlayerCount() > 1) {
        NetGame::VoteRestart(RoomClient::LocalPlayer());
        PressedResume();
        return;
    }
    Close();
    NetSceneController::RaiseRestartGame();
    X_Assets::CheckAssetCulling();
}

void PauseMenu::PressedQuitPlay() {
    // Resets the clock here instead of leaving it to OnDestroy, so the steps that follow don't run
    // at the paused scale.
    Clock::SetTimeScale(1);
    Logging::LogCrashReport("PlayMode>PauseMenu>QuitClick");
    UiManager::CloseAllExcept({typeid(LoadingScreen)});
    AsyncSceneLoader::BackToMenu();
}

void PauseMenu::PressedQuitEditor() {
    Clock::SetTimeScale(1);
    Logging::LogCrashReport("BuildMode>PauseMenu>QuitClick");
    SaveGameController::ForceSave(true);
    AsyncSceneLoader::BackToMenu();
}

// The pausePlay object must carry a PausePlay component, as the result is dereferenced directly.
void PauseMenu::OnPlayerVotedRestart() {
    pausePlay->GetComponent<PausePlay>()->UpdateRestartText();
}

}  // namespace tavrik
