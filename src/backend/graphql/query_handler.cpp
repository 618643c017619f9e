#include "backend/graphql/query_handler.h"

#include "backend/graphql/graph_api.h"
#include "backend/graphql/queries.h"
#include "backend/user_token.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/io/text.h"

namespace tavrik {
namespace {

/// The one template that the list of templates leaves out.
constexpr const char* UnlistedTemplateId = "9e576b3a-05fb-4a55-a169-b6971f716f50";

GraphArgument OrderBy(const std::string& column, const std::string& order) {
    return {"orderBy", {{"column", column}, {"order", order}}};
}

/// Fails when the answer has none.
GraphAnswer ResultOf(const GraphAnswer& answer, const std::string& name) {
    const GraphAnswer result = answer.At("data." + name);
    if (!result) {
        throw JsonError("data." + name, answer.Has("errors") ? answer.Errors() : "missing");
    }
    return result;
}

void ReportOperationFailure(const std::string& context, const std::string& exception) {
    QueryHandler::TriggerNetworkError();
    if (!context.empty()) {
        Logging::LogCrashReportError(context);
    }
    Logging::LogCrashReportException(exception);
}

void LogSeasonPass(const std::string& text) {
    Logging::Log(LoggingCategory::ChallengesSeasonPass + text, LogLevel::Debug);
}

}  // namespace

Task<HttpResponse> QueryHandler::Send(std::string name, Query::Type type, GraphArguments variables) {
    const Query* prepared = apiReference->GetQueryByName(name, type);
    if (!prepared) {
        throw std::invalid_argument(Format("{0} has no {1} named {2}", GraphApi::ResourceName, type, name));
    }
    Query query = *prepared;
    query.SetArgs(variables);
    co_await Until(UserToken::Exists);
    co_return co_await GraphApi::Post(query);
}

Task<GraphAnswer> QueryHandler::Post(std::string name, Query::Type type, GraphArguments variables) {
    const HttpResponse response = co_await Send(name, type, std::move(variables));
    try {
        co_return GraphAnswer::Parse(response.body);
    } catch (const JsonError& error) {
        ReportOperationFailure("Error, GraphApi Post query " + name + " failed",
                               std::string("Error, GraphApi Post query failed: ") + error.what());
    }
    co_return GraphAnswer();
}

Task<GraphAnswer> QueryHandler::PostQuery(std::string name, GraphArguments variables) {
    return KeepRunning(Post(std::move(name), Query::Type::Query, std::move(variables)));
}

Task<GraphAnswer> QueryHandler::PostMutation(std::string name, GraphArguments variables) {
    return KeepRunning(Post(std::move(name), Query::Type::Mutation, std::move(variables)));
}

template <class Item>
Task<QueryHandler::List<Item>> QueryHandler::FetchList(QueryEnum query, GraphArguments variables, Blocked blocked,
                                                       ListFailure failure) {
    const std::string name = Queries::GetFormattedSortingQueryName(query);
    try {
        const GraphAnswer result = ResultOf(co_await PostQuery(name, std::move(variables)), name);
        if constexpr (std::is_same_v<Item, GraphAnswer>) {
            // Anything but a list must fail: a draft that is not listed counts as deleted.
            result.Get<std::vector<Data>>();
            co_return result.Items();
        } else {
            auto items = result.Get<std::vector<Item>>();
            if (blocked == Blocked::Remove) {
                FilterBlockedUserContent(items);
            }
            co_return items;
        }
    } catch (const std::exception& error) {
        ReportOperationFailure(Format(failure.context, error.what()), "Query " + name + failure.what + error.what());
    }
    co_return std::nullopt;
}

Task<QueryHandler::List<GameData>> QueryHandler::QueryGamesList(SearchQueryParameters search) {
    const GraphArguments filters{{"isFeatured", search.isFeatured},
                                 {"isLikedByUser", search.isLikedByUser},
                                 {"isPlayedByUser", search.isPlayedByUser},
                                 {"sortBy", search.sortBy},
                                 {"title", search.title},
                                 {"isMultiplayer", search.isMultiplayer},
                                 {"isSingleplayer", search.isSingleplayer},
                                 {"genreId", search.genreIds.empty() ? "" : search.genreIds.front()}};
    const std::string context = Format(
        "Failed Query {0} with parameters: isFeatured={1}, isMultiplayer={2}, isLikedByUser={3}, isPlayedByUser={4}, "
        "sortBy={5}, title={6}, exception{7}",
        Queries::GetFormattedSortingQueryName(search.query), search.isFeatured, search.isMultiplayer,
        search.isLikedByUser, search.isPlayedByUser, search.sortBy, search.title, "{0}");
    return FetchList<GameData>(search.query, {{"limit", search.limit}, {"offset", search.offset}, {"filters", filters}},
                               Blocked::Remove, {" failed to fetch game list: ", context});
}

Task<QueryHandler::List<UserData>> QueryHandler::QueryUserFeaturedList(int limit, int offset) {
    return FetchList<UserData>(QueryEnum::ListUsersByFeatured, {{"limit", limit}, {"offset", offset}}, Blocked::Remove,
                               {" failed to load user featured list : "});
}

Task<QueryHandler::List<GameData>> QueryHandler::ListSimilarGames(std::string gameId) {
    return FetchList<GameData>(QueryEnum::ListSimilarGames, {{"gameId", gameId}}, Blocked::Remove,
                               {" failed to get list of similar games: "});
}

Task<QueryHandler::List<GameCommentData>> QueryHandler::ListGameCommentsByGame(int limit, int offset,
                                                                               std::string gameId, std::string column,
                                                                               std::string order) {
    return FetchList<GameCommentData>(
        QueryEnum::ListGameCommentsByGame,
        {{"limit", limit}, {"offset", offset}, {"gameId", gameId}, OrderBy(column, order)}, Blocked::Remove,
        {" failed to get list of game comments: ",
         "Query listGameCommentsByGame failed to get list of game comments for game " + gameId});
}

Task<QueryHandler::List<GameTemplateData>> QueryHandler::ListGameTemplates(int limit, int offset) {
    return FetchList<GameTemplateData>(QueryEnum::ListGameTemplates,
                                       {{"limit", limit}, {"offset", offset}, {"exclude", UnlistedTemplateId}},
                                       Blocked::Keep, {" failed to get list of templates: "});
}

Task<QueryHandler::List<GameData>> QueryHandler::ListGamesByUser(int limit, int offset, std::string userId,
                                                                 std::string column, std::string order) {
    return FetchList<GameData>(QueryEnum::ListGamesByUser,
                               {{"limit", limit}, {"offset", offset}, {"userId", userId}, OrderBy(column, order)},
                               Blocked::Keep,
                               {" failed to get list of games by user ",
                                "Query listGamesByUser failed to get list of games by user " + userId});
}

Task<QueryHandler::List<GameData>> QueryHandler::ListGamesRelated(int limit, int offset, std::string userId,
                                                                  std::string column, std::string order,
                                                                  std::string exclude) {
    return FetchList<GameData>(
        QueryEnum::ListGamesRelated,
        {{"limit", limit}, {"offset", offset}, {"userId", userId}, OrderBy(column, order), {"exclude", exclude}},
        Blocked::Keep, {" failed to get list of related games: "});
}

Task<QueryHandler::List<GraphAnswer>> QueryHandler::ListGameDraftsByUserId(int limit, int offset, std::string column,
                                                                           std::string order) {
    return FetchList<GraphAnswer>(QueryEnum::ListGameDraftsByUserId,
                                  {{"limit", limit}, {"offset", offset}, OrderBy(column, order)}, Blocked::Keep,
                                  {" query failed to get list of drafts by user: "});
}

Task<QueryHandler::List<GraphAnswer>> QueryHandler::GetGameDraftSyncStatus(std::string gameDraftIdsInTheDevice) {
    return FetchList<GraphAnswer>(QueryEnum::GetGameDraftSyncStatus,
                                  {{"gameDraftIdsInTheDevice", gameDraftIdsInTheDevice}}, Blocked::Keep,
                                  {" failed to get game draft sync status: "});
}

Task<bool> QueryHandler::DeleteGameDraftsByIdInTheDevice(std::string gameDraftIdInTheDevice) {
    const HttpResponse response = co_await Send("deleteGameDraftsByIdInTheDevice", Query::Type::Mutation,
                                                {{"gameDraftIdInTheDevice", gameDraftIdInTheDevice}});
    try {
        co_return GraphAnswer::Parse(response.body).Get<bool>("data.deleteGameDraftsByIdInTheDevice.deleted");
    } catch (const JsonError& error) {
        Logging::LogError(std::string("Mutation deleteGameDraftsByIdInTheDevice failed: ") + error.what());
    }
    co_return false;
}

Task<> QueryHandler::CreateGamePlayed(std::string gameId) {
    const std::string name = Queries::GetFormattedSortingQueryName(MutationEnum::CreateGamePlayed);
    const GraphAnswer answer = co_await PostMutation(name, {{"id", gameId}});
    if (!answer.Has("data")) {
        ReportOperationFailure(Format("Mutation {0} failed to create game play  return values:{1}", name, answer),
                               Format("Mutation {0} failed to create game play: {1} return values:{2}", name,
                                      answer.Errors(), answer.At("data")));
    }
}

Task<QueryHandler::SeasonProgress> QueryHandler::AddChallengeSeasonProgression(int progression) {
    const std::string name = Queries::GetFormattedSortingQueryName(MutationEnum::AddChallengeSeasonProgression);
    GraphAnswer result;
    try {
        result = ResultOf(co_await PostMutation(name, {{"progression", progression}}), name);
        co_return SeasonProgress{true, result.Get<int>("progression")};
    } catch (const JsonError& error) {
        ReportOperationFailure(
            Format("Mutation {0} failed to add challenge progression return values:{1}", name, result),
            Format("Mutation {0} failed to add challenge progression: {1} return values:{2}", name, error.what(),
                   result));
    }
    co_return SeasonProgress();
}

Task<bool> QueryHandler::BuyChallengesSeasonPass() {
    const std::string name = Queries::GetFormattedSortingQueryName(MutationEnum::BuyChallengeSeasonPass);
    GraphAnswer result;
    try {
        result = ResultOf(co_await PostMutation(name), name);
        LogSeasonPass(" Buying the premium pass was successful " + result.ToText());
        // Read as a JSON bool from its lower-cased text, so that a text "True" counts as well.
        const std::string text = ToLower(result.At("passUnlocked").ToText());
        co_return text == "true" || text == "\"true\"" ? true
        : text == "false" || text == "\"false\""       ? false
                                                       : result.Get<bool>("passUnlocked");
    } catch (const JsonError& error) {
        ReportOperationFailure(
            Format("Mutation {0} failed to buy the challenges season pass return values:{1}", name, result),
            Format("Mutation {0} failed to buy the challenges season pass: {1} return values:{2}", name, error.what(),
                   result));
    }
    co_return false;
}

Task<bool> QueryHandler::UnlockAvatarItem(std::string slug) {
    const std::string name = Queries::GetFormattedSortingQueryName(MutationEnum::UpdateUserUnlockedItems);
    const GraphAnswer answer = co_await PostMutation(
        name,
        {{"input", {{"itemId", slug}, {"itemPrice", 0}, {"origin", "Unlocked via the challenges season pass."}}}});
    if (answer.Succeeded()) {
        LogSeasonPass(" Unlocking the avatar item was successful");
    } else {
        ReportOperationFailure(
            Format("Mutation {0} failed to unlock the avatar item slug: {1}", name, slug),
            Format("Mutation {0} failed to  unlock the avatar item : {1} slug:{2}", name, answer.Errors(), slug));
    }
    co_return answer.Succeeded();
}

}  // namespace tavrik
