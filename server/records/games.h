#pragma once

#include <string>

#include "server/store/store.h"

namespace tavrik::server {

inline const std::string GamesFolder = "uploads/games/";
inline const std::string DraftsFolder = "uploads/games-drafts/";

/// What a creator says about a game.
struct GameDetails {
    std::string title;
    std::string description;
    std::string genreId;
    bool isBranching = false;  ///< Others may copy the game.
};

/// Null when there is no such game.
Json FindGame(SqlConnection& sql, const Json& id);
Json RequireGame(SqlConnection& sql, const std::string& id);

/// Refuses texts of the wrong length and an unknown genre.
void SetGameDetails(Transaction& transaction, const std::string& id, const GameDetails& details);

/// Copies of the game then count as copies of what it was copied from.
void DeleteGame(Transaction& transaction, const std::string& id);
void DeleteDraft(Transaction& transaction, const std::string& id);

}  // namespace tavrik::server
