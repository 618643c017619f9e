/*
 * Keeps the two kinds of credential: logins, which are an address with a password hash, and
 * grants, which are random secrets handed to a client. A grant is stored under the digest of its
 * secret, so the secret exists in plain form only in what IssueGrant returns. The functions that
 * take a Transaction leave the commit to their caller, who can thus join them with other writes.
 */
#include "server/auth/logins.h"

#include <algorithm>

#include "engine/io/date_time.h"
#include "engine/io/enum_names.h"
#include "engine/io/text.h"
#include "server/auth/secrets.h"
#include "server/backend.h"
#include "server/http/arguments.h"
#include "server/http/message.h"

namespace tavrik::server {

// Returns its own argument, so it can be used inside a parameter list. "a@b" passes, while "@b",
// "a@", "a@b@c" and "a b@c" are refused.
const std::string& CheckEmail(const std::string& email) {
    CheckLength(email, "email", 3, 254);
    const size_t at = email.find('@');
    // The byte is taken as unsigned so that the bytes of non-ASCII characters, negative in a
    // signed char, do not count as blanks.
    const bool hasBlanks = std::any_of(email.begin(), email.end(), [](unsigned char byte) { return byte <= ' '; });
    if (hasBlanks || at == 0 || at == std::string::npos || at != email.rfind('@') || at + 1 == email.size()) {
        throw Refusal(Status::Unprocessable, "That does not look like an e-mail address.");
    }
    return email;
}

const std::string& CheckNewPassword(const std::string& password) {
    return CheckLength(password, "password", 8, 256);
}

std::string HashNewPassword(const std::string& password) {
    return HashPassword(CheckNewPassword(password));
}

// The kind is compared as a string_view, because == on two char pointers would compare addresses.
// OR IGNORE turns a clash with an existing login into a count of 0 rows, which makes the check and
// the insert one step.
std::string AddLogin(Transaction& transaction, const char* kind, const std::string& email,
                     const std::string& passwordHash) {
    // The app tells a player account by the start of its id.
    std::string userId = (kind == std::string_view(PlayerKind) ? "engine:" : "") + NewId();
    if (transaction.sql.Run("INSERT OR IGNORE INTO logins VALUES (?, ?, ?, ?, ?)",
                            {userId, kind, CheckEmail(email), passwordHash, transaction.now}) == 0) {
        throw Refusal(Status::Conflict, "There is already an account with this e-mail address.");
    }
    return userId;
}

// The throttle is told of the attempt before any lookup, and of success only after the password
// has matched. The account key is in lower case, so changing the case of an address does not start
// a new count. An unknown address and a wrong password get the same answer.
std::string CheckLogin(Backend& backend, const Request& request, const char* kind, const std::string& email,
                       const std::string& password) {
    const std::string account = std::string(kind) + " " + ToLower(email);
    const int64_t now = DateTime::Now().UnixMilliseconds();
    backend.signInThrottle.Begin(request.address, account, now);
    const Json login = backend.store.Read().sql.Row("SELECT * FROM logins WHERE email = ? AND kind = ?", {email, kind});
    // The null test comes first because an absent login has no passwordHash to read. The read
    // transaction ended with the statement above, so none is held during the slow check.
    const bool isRight =
        !login.is_null() && backend.costlyWork.Run([&] { return VerifyPassword(login.at("passwordHash"), password); });
    if (!isRight) {
        throw Refusal(Status::Unauthorized, "The e-mail address or the password is wrong.");
    }
    backend.signInThrottle.Succeed(request.address, account);
    return login.at("userId");
}

std::string IssueGrant(Transaction& transaction, GrantKind kind, const Grant& grant,
                       std::optional<int> lifetimeSeconds) {
    // Clears out expired grants of every kind. Those without a lifetime have a null expiresAt,
    // which SQL never finds to be <= now, so they stay.
    transaction.sql.Run("DELETE FROM grants WHERE expiresAt <= ?", {transaction.now});
    std::string secret = NewSecret();
    // Seconds become milliseconds in 64 bits: a lifetime of 300 gives now + 300000.
    const Json expiresAt = lifetimeSeconds ? Json(transaction.now + *lifetimeSeconds * int64_t{1000}) : Json();
    transaction.sql.Run("INSERT INTO grants VALUES (?, ?, ?, ?, ?)",
                        {Digest(secret), EnumName(kind), grant.userId, grant.details.dump(), expiresAt});
    return secret;
}

// The kind must match as well as the secret, so a refresh token cannot pass for an access token.
// It checks the expiry itself, as expired rows remain until the next IssueGrant. It only reads, so
// a read transaction will do.
std::optional<Grant> FindGrant(Transaction& transaction, GrantKind kind, const std::string& secret) {
    const Json row =
        transaction.sql.Row("SELECT * FROM grants WHERE hash = ? AND kind = ? AND (expiresAt IS NULL OR expiresAt > ?)",
                            {Digest(secret), EnumName(kind), transaction.now});
    if (row.is_null()) {
        return std::nullopt;
    }
    return Grant{row.at("userId"), Json::parse(row.at("details").get<std::string>())};
}

// A secret that matches nothing deletes nothing and raises no error.
void RevokeGrant(Transaction& transaction, const std::string& secret) {
    transaction.sql.Run("DELETE FROM grants WHERE hash = ?", {Digest(secret)});
}

}  // namespace tavrik::server
