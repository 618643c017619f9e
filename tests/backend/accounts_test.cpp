/*
 * Exercises anonymous start-up, email and player sign-in, migration of drafts, logout and form
 * checks against a test backend, whose proxy counts requests and can break or replace their
 * answers. Launch begins a start of the app and AwaitSignIn yields the id of the user it ends
 * with; calling Start again within a test plays a restart with the data folder kept. Outcomes are
 * mostly read from Authenticator::CurrentUser and from the number of drafts that the current user
 * can see, which tells whether a migration took place.
 */
#include "backend/accounts/auth_validation.h"
#include "backend/accounts/authenticator.h"
#include "backend/accounts/engine_account.h"
#include "backend/graphql/queries.h"
#include "backend/rest/http_request_handler.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/platform/browser.h"
#include "engine/platform/host.h"
#include "engine/platform/lifecycle.h"
#include "hosted/cloud_authentication.h"
#include "hosted/crash_log.h"
#include "tests/backend/test_backend.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

class Accounts : public testing::Test, protected TestBackend {
protected:
    Accounts() {
        // The handlers append words to one string, so a single comparison checks both the number
        // and the order of the events.
        QueryHandler::OnNetworkError.Add(&listener, [this] { ++networkErrors; });
        Authenticator::OnLoginSuccess.Add(&listener, [this] { heard += "success "; });
        Authenticator::OnCloudLogin.Add(&listener, [this] { heard += "login "; });
        Authenticator::OnCloudLogout.Add(&listener, [this] { heard += "logout "; });
    }

    std::string Start() {
        Launch();
        return AwaitSignIn();
    }

    // Uploads for whoever is signed in at the time. ASSERT_EQ needs a function that returns void,
    // and its failure leaves this helper but not the calling test.
    static void UploadDraft() {
        const WebForm form{{"idInTheDevice", "draft"},
                           WebFormField::File("savegame", Gzip("{}"), "draft.gz", "application/gzip"),
                           WebFormField::File("coverPicture", EncodeJpeg(Picture(8, 8)), "draft.jpg", "image/jpeg")};
        const std::string url = WebConstants::SERVERLESS_REST_URL() + "game-draft/";
        ASSERT_EQ(Await(HttpRequestHandler::Post(url, RequestMethod::POST, form)).statusCode, 201);
    }

    static size_t DraftCount() {
        return Await(Queries::Instance()->ListGameDraftsByUserId(10, 0, "updated_at", "DESC")).value().size();
    }

    // The first call creates the account with the right password, whatever password is passed in.
    // A wrong one therefore fails because of the password and not because the account is missing,
    // and later calls reuse the same account.
    AccountResult LogInAsAda(const std::string& password = "correct horse") {
        if (adaId.empty()) {
            adaId = admin.CreateAccount("ada@example.org", "correct horse", "Ada");
        }
        return Await(Authenticator::LoginWithEmailAndPassword("ada@example.org", password));
    }

    /// Fills in the page that the app has opened, as a user would, and follows it back to the app.
    static void SubmitOpenedPage() {
        // This takes the link opened last, so a visit must have begun before. The redirect is
        // requested by hand in a second step, which hands the result to the waiting visit.
        const HttpResponse redirect =
            Await(Http::Send({.method = "POST",
                              .url = HeadlessHost::Get().openedLinks.back(),
                              .headers = {{"Accept", "text/html"}},
                              .form = {{"email", "pat@example.org"}, {"password", "long enough"}}}));
        Await(Http::Get(redirect.Header("Location").value()));
    }

    static BrowserMessage AnswerOfPlayerPage(bool signUp) {
        // The visit is kept and awaited only after the form is sent, because its result comes from
        // that submission. Awaiting it here would wait for a page that nobody fills in.
        const auto visit = Browser::Visit(Authenticator::PlayerAccount().GetAccountLoginUrl(signUp));
        SubmitOpenedPage();
        return Await(visit).value();
    }

    static AccountResult LogInAsPlayer(bool signUp, bool createNewUser = true) {
        return Await(Authenticator::TryEngineAccountLogin(AnswerOfPlayerPage(signUp), createNewUser));
    }

    Object listener;
    int networkErrors = 0;
    std::string heard;
    std::string adaId;
};

TEST_F(Accounts, TheFirstStartMakesOneAnonymousUserAndARestartKeepsIt) {
    const std::string id = Start();
    EXPECT_TRUE(Authenticator::IsAnonymous());
    EXPECT_FALSE(Authenticator::CurrentUser.createdAt.empty());
    // A repeated state notification must not undo the completed sign-in or announce another login:
    // the two starts account for both logins in heard.
    CloudManager::Auth()->StateChanged();
    EXPECT_TRUE(Authenticator::IsAuthenticationComplete);

    EXPECT_EQ(Start(), id);
    EXPECT_EQ(proxy.Count("auth/v1/anonymous"), 1);
    EXPECT_EQ(heard, "login login ");
    EXPECT_EQ(networkErrors, 0);
}

