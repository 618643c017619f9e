#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/date_time.h"
#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/tasks/task.h"

namespace tavrik {

struct CloudUser {
    std::string UserId;
    bool IsAnonymous = false;
};

/// The client of the hosted sign-in service. It keeps the session in the token store, one for each server, and renews
/// the ID token before it expires. A request that fails throws a CloudError and leaves the user as they were.
class CloudAuthentication : public Object {
public:
    /// The root address ends in a slash.
    explicit CloudAuthentication(std::string rootUrl) : rootUrl(std::move(rootUrl)) {}

    /// Takes up the session of an earlier run, without the network and without raising anything.
    Task<> RestoreSession();

    const std::optional<CloudUser>& CurrentUser() const { return user; }

    Task<CloudUser> SignInAnonymouslyAsync();
    Task<CloudUser> SignInWithCustomTokenAsync(std::string customToken);
    Task<CloudUser> SignInWithEmailAndPasswordAsync(std::string email, std::string password);
    void SignOut();

    /// The current user's ID token. When the service has ended the session, this signs out and throws.
    Task<std::string> TokenAsync(bool forceRefresh = false);
    bool HasUnexpiredToken() const;

    Task<std::vector<std::string>> FetchProvidersForEmailAsync(std::string email);
    Task<> SendPasswordResetEmailAsync(std::string email);

    /// Someone has signed in or out. A new user's token is already there.
    Event<> StateChanged;
    Event<> IdTokenChanged;

private:
    Task<std::string> Post(const std::string& operation, std::string json) const;
    Task<CloudUser> SignIn(std::string operation, std::string json);
    void TakeIdToken(std::string token, double lifetimeSeconds);
    bool IsTokenDue() const;
    Task<> RenewToken();
    Task<> KeepTokenFresh();
    void EndSessionOnServer();
    std::string SessionKey() const { return "Session at " + rootUrl; }

    std::string rootUrl;
    std::optional<CloudUser> user;
    std::string refreshToken;
    std::string idToken;
    DateTime tokenExpiry;
    Task<> renewal;
    Task<> keeper;
};

}  // namespace tavrik
