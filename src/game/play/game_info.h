#pragma once

#include <string>
#include <vector>

#include "engine/io/record.h"

namespace tavrik {

enum class GameInfoStates { Pregame, Running, AfterGame, GameCoverPicture };

/// The state of one run. A player who joins a running game is sent it.
struct GameInfo {
    GameInfoStates GameState = GameInfoStates::Pregame;
    std::vector<int> RemovedAssets;  ///< Asset ids.
    bool IsCountdownActive = false;
    float CurrentCountdown = 0;  ///< Seconds left.
    int RoundId = 0;
    std::string GameModeJSON;

    TAVRIK_RECORD(GameState, RemovedAssets, IsCountdownActive, CurrentCountdown, RoundId, GameModeJSON)
};

}  // namespace tavrik
