#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/graphql/graph_answer.h"
#include "backend/graphql/graph_arguments.h"
#include "backend/records/game_data.h"
#include "backend/records/list_data.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// What the app asks of the backend's GraphQL endpoint; `Queries::Instance()` has the app's one. Every operation
/// first waits for the user's token, however long that takes, and runs to its end even when its caller is gone.
class IQueryHandler {
public:
    /// None after a failure, which has by then been logged and raised the network-error event.
    template <class Item>
    using List = std::optional<std::vector<Item>>;

    struct SeasonProgress {
        bool success = false;
        int progression = 0;
    };

    virtual ~IQueryHandler() = default;

    /// These give the whole answer, refusals included: ask it whether it `Succeeded()`. When no JSON came back they
    /// raise the network-error event and give nothing. The name must be one of content/config/operations.graphql.
    virtual Task<GraphAnswer> PostQuery(std::string name, GraphArguments variables = {}) = 0;
    virtual Task<GraphAnswer> PostMutation(std::string name, GraphArguments variables = {}) = 0;
    /// Whether the backend has deleted it. A failure raises no event, since the app works on without.
    virtual Task<bool> DeleteGameDraftsByIdInTheDevice(std::string gameDraftIdInTheDevice) = 0;

    // These four leave out what blocked users made.
    virtual Task<List<GameData>> QueryGamesList(SearchQueryParameters search) = 0;
    virtual Task<List<UserData>> QueryUserFeaturedList(int limit, int offset) = 0;
    virtual Task<List<GameData>> ListSimilarGames(std::string gameId) = 0;
    virtual Task<List<GameCommentData>> ListGameCommentsByGame(int limit, int offset, std::string gameId,
                                                               std::string column, std::string order) = 0;

    virtual Task<List<GameTemplateData>> ListGameTemplates(int limit, int offset) = 0;
    virtual Task<List<GameData>> ListGamesRelated(int limit, int offset, std::string userId, std::string column,
                                                  std::string order, std::string exclude) = 0;
    /// The ids are joined by commas.
    virtual Task<List<GraphAnswer>> GetGameDraftSyncStatus(std::string gameDraftIdsInTheDevice) = 0;
    /// The items are drafts, for their owner to read.
    virtual Task<List<GraphAnswer>> ListGameDraftsByUserId(int limit, int offset, std::string column,
                                                           std::string order) = 0;
    /// Nobody needs to await it.
    virtual Task<> CreateGamePlayed(std::string gameId) = 0;
    virtual Task<List<GameData>> ListGamesByUser(int limit, int offset, std::string userId, std::string column,
                                                 std::string order) = 0;

    /// Gives the new total.
    virtual Task<SeasonProgress> AddChallengeSeasonProgression(int progression) = 0;
    /// Whether the pass is now unlocked.
    virtual Task<bool> BuyChallengesSeasonPass() = 0;
    virtual Task<bool> UnlockAvatarItem(std::string slug) = 0;
};

}  // namespace tavrik
