/*
 * Keeps the rows of users: finds them, adds them, names them, merges two into one and deletes
 * them. Lookups take a plain connection, while changes take the caller's Transaction and use its
 * clock. Names pass through the username forms, so that storing and looking up agree on what
 * counts as the same name. A merge moves what it can to the other user and then relies on
 * DeleteUser to clear the rest, which makes the order of its steps matter.
 */
#include "server/records/users.h"

#include <fmt/format.h>

#include "engine/io/text.h"
#include "server/auth/logins.h"
#include "server/http/arguments.h"
#include "server/http/message.h"
#include "server/records/games.h"
#include "server/records/usernames.h"

namespace tavrik::server {
namespace {

// Both users may have uploaded the same draft from one device. The newer copy stays.
void DeleteOlderTwinDrafts(Transaction& transaction, const std::string& fromId, const std::string& toId) {
    // Here a is a draft of fromId and b its twin of toId. With a at 200 and b at 100, b is
    // deleted; when both times are equal, a is.
    const Json older = transaction.sql.Rows(
        "SELECT iif(a.updatedAt > b.updatedAt, b.id, a.id) AS id FROM drafts a JOIN drafts b USING (idInTheDevice) "
        "WHERE a.userId = ? AND b.userId = ?",
        {fromId, toId});
    for (const Json& draft : older) {
        DeleteDraft(transaction, draft.at("id"));
    }
}

void FillProfileGaps(Transaction& transaction, const Json& from, const std::string& toId) {
    // A column name cannot be bound as a parameter, so it is formatted in from this fixed list.
    // coalesce keeps a value the user already has and fills only a null.
    for (const char* column : {"username", "usernameKey", "usernameFold", "email", "profilePicture", "languageCode",
                               "timeZone", "featuredPosition", "acceptedGdprVersion", "acceptedTos", "suspension"}) {
        transaction.sql.Run(fmt::format("UPDATE users SET {0} = coalesce({0}, ?) WHERE id = ?", column),
                            {from.at(column), toId});
    }
}

}  // namespace

Json FindUser(SqlConnection& sql, const Json& id) {
    return sql.Row("SELECT * FROM users WHERE id = ?", {id});
}

Json FindUserByName(SqlConnection& sql, const std::string& username) {
    // The exact key comes first, so a look-alike never hides the user who really has the name.
    // Among several with the same fold, the oldest account wins.
    Json user = sql.Row("SELECT * FROM users WHERE usernameKey = ?", {ToLower(Trim(username))});
    return user.is_null() ? sql.Row("SELECT * FROM users WHERE usernameFold = ? ORDER BY createdAt LIMIT 1",
                                    {FoldUsername(username)})
                          : user;
}

Json RequireUser(SqlConnection& sql, const std::string& id) {
    Json user = FindUser(sql, id);
    if (user.is_null()) {
        throw Refusal(Status::NotFound, "There is no such user.");
    }
    return user;
}

bool AddUser(Transaction& transaction, const std::string& id, const char* kind) {
    // An existing id makes the insert change no row, which gives false. ?3 is used twice, so both
    // times start equal.
    return transaction.sql.Run("INSERT OR IGNORE INTO users (id, kind, createdAt, updatedAt) VALUES (?1, ?2, ?3, ?3)",
                               {id, kind, transaction.now}) > 0;
}

void NoteSignUp(Transaction& transaction, const std::string& id, const std::string& address, int burstSeconds) {
    SqlConnection& sql = transaction.sql;
    // Old rows of every address go first, so that the count below sees only the burst. With 60
    // seconds and now at 100000, rows at 40000 or earlier are deleted. The seconds are widened
    // before multiplying, as int would overflow.
    sql.Run("DELETE FROM signUps WHERE createdAt <= ?", {transaction.now - int64_t{burstSeconds} * 1000});
    sql.Run("INSERT OR REPLACE INTO signUps VALUES (?, ?, ?)", {id, address, transaction.now});
    // The new row is already counted. A lone sign-up gives 1 and changes nothing; a second gives 2
    // and marks both accounts, the earlier one included.
    sql.Run(
        "UPDATE users SET countsTowardTrend = 0 WHERE id IN (SELECT userId FROM signUps WHERE address = ?1) AND "
        "(SELECT count(*) FROM signUps WHERE address = ?1) > 1",
        {address});
}

void SetUsername(Transaction& transaction, const std::string& id, const std::string& username) {
    const Username forms = NormaliseUsername(username);
    // The user's own row is left out, so "Ada" may become "ADA".
    const bool isTaken =
        !transaction.sql.Value("SELECT 1 FROM users WHERE usernameFold = ? AND id != ?", {forms.fold, id}).is_null();
    // A clash on a unique column, or an id that does not exist, changes no row and is refused like
    // a taken name.
    if (isTaken || transaction.sql.Run("UPDATE OR IGNORE users SET username = ?, usernameKey = ?, usernameFold = ?, "
                                       "updatedAt = ? WHERE id = ?",
                                       {forms.name, forms.key, forms.fold, transaction.now, id}) == 0) {
        throw Refusal(Status::Conflict, "This username is not available.");
    }
}

void FoldStoredUsernames(Transaction& transaction) {
    // Rows that have a fold are skipped, so running this again changes nothing.
    for (const Json& user :
         transaction.sql.Rows("SELECT id, username FROM users WHERE usernameFold IS NULL AND username IS NOT NULL")) {
        transaction.sql.Run("UPDATE users SET usernameFold = ? WHERE id = ?",
                            {FoldUsername(user.at("username").get<std::string>()), user.at("id")});
    }
}

void MergeUser(Transaction& transaction, const std::string& fromId, const std::string& toId) {
    // Read before anything is deleted, because FillProfileGaps needs these values after the row is
    // gone.
    const Json from = RequireUser(transaction.sql, fromId);
    DeleteOlderTwinDrafts(transaction, fromId, toId);
    // What the other user already has, such as a like of the same game, stays behind and goes with the first.
    for (const char* table :
         {"games", "drafts", "branches", "likes", "plays", "counted", "playSessions", "comments", "moderations"}) {
        transaction.sql.Run(fmt::format("UPDATE OR IGNORE {} SET userId = ? WHERE userId = ?", table), {toId, fromId});
    }
    // Must come before DeleteUser, which drops the files under the old id.
    transaction.sql.Run("UPDATE files SET recordId = ? WHERE recordId = ?", {toId, fromId});
    // Season XP of both adds up, and a pass bought by either stays.
    transaction.sql.Run(
        "INSERT INTO seasonProgress SELECT ?, season, progression, passUnlocked FROM seasonProgress WHERE userId = ? "
        "ON CONFLICT (userId, season) DO UPDATE SET progression = progression + excluded.progression, "
        "passUnlocked = max(passUnlocked, excluded.passUnlocked)",
        {toId, fromId});
    transaction.sql.Run(
        "INSERT OR IGNORE INTO unlockedItems SELECT ?, slug, origin, price, unlockedAt FROM unlockedItems "
        "WHERE userId = ?",
        {toId, fromId});
    // Games and drafts have a new userId by now, so DeleteUser finds only those left behind. The
    // profile is filled afterwards, since the unique username key is free only once the first
    // user's row is gone.
    DeleteUser(transaction, fromId);
    FillProfileGaps(transaction, from, toId);
    transaction.sql.Run("INSERT INTO migrations VALUES (?, ?)", {fromId, toId});
}

void DeleteUser(Transaction& transaction, const std::string& id) {
    // Games and drafts go one by one through their own delete functions, not by a single statement
    // on the table.
    for (const Json& game : transaction.sql.Rows("SELECT id FROM games WHERE userId = ?", {id})) {
        DeleteGame(transaction, game.at("id"));
    }
    for (const Json& draft : transaction.sql.Rows("SELECT id FROM drafts WHERE userId = ?", {id})) {
        DeleteDraft(transaction, draft.at("id"));
    }
    transaction.DropFiles(id);
    transaction.sql.Run("DELETE FROM grants WHERE userId = ?", {id});
    // This statement takes only the logins of EmailKind.
    transaction.sql.Run("DELETE FROM logins WHERE userId = ? AND kind = ?", {id, EmailKind});
    transaction.sql.Run("DELETE FROM users WHERE id = ?", {id});
}

}  // namespace tavrik::server