TEST_F(Accounts, StartUpShowsTheErrorAndRecoversFromEachFailure) {
    for (const char* failing : {"auth/v1/anonymous", "auth/v1/refresh", "userSuspended"}) {
        for (const Fault fault : {Fault::ServerError, Fault::NotJson}) {
            if (Contains(failing, "anonymous")) {
                // With saved tokens the app would resume its session and not ask for an anonymous
                // user, so the fault would not be met.
                RemoveFile(JoinPath(DataFolder(), "tokens.json"));
            }
            // The count is reset in each of the six rounds, or errors from the previous one would
            // satisfy the wait below.
            networkErrors = 0;
            proxy.Inject(failing, fault);
            Launch();
            ASSERT_TRUE(StepUntil([&] { return networkErrors > 0; }, 2.5)) << failing;
            EXPECT_FALSE(Authenticator::IsAuthenticationComplete);
            // The id is empty if the failure came before the user was known. If it was known,
            // recovery must end with that same user and not with a new one.
            const std::string userBefore = Authenticator::CurrentUser.id;
            proxy.Heal();
            const std::string user = AwaitSignIn();
            EXPECT_TRUE(userBefore.empty() || user == userBefore) << failing;
        }
    }
}

TEST_F(Accounts, ASuspendedUserHearsTheReasonAndNeverCompletes) {
    admin.Suspend(Start(), "Spam");
    std::string reason;
    Authenticator::OnAccountSuspended.Add(&listener, [&](const std::string& given) { reason = given; });
    // Launch is used without AwaitSignIn, because the sign-in must not complete. StepUntil is
    // expected to run out of time and return false.
    Launch();
    EXPECT_FALSE(StepUntil([] { return Authenticator::IsAuthenticationComplete; }, 10));
    EXPECT_EQ(reason, "Spam");
}

TEST_F(Accounts, TheTokenIsRenewedBeforeItExpiresAndAfterASleep) {
    Start();
    const std::string first = Authenticator::AuthToken();
    // After the jump of 3400 seconds the app gets 40 more to renew the token by itself, with no
    // request from the test to prompt it.
    DateTime::AdvanceClock(3400);
    EXPECT_TRUE(StepUntil([&] { return Authenticator::AuthToken() != first; }, 40));

    DateTime::AdvanceClock(SecondsPerDay);
    // A day passes in one jump, as when a device sleeps, and regaining the focus is the only
    // signal the app gets before the query has to succeed.
    Lifecycle::FocusChanged()(true);
    EXPECT_TRUE(Await(Queries::Instance()->PostQuery("getUserMe")).Succeeded());

    DateTime::AdvanceClock(SecondsPerDay);
    // A connection cut during renewal must not cost the user the session, so a token has to remain
    // even though the clock has moved on by a day.
    proxy.Inject("auth/v1/refresh", Fault::Cut);
    Await(Authenticator::GetNewToken());
    EXPECT_TRUE(Authenticator::HasAuthToken());
}

TEST_F(Accounts, ASessionThatTheServerHasEndedGivesWayToANewAnonymousUser) {
    const std::string deleted = Start();
    ASSERT_TRUE(Await(Queries::Instance()->PostMutation("deleteUserMe")).Succeeded());
    EXPECT_NE(Start(), deleted);
}

TEST_F(Accounts, ADraftFollowsAnEmailSignInAndLoggingOutLeavesNothingOfTheAccount) {
    const std::string anonymous = Start();
    UploadDraft();
    EXPECT_EQ(LogInAsAda("wrong").error, "SignIn with eMail or password failed");
    EXPECT_EQ(Authenticator::CurrentUser.id, anonymous);

    ASSERT_TRUE(LogInAsAda());
    EXPECT_EQ(Authenticator::CurrentUser.username, "Ada");
    EXPECT_TRUE(Authenticator::IsLegacyAccount());
    // The draft was uploaded by the anonymous user, so seeing it as Ada shows that the migration
    // moved it.
    EXPECT_EQ(DraftCount(), 1u);
    EXPECT_EQ(Start(), adaId);
    // Neither the login with the wrong password nor the restart may ask for a migration, which
    // leaves the one from the successful login.
    EXPECT_EQ(proxy.Count("createUserMigrationV2"), 1);

    heard.clear();
    Authenticator::LogoutAsync();
    EXPECT_FALSE(Authenticator::HasAuthToken() || Authenticator::HasUser() || Authenticator::HasUsername());
    EXPECT_EQ(DraftCount(), 0u);
    EXPECT_THAT(AwaitSignIn(), testing::Not(testing::AnyOf(adaId, anonymous)));
    EXPECT_EQ(heard, "logout login ");
}

