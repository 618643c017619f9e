#pragma once

#include <cstdint>
#include <string>

#include "engagement/analytics/analytics_events.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// One stay of a player in a published game, from loading to leaving. The counters grow across restarts.
struct GamePlaySession {
    std::string id;  ///< The backend's. Until it has answered this is empty, and nothing is reported.
    bool isMultiplayer = true;
    std::string gameId;
    std::string gameSlug;
    std::string userId;
    std::string username;
    std::string status;
    std::int64_t duration = 0;  ///< Seconds from the start of loading to the last change of status.
    bool withUserAvatar = false;

    int numberOfVictories = 0;
    int numberOfDefeats = 0;
    int numberOfRestarts = 0;
    int actionSprints = 0;
    int actionJumps = 0;
    int actionDashes = 0;
    int collectedHealth = 0;
    int collectedItems = 0;
    int collectedCheckpoints = 0;
    int collectedObjectives = 0;
    int collectedSavepoints = 0;
    int damageDealt = 0;
    int damageReceived = 0;
    int destroyedObjectives = 0;
    int dialogueStarted = 0;
    int dialogueCompleted = 0;
    int deathsByEnemy = 0;
    int deathsByNeutral = 0;
    int deathsByPlayer = 0;
    int deathsByEnvironment = 0;
    int defeatedEnemyBosses = 0;
    int defeatedEnemyMinions = 0;
    int defeatedNeutral = 0;
    int defeatedPlayers = 0;
    int hitsMelee = 0;
    int hitsPistol = 0;
    int hitsRifle = 0;
    int hitsMagicWand = 0;
    int hitsBow = 0;

    /// Sets the status, and with it the current game, the user, the duration and whether they play as their avatar.
    void SetParameters(GamePlayStatus newStatus);
    /// The same, and records it as "game_play", or online as "game_play_multiplayer", with the performance figures.
    void LogStatus(GamePlayStatus newStatus);

    // Nobody needs to await these.
    Task<> PostLoadingEnd() const;
    Task<> PostPlayingStart() const;
    /// The end report, with the counters so far.
    Task<> PostToDB() const;
};

}  // namespace tavrik
