/*
 * Carries out an operator's changes to accounts, games, comments, coins and ad settings straight
 * on the server's store, and lists what the store has recorded. A change opens one write
 * transaction, finds its subject inside it by id, name or slug, and commits last, so a throw on
 * the way leaves before the commit. Changes to a user's game, comment or username end in
 * `CommitWithNotice`, which adds a row to `moderations` and commits the two together. The listings
 * open a read transaction instead and turn its rows into lines or records, oldest or lowest number
 * first.
 */
#include "server/administration.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

#include "server/auth/logins.h"
#include "server/auth/secrets.h"
#include "server/economy/ledger.h"
#include "server/http/arguments.h"
#include "server/records/games.h"
#include "server/records/users.h"

namespace tavrik::server {
namespace {

// Takes the caller's connection, so that the lookup belongs to the same transaction as the change
// that follows it. The name is tried first, and `RequireUser` gets only what matched none.
Json UserNamed(SqlConnection& sql, const std::string& idOrName) {
    // Ids are longer than any username, so the two cannot be confused.
    Json user = FindUserByName(sql, idOrName);
    return user.is_null() ? RequireUser(sql, idOrName) : user;
}

// A slug wins over an id: `RequireGame` is asked only where no game has this slug. The whole row
// comes back, which the callers keep as the record of the game before their change.
Json GameNamed(SqlConnection& sql, const std::string& idOrSlug) {
    Json game = sql.Row("SELECT * FROM games WHERE slug = ?", {idOrSlug});
    return game.is_null() ? RequireGame(sql, idOrSlug) : game;
}

// Callers fill this by position, so the order of the members matters. The last two may be left out
// and are then null, as when a whole game is removed and no single value was replaced.
struct Notice {
    Json ownerId;
    const char* subjectKind;
    Json subject;
    std::string reason;
    Json originalValue;
    Json field;
};

// Must be the last step of a change, as it commits the caller's transaction. The reason has to be
// 1 to 1000 long and is checked only here, after the change was made but before the commit. The
// values follow the table's columns, where the field stands ahead of the reason, unlike in
// `Notice`. The id returned is the notice's, not the subject's.
std::string CommitWithNotice(Transaction& transaction, const Notice& notice) {
    std::string id = NewId();
    transaction.sql.Run("INSERT INTO moderations VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        {id, notice.ownerId, notice.subjectKind, notice.subject, notice.field,
                         CheckLength(notice.reason, "reason", 1, 1000), notice.originalValue, transaction.now});
    transaction.Commit();
    return id;
}

// The reason is Json so that it can be null, which lifts the suspension. An empty string is not
// null and is stored as a reason.
void SetSuspension(Store& store, const std::string& user, const Json& reason) {
    Transaction transaction = store.Write();
    transaction.sql.Run("UPDATE users SET suspension = ? WHERE id = ?",
                        {reason, UserNamed(transaction.sql, user).at("id")});
    transaction.Commit();
}

}  // namespace

Administration::Administration(const std::string& dataFolder) : store(std::make_unique<Store>(dataFolder)) {}

Administration::~Administration() = default;

// The login comes first because it yields the id that the user's row and the later steps go by.
// All of it is one transaction, so a username that is refused leaves no login committed without
// its account.
std::string Administration::CreateAccount(const std::string& email, const std::string& password,
                                          const std::string& username) {
    // Hashed before the transaction opens, so that the store is not held for writing meanwhile.
    const std::string passwordHash = HashNewPassword(password);
    Transaction transaction = store->Write();
    std::string id = AddLogin(transaction, EmailKind, email, passwordHash);
    AddUser(transaction, id, EmailKind);
    transaction.sql.Run("UPDATE users SET email = ? WHERE id = ?", {email, id});
    // An empty username means none was asked for, and the account stays as `AddUser` made it.
    if (!username.empty()) {
        SetUsername(transaction, id, username);
    }
    transaction.Commit();
    return id;
}

// The reason may be empty here, unlike a notice's, and no row is written to `moderations`.
void Administration::Suspend(const std::string& user, const std::string& reason) {
    SetSuspension(*store, user, CheckLength(reason, "reason", 0, 1000));
}

void Administration::LiftSuspension(const std::string& user) {
    SetSuspension(*store, user, nullptr);
}

std::string Administration::RemoveGame(const std::string& game, const std::string& reason) {
    Transaction transaction = store->Write();
    // Read before the deletion, as the notice needs the owner and keeps the whole row as its
    // subject.
    const Json record = GameNamed(transaction.sql, game);
    DeleteGame(transaction, record.at("id"));
    return CommitWithNotice(transaction, {record.at("userId"), "gameData", record, reason});
}