TEST_F(Accounts, AFailedMigrationIsReportedWithoutSecretsAndMadeUpForAtTheNextLaunch) {
    TavrikLoggerPreferenceUtils::SetWriteLogsToFile(true);
    TavrikLoggerPreferenceUtils::SetLoggingLevel(LogLevel::Error);
    Logging::Init();
    CrashLog::Start(DataFolder(), WebConstants::RootURL());
    Start();
    UploadDraft();
    const std::string anonymousToken = Authenticator::AuthToken();
    // Until Heal, a migration meets server errors or a success status with empty data, so it
    // cannot go through.
    proxy.Answer("createUserMigrationV2", 200, R"({"data": {}})");
    proxy.Inject("createUserMigrationV2", Fault::ServerError, 5);

    EXPECT_TRUE(LogInAsAda().HasFailed());
    // The session has already changed to Ada although the result is a failure: the anonymous user
    // had one draft, and this count of 0 is hers.
    EXPECT_EQ(DraftCount(), 0u);
    // Saving first puts the preferences on disk, so the search for secrets below covers them too.
    Preferences::Save();
    EXPECT_THAT(ReadFile(JoinPath(DataFolder(), CrashLog::FileName)),
                testing::HasSubstr("Unable to migrate user " + adaId));
    for (const std::string& file : ListFiles(DataFolder())) {
        // Fragments of the address and the password are enough to find them inside longer text.
        // Both users' tokens are searched for, and tokens.json is the one file exempt.
        for (const std::string& secret :
             {anonymousToken, Authenticator::AuthToken(), std::string("ada@"), std::string("horse")}) {
            EXPECT_TRUE(file.ends_with("tokens.json") || !Contains(ReadFile(file), secret)) << file;
        }
    }

    proxy.Heal();
    // A plain restart has to repeat the failed migration, with no new login, for the draft to
    // arrive.
    Start();
    EXPECT_EQ(DraftCount(), 1u);
}

TEST_F(Accounts, ADraftFollowsASignUpOnceANameIsChosenEvenAfterARestart) {
    // This account exists only to occupy the name that the player tries first.
    admin.CreateAccount("ada@example.org", "correct horse", "Taken");
    Start();
    UploadDraft();
    ASSERT_TRUE(LogInAsPlayer(true));
    EXPECT_TRUE(CloudManager::IsLoggedInWithEnginePlayerLogin());
    EXPECT_FALSE(Authenticator::IsLegacyAccount() || Authenticator::HasUsername());
    ASSERT_TRUE(StepUntil([&] { return proxy.Count("updateUserMeEmail") > 0; }));

    const std::string player = Start();
    EXPECT_THROW(Await(WhenAll({Authenticator::CreateUserAsync("Taken")})), std::runtime_error);
    EXPECT_EQ(Authenticator::CurrentUser.id, player);
    EXPECT_FALSE(Authenticator::HasUsername());
    // The draft still waits, since a refused name must not set off the migration. That it arrives
    // after the name Pat is accepted shows that the pending migration outlived the restart above.
    EXPECT_EQ(DraftCount(), 0u);

    Await(Authenticator::CreateUserAsync("Pat"));
    EXPECT_EQ(Authenticator::CurrentUser.username, "Pat");
    EXPECT_EQ(Authenticator::CurrentUser.email, "pat@example.org");
    EXPECT_EQ(DraftCount(), 1u);
}

TEST_F(Accounts, AKnownPlayerGetsTheAnonymousDraftAtOnceAlsoOnTheDesktop) {
    Start();
    // This first round gives the player a name. The draft then belongs to a later anonymous user,
    // so the second login can migrate it without asking for a name.
    LogInAsPlayer(true);
    Await(Authenticator::CreateUserAsync("Pat"));
    Authenticator::LogoutAsync();
    AwaitSignIn();
    UploadDraft();

    // On this path StudioAuthenticate opens the page itself and returns the pending answer, in
    // place of the browser visit that the helpers use.
    const auto visit = Authenticator::PlayerAccount().StudioAuthenticate(false);
    SubmitOpenedPage();
    EXPECT_TRUE(Await(Authenticator::TryEngineAccountLogin(Await(visit).value(), true)));
    EXPECT_EQ(Authenticator::CurrentUser.username, "Pat");
    EXPECT_EQ(DraftCount(), 1u);
}

