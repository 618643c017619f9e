#include <fmt/format.h>

#include <cmath>

#include "server/api/api.h"
#include "server/auth/secrets.h"
#include "server/backend.h"
#include "server/records/games.h"

namespace tavrik::server {
namespace {

constexpr double TrendHalfLifeMilliseconds = 2 * 24 * 3600 * 1000.0;
constexpr double TrendOfPlay = 1;
constexpr double TrendOfLike = 5;
constexpr size_t MaxCountersBytes = 4096;

// Old interest does not fade; new interest counts double every half-life. That gives the same order and never
// touches an idle game, so the score can be indexed. It is kept as a logarithm to stay in range.
void AddToTrend(Call& call, const Json& game, double weight) {
    const double old = game.at("trendingScore");
    const double added = static_cast<double>(call.now) / TrendHalfLifeMilliseconds + std::log2(weight);
    const double sum = std::max(old, added) + std::log2(1 + std::exp2(-std::abs(old - added)));
    call.sql.Run("UPDATE games SET trendingScore = ? WHERE id = ?", {sum, game.at("id")});
}

// A user counts once a day for each game and kind, so that repeating a call, or taking back a like and giving it again,
// adds nothing.
bool CountsAgain(Call& call, const Json& game, const char* kind) {
    const int64_t since = call.now - int64_t{call.backend.settings.limits.countAgainSeconds} * 1000;
    return call.sql.Run(
               "INSERT INTO counted VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE SET countedAt = ?4 "
               "WHERE countedAt <= ?5",
               {call.userId, game.at("id"), kind, call.now, since}) > 0;
}

// Accounts made in a burst from one address do not move the trending list.
bool CountsTowardTrend(Call& call) {
    return call.sql.Value("SELECT countsTowardTrend FROM users WHERE id = ?", {call.userId}) == 1;
}

Json LikeGame(Call& call, const Arguments& arguments) {
    const Json game = RequireGame(call.sql, arguments.RequiredText("id"));
    if (call.sql.Run("INSERT OR IGNORE INTO likes VALUES (?, ?, ?)", {call.userId, game.at("id"), call.now}) > 0 &&
        CountsAgain(call, game, "like") && CountsTowardTrend(call)) {
        AddToTrend(call, game, TrendOfLike);
    }
    return FindGame(call.sql, game.at("id"));
}

Json UnlikeGame(Call& call, const Arguments& arguments) {
    const std::string id = arguments.RequiredText("id");
    call.sql.Run("DELETE FROM likes WHERE userId = ? AND gameId = ?", {call.userId, id});
    return RequireGame(call.sql, id);
}

Json CountPlay(Call& call, const Arguments& arguments) {
    const Json game = RequireGame(call.sql, arguments.RequiredText("id"));
    call.sql.Run("INSERT OR REPLACE INTO plays VALUES (?, ?, ?)", {call.userId, game.at("id"), call.now});
    if (CountsAgain(call, game, "play")) {
        call.sql.Run("UPDATE games SET numberOfPlays = numberOfPlays + 1 WHERE id = ?", {game.at("id")});
        if (CountsTowardTrend(call)) {
            AddToTrend(call, game, TrendOfPlay);
        }
    }
    return FindGame(call.sql, game.at("id"));
}

Json StartPlaySession(Call& call, const Arguments& arguments) {
    const Json game = RequireGame(call.sql, arguments.Object("input").RequiredText("gameId"));
    return {{"gamePlaySession",
             call.sql.Row("INSERT INTO playSessions (id, userId, gameId, createdAt) VALUES (?, ?, ?, ?) RETURNING id",
                          {NewId(), call.userId, game.at("id"), call.now})}};
}

Json SetInPlaySession(Call& call, const Arguments& arguments, const char* column, const Json& value) {
    const Json session =
        call.sql.Row(fmt::format("UPDATE playSessions SET {} = ? WHERE id = ? AND userId = ? RETURNING id", column),
                     {value, arguments.Object("input").RequiredText("gamePlaySessionId"), call.userId});
    if (session.is_null()) {
        throw Refusal(Status::NotFound, "There is no such play session.");
    }
    return {{"gamePlaySession", session}};
}

Json EndPlaySession(Call& call, const Arguments& arguments) {
    // Each report carries the totals so far, so it replaces the last one.
    const std::string counters = arguments.Object("input").All().dump();
    SetInPlaySession(call, arguments, "counters", CheckLength(counters, "input", 0, MaxCountersBytes));
    // Playing earns no coins, so "earnVirtualCurrency" is always 0.
    Json payload = SetInPlaySession(call, arguments, "endedAt", call.now);
    payload["earnVirtualCurrency"] = 0;
    return payload;
}

}  // namespace

void AddPlaySchema(Schema& schema) {
    schema.AddMutation("createGameLiked", "id", "Game", LikeGame);
    schema.AddMutation("deleteGameLiked", "id", "Game", UnlikeGame);
    schema.AddMutation("createGamePlayed", "id", "Game", CountPlay);

    schema.AddType("PlaySessionPayload", "gamePlaySession:Reference earnVirtualCurrency:Int");
    schema.AddMutation("createGamePlaySession", "input", "PlaySessionPayload", StartPlaySession);
    schema.AddMutation(
        "updateGamePlaySessionLoadingEnd", "input", "PlaySessionPayload",
        [](Call& call, const Arguments& given) { return SetInPlaySession(call, given, "loadedAt", call.now); });
    schema.AddMutation(
        "updateGamePlaySessionPlayingStart", "input", "PlaySessionPayload",
        [](Call& call, const Arguments& given) { return SetInPlaySession(call, given, "startedAt", call.now); });
    schema.AddMutation("updateGamePlaySessionPlayingEnd", "input", "PlaySessionPayload", EndPlaySession);
}

}  // namespace tavrik::server
