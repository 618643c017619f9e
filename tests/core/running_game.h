/*
 * Provides a fixed game state whose answers are constants, except for whether the game is running.
 * Tests install it, then change that flag directly or through one of the calls that end the game.
 */
#pragma once

#include "core/facades/tavrik_game_state.h"

namespace tavrik {

/// Stands in for the game scene behind TavrikGameState, in tests of what only asks about its phase.
class RunningGame : public TavrikGameState::IImplementation {
public:
    // TavrikGameState takes ownership, so the reference is taken before the move and is valid only
    // while this object stays installed.
    static RunningGame& Install() {
        auto game = std::make_unique<RunningGame>();
        RunningGame& installed = *game;
        TavrikGameState::Initialize(std::move(game));
        return installed;
    }

    bool isRunning = true;

    bool IsAvailable() override { return true; }
    bool IsRunning() override { return isRunning; }
    bool IsPlayMode() override { return true; }
    bool IsRemoteMode() override { return false; }
    bool IsEditorMode() override { return false; }
    bool IsGameplayActive() override { return true; }
    bool IsPlayOrSelect() override { return true; }
    GuiState State() override { return GuiState::Play; }
    GuiSubstate SubState() override { return GuiSubstate::PlayPlay; }
    void SetSubState(GuiSubstate) override {}
    bool IsRestoringSnapshot() override { return false; }
    bool IsAsyncInstantiationRunning() override { return false; }
    // There is no game mode, so code under test that asks for one gets null.
    std::shared_ptr<GameMode> CurrentGameMode() override { return nullptr; }
    void SetCurrentGameMode(const std::shared_ptr<GameMode>&) override {}
    float PlayerScore() override { return 0; }
    void SetPlayerScore(float) override {}
    // All three endings only clear the flag; which one was called is not recorded.
    void EndGameWithVictory() override { isRunning = false; }
    void EndGameWithFailure() override { isRunning = false; }
    void EndGame(GameEndTypes, Faction, bool) override { isRunning = false; }
};

}  // namespace tavrik
