#pragma once

#include <memory>
#include <optional>

#include "backend/records/game_data.h"
#include "engine/tasks/task.h"

namespace tavrik {

template <class T>
struct LoadDataResult {
    std::optional<T> Data;
    std::optional<std::string> Error;

    bool HasData() const { return Data.has_value(); }
    bool HasError() const { return Error.has_value(); }
};

using LoadGameDataResult = LoadDataResult<GameData>;
using LoadUserDataResult = LoadDataResult<UserData>;

/// Loads one published game's record. A failure comes back in the result, never as an exception.
class GameDataFetcher {
public:
    /// With its original creator where the game allows copies.
    static Task<LoadGameDataResult> FetchGameDataById(std::string id);
    static Task<LoadGameDataResult> FetchGameDataBySlug(std::string slug);
    /// Only the id, slug and title, which are empty for an unknown slug.
    static Task<LoadGameDataResult> FetchGameMetaData(std::string slug);
    /// Neither data nor an error for a game that is no copy.
    static Task<LoadUserDataResult> FetchOriginalGameCreator(std::string gameId);
    /// Also stores the creator in the record.
    static Task<LoadUserDataResult> FetchOriginalGameCreator(std::shared_ptr<GameData> game);
};

}  // namespace tavrik