std::string Administration::ChangeGame(const std::string& game, const std::string& field, const std::string& value,
                                       const std::string& reason) {
    // Besides limiting what can be changed, this makes `field` a column that `record.at(field)`
    // below is sure to name.
    if (field != "title" && field != "description") {
        throw std::invalid_argument("The field must be title or description.");
    }
    Transaction transaction = store->Write();
    const Json record = GameNamed(transaction.sql, game);
    // `SetGameDetails` takes all the details at once, so the ones not being changed are passed
    // back as they were.
    GameDetails details{record.at("title"), record.at("description"), record.at("genreId"),
                        record.at("isBranching") == 1};
    (field == "title" ? details.title : details.description) = value;
    SetGameDetails(transaction, record.at("id"), details);
    // `record` was read before the change and still holds the old value: turning the title "A"
    // into "B" stores "A" as the original value and "title" as the field.
    return CommitWithNotice(transaction, {record.at("userId"), "gameData", record, reason, record.at(field), field});
}

std::string Administration::RemoveComment(const std::string& commentId, const std::string& reason) {
    Transaction transaction = store->Write();
    // Deletes the comment and reads it in one statement, so the notice can still quote it. No row
    // back means that nothing had this id.
    const Json comment = transaction.sql.Row("DELETE FROM comments WHERE id = ? RETURNING *", {commentId});
    if (comment.is_null()) {
        throw std::invalid_argument("There is no such comment.");
    }
    return CommitWithNotice(transaction,
                            {comment.at("userId"), "gameCommentData", comment, reason, comment.at("comment")});
}

std::string Administration::ReplaceUsername(const std::string& user, const std::string& username,
                                            const std::string& reason) {
    Transaction transaction = store->Write();
    // `user` may be the very name being replaced, so it is looked up once, and the id serves from
    // there on. The record keeps the old name for the notice, whose owner and subject are the same
    // user.
    const Json record = UserNamed(transaction.sql, user);
    SetUsername(transaction, record.at("id"), username);
    return CommitWithNotice(transaction, {record.at("id"), "userData", record, reason, record.at("username")});
}

// A negative amount takes coins back, from the one purse that `isEarned` picks, and no more than
// it holds: -50 from a purse of 30 takes 30. The result is the total of the wallet afterwards, not
// the amount moved.
int64_t Administration::GrantCoins(const std::string& user, int64_t coins, bool isEarned) {
    Transaction transaction = store->Write();
    const std::string id = UserNamed(transaction.sql, user).at("id");
    Ledger ledger(transaction.sql, transaction.now);
    ledger.OpenWallet(id);
    const Purse purse = isEarned ? Purse::Convertible : Purse::Standard;
    if (coins >= 0) {
        ledger.Credit(GrantsAccount, id, coins, purse, "grant", "");
    } else {
        const Wallet wallet = ledger.WalletOf(id);
        const int64_t held = isEarned ? wallet.convertibleBalance : wallet.standardBalance;
        if (isEarned) {
            ledger.TakeConvertible(id, GrantsAccount, std::min(-coins, held), "grant", "");
        } else {
            ledger.Spend(id, GrantsAccount, std::min(-coins, held), "grant", "");
        }
    }
    // Read before the commit, so the total counts this grant and no later write.
    const int64_t total = ledger.WalletOf(id).Total();
    transaction.Commit();
    return total;
}

void Administration::SetVerification(const std::string& user, const std::string& status) {
    static const std::set<std::string> Statuses{
        "Accepted", "Denied", "ManualReview", "Processing", "NeedsReverification", "NotSubmitted"};
    if (!Statuses.contains(status)) {
        throw std::invalid_argument(
            "The status is one of Accepted, Denied, ManualReview, Processing, "
            "NeedsReverification and NotSubmitted.");
    }
    Transaction transaction = store->Write();
    const std::string id = UserNamed(transaction.sql, user).at("id");
    // An UPDATE that matches no row passes silently, so the wallet is opened before its row is
    // changed.
    Ledger(transaction.sql, transaction.now).OpenWallet(id);
    transaction.sql.Run("UPDATE economyUsers SET kycStatus = ? WHERE userId = ?", {status, id});
    transaction.Commit();
}

void Administration::BarSpending(const std::string& user, bool isBarred) {
    Transaction transaction = store->Write();
    const std::string id = UserNamed(transaction.sql, user).at("id");
    Ledger(transaction.sql, transaction.now).OpenWallet(id);
    transaction.sql.Run("UPDATE economyUsers SET blacklisted = ? WHERE userId = ?", {isBarred, id});
    transaction.Commit();
}

// The setting is a single row under its key, put in the first time and replaced after that.
void Administration::SetAdFill(bool isFilling) {
    Transaction transaction = store->Write();
    transaction.sql.Run("INSERT OR REPLACE INTO settings VALUES ('adFill', ?)", {isFilling ? "on" : "off"});
    transaction.Commit();
}

