/*
 * Runs the account flows: sign-in by email or player account, creation of a named user, migration
 * of earlier users, logout and password reset. A sign-in first saves the outgoing user's token,
 * then signs in at the hosted service, and then waits for the authentication run that the change
 * of user starts. Only after that does it migrate the anonymous user and create the economy user,
 * since both act for the new account. The saved tokens link the steps: the anonymous one is in
 * TokenStore, the legacy one in legacyUserAuthToken.
 */
#include "backend/accounts/authenticator.h"
#include "backend/accounts/engine_account.h"
#include "backend/cloud/cloud_manager.h"
#include "backend/graphql/queries.h"
#include "backend/web/web_utils.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_constants.h"
#include "economy/wallet/economy_service.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/device.h"
#include "engine/platform/token_store.h"
#include "hosted/cloud_authentication.h"
#include "hosted/hosted_call.h"

namespace tavrik {
namespace {

constexpr const char* MalformedEmailText = "The email address is badly formatted";
constexpr const char* TooManyTriesText = "Too many tries. Try again in {0} s.";
constexpr int TooManyTriesStatus = 429;
constexpr const char* PendingMigrationKey = TavrikPreferenceConstants::AnonymousUserAuthToken;
constexpr int ServiceUnavailableStatus = 503;

AccountResult AccountFailure(std::string error, int statusCode = 0) {
    return {AccountResult::Outcome::Failed, std::move(error), statusCode};
}

// A coroutine, so that both branches of the conditional in TryEngineAccountLogin give a task.
Task<AccountResult> AbandonedSignIn() {
    co_return AccountResult{AccountResult::Outcome::Abandoned};
}

}  // namespace

// Called before a sign-in, since afterwards the token is already the new account's.
Task<> Authenticator::RememberOutgoingUser() {
    // The token is renewed first, so that the one kept for the migration is as fresh as possible.
    // FetchToken logs a failed renewal instead of throwing, so the sign-in goes on with the token
    // at hand.
    co_await GetNewToken();
    if (IsLegacyAccount()) {
        legacyUserAuthToken = AuthToken();
    } else if (IsAnonymous() && HasAuthToken()) {
        // Stored rather than held in memory, because the migration may have to wait for the next
        // launch.
        TokenStore::Write(PendingMigrationKey, AuthToken());
    }
}

Task<> Authenticator::AwaitAuthenticationRun() {
    // The wait also ends when the Authenticator is gone, and a run can finish without success.
    // Callers therefore check IsAuthenticationComplete afterwards.
    co_await Until([] { return !instance || instance->run.IsDone(); });
}

Task<AccountResult> Authenticator::LoginWithEmailAndPassword(std::string email, std::string password) {
    return KeepRunning(RunEmailLogin(std::move(email), std::move(password)));
}

Task<AccountResult> Authenticator::RunEmailLogin(std::string email, std::string password) {
    if (!TextValidationUtil::IsValidEmail(email)) {
        co_return AccountFailure(MalformedEmailText);
    }
    Logging::Log("[Authenticator][Login] current anonymous userId " + CurrentUser.id, LogLevel::Debug);
    try {
        co_await RememberOutgoingUser();
        co_await CloudManager::Auth()->SignInWithEmailAndPasswordAsync(email, password);
    } catch (const CloudError& error) {
        Logging::LogError(Format("SignInWithEmailAndPasswordAsync encountered an error: {0}", error.what()));
        if (error.statusCode == TooManyTriesStatus) {
            // The text keeps its {0}, and the seconds travel beside it in the result. They are at
            // least 1, so a reply that gives 0 still asks for a wait of 1 s.
            co_return AccountResult{AccountResult::Outcome::Failed, TooManyTriesText, error.statusCode,
                                    std::max(1, error.retryAfterSeconds)};
        }
        co_return AccountFailure("SignIn with eMail or password failed");
    } catch (const std::exception& error) {
        Logging::LogError(Format("SignInWithEmailAndPasswordAsync encountered an error: {0}", error.what()));
        co_return AccountFailure("SignIn with eMail or password failed");
    }
    TavrikAnalytics::LogStringEvent(TavrikAnalyticsEvents::Login, "method", "EmailAndPassword");
    Logging::Log("[Authenticator][Login] login successful " + CurrentUser.id, LogLevel::Debug);

    co_await AwaitAuthenticationRun();
    // A suspended account ends its run without completing it, and this is where that shows. No
    // migration is sent then.
    if (!IsAuthenticationComplete) {
        co_return AccountResult{AccountResult::Outcome::Abandoned};
    }
    Logging::Log("[Authenticator][Login] transferring anonymous games to " + CurrentUser.id, LogLevel::Debug);
    // The user stays signed in when this fails; only the result says Failed. The token remains
    // stored for a later try.
    if (!co_await MigrateAnonymousUser()) {
        co_return AccountFailure("Check your connection and restart Tavrik");
    }
    co_await CreateEconomyUserIfNotExistent();
    co_return AccountResult{};
}

Task<AccountResult> Authenticator::TryEngineAccountLogin(const BrowserMessage& message, bool createNewUser) {
    const auto authorisation = PlayerAccount().TryGetTokenFromMessage(message);
    return authorisation
               ? KeepRunning(RunEngineAccountLogin(PlayerAccount().ExchangeCodeForToken(*authorisation), createNewUser))
               : AbandonedSignIn();
}

Task<AccountResult> Authenticator::TryEngineAccountLogin(const std::string& codeAndState, bool createNewUser) {
    std::vector<std::string> pieces = Split(codeAndState, "&");
    // Makes both indexes below valid. A text without "&" gives an empty second piece, and pieces
    // after the second are dropped.
    pieces.resize(2);
    return KeepRunning(
        RunEngineAccountLogin(PlayerAccount().ExchangeCodeForToken({pieces[0], pieces[1]}), createNewUser));
}

Task<AccountResult> Authenticator::RunEngineAccountLogin(Task<PlayerAccountResponse> exchange, bool createNewUser) {
    OnAuthenticatingChanged(true);
    // Lowers the flag on every way out, including the return from the catch block.
    const ScopeExit done([] { OnAuthenticatingChanged(false); });
    try {
        // The exchange is awaited inside the try, so a PlayerAccountError from it becomes a failed
        // result just like one from the sign-in.
        co_await OnAuthenticateWithEngineAccountSuccess(co_await exchange, createNewUser);
    } catch (const PlayerAccountError& error) {
        co_return AccountFailure(error.what(), error.statusCode);
    }
    co_return AccountResult{IsAuthenticationComplete ? AccountResult::Outcome::Succeeded
                                                     : AccountResult::Outcome::Abandoned};
}

Task<> Authenticator::OnAuthenticateWithEngineAccountSuccess(PlayerAccountResponse response, bool createNewUser) {
    const std::string customToken = co_await EngineAccount::Authenticate(response);
    if (!IsAuthenticationComplete) {
        co_return;
    }
    // A lookup that fails gives no name either; that must not have a known player renamed.
    const bool isNewUser = co_await EngineAccount::IsNewUser(customToken) && !HasUsername();
    // Not awaited: the sign-in neither waits for the email nor fails because of it.
    ForwardUserEmailToBackend(response.access_token);
    // A known user is migrated at once. For a new one the migration is left to RunUserCreation,
    // which first creates the user on the server.
    if (!isNewUser) {
        co_await MigrateAnonymousUser();
        co_await CreateEconomyUserIfNotExistent();
    } else if (createNewUser && askForUsername) {
        // The sign-in no longer counts as busy while the player types a name. The caller's
        // ScopeExit raises the same event again at the end, so handlers must bear a second false.
        OnAuthenticatingChanged(false);
        co_await askForUsername();
    }
}

Task<> Authenticator::SignInWithCustomTokenAsync(std::string customToken) {
    try {
        co_await RememberOutgoingUser();
        co_await CloudManager::Auth()->SignInWithCustomTokenAsync(customToken);
    } catch (const std::exception& error) {
        Logging::LogError(Format("SignInWithCustomTokenAsync encountered an error: {0}", error.what()));
        // Whatever went wrong in the sign-in is thrown on as one error type with status 503, the
        // type that RunEngineAccountLogin turns into a failed result.
        throw PlayerAccountError(ServiceUnavailableStatus, "Login failed. Please try again later");
    }
    TavrikAnalytics::LogStringEvent(TavrikAnalyticsEvents::SignUp, "method", "PlayerAccount");
    Logging::Log("User signed-up via PlayerAccount successfully: " + CurrentUser.id, LogLevel::Debug);
    co_await AwaitAuthenticationRun();
}

Task<> Authenticator::ForwardUserEmailToBackend(std::string accessToken) {
    // Kept from before the wait, because another user may have signed in by the time the answer
    // comes. The email is sent only if the id is still the same, so it can't land on the wrong
    // account.
    const std::string userId = CurrentUser.id;
    UserInfo info;
    try {
        info = co_await EngineAccount::GetUserInfo(accessToken);
    } catch (const PlayerAccountError&) {
        // It is in the crash log. The user is signed in all the same, and the next sign-in tries again.
        co_return;
    }
    if (info.email.empty()) {
        Logging::LogCrashReportError("email value is null, cannot proceed with UpdateUserMeEmail request.");
    } else if (userId == CurrentUser.id) {
        Queries::Instance()->PostMutation("updateUserMeEmail", {{"input", {{"email", info.email}}}});
    }
}

Task<> Authenticator::CreateUserAsync(std::string username) {
    return KeepRunning(RunUserCreation(std::move(username)));
}

Task<> Authenticator::RunUserCreation(std::string username) {
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation(
        "createUserMe",
        {{"input",
          {{"username", username}, {"languageCode", Device::LanguageName()}, {"timeZone", LocalTimeZoneName()}}}});
    // An answer without an id compares unequal as well, so a refused request and a wrong user both
    // end here. Nothing is migrated in that case.
    if (answer.Find<std::string>("data.createUserMe.user.id") != CurrentUser.id) {
        throw std::runtime_error(Format("Unable to create user {0}. Error: {1}", CurrentUser.id, answer.Errors()));
    }
    // The server keeps the name in its normal form.
    CurrentUser.username = answer.Find<std::string>("data.createUserMe.user.username").value_or(username);
    co_await MigrateAnonymousUser();
    co_await CreateEconomyUserIfNotExistent();
    // MigrateAnonymousUser raises this too, through GetUserMeLoggedIn, but not when its request
    // failed. Raising it here covers that case.
    OnUserNamed();
    Logging::Log("Tavrik account created for user: " + username, LogLevel::Debug);
}

Task<> Authenticator::CreateEconomyUserIfNotExistent() {
    // Before the start-up has made the service, its own first step does this.
    if (const auto economy = EconomyService::Instance()) {
        co_await economy->CreateEconomyUserIfNotExistent();
    }
}

Task<bool> Authenticator::MigrateAnonymousUser() {
    // With nothing pending this gives true, so the user record is fetched again even when there
    // was no migration.
    if (!co_await SendPendingMigration()) {
        co_return false;
    }
    co_await GetUserMeLoggedIn();
    co_return true;
}

// After a failure the token stays stored, and the next launch tries again.
Task<bool> Authenticator::SendPendingMigration() {
    const std::string previousUserAuthToken = co_await TokenStore::Read(PendingMigrationKey);
    if (previousUserAuthToken.empty()) {
        co_return true;
    }
    if (!co_await SendMigrationRequest(previousUserAuthToken)) {
        // The first request may have been refused because of the current user's own token, so that
        // is renewed before the second and last try. The token being migrated stays the same.
        co_await GetNewToken();
        if (!co_await SendMigrationRequest(previousUserAuthToken)) {
            co_return false;
        }
    }
    // Erased only after a success, so that a failure leaves it for later and a finished migration
    // isn't sent again.
    TokenStore::Erase(PendingMigrationKey);
    co_return true;
}

Task<bool> Authenticator::SendMigrationRequest(std::string previousUserToken) {
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation(
        "createUserMigrationV2", {{"input", {{"previousUserToken", previousUserToken}}}});
    // An answer can succeed and still carry no migration, which counts as a failure too.
    if (!answer.Succeeded() || answer.At("data.createUserMigrationV2").IsEmpty()) {
        Logging::LogCrashReportException(
            Format("Unable to migrate user {0}. Error: {1}", CurrentUser.id, answer.Errors()));
        co_return false;
    }
    Logging::Log("[Authenticator] Migration succeeded: " + answer.ToText(), LogLevel::Debug);
    co_return true;
}

Task<bool> Authenticator::MigrateToEngineAccount() {
    return KeepRunning(RunLegacyMigration());
}

Task<bool> Authenticator::RunLegacyMigration() {
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation(
        "migrateLegacyUser", {{"input", {{"previousUserToken", legacyUserAuthToken}}}});
    // The migration counts only if the server names the current user as the successor. Otherwise
    // the legacy token is kept, and the call can be repeated.
    if (answer.Find<std::string>("data.migrateLegacyUser.userMigration.nextUser.id") != CurrentUser.id) {
        Logging::LogCrashReportException(
            Format("MigrateToEngineAccountFailed {0} {1}", CurrentUser.id, answer.ToText()));
        co_return false;
    }
    legacyUserAuthToken.clear();
    // The name and the picture have come along.
    co_await GetUserMeLoggedIn();
    co_await CreateEconomyUserIfNotExistent();
    co_return true;
}

Task<> Authenticator::LogoutAsync() {
    // Both saved tokens go before the sign-out. A pending one left behind would be migrated into
    // whichever account signs in next.
    legacyUserAuthToken.clear();
    TokenStore::Erase(PendingMigrationKey);
    CloudManager::Auth()->SignOut();
    OnCloudLogout();
    co_return;
}

Task<AccountResult> Authenticator::RetrievePasswordAsync(std::string email) {
    if (!TextValidationUtil::IsValidEmail(email)) {
        co_return AccountFailure(MalformedEmailText);
    }
    try {
        co_await CloudManager::Auth()->SendPasswordResetEmailAsync(email);
    } catch (const std::exception& error) {
        Logging::LogError(Format("SendPasswordResetEmailAsync encountered an error: {0}", error.what()));
        co_return AccountFailure("We didn't recognize this email");
    }
    Logging::Log("Password reset email sent successfully.", LogLevel::Debug);
    co_return AccountResult{};
}

}  // namespace tavrik
