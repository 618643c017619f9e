#pragma once

#include <optional>
#include <string>

#include "backend/records/user_data.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

class EngineAccount;
struct BrowserMessage;
struct PlayerAccountResponse;

/// How a sign-in, or another account flow, ended.
struct AccountResult {
    enum class Outcome {
        Succeeded,
        Failed,
        Abandoned,  ///< There is nothing to tell: the page's answer was not for us, or the suspension notice is up.
    };

    explicit operator bool() const { return outcome == Outcome::Succeeded; }
    bool HasFailed() const { return outcome == Outcome::Failed; }
    bool IsServerError() const { return statusCode >= 500 && statusCode <= 599; }

    Outcome outcome = Outcome::Succeeded;
    /// Of an e-mail flow, the key of a text to show. Of a player-account flow, the service's answer, which is worth
    /// showing only for a server error.
    std::string error;
    int statusCode = 0;
    int retryAfterSeconds = 0;  ///< After too many failed tries, how long to wait; the error's {0}.
};

/// Knows who the user is. Everyone has an account from the first start, anonymous until they sign in. Whenever the user
/// changes, an authentication run gets their token and their record; while the backend is away it keeps trying.
///
/// The flows run to their end even when whoever started them is gone.
class Authenticator : public Component {
public:
    static void Describe(Fields<Authenticator>&) {}
    static Ref<Authenticator> Instance() { return instance; }

    /// Holds only the id until the record has arrived, and nothing while nobody is signed in.
    static inline UserData CurrentUser;
    static inline bool IsAuthenticationComplete = false;

    /// The ID token. Never log it.
    static const std::string& AuthToken();
    static bool HasAuthToken() { return !AuthToken().empty(); }
    static bool HasUser() { return !CurrentUser.id.empty(); }
    static bool HasUsername() { return !CurrentUser.username.empty(); }
    /// Also true while nobody is signed in.
    static bool IsAnonymous();
    /// One with an e-mail address and a password, rather than a player account.
    static bool IsLegacyAccount();
    static EngineAccount& PlayerAccount();

    /// At the end of every run, just before it counts as complete.
    static inline Event<> OnCloudLogin;
    /// Before that, unless the user is anonymous.
    static inline Event<> OnLoginSuccess;
    /// After every `GetUserMeLoggedIn`, also one that failed.
    static inline Event<> OnReceivedUserFromDB;
    /// The user's record was fetched or created, so the username is known.
    static inline Event<> OnUserNamed;
    static inline Event<> OnCloudLogout;
    static inline Event<> OnNewAuthToken;
    /// Gives the reason. The run ends there, incomplete.
    static inline Event<const std::string&> OnAccountSuspended;
    /// True while a player account's sign-in keeps the user waiting.
    static inline Event<bool> OnAuthenticatingChanged;
    /// Has a new player choose a name, and ends once they have.
    static inline Task<> (*askForUsername)() = nullptr;

    /// Makes sure of a valid token. A failure is logged, and leaves the old one.
    static Task<> GetNewToken();
    /// For a service's network-error event: the cause may be an expired token. The economy service adds it to its own.
    static void RefreshTokenUnlessFetching();

    /// Empty when the user has none, or the backend did not say.
    static Task<std::string> GetUserName(std::string userId);
    /// These fetch `CurrentUser` anew. A failure is logged, and leaves it as it was.
    static Task<> GetUserMe();
    static Task<> GetUserMeLoggedIn();

    /// Succeeds once what the anonymous user made belongs to the account.
    static Task<AccountResult> LoginWithEmailAndPassword(std::string email, std::string password);
    /// Takes the answer to `PlayerAccount().GetAccountLoginUrl`. With `createNewUser`, a new player chooses a name
    /// first.
    static Task<AccountResult> TryEngineAccountLogin(const BrowserMessage& message, bool createNewUser);
    /// Takes the code and the state joined by "&". Throws std::invalid_argument for a missing or foreign state.
    static Task<AccountResult> TryEngineAccountLogin(const std::string& codeAndState, bool createNewUser);
    /// Waits for the run that follows. Throws a PlayerAccountError.
    static Task<> SignInWithCustomTokenAsync(std::string customToken);
    /// Names a new player, and gives them what they made anonymously. A refusal throws, and changes nothing.
    static Task<> CreateUserAsync(std::string username);
    /// Gives a player account everything of the e-mail account that was signed in before it.
    static Task<bool> MigrateToEngineAccount();
    static Task<AccountResult> RetrievePasswordAsync(std::string email);
    /// Takes effect at once; a new anonymous user follows.
    static Task<> LogoutAsync();
    /// The economy's record of the user who has just signed in, up or over; nothing before the service exists.
    static Task<> CreateEconomyUserIfNotExistent();

private:
    void OnWake() override;
    void OnDestroy() override;

    Task<> FollowHostedService();
    void AuthStateChanged();
    Task<> AuthStateChangedAsync();
    Task<> Authenticate(bool isRetry);
    static void AdoptHostedUser();
    static Task<> CreateAnonymousUserAsync();
    static Task<std::optional<std::string>> AsyncCheckAccountSuspension();
    static Task<bool> FetchUserRecord(std::string operation);
    static Task<> FetchToken();
    static void ApplyNewToken(const std::string& token);
    void OnFocusChanged(bool hasFocus);

    static Task<> RememberOutgoingUser();
    static Task<> AwaitAuthenticationRun();
    static Task<AccountResult> RunEmailLogin(std::string email, std::string password);
    static Task<AccountResult> RunEngineAccountLogin(Task<PlayerAccountResponse> exchange, bool createNewUser);
    static Task<> OnAuthenticateWithEngineAccountSuccess(PlayerAccountResponse response, bool createNewUser);
    static Task<> ForwardUserEmailToBackend(std::string accessToken);
    static Task<> RunUserCreation(std::string username);
    static Task<bool> RunLegacyMigration();
    static Task<bool> MigrateAnonymousUser();
    static Task<bool> SendPendingMigration();
    static Task<bool> SendMigrationRequest(std::string previousUserToken);

    static inline Ref<Authenticator> instance;
    static inline std::string legacyUserAuthToken;  ///< Of the e-mail account that was last signed out of by a sign-in.

    Task<> run;
    Task<> tokenFetch;
    bool isFirstUserOfLaunch = true;
};

}  // namespace tavrik
