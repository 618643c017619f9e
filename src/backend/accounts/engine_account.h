#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/io/record.h"
#include "engine/tasks/task.h"

namespace tavrik {

struct BrowserMessage;

struct PlayerAccountResponse {
    std::string access_token;
    int expires_in = 0;
    std::string refresh_token;
    std::string scope;
    std::string token_type;
    TAVRIK_RECORD(access_token, expires_in, refresh_token, scope, token_type)
};

struct UserInfo {
    bool active = false;
    std::string authenticated_at;
    std::string created_at;
    std::string email;
    bool email_verified = false;
    std::string updated_at;
    std::string user_id;
    TAVRIK_RECORD(active, authenticated_at, created_at, email, email_verified, updated_at, user_id)
};

/// A step of a player-account sign-in was refused. The message is the answer's body.
class PlayerAccountError : public std::runtime_error {
public:
    PlayerAccountError(int statusCode, const std::string& body) : std::runtime_error(body), statusCode(statusCode) {}

    int statusCode;
};

/// The client of the player-login service: OAuth 2 with PKCE, through the user's browser. Its requests throw a
/// PlayerAccountError. `Authenticator::PlayerAccount()` is the one in use.
class EngineAccount {
public:
    struct Authorisation {
        std::string code;
        std::string state;
    };

    EngineAccount();

    /// The page to give to `Browser::Visit`. Only the answer to the latest one is accepted.
    std::string GetAccountLoginUrl(bool forSignUp);
    static std::string GetDeleteEnginePlayerAccountUri();
    /// Visits that page, and gives its code and state joined by "&"; nothing when the visit ends without them.
    Task<std::optional<std::string>> StudioAuthenticate(bool signUp);

    /// Nothing unless the message has a code and the expected state.
    std::optional<Authorisation> TryGetTokenFromMessage(const BrowserMessage& message) const;
    /// Throws std::invalid_argument for a state that is empty or foreign.
    void ValidateState(const std::string& givenState) const;
    /// Validates the state before it returns.
    Task<PlayerAccountResponse> ExchangeCodeForToken(const Authorisation& authorisation) const;

    /// Signs in to the hosted service as that player, and gives the custom token that it took.
    static Task<std::string> Authenticate(PlayerAccountResponse response);
    static Task<std::string> RequestCustomCloudToken(std::string accessToken);
    /// Whether the token's user has yet to choose a name.
    static Task<bool> IsNewUser(std::string customToken);
    static Task<UserInfo> GetUserInfo(std::string accessToken);

    static std::string GenerateCodeVerifier();
    static std::string GenerateCodeChallenge(const std::string& verifier);

private:
    std::string codeVerifier;
    std::string codeChallenge;
    std::string state;
};

}  // namespace tavrik
