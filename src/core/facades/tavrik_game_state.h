#pragma once

#include "core/facades/facade.h"
#include "core/types/faction.h"
#include "core/types/game_end_types.h"
#include "core/types/gui_state.h"

namespace tavrik {

class GameMode;

/// The phase that the game scene is in, and the run in progress.
class TavrikGameState : public Facade<TavrikGameState> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// There is a game scene. The rest only means something while there is.
        virtual bool IsAvailable() = 0;
        /// A run is in progress, in play or in a test play.
        virtual bool IsRunning() = 0;
        /// PlayBegin to PlayFailure.
        virtual bool IsPlayMode() = 0;
        /// RemoteSelect to RemotePlayFailure.
        virtual bool IsRemoteMode() = 0;
        /// EditorBegin to EditorFailure.
        virtual bool IsEditorMode() = 0;
        /// EditorPlay, PlayPlay or RemotePlay.
        virtual bool IsGameplayActive() = 0;
        /// The same, or EditorSelect or PlaySelect.
        virtual bool IsPlayOrSelect() = 0;

        virtual GuiState State() = 0;
        virtual GuiSubstate SubState() = 0;
        /// Only stores the value: no screen changes.
        virtual void SetSubState(GuiSubstate subState) = 0;

        virtual bool IsRestoringSnapshot() = 0;
        /// A scene's assets are being loaded, or its snapshot restored.
        virtual bool IsLoading() { return IsRestoringSnapshot(); }
        /// Far assets are still being made, a few in each frame.
        virtual bool IsAsyncInstantiationRunning() = 0;

        virtual std::shared_ptr<GameMode> CurrentGameMode() = 0;
        virtual void SetCurrentGameMode(const std::shared_ptr<GameMode>& mode) = 0;
        virtual float PlayerScore() = 0;
        virtual void SetPlayerScore(float score) = 0;

        virtual void EndGameWithVictory() = 0;
        virtual void EndGameWithFailure() = 0;
        virtual void EndGame(GameEndTypes gameEndType, Faction winnerFaction, bool isShowGameEndUI) = 0;
    };

    static bool IsAvailable() { return IsInstalled() && Installed().IsAvailable(); }
    static bool IsRunning() { return Installed().IsRunning(); }
    static bool IsPlayMode() { return Installed().IsPlayMode(); }
    static bool IsRemoteMode() { return Installed().IsRemoteMode(); }
    static bool IsEditorMode() { return Installed().IsEditorMode(); }
    static bool IsGameplayActive() { return Installed().IsGameplayActive(); }
    static bool IsPlayOrSelect() { return Installed().IsPlayOrSelect(); }

    static GuiState State() { return Installed().State(); }
    static GuiSubstate SubState() { return Installed().SubState(); }
    static void SetSubState(GuiSubstate subState) { Installed().SetSubState(subState); }

    static bool IsRestoringSnapshot() { return Installed().IsRestoringSnapshot(); }
    static bool IsLoading() { return Installed().IsLoading(); }
    static bool IsAsyncInstantiationRunning() { return Installed().IsAsyncInstantiationRunning(); }

    static std::shared_ptr<GameMode> CurrentGameMode() { return Installed().CurrentGameMode(); }
    static void SetCurrentGameMode(const std::shared_ptr<GameMode>& mode) { Installed().SetCurrentGameMode(mode); }
    static float PlayerScore() { return Installed().PlayerScore(); }
    static void SetPlayerScore(float score) { Installed().SetPlayerScore(score); }

    static void EndGameWithVictory() { Installed().EndGameWithVictory(); }
    static void EndGameWithFailure() { Installed().EndGameWithFailure(); }
    static void EndGame(GameEndTypes gameEndType, Faction winnerFaction, bool isShowGameEndUI) {
        Installed().EndGame(gameEndType, winnerFaction, isShowGameEndUI);
    }
};

}  // namespace tavrik
