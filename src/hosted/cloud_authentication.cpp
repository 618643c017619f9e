/*
 * Holds one signed-in session and trades it with the service for short-lived ID tokens. The
 * sign-ins go through SignIn, which stores the session, replaces the user and passes the ID token
 * to TakeIdToken. That starts KeepTokenFresh, whose ticks call TokenAsync, which runs RenewToken
 * once the token is near its expiry. The refresh token also serves as the mark of the session: a
 * renewal compares it before and after its request. The store holds no ID token, so a restored
 * user has none until a renewal succeeds.
 */
#include "hosted/cloud_authentication.h"

#include "engine/io/json.h"
#include "engine/io/record.h"
#include "engine/platform/token_store.h"
#include "hosted/hosted_call.h"

namespace tavrik {
namespace {

constexpr double RenewAheadSeconds = 300;
constexpr double ExpiryCheckSeconds = 30;
constexpr int SessionEndedStatus = 401;

struct StoredSession {
    std::string userId;
    bool isAnonymous = false;
    std::string refreshToken;
    TAVRIK_RECORD(userId, isAnonymous, refreshToken)
};

// SignIn writes only the StoredSession part of this, which keeps the ID token out of the store.
struct SessionAnswer : StoredSession {
    std::string idToken;
    double expiresIn = 0;
    TAVRIK_DERIVED_RECORD(StoredSession, idToken, expiresIn)
};

// A parser's message may quote the text, which holds tokens.
template <class Session>
std::optional<Session> TryReadSession(const std::string& text) {
    try {
        const auto session = FromJsonText<Session>(text);
        // Text that parses but lacks a user or a refresh token counts as no session.
        return session.userId.empty() || session.refreshToken.empty() ? std::nullopt : std::optional(session);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

SessionAnswer ReadSessionAnswer(const std::string& body) {
    const auto session = TryReadSession<SessionAnswer>(body);
    if (!session || session->idToken.empty()) {
        // The status is 0 and not 401, so a garbled answer to a renewal does not sign the user
        // out.
        throw CloudError(0, "The sign-in service's answer is not a session.");
    }
    return *session;
}

}  // namespace

Task<> CloudAuthentication::RestoreSession() {
    if (const auto stored = TryReadSession<StoredSession>(co_await TokenStore::Read(SessionKey()))) {
        user = CloudUser{stored->userId, stored->isAnonymous};
        refreshToken = stored->refreshToken;
    }
}

Task<CloudUser> CloudAuthentication::SignInAnonymouslyAsync() {
    return KeepRunning(SignIn("anonymous", "{}"));
}

Task<CloudUser> CloudAuthentication::SignInWithCustomTokenAsync(std::string customToken) {
    return KeepRunning(SignIn("custom-token", JsonText({{"token", customToken}})));
}

Task<CloudUser> CloudAuthentication::SignInWithEmailAndPasswordAsync(std::string email, std::string password) {
    return KeepRunning(SignIn("password", JsonText({{"email", email}, {"password", password}})));
}

Task<CloudUser> CloudAuthentication::SignIn(std::string operation, std::string json) {
    // Nothing has changed yet when this throws, so a refused sign-in leaves the earlier session in
    // place.
    const SessionAnswer session = ReadSessionAnswer(co_await Post(operation, std::move(json)));
    TokenStore::Write(SessionKey(), ToJsonText<StoredSession>(session));
    // Has to run before refreshToken is replaced below, because it sends and empties the token of
    // the previous session.
    EndSessionOnServer();
    const CloudUser signedIn{session.userId, session.isAnonymous};
    user = signedIn;
    refreshToken = session.refreshToken;
    TakeIdToken(session.idToken, session.expiresIn);
    StateChanged();
    IdTokenChanged();
    co_return signedIn;
}

void CloudAuthentication::SignOut() {
    if (!user) {
        return;
    }
    TokenStore::Erase(SessionKey());
    EndSessionOnServer();
    user.reset();
    idToken.clear();
    tokenExpiry = {};
    StateChanged();
}

void CloudAuthentication::EndSessionOnServer() {
    // Offline, the session is only forgotten here, which is all that the user can tell.
    if (!refreshToken.empty()) {
        // The exchange empties the member as the request takes its value. A session is thus ended
        // once, and a renewal under way can tell that its session is gone.
        Post("sign-out", JsonText({{"refreshToken", std::exchange(refreshToken, {})}})).IgnoreFailure();
    }
}

Task<std::string> CloudAuthentication::TokenAsync(bool forceRefresh) {
    if (user && (forceRefresh || IsTokenDue())) {
        // Callers that arrive during a renewal wait for that one instead of starting another.
        if (renewal.IsDone()) {
            renewal = RenewToken();
            renewal.IgnoreFailure();
        }
        const Task<> shared = renewal;
        co_await shared;
    }
    // Asked again after the wait, since the user may have signed out in the meantime.
    if (!user) {
        throw CloudError(SessionEndedStatus, "Nobody is signed in.");
    }
    co_return idToken;
}

bool CloudAuthentication::HasUnexpiredToken() const {
    return DateTime::Now() < tokenExpiry;
}

bool CloudAuthentication::IsTokenDue() const {
    // With 200 seconds left the token is due, with 400 it is not. An expired token gives a
    // negative difference and is due too.
    return tokenExpiry - DateTime::Now() < RenewAheadSeconds;
}

Task<> CloudAuthentication::RenewToken() {
    // The user may change while the request is on its way; its outcome then concerns nobody.
    const std::string session = refreshToken;
    try {
        const SessionAnswer answer = ReadSessionAnswer(co_await Post("refresh", JsonText({{"refreshToken", session}})));
        if (session == refreshToken) {
            TakeIdToken(answer.idToken, answer.expiresIn);
            IdTokenChanged();
        }
    } catch (const CloudError& error) {
        if (session != refreshToken) {
            co_return;
        }
        // Other failures, such as status 0 for an unreachable service, keep the user signed in,
        // and a later TokenAsync can try again.
        if (error.statusCode == SessionEndedStatus) {
            SignOut();
        }
        throw;
    }
}

void CloudAuthentication::TakeIdToken(std::string token, double lifetimeSeconds) {
    idToken = std::move(token);
    tokenExpiry = DateTime::Now().AddSeconds(lifetimeSeconds);
    // A running keeper goes on serving the new token, so there is one loop at a time.
    if (keeper.IsDone()) {
        keeper = KeepTokenFresh();
    }
}

Task<> CloudAuthentication::KeepTokenFresh() {
    while (user) {
        co_await RealSeconds(ExpiryCheckSeconds);
        // Not awaited, so a slow renewal does not hold up the loop. With a check every 30 seconds
        // and renewal 300 seconds ahead, about ten checks fall before the expiry of a longer-lived
        // token.
        TokenAsync().IgnoreFailure();
    }
}

Task<std::vector<std::string>> CloudAuthentication::FetchProvidersForEmailAsync(std::string email) {
    const Json answer = ParseJson(co_await Post("providers", JsonText({{"email", email}})));
    co_return FromJson<std::vector<std::string>>(JsonAt(answer, "providers"));
}

Task<> CloudAuthentication::SendPasswordResetEmailAsync(std::string email) {
    co_await Post("password-reset", JsonText({{"email", email}}));
}

Task<std::string> CloudAuthentication::Post(const std::string& operation, std::string json) const {
    return CallHostedService("POST", rootUrl + "auth/v1/" + operation, std::move(json));
}

}  // namespace tavrik
