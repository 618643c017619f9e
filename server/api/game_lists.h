#pragma once

#include <string>

#include "server/store/sql_connection.h"

namespace tavrik::server {

/// Which games a list holds, and in what order. False and empty mean no filter.
struct GameFilters {
    bool isFeatured = false;
    bool isSuperFeatured = false;
    bool isMultiplayer = false;
    bool isSingleplayer = false;
    bool isLikedByUser = false;
    bool isPlayedByUser = false;
    bool isSuperLikedThisCycle = false;
    std::string genreId;
    std::string title;
    std::string sortBy;
};

struct SqlQuery {
    std::string text;
    SqlValues values;
};

/// The statement for a list. It ends in two more marks, for the limit and the offset.
SqlQuery GameListQuery(const GameFilters& filters, const std::string& userId);

}  // namespace tavrik::server
