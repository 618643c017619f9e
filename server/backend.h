#pragma once

#include <string>

#include "server/auth/signer.h"
#include "server/graphql/schema.h"
#include "server/http/message.h"
#include "server/local_server.h"
#include "server/store/store.h"

namespace tavrik::server {

/// What all handlers share. Only the store changes once the server runs.
struct Backend {
    explicit Backend(ServerSettings settings);

    ServerSettings settings;
    Store store;
    Signer signer;
    Schema schema;
    std::string url;
};

/// One request of one user.
struct Call {
    /// Refuses an ID token that is missing, forged or expired.
    Call(Backend& backend, Transaction& transaction, const std::string& idToken);

    /// Refuses a user who has been deleted since the token was issued.
    void RequireUser() const;
    /// Also refuses one who is suspended.
    void RequireGoodStanding() const;
    void RequireOwner(const Json& ownerId) const;

    Backend& backend;
    Transaction& transaction;
    SqlConnection& sql;
    const int64_t now;
    const std::string userId;
};

}  // namespace tavrik::server
