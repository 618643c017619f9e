#pragma once

#include <memory>
#include <vector>

#include "backend/records/data.h"
#include "backend/records/query_names.h"

// What the menu's lists show besides games and users.
namespace tavrik {

struct GameData;

/// One request for a list of games. A false flag or an empty text filters nothing.
struct SearchQueryParameters : Data {
    SearchQueryParameters() = default;
    SearchQueryParameters(QueryEnum query, int limit, int offset, bool isFeatured = false, bool isMultiplayer = false,
                          bool isSingleplayer = false, bool isLikedByUser = false, bool isPlayedByUser = false,
                          std::string sortBy = {}, std::string title = {}, std::vector<std::string> genreIds = {})
        : query(query),
          limit(limit),
          offset(offset),
          isFeatured(isFeatured),
          isMultiplayer(isMultiplayer),
          isSingleplayer(isSingleplayer),
          isLikedByUser(isLikedByUser),
          isPlayedByUser(isPlayedByUser),
          sortBy(std::move(sortBy)),
          title(std::move(title)),
          genreIds(std::move(genreIds)) {}

    QueryEnum query = QueryEnum::None;
    int limit = 0;
    int offset = 0;
    bool isFeatured = false;
    bool isMultiplayer = false;
    bool isSingleplayer = false;
    bool isLikedByUser = false;
    bool isPlayedByUser = false;
    std::string sortBy;
    std::string title;
    std::vector<std::string> genreIds;  ///< Only the first is sent.

    TAVRIK_DERIVED_RECORD(Data, query, limit, offset, isFeatured, isMultiplayer, isSingleplayer, isLikedByUser,
                          isPlayedByUser, sortBy, title, genreIds)
};

/// The closing cell of a row, which opens the whole list.
struct SeeAllGameData : Data {
    SearchQueryParameters CategorySearchQueryParameters;
};

/// A heading with a count.
struct GameCountData : Data {
    std::string Title;
    std::string GameCount;
};

/// One row of a grid of games.
struct GameRowData : Data {
    std::vector<std::shared_ptr<GameData>> Games;
};

/// An open multiplayer room.
struct GameRoomData : Data {
    std::string gameId;
    std::string gameTitle;
    std::string gameUserId;
    int currentPlayers = 0;
    int maxPlayers = 0;
    std::string coverPicture;
    std::string numberOfPlays;  ///< A room carries its counts as texts.
    std::string numberOfLikes;
    std::string host;
};

}  // namespace tavrik
