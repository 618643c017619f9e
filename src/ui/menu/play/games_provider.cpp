/*
 * Fills a row's list with games and closes it with an entry holding a copy of the query, which
 * must be set beforehand.
 */
#include "ui/menu/play/games_provider.h"

namespace tavrik {

void GamesProvider::PopulateDataList(const std::vector<GameData>& games, int limit) {
    // With a limit of 12, 20 games leave 12 and 5 games leave 5.
    dataList.assign(games.begin(), limit > 0 && limit < std::ssize(games) ? games.begin() + limit : games.end());
    SeeAllGameData seeAll;
    seeAll.CategorySearchQueryParameters = CategorySearchQueryParameters;
    dataList.emplace_back(std::move(seeAll));
}

}  // namespace tavrik
