/*
 * Lets code that knows only the TavrikGameState facade read and steer the running game. Each call
 * goes directly to the statics of GameManager, Gui or SceneController, so the answers are current
 * and nothing is cached here. Most calls only read; the setters and the calls that end the game
 * change those same statics for everyone.
 */
#pragma once

#include "core/facades/tavrik_game_state.h"
#include "game/play/game_manager.h"
#include "game/scenes/scene_controller.h"
#include "ui/game/gui.h"

namespace tavrik {

/// Answers from the game scene's manager, interface and controller.
class TavrikAppGameState : public TavrikGameState::IImplementation {
public:
    bool IsAvailable() override { return GameManager::IsActiveInScene(); }
    bool IsRunning() override { return GameManager::IsRunning(); }
    bool IsPlayMode() override { return Gui::IsPlayMode(); }
    bool IsRemoteMode() override { return Gui::IsRemoteMode(); }
    bool IsEditorMode() override { return Gui::IsEditorMode(); }
    bool IsGameplayActive() override { return Gui::IsGameplayActive(); }
    bool IsPlayOrSelect() override { return Gui::IsPlayOrSelect(); }

    GuiState State() override { return Gui::State; }
    GuiSubstate SubState() override { return Gui::SubState; }
    // Assigns the field directly and does not go through Gui::ChangeSubState, which TavrikAppHud
    // offers. Code that needs the work done by that function has to use the HUD facade.
    void SetSubState(GuiSubstate subState) override { Gui::SubState = subState; }

    bool IsRestoringSnapshot() override { return SceneController::IsRestoringSnapshot; }
    bool IsLoading() override { return SceneController::IsLoading(); }
    bool IsAsyncInstantiationRunning() override { return SceneController::IsAsyncInstantiationRunning; }

    std::shared_ptr<GameMode> CurrentGameMode() override { return GameManager::CurrentGameMode; }
    // The mode is held by shared pointer, so one that a caller still holds outlives its
    // replacement here.
    void SetCurrentGameMode(const std::shared_ptr<GameMode>& mode) override { GameManager::CurrentGameMode = mode; }
    float PlayerScore() override { return GameManager::Score; }
    void SetPlayerScore(float score) override { GameManager::Score = score; }

    // Victory and failure go through Gui, whereas EndGame below goes to GameManager with the end
    // type and winner spelled out.
    void EndGameWithVictory() override { Gui::CallVictory(); }
    void EndGameWithFailure() override { Gui::CallFailure(); }
    void EndGame(GameEndTypes gameEndType, Faction winnerFaction, bool isShowGameEndUI) override {
        GameManager::EndGame(gameEndType, winnerFaction, isShowGameEndUI);
    }
};

}  // namespace tavrik
