#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "backend/graphql/graph_answer.h"
#include "backend/graphql/graph_arguments.h"
#include "backend/graphql/query.h"
#include "backend/records/game_data.h"
#include "backend/records/list_data.h"
#include "engine/object/event.h"
#include "engine/tasks/task.h"

namespace tavrik {

class GraphApi;
struct HttpResponse;

/// The app's one way to talk GraphQL; `Queries::Instance()` has it. Every operation first waits for the user's token,
/// however long that takes, and runs to its end even when its caller is gone.
class QueryHandler : public Object {
public:
    /// None after a failure, which has by then been logged and raised `OnNetworkError`.
    template <class Item>
    using List = std::optional<std::vector<Item>>;

    struct SeasonProgress {
        bool success = false;
        int progression = 0;
    };

    static inline Event<> OnNetworkError;
    /// Until it is set, nobody is blocked.
    static inline std::function<bool(const std::string& userId)> isUserBlocked;

    explicit QueryHandler(std::shared_ptr<const GraphApi> apiReference) : apiReference(std::move(apiReference)) {}

    static void TriggerNetworkError() { OnNetworkError(); }

    /// These give the whole answer, refusals included: ask it whether it `Succeeded()`. When no JSON came back they
    /// raise `OnNetworkError` and give nothing. The name must be one of content/config/operations.graphql.
    Task<GraphAnswer> PostQuery(std::string name, GraphArguments variables = {});
    Task<GraphAnswer> PostMutation(std::string name, GraphArguments variables = {});

    // These four leave out what blocked users made.
    Task<List<GameData>> QueryGamesList(SearchQueryParameters search);
    Task<List<UserData>> QueryUserFeaturedList(int limit, int offset);
    Task<List<GameData>> ListSimilarGames(std::string gameId);
    Task<List<GameCommentData>> ListGameCommentsByGame(int limit, int offset, std::string gameId, std::string column,
                                                       std::string order);

    Task<List<GameTemplateData>> ListGameTemplates(int limit, int offset);
    Task<List<GameData>> ListGamesByUser(int limit, int offset, std::string userId, std::string column,
                                         std::string order);
    Task<List<GameData>> ListGamesRelated(int limit, int offset, std::string userId, std::string column,
                                          std::string order, std::string exclude);

    /// The items are drafts, for their owner to read.
    Task<List<GraphAnswer>> ListGameDraftsByUserId(int limit, int offset, std::string column, std::string order);
    /// The ids are joined by commas.
    Task<List<GraphAnswer>> GetGameDraftSyncStatus(std::string gameDraftIdsInTheDevice);
    /// Whether the backend has deleted it. A failure raises no event, since the app works on without.
    Task<bool> DeleteGameDraftsByIdInTheDevice(std::string gameDraftIdInTheDevice);

    /// Nobody needs to await it.
    Task<> CreateGamePlayed(std::string gameId);
    /// Gives the new total.
    Task<SeasonProgress> AddChallengeSeasonProgression(int progression);
    /// Whether the pass is now unlocked.
    Task<bool> BuyChallengesSeasonPass();
    Task<bool> UnlockAvatarItem(std::string slug);

    /// Removes the games or comments of blocked users, or those users themselves.
    template <class Item>
    static void FilterBlockedUserContent(std::vector<Item>& items) {
        std::erase_if(items, [](const Item& item) {
            if constexpr (requires { item.user; }) {
                return IsBlocked(item.user && !item.user->id.empty() ? item.user->id : item.id);
            } else {
                return IsBlocked(item.id);
            }
        });
    }

private:
    /// How a failed list query is logged.
    struct ListFailure {
        std::string what;     ///< Between the operation's name and the error.
        std::string context;  ///< A line for the crash log, in which {0} is the error.
    };
    enum class Blocked { Keep, Remove };

    static bool IsBlocked(const std::string& userId) {
        return !userId.empty() && isUserBlocked && isUserBlocked(userId);
    }

    Task<HttpResponse> Send(std::string name, Query::Type type, GraphArguments variables);
    Task<GraphAnswer> Post(std::string name, Query::Type type, GraphArguments variables);
    template <class Item>
    Task<List<Item>> FetchList(QueryEnum query, GraphArguments variables, Blocked blocked, ListFailure failure);

    std::shared_ptr<const GraphApi> apiReference;
};

}  // namespace tavrik
