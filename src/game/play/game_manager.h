#pragma once

#include <memory>
#include <optional>

#include "backend/records/game_data.h"
#include "core/types/faction.h"
#include "core/types/game_end_types.h"
#include "engine/scene/component.h"
#include "game/play/game_info.h"
#include "game/play/game_play_session.h"

namespace tavrik {

class FactionManager;
class GameMode;
class X_AssetEvent;

/// Runs the game of the game scene: it sets the scene's services up, and starts, ends and restarts each run.
class GameManager : public Component {
public:
    static void Describe(Fields<GameManager>& fields);

    // The app's builds from which savegames have each feature.
    static constexpr int PersistentMultiPlayerVersion = 655;
    static constexpr int FriendlyFireVersion = 660;
    static constexpr int NPCDropVersion = 1416;

    /// Set once the scene has loaded and its services are up, a frame or more after the component woke.
    static inline Ref<GameManager> instance;
    static inline std::optional<GameData> CurrentGame;
    static inline tavrik::GamePlaySession GamePlaySession;
    static inline tavrik::GameInfo GameInfo;  ///< Replaced at every start.
    static inline double StartTime = 0;       ///< When loading began, in Clock::UnscaledNow's time.
    static inline std::string LoadedTemplate;
    static inline std::shared_ptr<GameMode> CurrentGameMode;
    static inline float Score = 0;

    static X_AssetEvent OnStartGameEvent;  ///< After every asset has started.
    static inline Event<> OnVictoryEvent;  ///< This and the next are for test plays only.
    static inline Event<> OnFailEvent;
    static inline Event<> OnPublishGameEvent;
    static inline Event<> OnStartPressed;
    /// Once the scene's game has set itself up; the guided tutorial's panel waits for it.
    static inline Event<> OnInitialized;

    static bool IsActiveInScene() { return instance.IsAlive(); }
    static GameInfoStates State() { return GameInfo.GameState; }
    static bool IsRunning() { return State() == GameInfoStates::Running; }
    /// Throws without a game scene.
    static FactionManager& Factions();
    static bool IsCustomLogicActive();
    static bool IsInCreatorOrDraftMode() { return IsCurrentPlayerTheGameCreator(); }
    /// Also true for a game that has no author.
    static bool IsCurrentPlayerTheGameCreator();

    /// The run has started when the call returns; the task is the backend's report.
    static Task<> StartGame();
    /// Does nothing unless a run is going. Nobody has won an aborted run, nor one in which all have failed.
    static void EndGame(GameEndTypes gameEndType, Faction winnerFaction, bool isShowGameEndUI);
    static void StopEndGameRoutine();
    static void RestartGame();
    /// Makes CurrentGameMode the one that the scene's settings name.
    static void SetupGameMode();

    static Task<> CreateNewGameplaySession();
    static void PublishWinLossEvents(bool won);
    /// Fails when the backend does not know.
    static Task<UserData> GetOriginalGameCreator(std::string gameId);

    /// These two tell every asset.
    static void OnStartGame();
    static void OnEndGame();
    static void OnRestoreSnapshot();
    static void OnExit();
    /// For testers: what the main camera sees, at several times the screen's size, into the data folder.
    static Task<> CaptureScreenshot();

private:
    void OnWake() override;
    void OnFirstFrame() override;
    void Update() override;
    void OnDestroy() override;

    Task<> Initialize();
    void OnPauseChanged();
    void OnFocusChanged(bool hasFocus);
    static Task<> EndGameRoutine(GameEndTypes gameEndType, Faction winnerFaction, bool isShowGameEndUI);

    static inline Ref<FactionManager> sceneFactions;
    static inline TaskHandle endRoutine;

    Ref<FactionManager> factions;
};

}  // namespace tavrik
