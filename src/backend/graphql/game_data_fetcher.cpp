/*
 * Loads game records by id or slug through GraphQL queries and turns every failure into a result's
 * `Error`. A slug is first resolved to an id, and the full record is then fetched by that id. For
 * a game that allows copies, a further query adds the original creator.
 */
#include "backend/graphql/game_data_fetcher.h"

#include "backend/graphql/queries.h"

namespace tavrik {
namespace {

/// Gives the backend's errors when the answer has nothing at `required`, and else what stands at `path`, if anything.
template <class T>
Task<LoadDataResult<T>> FetchRecord(std::string operation, GraphArguments variables, std::string required,
                                    std::string path) {
    try {
        const GraphAnswer answer = co_await Queries::Instance()->PostQuery(operation, variables);
        // The two paths decide what counts as failure. For {"data": {"getGameBySlug": null}},
        // requiring "data" gives neither data nor an error, while requiring the record itself
        // would give an error.
        if (answer.At(required).IsEmpty()) {
            co_return LoadDataResult<T>{.Error = answer.Errors()};
        }
        co_return LoadDataResult<T>{.Data = answer.Find<T>(path)};
    } catch (const std::exception& error) {
        co_return LoadDataResult<T>{.Error = error.what()};
    }
}

}  // namespace

Task<LoadGameDataResult> GameDataFetcher::FetchGameDataById(std::string id) {
    auto result =
        co_await FetchRecord<GameData>(QueryNames::GetGameDataById, {{"id", id}}, "data.getGame", "data.getGame");
    if (result.HasError()) {
        co_return result;
    }
    // There is data here, because the required path and the record's path are the same.
    GameData& game = *result.Data;
    if (!game.user) {
        co_return LoadGameDataResult{.Error = "The game has no author"};
    }
    if (game.user->username.empty()) {
        game.user->username = "Anonymous";
    }
    if (game.isBranching) {
        // Only the data is taken, so a failed lookup leaves the creator empty and the game still
        // loads.
        game.originalCreator = (co_await FetchOriginalGameCreator(game.id)).Data;
    }
    co_return result;
}

Task<LoadGameDataResult> GameDataFetcher::FetchGameDataBySlug(std::string slug) {
    const LoadGameDataResult found = co_await FetchGameMetaData(slug);
    if (found.HasError()) {
        co_return found;
    }
    // `found.Data` is set whenever there is no error, because `FetchGameMetaData` puts an empty
    // record in place of a missing one.
    co_return co_await FetchGameDataById(found.Data->id);
}

Task<LoadGameDataResult> GameDataFetcher::FetchGameMetaData(std::string slug) {
    auto result = co_await FetchRecord<GameData>(QueryNames::GetGameMetaDataBySlug, {{"slug", slug}}, "data",
                                                 "data.getGameBySlug");
    if (!result.HasError() && !result.HasData()) {
        result.Data = GameData();
    }
    co_return result;
}

Task<LoadUserDataResult> GameDataFetcher::FetchOriginalGameCreator(std::string gameId) {
    return FetchRecord<UserData>(QueryNames::GetOriginalCreator, {{"id", gameId}}, "data",
                                 "data.getGame.originalCreator");
}

Task<LoadUserDataResult> GameDataFetcher::FetchOriginalGameCreator(std::shared_ptr<GameData> game) {
    const LoadUserDataResult result = co_await FetchOriginalGameCreator(game->id);
    // A failed lookup also overwrites the creator, with nothing.
    game->originalCreator = result.Data;
    co_return result;
}

}  // namespace tavrik
