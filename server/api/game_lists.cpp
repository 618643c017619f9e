/*
 * Builds and registers the paged queries that list games. Each filtered list has a preset, which
 * ReadGameFilters merges with the client's filters; GameListQuery turns the result into SQL text
 * and values, and AddGameList adds the page and runs it. Values must be pushed in the order in
 * which their placeholders appear in the text.
 */
#include "server/api/game_lists.h"

#include "engine/io/text.h"
#include "server/api/api.h"
#include "server/backend.h"
#include "server/records/games.h"

namespace tavrik::server {
namespace {

constexpr int SimilarGameCount = 16;

// Each of these is the order of an index.
std::string OrderOfGames(const GameFilters& filters) {
    // The key goes into the SQL text only after it has matched a known column, and any other is
    // refused. likedAt and playedAt exist only through the joins that GameListQuery adds for the
    // same flags; with both set, likedAt decides.
    const std::string& key = filters.sortBy;
    if (key.empty() || key == "none") {
        return filters.isLikedByUser    ? "likedAt DESC"
               : filters.isPlayedByUser ? "playedAt DESC"
                                        : "createdAt DESC, number DESC";
    }
    if (key == "featuredPosition" || key == "superFeaturedPosition") {
        // Nulls sort first in SQLite, so "IS NULL" leads to put them last: positions 2, null, 1
        // come out as 1, 2, null. When the filter already leaves out the nulls, the term is not
        // needed.
        const bool allHaveOne = key == "featuredPosition" ? filters.isFeatured : filters.isSuperFeatured;
        return (allHaveOne ? "" : key + " IS NULL, ") + key + ", number";
    }
    if (key == "popularityScore") {
        return "popularIndex DESC, number DESC";
    }
    for (const char* column : {"trendingScore", "createdAt", "updatedAt", "superLikes", "superLikesThisCycle"}) {
        if (key == column) {
            return key + " DESC, number DESC";
        }
    }
    throw Refusal(Status::BadRequest, "There is no such \"sortBy\".");
}

void FilterByTitle(SqlQuery& query, const std::string& title) {
    // The title index holds runs of three characters.
    if (CharacterCount(title) < 3) {
        query.text += " AND instr(lower(title), lower(?))";
    } else {
        // The title is matched as one quoted phrase with its quotes doubled, so that words or
        // signs with a meaning in the search syntax count as plain text: a "b" becomes "a ""b""".
        query.text += R"( AND number IN (SELECT rowid FROM gameTitles('"' || replace(?, '"', '""') || '"')))";
    }
    query.values.push_back(CheckLength(title, "title", 1, 256));
}

// The flags are joined with |=, so a client can add a restriction but not lift one of the preset:
// isFeatured false on listGamesFeatured changes nothing. A sortBy that is empty or "none" keeps
// the preset's order.
GameFilters ReadGameFilters(const Arguments& given, GameFilters filters) {
    filters.isFeatured |= given.Flag("isFeatured");
    filters.isSuperFeatured |= given.Flag("isSuperFeatured");
    filters.isMultiplayer |= given.Flag("isMultiplayer");
    filters.isSingleplayer |= given.Flag("isSingleplayer");
    filters.isLikedByUser |= given.Flag("isLikedByUser");
    filters.isPlayedByUser |= given.Flag("isPlayedByUser");
    filters.genreId = given.Text("genreId");
    filters.title = given.Text("title");
    if (const std::string sortBy = given.Text("sortBy"); !sortBy.empty() && sortBy != "none") {
        filters.sortBy = sortBy;
    }
    return filters;
}

void AddGameList(Schema& schema, const std::string& name, const GameFilters& preset) {
    // The preset is captured by value, because the one passed in is a temporary that is gone when
    // the query runs.
    schema.AddQuery(name, "limit offset filters", "Game", [preset](Call& call, const Arguments& arguments) {
        const Page page(arguments);
        SqlQuery query = GameListQuery(ReadGameFilters(arguments.Object("filters"), preset), call.userId);
        query.values.insert(query.values.end(), {page.limit, page.offset});
        return call.sql.Rows(query.text, query.values);
    });
}

// Serves both listGamesByUser and listGamesRelated, of which only the second declares `exclude`.
Json ListGamesByUser(Call& call, const Arguments& arguments) {
    const Page page(arguments);
    return call.sql.Rows("SELECT * FROM games WHERE userId = ? AND id != ?" + OrderAndPageClause(arguments),
                         {arguments.RequiredText("userId"), arguments.Text("exclude"), page.limit, page.offset});
}

// A game whose genre is null gets an empty list, as nothing equals null in SQL.
Json ListSimilarGames(Call& call, const Arguments& arguments) {
    const Json game = RequireGame(call.sql, arguments.RequiredText("gameId"));
    return call.sql.Rows(
        "SELECT * FROM games WHERE genreId = ? AND id != ? ORDER BY popularIndex DESC, number DESC LIMIT ?",
        {game.at("genreId"), game.at("id"), SimilarGameCount});
}

}  // namespace

// The text ends in LIMIT ? OFFSET ?, whose two values the caller must append last. The joins come
// before WHERE, so their user ids are pushed first.
SqlQuery GameListQuery(const GameFilters& filters, const std::string& userId) {
    SqlQuery query{"SELECT games.* FROM games"};
    if (filters.isLikedByUser) {
        query.text += " JOIN likes ON likes.gameId = id AND likes.userId = ?";
        query.values.push_back(userId);
    }
    if (filters.isPlayedByUser) {
        query.text += " JOIN plays ON plays.gameId = id AND plays.userId = ?";
        query.values.push_back(userId);
    }
    // Gives every filter below something to follow, so that each can begin with AND.
    query.text += " WHERE true";
    query.text += filters.isFeatured ? " AND (featuredPosition IS NULL) = 0" : "";
    query.text += filters.isSuperFeatured ? " AND (superFeaturedPosition IS NULL) = 0" : "";
    query.text += filters.isSuperLikedThisCycle ? " AND superLikesThisCycle > 0" : "";
    // Asking for both kinds of game is asking for all.
    if (filters.isMultiplayer != filters.isSingleplayer) {
        query.text += filters.isMultiplayer ? " AND isMultiplayer" : " AND NOT isMultiplayer";
    }
    if (!filters.genreId.empty()) {
        query.text += " AND genreId = ?";
        query.values.push_back(filters.genreId);
    }
    if (!filters.title.empty()) {
        FilterByTitle(query, filters.title);
    }
    query.text += " ORDER BY " + OrderOfGames(filters) + " LIMIT ? OFFSET ?";
    return query;
}

void AddGameListSchema(Schema& schema) {
    AddGameList(schema, "listGames", {});
    AddGameList(schema, "listGamesFeatured", {.isFeatured = true, .sortBy = "featuredPosition"});
    AddGameList(schema, "listGamesMultiplayer", {.isMultiplayer = true, .sortBy = "popularityScore"});
    AddGameList(schema, "listGamesTrending", {.sortBy = "trendingScore"});
    AddGameList(schema, "listGamesPopular", {.sortBy = "popularityScore"});
    AddGameList(schema, "listGamesNewest", {.sortBy = "createdAt"});
    // This list and the next set no sortBy, so that OrderOfGames falls back to the time of the
    // like or the play.
    AddGameList(schema, "listGamesLikedByUser", {.isLikedByUser = true});
    AddGameList(schema, "listGamesPlayedByUser", {.isPlayedByUser = true});
    AddGameList(schema, "listGamesMostSuperLikedThisCycle",
                {.isSuperLikedThisCycle = true, .sortBy = "superLikesThisCycle"});
    schema.AddQuery("listGamesByUser", "limit offset userId orderBy", "Game", ListGamesByUser);
    schema.AddQuery("listGamesRelated", "limit offset userId orderBy exclude", "Game", ListGamesByUser);
    schema.AddQuery("listSimilarGames", "gameId", "Game", ListSimilarGames);
}

}  // namespace tavrik::server
