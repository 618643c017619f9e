#pragma once

#include <optional>
#include <string>

#include "server/store/store.h"

namespace tavrik::server {

struct Backend;
struct Request;

/// The kinds of user. Those with a password may share an address, and are still separate accounts.
inline constexpr const char* AnonymousKind = "anonymous";
inline constexpr const char* EmailKind = "email";
inline constexpr const char* PlayerKind = "player";
inline constexpr const char* SampleKind = "sample";

/// Refuses what does not look like an e-mail address.
const std::string& CheckEmail(const std::string& email);
/// Refuses a password that is too short or too long.
const std::string& CheckNewPassword(const std::string& password);
std::string HashNewPassword(const std::string& password);

/// Gives the new user's id. Refuses an address that already has a login of the kind.
std::string AddLogin(Transaction& transaction, const char* kind, const std::string& email,
                     const std::string& passwordHash);
/// Gives the user's id, or refuses. Slows the failures of an address and of an account.
std::string CheckLogin(Backend& backend, const Request& request, const char* kind, const std::string& email,
                       const std::string& password);

/// A secret that the server hands out and later recognises. Only its hash is stored.
enum class GrantKind { Refresh, AuthorisationCode, Access, PasswordReset };

struct Grant {
    std::string userId;
    Json details;
};

/// Without a lifetime the grant lasts until it is revoked.
std::string IssueGrant(Transaction& transaction, GrantKind kind, const Grant& grant,
                       std::optional<int> lifetimeSeconds = {});
std::optional<Grant> FindGrant(Transaction& transaction, GrantKind kind, const std::string& secret);
void RevokeGrant(Transaction& transaction, const std::string& secret);

}  // namespace tavrik::server
