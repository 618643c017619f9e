/*
 * Builds the part of the API schema that covers games and their comments. The callbacks take a
 * Call, which carries the SQL connection, the caller's id and the time, and return JSON records.
 * The computed fields in AddGameTypes are worked out from such a record, so they rely on raw
 * columns such as userId and parentId being in it. Changes to a game check its owner first. A
 * branch noted here takes effect later, when the draft's first upload as a game turns it into that
 * game's parentId.
 */
#include "server/api/api.h"
#include "server/auth/secrets.h"
#include "server/backend.h"
#include "server/records/games.h"
#include "server/records/users.h"

namespace tavrik::server {
namespace {

// The same comment again within this time is the app resending it.
constexpr int64_t CommentRepeatMilliseconds = 5000;

Json UserOfRecord(Call& call, const Json& record) {
    return FindUser(call.sql, record.at("userId"));
}

// Walks from the parent up to the first ancestor and lists the oldest first. For C copied from B
// copied from A, the chain is B at 0, A at 1 and null at 2; null matches no game, which ends the
// recursion, and the rows come out as A, B. A game without a parent gives no rows, and an ancestor
// whose row is gone ends the list there.
Json BranchHistoryOf(Call& call, const Json& game) {
    return call.sql.Rows(
        "WITH RECURSIVE chain (id, distance) AS ("
        "  SELECT ?, 0 UNION ALL SELECT parentId, distance + 1 FROM games JOIN chain USING (id)) "
        "SELECT games.* FROM chain CROSS JOIN games USING (id) ORDER BY distance DESC",
        {game.at("parentId")});
}

Json UpdateGame(Call& call, const Arguments& arguments) {
    const std::string id = arguments.RequiredText("id");
    const Json game = RequireGame(call.sql, id);
    call.RequireOwner(game.at("userId"));
    // SetGameDetails is given all the details at once, so an argument that was left out is filled
    // in from the stored record.
    const auto text = [&](const char* name) {
        return arguments.Has(name) ? arguments.Text(name) : game.at(name).get<std::string>();
    };
    const bool isBranching = arguments.Has("isBranching") ? arguments.Flag("isBranching") : game.at("isBranching") == 1;
    SetGameDetails(call.transaction, id, {text("title"), text("description"), text("genreId"), isBranching});
    return FindGame(call.sql, id);
}

Json DeleteOwnGame(Call& call, const Arguments& arguments) {
    const std::string id = arguments.RequiredText("id");
    // A missing game is no error here, so sending the same deletion twice gets the same answer
    // twice.
    if (const Json game = FindGame(call.sql, id); !game.is_null()) {
        call.RequireOwner(game.at("userId"));
        DeleteGame(call.transaction, id);
    }
    return {{"id", id}, {"deleted", true}};
}

Json CreateGameBranch(Call& call, const Arguments& arguments) {
    const Json game = RequireGame(call.sql, arguments.RequiredText("gameId"));
    if (game.at("isBranching") != 1) {
        throw Refusal(Status::Forbidden, "Its creator does not allow copies of this game.");
    }
    const std::string draftId = CheckPlainId(arguments.Text("gameDraftIdInTheDevice"), "gameDraftIdInTheDevice");
    // On a conflict the row keeps its id and only its gameId changes. RETURNING then gives the old
    // id, and the one from NewId goes unused.
    return call.sql.Row(
        "INSERT INTO branches VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE SET gameId = excluded.gameId RETURNING id",
        {NewId(), call.userId, draftId, game.at("id")});
}

Json CreateGameComment(Call& call, const Arguments& arguments) {
    const Json gameId = RequireGame(call.sql, arguments.RequiredText("gameId")).at("id");
    const std::string text = CheckLength(arguments.Text("comment"), "comment", 1, 1000);
    // The comparison is strict: a comment stored at 10000 is found again at 14999, but no longer
    // at 15000. Game and text must both match, so a corrected comment is stored as a new one.
    Json sent = call.sql.Row("SELECT * FROM comments WHERE userId = ? AND createdAt > ? AND gameId = ? AND comment = ?",
                             {call.userId, call.now - CommentRepeatMilliseconds, gameId, text});
    if (!sent.is_null()) {
        return sent;
    }
    return call.sql.Row("INSERT INTO comments VALUES (?, ?, ?, ?, ?) RETURNING *",
                        {NewId(), call.userId, gameId, text, call.now});
}

Json ListGameComments(Call& call, const Arguments& arguments) {
    const Page page(arguments);
    // The clause brings the marks for limit and offset, so their values must follow gameId in that
    // order.
    return call.sql.Rows(
        "SELECT *, createdAt AS updatedAt FROM comments WHERE gameId = ?" + OrderAndPageClause(arguments),
        {arguments.RequiredText("gameId"), page.limit, page.offset});
}

void AddGameTypes(Schema& schema) {
    schema.AddType("Game",
                   "id slug title description genreId createdAt:Time updatedAt:Time coverPicture savegame heightmap "
                   "contentVersion:Int isMultiplayer:Boolean isBranching:Boolean numberOfLikes:Int numberOfPlays:Int "
                   "numberOfPlayers:Int popularIndex:Int featuredPosition:Int superLikes:Int superLikesThisCycle:Int "
                   "videoUrl videoPreview");
    schema.AddField("Game", "user", "User", UserOfRecord);
    schema.AddField("Game", "isGameLikedByUser", "Boolean", [](Call& call, const Json& game) {
        return call.sql.Value("SELECT 1 FROM likes WHERE userId = ? AND gameId = ?", {call.userId, game.at("id")});
    });
    schema.AddField("Game", "hasBranchHistory", "Boolean",
                    [](Call&, const Json& game) { return Json(!game.at("parentId").is_null()); });
    schema.AddField("Game", "branchHistory", "Game", BranchHistoryOf);
    // The history starts with the oldest ancestor, so its first row has the original creator. A
    // game that is not a copy has an empty history and gives null.
    schema.AddField("Game", "originalCreator", "User", [](Call& call, const Json& game) {
        const Json history = BranchHistoryOf(call, game);
        return history.empty() ? Json() : UserOfRecord(call, history.front());
    });
    schema.AddType("Comment", "id comment createdAt:Time");
    schema.AddField("Comment", "user", "User", UserOfRecord);
}

}  // namespace

void AddGameSchema(Schema& schema) {
    AddGameTypes(schema);
    schema.AddQuery("getGame", "id", "Game", [](Call& call, const Arguments& arguments) {
        return RequireGame(call.sql, arguments.RequiredText("id"));
    });
    schema.AddQuery("getGameLikedByUser", "gameId", "Game", [](Call& call, const Arguments& arguments) {
        return RequireGame(call.sql, arguments.RequiredText("gameId"));
    });
    schema.AddQuery("getGameBySlug", "slug", "Game", [](Call& call, const Arguments& arguments) {
        return call.sql.Row("SELECT * FROM games WHERE slug = ?", {arguments.Text("slug")});
    });
    schema.AddQuery("listGameCommentsByGame", "limit offset gameId orderBy", "Comment", ListGameComments);

    schema.AddMutation("updateGame", "id title description isBranching genreId", "Game", UpdateGame);
    schema.AddMutation("deleteGame", "id", "Deletion", DeleteOwnGame);
    schema.AddMutation("createGameBranch", "gameId gameDraftIdInTheDevice", "Reference", CreateGameBranch);
    schema.AddMutation("createGameComment", "comment gameId", "Comment", CreateGameComment);
}

}  // namespace tavrik::server
