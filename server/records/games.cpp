/*
 * Reads, changes and deletes the records of games and drafts. The functions that write work inside
 * the caller's transaction and do not commit it, so a Refusal or a later failure can still undo
 * everything together.
 */
#include "server/records/games.h"

#include "server/http/arguments.h"
#include "server/http/message.h"

namespace tavrik::server {

Json FindGame(SqlConnection& sql, const Json& id) {
    return sql.Row("SELECT * FROM games WHERE id = ?", {id});
}

Json RequireGame(SqlConnection& sql, const std::string& id) {
    Json game = FindGame(sql, id);
    if (game.is_null()) {
        throw Refusal(Status::NotFound, "There is no such game.");
    }
    return game;
}

void SetGameDetails(Transaction& transaction, const std::string& id, const GameDetails& details) {
    SqlConnection& sql = transaction.sql;
    // An empty genre is allowed and skips the lookup.
    if (!details.genreId.empty() &&
        sql.Value("SELECT 1 FROM catalogue WHERE list = 'genres' AND id = ?", {details.genreId}).is_null()) {
        throw Refusal(Status::Unprocessable, "There is no such genre.");
    }
    // The arguments are evaluated before the statement runs, so a text of the wrong length changes
    // nothing. An unknown id updates no row and raises no error here.
    sql.Run("UPDATE games SET title = ?, description = ?, genreId = ?, isBranching = ?, updatedAt = ? WHERE id = ?",
            {CheckLength(details.title, "title", 1, 100), CheckLength(details.description, "description", 0, 2000),
             details.genreId, details.isBranching, transaction.now, id});
}

void DeleteGame(Transaction& transaction, const std::string& id) {
    // Has to come before the deletion, because it reads the parent from the row about to go. If C
    // was copied from B and B from A, deleting B leaves C with A as its parent.
    transaction.sql.Run("UPDATE games SET parentId = (SELECT parentId FROM games WHERE id = ?1) WHERE parentId = ?1",
                        {id});
    transaction.sql.Run("DELETE FROM games WHERE id = ?", {id});
    transaction.DropFiles(id);
}

void DeleteDraft(Transaction& transaction, const std::string& id) {
    transaction.sql.Run("DELETE FROM drafts WHERE id = ?", {id});
    transaction.DropFiles(id);
}

}  // namespace tavrik::server
