/*
 * Keeps CurrentUser and the backend token in step with the user of the hosted service. Each change
 * of user stops the current run, clears the old user's data and starts a new run, which creates an
 * anonymous user or authenticates the present one and retries after failures. Authentication
 * fetches a token, checks for a suspension, loads the user and only then sets
 * IsAuthenticationComplete, which the sign-in flows wait for. Apart from the runs, tokens are
 * renewed on network errors, on regained focus and when the service reports a change.
 */
#include "backend/accounts/authenticator.h"

#include <algorithm>

#include "backend/accounts/engine_account.h"
#include "backend/cloud/cloud_manager.h"
#include "backend/graphql/queries.h"
#include "backend/user_token.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/object/immortal.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "hosted/cloud_authentication.h"
#include "hosted/crash_log.h"

namespace tavrik {
namespace {

constexpr double FirstRunRetrySeconds = 2;
constexpr double LongestRunRetrySeconds = 30;

void LogUserData(const UserData& user) {
    Logging::Log(Format("[Authenticator] User {0}: username '{1}', cover '{2}', picture '{3}', coins {4}, games {5}, "
                        "free super likes {6} claimed and {7} claimable",
                        user.id, user.username, user.coverPicture, user.profilePicture, user.currencyGold,
                        user.gamesCreated, user.claimedFreeSuperLikes, user.claimableFreeSuperLikes),
                 LogLevel::Debug);
}

}  // namespace

TAVRIK_REGISTER(Authenticator);

const std::string& Authenticator::AuthToken() {
    return UserToken::Get();
}

bool Authenticator::IsAnonymous() {
    const Ref<CloudAuthentication> auth = CloudManager::Auth();
    // Having no service or no user counts as anonymous too, so code that needs a real anonymous
    // user must also ask for a user or a token.
    return !auth || !auth->CurrentUser() || auth->CurrentUser()->IsAnonymous;
}

bool Authenticator::IsLegacyAccount() {
    return HasUser() && !Contains(CurrentUser.id, "engine") && !IsAnonymous();
}

EngineAccount& Authenticator::PlayerAccount() {
    return Immortal<EngineAccount>();
}

void Authenticator::OnWake() {
    if (instance) {
        Destroy(sceneObject);
        return;
    }
    instance = this;
    sceneObject->KeepAcrossScenes();
    FollowHostedService();
}

void Authenticator::OnDestroy() {
    // A duplicate destroyed by OnWake comes through here as well, and must not wipe the state of
    // the instance that stays.
    if (instance == this) {
        CurrentUser = {};
        IsAuthenticationComplete = false;
        CloudManager::UserId.clear();
        UserToken::Set("");
    }
}

Task<> Authenticator::FollowHostedService() {
    co_await Until(
        [] { return CloudManager::HasInit() && CloudManager::CloudInitTask().IsDone() && Queries::Instance(); });
    CloudManager::Auth()->StateChanged.Add(this, &Authenticator::AuthStateChanged);
    CloudManager::Auth()->IdTokenChanged.Add(this, [] { FetchToken(); });
    QueryHandler::OnNetworkError.Add(this, [] { RefreshTokenUnlessFetching(); });
    Lifecycle::FocusChanged().Add(this, &Authenticator::OnFocusChanged);
    // Called by hand once, since the service may have settled on a user before the handler was
    // added.
    AuthStateChanged();
}

void Authenticator::OnFocusChanged(bool hasFocus) {
    if (hasFocus) {
        RefreshTokenUnlessFetching();
    }
}

void Authenticator::AuthStateChanged() {
    const std::optional<CloudUser>& user = CloudManager::Auth()->CurrentUser();
    Logging::Log("[Authenticator][AuthStateChanged] callback: " + (user ? user->UserId : ""), LogLevel::Debug);
    // A repeated report of the same user must not restart the run. Without a user the code goes
    // on, and the new run signs in anonymously.
    if (user && user->UserId == CloudManager::UserId) {
        return;
    }
    // The old run is stopped before the data changes, so it can't write its late answers over the
    // new user's.
    run.Stop();
    AdoptHostedUser();
    run = AuthStateChangedAsync();
}

// Nothing of the previous user outlasts this, so no request goes out in their name.
void Authenticator::AdoptHostedUser() {
    const std::string userId = CloudManager::Auth()->CurrentUser().value_or(CloudUser()).UserId;
    IsAuthenticationComplete = false;
    UserToken::Set("");
    CurrentUser = {};
    CurrentUser.id = userId;
    CloudManager::UserId = userId;
    CrashLog::SetUserId(userId);
    Logging::Log(userId.empty() ? "[Authenticator][AuthStateChanged] user does not exist or signed out."
                                : "[Authenticator][AuthStateChanged] user already exists or signed in: " + userId,
                 LogLevel::Debug);
}

Task<> Authenticator::AuthStateChangedAsync() {
    double delay = FirstRunRetrySeconds;
    for (bool isRetry = false;; isRetry = true) {
        try {
            co_await (HasUser() ? Authenticate(isRetry) : CreateAnonymousUserAsync());
            co_return;
        } catch (const std::exception& error) {
            Logging::LogCrashReportError(Format("[Authenticator] Authentication failed: {0}", error.what()));
        }
        // Reported for the first failure only; later tries in the same run fail without raising it
        // again.
        if (!isRetry) {
            QueryHandler::TriggerNetworkError();
        }
        co_await RealSeconds(delay);
        // The waits are 2, 4, 8 and 16 s, and then 30 s each time, since 32 is cut to the limit.
        delay = std::min(2 * delay, LongestRunRetrySeconds);
    }
}

Task<> Authenticator::CreateAnonymousUserAsync() {
    // The new user's arrival starts the next run.
    const CloudUser user = co_await CloudManager::Auth()->SignInAnonymouslyAsync();
    Logging::Log("[Authenticator][CreateAnonymousUser] created anonymous user " + user.UserId, LogLevel::Debug);
}

Task<> Authenticator::Authenticate(bool isRetry) {
    // The exchange stands on the left so that it runs on a retry too and clears the flag. Later
    // users of this launch come from a sign-in, whose own flow sends the migration.
    const bool isResumedSession = std::exchange(isFirstUserOfLaunch, false) || isRetry;
    // A token that the backend refused is only found out by renewing it.
    const Task<std::string> token = CloudManager::Auth()->TokenAsync(isRetry);
    // When the session has ended, another run replaces this one before the failure arrives.
    token.IgnoreFailure();
    ApplyNewToken(co_await token);
    if (const std::optional<std::string> reason = co_await AsyncCheckAccountSuspension()) {
        OnAccountSuspended(*reason);
        // A normal return, so the run ends without a retry. IsAuthenticationComplete stays false,
        // and a waiting sign-in reports Abandoned.
        co_return;
    }
    if (IsAnonymous()) {
        co_await GetUserMe();
    } else {
        // Must come before the test below, which sends a migration only for a user who already has
        // a name.
        CurrentUser.username = co_await GetUserName(CurrentUser.id);
        if (isResumedSession && HasUsername()) {
            co_await SendPendingMigration();
        }
        co_await GetUserMeLoggedIn();
        OnLoginSuccess();
    }
    Logging::Log(
        Format("[Authenticator] {0}Authentication completed: {1}", IsAnonymous() ? "Anonymous " : "", CurrentUser.id),
        LogLevel::Debug);
    OnCloudLogin();
    // A handler may have signed the user out.
    IsAuthenticationComplete = HasUser();
}

Task<std::optional<std::string>> Authenticator::AsyncCheckAccountSuspension() {
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("userSuspended");
    const auto isSuspended = answer.Find<bool>("data.userSuspended.suspended");
    // No answer is not taken as "not suspended": the throw sends the run into its retry.
    if (!isSuspended) {
        throw std::runtime_error(Format("Error checking account suspension, UserID: {0}", CurrentUser.id));
    }
    const std::string reason = answer.Find<std::string>("data.userSuspended.reason").value_or("");
    // A suspension without a reason still gives a text, because an empty optional means that the
    // account isn't suspended.
    co_return *isSuspended ? std::optional(reason.empty() ? "notification.error" : reason) : std::nullopt;
}

Task<std::string> Authenticator::GetUserName(std::string userId) {
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getUser", {{"id", userId}});
    co_return answer.Find<std::string>("data.getUser.username").value_or("");
}

// Gives true only when CurrentUser was replaced. A JsonError or an answer for another user leaves
// it as it was, while other exceptions pass to the caller.
Task<bool> Authenticator::FetchUserRecord(std::string operation) {
    try {
        auto user = (co_await Queries::Instance()->PostQuery(operation)).Get<UserData>("data.getUserMe");
        // The answer may be for a user who has signed out since.
        if (user.id == CloudManager::UserId) {
            CurrentUser = std::move(user);
            co_return true;
        }
    } catch (const JsonError& error) {
        Logging::LogError(Format("[Authenticator] {0} failed: {1}", operation, error.what()));
    }
    co_return false;
}

Task<> Authenticator::GetUserMe() {
    if (co_await FetchUserRecord("getUserMe")) {
        MessageBroker::Instance().Publish(CurrentUserLoggedInEvent{});
    }
}

Task<> Authenticator::GetUserMeLoggedIn() {
    if (co_await FetchUserRecord("getUserMeLoggedIn")) {
        LogUserData(CurrentUser);
    }
    // Published even when the record could not be read, unlike in GetUserMe, as listeners would
    // otherwise wait for a user who is signed in.
    MessageBroker::Instance().Publish(CurrentUserLoggedInEvent{});
    OnReceivedUserFromDB();
    Logging::Log("[Authenticator] Signed in Serverless user: " + CurrentUser.id, LogLevel::Debug);
    OnUserNamed();
}

void Authenticator::RefreshTokenUnlessFetching() {
    // Several failing requests can report at nearly the same time; while one fetch is under way,
    // the others start no more.
    if (instance && instance->tokenFetch.IsDone()) {
        GetNewToken();
    }
}

Task<> Authenticator::GetNewToken() {
    Logging::Log("[Authenticator] Trying to get a new token", LogLevel::Debug);
    const Task<> fetch = KeepRunning(FetchToken());
    if (instance) {
        // Remembered so that RefreshTokenUnlessFetching can see it. A direct call does not look at
        // it and starts a fetch of its own.
        instance->tokenFetch = fetch;
    }
    return fetch;
}

Task<> Authenticator::FetchToken() {
    const Ref<CloudAuthentication> auth = CloudManager::Auth();
    if (!auth || !auth->CurrentUser()) {
        co_return;
    }
    // The user and the token are noted before the wait, since both may have changed by the time a
    // failure arrives.
    const std::string userId = CloudManager::UserId;
    const std::string oldToken = AuthToken();
    if (!auth->HasUnexpiredToken()) {
        // Requests wait for the new token instead of being refused with this one.
        UserToken::Set("");
    }
    try {
        ApplyNewToken(co_await auth->TokenAsync());
    } catch (const std::exception& error) {
        Logging::LogError(Format("[Authenticator] Could not get a new token: {0}", error.what()));
        // Without any token, requests would wait for as long as the service is away, and never report it.
        if (instance && userId == CloudManager::UserId && !HasAuthToken()) {
            UserToken::Set(oldToken);
        }
    }
}

void Authenticator::ApplyNewToken(const std::string& token) {
    // The service may hand out the same token again, and then OnNewAuthToken is not raised.
    if (token != AuthToken()) {
        UserToken::Set(token);
        Logging::Log("[Authenticator] Received a new token", LogLevel::Debug);
        OnNewAuthToken();
    }
}

}  // namespace tavrik
