/*
 * Declares the handler that sends queries and mutations and gives each result as a task. The
 * public calls are raw posts by operation name, lists of typed records, and single changes that
 * give a flag, a progress or nothing. The network error event and the test for blocked users are
 * static, so all handlers share them. The test is a function set from outside, which
 * FilterBlockedUserContent asks about the items of a list.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "backend/graphql/iquery_handler.h"
#include "backend/graphql/query.h"
#include "engine/object/event.h"
#include "engine/tasks/task.h"

namespace tavrik {

// Declarations are enough here, since the header only names these types inside a shared_ptr and a
// task's result.
class GraphApi;
struct HttpResponse;

/// The app's one way to talk GraphQL, over the transport.
class QueryHandler : public Object, public IQueryHandler {
public:
    static inline Event<> OnNetworkError;
    /// Until it is set, nobody is blocked.
    static inline std::function<bool(const std::string& userId)> isUserBlocked;

    explicit QueryHandler(std::shared_ptr<const GraphApi> apiReference) : apiReference(std::move(apiReference)) {}

    // Static, so a network error can be announced without a handler at hand.
    static void TriggerNetworkError() { OnNetworkError(); }

    // Names and variables are taken by value, here and below, so a task that outlives the call
    // does not depend on the caller's strings.
    Task<GraphAnswer> PostQuery(std::string name, GraphArguments variables = {}) override;
    Task<GraphAnswer> PostMutation(std::string name, GraphArguments variables = {}) override;
    Task<bool> DeleteGameDraftsByIdInTheDevice(std::string gameDraftIdInTheDevice) override;

    Task<List<GameData>> QueryGamesList(SearchQueryParameters search) override;
    Task<List<UserData>> QueryUserFeaturedList(int limit, int offset) override;
    Task<List<GameData>> ListSimilarGames(std::string gameId) override;
    Task<List<GameCommentData>> ListGameCommentsByGame(int limit, int offset, std::string gameId, std::string column,
                                                       std::string order) override;

    Task<List<GameTemplateData>> ListGameTemplates(int limit, int offset) override;
    Task<List<GameData>> ListGamesRelated(int limit, int offset, std::string userId, std::string column,
                                          std::string order, std::string exclude) override;
    Task<List<GraphAnswer>> GetGameDraftSyncStatus(std::string gameDraftIdsInTheDevice) override;
    Task<List<GraphAnswer>> ListGameDraftsByUserId(int limit, int offset, std::string column,
                                                   std::string order) override;
    Task<> CreateGamePlayed(std::string gameId) override;
    Task<List<GameData>> ListGamesByUser(int limit, int offset, std::string userId, std::string column,
                                         std::string order) override;

    Task<SeasonProgress> AddChallengeSeasonProgression(int progression) override;
    Task<bool> BuyChallengesSeasonPass() override;
    Task<bool> UnlockAvatarItem(std::string slug) override;

    /// Removes the games or comments of blocked users, or those users themselves.
    template <class Item>
    static void FilterBlockedUserContent(std::vector<Item>& items) {
        // Erases in place and keeps the order of the remaining items.
        std::erase_if(items, [](const Item& item) {
            // Chosen at compile time: a type with a member called user, such as GameData, is
            // judged by its author, so game "g1" by user "u7" asks about "u7". UserData is judged
            // by its own id.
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

    // An empty id never counts as blocked. The function is tested before the call because calling
    // an empty std::function throws.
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