TEST_F(Accounts, AnEmailAccountMovesToAPlayerAccount) {
    Start();
    LogInAsAda();
    UploadDraft();
    ASSERT_TRUE(LogInAsPlayer(true, false));

    // The null answer is given once. The first attempt must report failure in spite of status 200,
    // and the second reaches the server and succeeds.
    proxy.Answer("migrateLegacyUser", 200, R"({"data": {"migrateLegacyUser": null}})", 1);
    EXPECT_FALSE(Await(Authenticator::MigrateToEngineAccount()));
    EXPECT_TRUE(Await(Authenticator::MigrateToEngineAccount()));
    EXPECT_EQ(Authenticator::CurrentUser.username, "Ada");
    EXPECT_EQ(DraftCount(), 1u);
}

TEST_F(Accounts, AForeignStateOrAFailedStepLeavesTheUserAsTheyWere) {
    const std::string anonymous = Start();
    const BrowserMessage stale = AnswerOfPlayerPage(true);
    // Asking for a new login address makes the earlier answer stale, so it counts as abandoned and
    // not as an error.
    Authenticator::PlayerAccount().GetAccountLoginUrl(false);
    EXPECT_EQ(Await(Authenticator::TryEngineAccountLogin(stale, true)).outcome, AccountResult::Outcome::Abandoned);
    for (const std::string text : {"code", "code&foreign"}) {
        // These throw from the call itself, with nothing awaited, and the count below shows that
        // no code was sent on for a token.
        EXPECT_THROW(Authenticator::TryEngineAccountLogin(text, true), std::invalid_argument);
    }
    EXPECT_EQ(proxy.Count("oauth2/token"), 0);

    // Each step gets one not-found answer. The first two surface as 404, but a failure at
    // custom-token reaches the app as 503.
    for (const auto& [step, status] : {std::pair{"oauth2/token", 404}, {"cloudexchange", 404}, {"custom-token", 503}}) {
        proxy.Inject(step, Fault::NotFound, 1);
        const AccountResult result = LogInAsPlayer(false);
        EXPECT_TRUE(result.HasFailed());
        EXPECT_EQ(result.statusCode, status) << step;
    }
    EXPECT_EQ(Authenticator::CurrentUser.id, anonymous);
    EXPECT_EQ(DraftCount(), 0u);
}

TEST_F(Accounts, FormsAreCheckedHereFirstAndThenByTheService) {
    admin.CreateAccount("ada@example.org", "correct horse");
    Start();
    AuthValidation form;
    // Both handlers write to the same string, so after each check it holds the latest verdict,
    // whether valid or an error.
    form.OnValidateSignupForm.Add(&listener, [&] { heard = "valid"; });
    form.OnValidateSignupFormError.Add(&listener, [&](const std::string& message) { heard = message; });
    // Seven characters are one too few and eight pass. The address in use is well formed and its
    // password long enough, so only the service can refuse it.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ada@example", "long enough", "The email address is badly formatted."},
        {"new@example.org", "1234567", "The minimum length for the password is 8."},
        {"ada@example.org", "12345678", "The email address is already in use by another account."},
        {"new@example.org", "12345678", "valid"},
    };
    for (const auto& [email, password, expected] : cases) {
        Await(form.ValidateSignupForm(email, password));
        EXPECT_EQ(heard, expected);
    }
    EXPECT_EQ(Await(Authenticator::RetrievePasswordAsync("ada@example")).error, "The email address is badly formatted");
    EXPECT_EQ(Await(Authenticator::RetrievePasswordAsync("new@example.org")).error, "We didn't recognize this email");
    EXPECT_TRUE(Await(Authenticator::RetrievePasswordAsync("ada@example.org")));
    // Three resets were asked for but two were sent, because the badly formed address is stopped
    // before any request.
    EXPECT_EQ(proxy.Count("password-reset"), 2);
}

TEST_F(Accounts, TooManyWrongPasswordsAskTheUserToWaitTheSecondsThatTheServerSays) {
    Start();
    AccountResult result;
    // The loop ends at the first 429, and ten tries bound it in case the limit does not take
    // effect.
    for (int tries = 0; tries < 10 && result.statusCode != 429; ++tries) {
        result = LogInAsAda("wrong horse");
        ASSERT_TRUE(result.HasFailed());
    }
    // The message keeps its placeholder, and whoever shows it fills in retryAfterSeconds.
    EXPECT_EQ(result.error, "Too many tries. Try again in {0} s.");
    EXPECT_EQ(Format(result.error, result.retryAfterSeconds), "Too many tries. Try again in 1 s.");
}

}  // namespace
}  // namespace tavrik
