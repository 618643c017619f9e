#pragma once

#include <string>

#include "core/types/faction.h"
#include "core/types/game_end_types.h"
#include "engine/tasks/task.h"

namespace tavrik {

class X_Asset;

/// The rules of a run, and above all who wins it.
class GameMode : public Object {
public:
    int MaxTeamCount = 99;  ///< The highest faction number that the editor offers.
    bool UseInfiniteLives = false;
    bool HasTeamUIColors = false;
    int ScoreGoal = 0;
    bool HasScore = false;
    bool HasAutoHeal = false;

    virtual void InitGameMode() {}
    virtual void StartGameMode() {}
    virtual void OnStartPlaying() {}
    virtual void EndGameMode(GameEndTypes /*gameEndType*/, Faction /*winnerFaction*/, bool /*isCanceled*/) {}
    virtual void UpdateGameMode() {}
    virtual void OnAssetInstantiated(X_Asset* /*asset*/) {}
    /// The killer may be null.
    virtual void OnAssetDeath(X_Asset* /*asset*/, X_Asset* /*killer*/) {}
    virtual void OnRestoreSnapshot() {}

    /// What a player who joins late must know, and its way in.
    virtual std::string GetSyncJson() { return {}; }
    virtual void OnRecievedGameModeSync(const std::string& /*gameModeJSON*/) {}

    virtual bool CanStartPlaying() { return true; }
    /// A text key.
    virtual std::string GetStartPlayEditorError() { return {}; }

    /// Ends the run for the first player who has reached victory.
    virtual void CheckWin();

    /// Between these two CheckWin runs in every frame. A change of scene unsubscribes too.
    void SubscribeEvent();
    void UnsubscribeEvent();

    /// Ends a running game here, with the result screen, and for the rest of the room.
    static void EndForEveryone(GameEndTypes gameEndType, Faction winnerFaction);

private:
    bool isSubscribed = false;
};

/// The last faction with a living player wins.
class GameModeDefault : public GameMode {
public:
    void StartGameMode() override { SubscribeEvent(); }
    void EndGameMode(GameEndTypes, Faction, bool) override { UnsubscribeEvent(); }
    void OnRestoreSnapshot() override { UnsubscribeEvent(); }
    void CheckWin() override;
};

/// Blue (Good) against red (Evil), until one has enough kills.
class GameModeTeamDeathmatch : public GameMode {
public:
    static constexpr int ScorePerKill = 1;

    void InitGameMode() override;
    void StartGameMode() override;
    void OnStartPlaying() override;
    void EndGameMode(GameEndTypes gameEndType, Faction winnerFaction, bool isCanceled) override;
    void OnAssetInstantiated(X_Asset* asset) override;
    void OnAssetDeath(X_Asset* asset, X_Asset* killer) override;
    void OnRestoreSnapshot() override;
    std::string GetSyncJson() override;
    void OnRecievedGameModeSync(const std::string& gameModeJSON) override;
    bool CanStartPlaying() override;
    std::string GetStartPlayEditorError() override;

private:
    Task<> CheckTeamWin(Faction faction);
};

}  // namespace tavrik
