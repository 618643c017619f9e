#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/records/game_data.h"
#include "core/config/launch_options.h"
#include "engine/tasks/task.h"

namespace tavrik {

struct HostOptions;
struct SaveGame;

struct GamePlayerInitializationData {
    std::string gameSlug;
};

struct GamePlayerInitializationResult {
    bool IsGamePlayer = false;
    std::optional<tavrik::GameData> GameData;

    bool ValidGame() const { return GameData.has_value(); }
};

/// The start of the web player, which opens the one game that it was asked for in place of the main menu.
class GamePlayerManager {
public:
    static inline bool IsMultiplayer = false;

    static bool IsGamePlayer() { return LaunchOptions::IsGamePlayer(); }
    static std::optional<GamePlayerInitializationData> GetGamePlayerInitializationData();

    /// Fetches the game and opens its intro panel, or says why it cannot. False when this is no game player.
    static Task<bool> TryShowPlayerIntroPanel();
    static Task<GamePlayerInitializationResult> HasGameToBePlayed();
    /// None also when the server could not be reached.
    static Task<std::optional<GameData>> GetGameDataBySlug(std::string slug);
    static Task<std::optional<GameData>> GetGameDataById(std::string id);
    /// Downloads its savegame; false when that fails.
    static Task<bool> CacheGame(GameData data);
    static void UnloadScenes();
    static void PlayGame(const GameData& data, const HostOptions& hostOptions);

private:
    static Task<bool> ShowPlayerIntroPanel();
    static Task<bool> LoadBundles();

    static inline std::shared_ptr<SaveGame> cachedSaveGame;
    /// Whether the last of those two got no answer at all.
    static inline bool isServerUnreachable = false;
};

}  // namespace tavrik
