#pragma once

#include <any>
#include <vector>

#include "backend/records/game_data.h"
#include "backend/records/list_data.h"

namespace tavrik {

/// The entries of one row of the feed: games and a closing SeeAllGameData, or users.
class GamesProvider {
public:
    SearchQueryParameters CategorySearchQueryParameters;  ///< The row's query.

    int Count() const { return static_cast<int>(dataList.size()); }
    const std::any& operator[](int index) const { return dataList.at(index); }

    /// Keeps the first `limit` games; with 0, all.
    void PopulateDataList(const std::vector<GameData>& games, int limit);
    void PopulateDataList(const std::vector<UserData>& users) { dataList.assign(users.begin(), users.end()); }

private:
    std::vector<std::any> dataList;
};

}  // namespace tavrik
