#pragma once

#include <string>
#include <string_view>

#include "server/auth/signer.h"
#include "server/auth/throttle.h"
#include "server/graphql/schema.h"
#include "server/http/message.h"
#include "server/http/work_gate.h"
#include "server/local_server.h"
#include "server/store/store.h"
#include "server/web/shipped_resizes.h"

namespace tavrik::server {

/// What all handlers share. Only the store changes once the server runs.
struct Backend {
    explicit Backend(ServerSettings settings);

    ServerSettings settings;
    Store store;
    Signer signer;
    Schema schema;
    std::string url;
    /// Decoding pictures, unpacking savegames and hashing passwords.
    WorkGate costlyWork{settings.limits.costlyWorkAtOnce, settings.limits.costlyWorkWaiting};
    SignInThrottle signInThrottle{settings.limits};
    /// A shipped icon is some 2-40 KB at the sizes that the app asks for.
    ShippedResizes shippedResizes{32 << 20};
};

/// Refuses a picture larger than the app ever sends or asks for, before any of its pixels are decoded.
void CheckPictureSide(const Backend& backend, int width, int height, std::string_view what, Status refusal);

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
