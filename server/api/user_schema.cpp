/*
 * Registers the user part of the API: its types, queries and mutations, each tied to a resolver. A
 * resolver mostly returns a user or a list of rows, and the field resolvers added in AddUserTypes
 * then decide, per caller, which private values show. Mutations act on call.userId, write through
 * the call's connection or transaction, and read the user again for their payload. Nothing here
 * calls Commit, so the writes depend on whoever runs the call to make them last.
 */
#include "server/api/api.h"
#include "server/api/challenges.h"
#include "server/auth/logins.h"
#include "server/backend.h"
#include "server/economy/ledger.h"
#include "server/records/users.h"

namespace tavrik::server {
namespace {

// The app keeps the token of a migration that failed, and tries again long after it has expired.
constexpr int64_t MigrationGraceMilliseconds = int64_t{30} * 24 * 3600 * 1000;

// Must run after the mutation's own writes: it reads the user afresh on the same connection, so
// that the payload carries the new values.
Json UserPayload(Call& call) {
    return {{"user", FindUser(call.sql, call.userId)}};
}

// Inserts no row. It fills in the user that call.userId already names, so that user has to exist
// from signing in.
Json CreateUserMe(Call& call, const Arguments& arguments) {
    const Arguments input = arguments.Object("input");
    SetUsername(call.transaction, call.userId, input.RequiredText("username"));
    // The lower bound of 0 lets both values be empty, whereas the username above is required.
    call.sql.Run("UPDATE users SET languageCode = ?, timeZone = ? WHERE id = ?",
                 {CheckLength(input.Text("languageCode"), "languageCode", 0, 64),
                  CheckLength(input.Text("timeZone"), "timeZone", 0, 64), call.userId});
    return UserPayload(call);
}

// Changes the address in the users table only. CheckLogin looks addresses up in logins, so the one
// used for signing in stays as it was.
Json UpdateUserMeEmail(Call& call, const Arguments& arguments) {
    call.sql.Run("UPDATE users SET email = ?, updatedAt = ? WHERE id = ?",
                 {CheckEmail(arguments.Object("input").RequiredText("email")), call.now, call.userId});
    return UserPayload(call);
}

Json UpdateUserMeGdprVersion(Call& call, const Arguments& arguments) {
    call.sql.Run("UPDATE users SET acceptedGdprVersion = ?, updatedAt = ? WHERE id = ?",
                 {arguments.Object("input").Number("acceptedGdprVersion"), call.now, call.userId});
    return UserPayload(call);
}

// Collects the entries into one object keyed by source, then merges it into the stored one. Stored
// {"ATTRIBUTION_ID_IOS": "a"} patched with {"ENGINE_ANALYTICS_ID": "b"} keeps both keys, and an
// empty list changes nothing. If a source occurs twice in the input, the later entry wins. A
// refused entry throws before the UPDATE, so a list is stored whole or not at all.
Json UpdateUserMeExternalIds(Call& call, const Arguments& arguments) {
    Json ids = Json::object();
    for (const Arguments& entry : arguments.Object("input").Objects("externalIds")) {
        const std::string source = entry.RequiredText("idSource");
        // The source becomes a key of the stored JSON. DeleteUserMe looks for the two
        // ATTRIBUTION_ID keys by these exact names, so a rename has to happen in both places.
        if (source != "ATTRIBUTION_ID_ANDROID" && source != "ATTRIBUTION_ID_IOS" && source != "ENGINE_ANALYTICS_ID") {
            throw Refusal(Status::BadRequest, "There is no such \"idSource\".");
        }
        ids[source] = CheckLength(entry.Text("externalId"), "externalId", 1, 128);
    }
    call.sql.Run("UPDATE users SET externalIds = json_patch(externalIds, ?) WHERE id = ?", {ids, call.userId});
    return UserPayload(call);
}

// Moves the account named by an old id token into the caller's account. The token is the proof
// that the caller held the old account, and previousKind is the kind which that account must have.
Json MigrateUser(Call& call, const Arguments& arguments, const std::string& previousKind) {
    const std::string token = arguments.Object("input").RequiredText("previousUserToken");
    // The token is checked against a clock set back by 30 days. One that expired 29 days ago still
    // had a day to run at that moment, so it passes. The constant is computed in int64_t because
    // 2,592,000,000 does not fit in a 32-bit int.
    const std::string previousId =
        call.backend.signer.UserOf(token, TokenKind::Id, call.now - MigrationGraceMilliseconds);
    // An app may repeat a migration whose answer it never received. If the old account is already
    // recorded as moved to this same user, the checks and the merge are skipped and the same
    // payload is returned. Without a record the value is null, which equals no user id.
    const bool isRepeat = call.sql.Value("SELECT nextUserId FROM migrations WHERE id = ?", {previousId}) == call.userId;
    if (!isRepeat) {
        const Json nextKind = FindUser(call.sql, call.userId).at("kind");
        // With AnonymousKind, a move to an email or player account passes, and one to another
        // anonymous account is refused. With EmailKind, only a target that is neither email nor
        // anonymous passes. Since the two kinds must differ, an account can never be merged into
        // itself.
        if (RequireUser(call.sql, previousId).at("kind") != previousKind || nextKind == previousKind ||
            nextKind == AnonymousKind) {
            throw Refusal(Status::Forbidden, "The previous user cannot be moved to this account.");
        }
        MergeUser(call.transaction, previousId, call.userId);
    }
    return {{"userMigration", {{"id", previousId}, {"nextUser", FindUser(call.sql, call.userId)}}}};
}

// The userId argument is only checked against the caller. The account deleted is call.userId,
// whether or not the argument is given.
Json DeleteUserMe(Call& call, const Arguments& arguments) {
    if (arguments.Has("userId")) {
        call.RequireOwner(arguments.Text("userId"));
    }
    // The attribution records go with the account, but only those of an installation that this user reported as
    // theirs: anyone could name another's.
    const std::string attributionId = arguments.Text("attributionId");
    // json_each turns the stored externalIds into key and value rows, so one query finds the id
    // under either attribution key. It reads the user's own row and therefore has to run before
    // DeleteUser.
    const Json reported = call.sql.Value(
        "SELECT 1 FROM users, json_each(users.externalIds) WHERE users.id = ? AND json_each.key IN "
        "('ATTRIBUTION_ID_ANDROID', 'ATTRIBUTION_ID_IOS') AND json_each.value = ?",
        {call.userId, attributionId});
    if (!attributionId.empty() && !reported.is_null()) {
        const std::string appId = arguments.Text("attributionAppId");
        // The app id is bound twice. An empty one switches the filter off, and the installation's
        // records go for every app; otherwise only the record of that app goes.
        call.sql.Run("DELETE FROM attributionInstallations WHERE id = ? AND (? = '' OR appId = ?)",
                     {attributionId, appId, appId});
    }
    DeleteUser(call.transaction, call.userId);
    return {{"id", call.userId}, {"deleted", true}};
}

Json ListFeaturedUsers(Call& call, const Arguments& arguments) {
    const Page page(arguments);
    return call.sql.Rows(
        "SELECT * FROM users WHERE featuredPosition IS NOT NULL ORDER BY featuredPosition LIMIT ? OFFSET ?",
        {page.limit, page.offset});
}

// Newest first; rowid settles the order of notices that share a moderatedAt.
Json ListModerations(Call& call, const Arguments&) {
    Json notices = call.sql.Rows("SELECT * FROM moderations WHERE userId = ? ORDER BY moderatedAt DESC, rowid DESC",
                                 {call.userId});
    // The subject is stored as JSON text, and subjectKind names the field of Moderation that it
    // belongs in. A subjectKind of "userData" puts the parsed object under userData and leaves
    // gameData and gameCommentData unset.
    for (Json& notice : notices) {
        const std::string subjectKind = notice.at("subjectKind");
        Json subject = Json::parse(notice.at("subject").get<std::string>());
        notice[subjectKind] = std::move(subject);
    }
    return notices;
}

// In the type strings a field is a name with an optional type after a colon. Fields that are
// computed, or that depend on who asks, are added one by one with a resolver.
void AddUserTypes(Schema& schema) {
    schema.AddType("User",
                   "id username profilePicture coverPicture createdAt:Time updatedAt:Time featuredPosition:Int");
    // A user's coins are their own business, as their e-mail is.
    schema.AddField("User", "currencyGold", "Int", [](Call& call, const Json& user) {
        // Another user's balance comes back as null rather than as an error, so a query over many
        // users still succeeds.
        return user.at("id") == call.userId ? Json(Ledger(call.sql, call.now).WalletOf(call.userId).Total()) : Json();
    });
    // The lambda captures name by copy, because the loop variable is gone by the time a field is
    // resolved. The name serves as both the field and the key in the user's row, so the two must
    // stay equal.
    for (const std::string name : {"email", "languageCode", "timeZone", "acceptedGdprVersion"}) {
        schema.AddField(
            "User", name, name == "acceptedGdprVersion" ? "Int" : "Text",
            [name](Call& call, const Json& user) { return user.at("id") == call.userId ? user.at(name) : Json(); });
    }
    // Counted from the games table at each resolution; no total is kept that other code would have
    // to update.
    schema.AddField("User", "gamesCreated", "Int", [](Call& call, const Json& user) {
        return call.sql.Value("SELECT count(*) FROM games WHERE userId = ?", {user.at("id")});
    });
    schema.AddField("User", "gamesPlayed", "Int", [](Call& call, const Json& user) {
        return call.sql.Value("SELECT count(*) FROM plays WHERE userId = ?", {user.at("id")});
    });
    // Anyone may see how far a user got in the season in force.
    schema.AddField("User", "challengeSeasonProgression", "SeasonProgression", [](Call& call, const Json& user) {
        return SeasonProgressOf(call.sql, user.at("id").get<std::string>());
    });
    schema.AddType("SeasonProgression", "progression:Int passUnlocked:Boolean");
    schema.AddType("Suspension", "suspended:Boolean reason");
    schema.AddType("UserPayload", "user:User");
    schema.AddType("Migration", "id nextUser:User");
    schema.AddType("MigrationPayload", "userMigration:Migration");
    schema.AddType("Moderation",
                   "id field:OptionalText reason originalValue moderatedAt:Time gameData:Game gameCommentData:Comment "
                   "userData:User");
}

}  // namespace

void AddUserSchema(Schema& schema) {
    AddUserTypes(schema);
    schema.AddQuery("getUserMe", "", "User",
                    [](Call& call, const Arguments&) { return FindUser(call.sql, call.userId); });
    // Gives the record of any user by id. Private values are held back by the field resolvers of
    // User, so a new private column needs a resolver of that sort and must not go in the plain
    // type string.
    schema.AddQuery("getUser", "id", "User",
                    [](Call& call, const Arguments& arguments) { return FindUser(call.sql, arguments.Text("id")); });
    schema.AddQuery("getUserByUsername", "username", "User", [](Call& call, const Arguments& arguments) {
        return FindUserByName(call.sql, arguments.Text("username"));
    });
    // One column gives both answers: a null suspension means not suspended, and any other value is
    // the reason.
    schema.AddQuery("userSuspended", "", "Suspension", [](Call& call, const Arguments&) {
        return call.sql.Row("SELECT suspension IS NOT NULL AS suspended, suspension AS reason FROM users WHERE id = ?",
                            {call.userId});
    });
    schema.AddQuery("listUsersByFeatured", "limit offset", "User", ListFeaturedUsers);
    schema.AddQuery("moderations", "", "Moderation", ListModerations);

    schema.AddMutation("createUserMe", "input", "UserPayload", CreateUserMe);
    schema.AddMutation("updateUserMeEmail", "input", "UserPayload", UpdateUserMeEmail);
    schema.AddMutation("updateUserMeGDPRVersion", "input", "UserPayload", UpdateUserMeGdprVersion);
    schema.AddMutation("updateUserMeExternalIds", "input", "UserPayload", UpdateUserMeExternalIds);
    // This mutation and the next share MigrateUser and differ only in the kind of account they
    // accept as the previous one.
    schema.AddMutation(
        "createUserMigrationV2", "input", "MigrationPayload",
        [](Call& call, const Arguments& arguments) { return MigrateUser(call, arguments, AnonymousKind); });
    schema.AddMutation("migrateLegacyUser", "input", "MigrationPayload",
                       [](Call& call, const Arguments& arguments) { return MigrateUser(call, arguments, EmailKind); });
    schema.AddMutation("deleteUserMe", "userId attributionId attributionAppId", "Deletion", DeleteUserMe);
}

}  // namespace tavrik::server
