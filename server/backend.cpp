/*
 * Sets up what requests share, and gives each request its checks. Backend opens the store, then
 * takes from it the secret that its signer needs. A Call works inside one transaction: its
 * constructor gets the user from the ID token at the transaction's time, and the Require methods
 * query through the same connection. They return nothing and throw a Refusal when a check fails.
 */
#include "server/backend.h"

#include <fmt/format.h>

#include "server/auth/secrets.h"

namespace tavrik::server {
namespace {

std::string SigningSecretOf(Store& store) {
    Transaction transaction = store.Write();
    // Ignored when a secret is already stored, which is why the value is read back below. Tokens
    // thus stay valid over a restart.
    transaction.sql.Run("INSERT OR IGNORE INTO settings VALUES ('signingSecret', ?)", {NewSecret()});
    std::string secret = transaction.sql.Value("SELECT value FROM settings WHERE name = 'signingSecret'");
    transaction.Commit();
    return secret;
}

}  // namespace

// Members are made in the order of their declaration, so store must stay declared before signer.
Backend::Backend(ServerSettings given)
    : settings(std::move(given)), store(settings.dataFolder), signer(SigningSecretOf(store)) {}

void CheckPictureSide(const Backend& backend, int width, int height, std::string_view what, Status refusal) {
    const int side = backend.settings.limits.pictureSide;
    if (width > side || height > side) {
        throw Refusal(refusal, fmt::format("The {} is larger than {} by {} pixels.", what, side, side));
    }
}

Call::Call(Backend& backend, Transaction& transaction, const std::string& idToken)
    : backend(backend),
      transaction(transaction),
      sql(transaction.sql),
      now(transaction.now),
      userId(backend.signer.UserOf(idToken, TokenKind::Id, now)) {}

void Call::RequireUser() const {
    if (sql.Value("SELECT 1 FROM users WHERE id = ?", {userId}).is_null()) {
        throw Refusal(Status::Unauthorized, "This user no longer exists.");
    }
}

void Call::RequireGoodStanding() const {
    // Must come first: a user without a row would also give null below, and so pass as not
    // suspended.
    RequireUser();
    if (!sql.Value("SELECT suspension FROM users WHERE id = ?", {userId}).is_null()) {
        throw Refusal(Status::Forbidden, "This account is suspended.");
    }
}

void Call::RequireOwner(const Json& ownerId) const {
    // A null ownerId equals no user's id, so it is refused as well.
    if (ownerId != userId) {
        throw Refusal(Status::Forbidden, "Only its owner may do that.");
    }
}

}  // namespace tavrik::server