void Administration::SetAdCap(const std::string& placement, int limit, int periodMinutes) {
    if (limit < 0 || periodMinutes < 1) {
        throw std::invalid_argument("The cap must be at least 0 ads in at least a minute.");
    }
    Transaction transaction = store->Write();
    // A limit of 0 is stored as null rather than as a number, while the period is stored either
    // way. The count of rows changed tells whether the placement exists.
    if (transaction.sql.Run("UPDATE adPlacements SET capLimit = ?, capPeriodMinutes = ? WHERE name = ?",
                            {limit == 0 ? Json() : Json(limit), periodMinutes, placement}) == 0) {
        throw std::invalid_argument("There is no such placement.");
    }
    transaction.Commit();
}

// Each line has its parts in a fixed order, with "-" holding the place of a missing one. The
// details come last, where spaces in them cannot shift the others.
std::vector<std::string> Administration::AdLoads() {
    std::vector<std::string> lines;
    for (const Json& load : store->Read().sql.Rows("SELECT * FROM adLoads ORDER BY loadedAt")) {
        lines.push_back(fmt::format(
            "{} {} {} {} {} {}", load.at("userId").get<std::string>(), load.at("placement").get<std::string>(),
            load.at("isFilled") == 1 ? "filled" : "no-fill", load.at("isRewarded") == 1 ? "rewarded" : "-",
            load.at("countedAt").is_null() ? "-" : "counted", load.at("details").get<std::string>()));
    }
    return lines;
}

// Lists launches, then installations, then events, all from one read transaction. The user and the
// excluded partners on a launch's line are those stored with that launch, and may differ from its
// installation's. `{:?}` quotes and escapes a text, so an empty one still shows, as "".
std::vector<std::string> Administration::AttributionRecords() {
    Transaction transaction = store->Read();
    std::vector<std::string> lines;
    for (const Json& launch : transaction.sql.Rows(
             "SELECT attributionLaunches.*, appId FROM attributionLaunches JOIN attributionInstallations "
             "ON attributionInstallations.id = installationId ORDER BY number")) {
        lines.push_back(
            fmt::format("launch {} app={} {} user={:?} excluded={} debug={} deepLink={}",
                        launch.at("installationId").get<std::string>(), launch.at("appId").get<std::string>(),
                        launch.at("conversion").get<std::string>(), launch.at("customerUserId").get<std::string>(),
                        launch.at("excludedPartners").get<std::string>(), launch.at("debug") == 1 ? "yes" : "no",
                        launch.at("deepLinkValue").is_null() ? "-" : launch.at("deepLinkValue").get<std::string>()));
    }
    for (const Json& installation :
         transaction.sql.Rows("SELECT * FROM attributionInstallations ORDER BY createdAt, id")) {
        lines.push_back(fmt::format(
            "installation {} app={} user={:?} excluded={}", installation.at("id").get<std::string>(),
            installation.at("appId").get<std::string>(), installation.at("customerUserId").get<std::string>(),
            installation.at("excludedPartners").get<std::string>()));
    }
    for (const Json& event :
         transaction.sql.Rows("SELECT installationId, name, eventValues FROM attributionEvents ORDER BY number")) {
        lines.push_back(fmt::format("event {} {:?} {}", event.at("installationId").get<std::string>(),
                                    event.at("name").get<std::string>(), event.at("eventValues").get<std::string>()));
    }
    return lines;
}

std::vector<std::string> Administration::ListComments(const std::string& game) {
    Transaction transaction = store->Read();
    std::vector<std::string> lines;
    for (const Json& row :
         transaction.sql.Rows("SELECT id, userId, comment FROM comments WHERE gameId = ? ORDER BY createdAt",
                              {GameNamed(transaction.sql, game).at("id")})) {
        // `dump` writes the comment as a quoted JSON string, so one with line breaks still takes a
        // single line.
        lines.push_back(fmt::format("{} by {}: {}", row.at("id").get<std::string>(),
                                    row.at("userId").get<std::string>(), row.at("comment").dump()));
    }
    return lines;
}

void Administration::SetTermsVersion(int version) {
    if (version < 1) {
        throw std::invalid_argument("The version must be a whole number from 1 up.");
    }
    Transaction transaction = store->Write();
    transaction.sql.Run("INSERT OR REPLACE INTO settings VALUES ('termsVersion', ?)", {version});
    transaction.Commit();
}

std::vector<ReceivedEvent> Administration::AnalyticsEvents() {
    // The read transaction is a temporary that ends with this statement; the loop works on the
    // rows already fetched.
    const Json rows = store->Read().sql.Rows("SELECT sink, name, parameters FROM analyticsEvents ORDER BY number");
    std::vector<ReceivedEvent> events;
    for (const Json& row : rows) {
        events.push_back({row.at("sink"), row.at("name"), row.at("parameters")});
    }
    return events;
}

std::vector<ReceivedCrashReport> Administration::CrashReports() {
    const Json rows = store->Read().sql.Rows("SELECT userId, message, log FROM crashReports ORDER BY number");
    std::vector<ReceivedCrashReport> reports;
    for (const Json& row : rows) {
        reports.push_back({row.at("userId"), row.at("message"), row.at("log")});
    }
    return reports;
}

}  // namespace tavrik::server
