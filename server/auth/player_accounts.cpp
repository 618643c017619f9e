/*
 * Runs the OAuth 2 authorisation code flow with PKCE for player accounts. The sign-in page checks
 * the app's request, signs the player in or up, and redirects to the app with a short-lived code.
 * The app trades the code and its verifier for an access token, which opens the user info and the
 * custom token. That custom token is what SignInWithCustomToken turns into a session. The codes
 * and access tokens are grants, while the custom token is signed and not stored here.
 */
#include <fmt/format.h>

#include <regex>

#include "engine/io/date_time.h"
#include "engine/io/text.h"
#include "server/auth/logins.h"
#include "server/auth/routes.h"
#include "server/auth/secrets.h"
#include "server/backend.h"
#include "server/http/router.h"
#include "server/records/users.h"
#include "server/web/pages.h"

namespace tavrik::server {
namespace {

constexpr std::string_view AppRedirect = "tavrik://authentication/callback";
constexpr int CodeLifetimeSeconds = 300;
constexpr int AccessLifetimeSeconds = 3600;

// A code goes only to the app: through its own scheme, or through a port that it opened on the user's machine.
bool LeadsToApp(const std::string& redirect) {
    static const std::regex loopback(R"(http://(127\.0\.0\.1|\[::1\]):\d{1,5}(/[\w./~-]*)?)");
    return redirect == AppRedirect || (redirect.size() <= 256 && std::regex_match(redirect, loopback));
}

// Runs for the page and again for the submitted form, because the form's fields come from the
// client anew. S256 is required since MatchesAuthorisation compares the challenge with a SHA-256
// digest.
void CheckAuthorisationRequest(const Request& request) {
    if (!LeadsToApp(request.Field("redirect_uri"))) {
        throw Refusal(Status::BadRequest, "\"redirect_uri\" does not lead back to the app.");
    }
    if (request.Field("response_type") != "code" || request.Field("code_challenge_method") != "S256") {
        throw Refusal(Status::BadRequest, "Only the response type \"code\" with an S256 challenge is supported.");
    }
    // The minimum of 1 refuses a field that is empty.
    for (const char* name : {"client_id", "state", "code_challenge"}) {
        CheckLength(request.Field(name), name, 1, 128);
    }
}

bool IsSignUp(const Request& request) {
    return request.Field("action") == "sign-up";
}

// Packs the six authorisation parameters, escaped, into one query for the page, because the POST
// has to bring them all back to pass CheckAuthorisationRequest. After an error the address is
// filled in again, but the password is not.
Response SignInPage(const Backend& backend, const Request& request, const std::string& error = "") {
    std::string query;
    for (const char* name :
         {"redirect_uri", "client_id", "response_type", "state", "code_challenge", "code_challenge_method"}) {
        query += fmt::format("{}{}={}", query.empty() ? "" : "&", name, UrlEscape(request.Field(name)));
    }
    return PageResponse(backend, IsSignUp(request) ? "sign-up" : "sign-in",
                        {{"query", query}, {"email", request.Field("email")}, {"error", error}});
}

Response ShowSignInPage(Backend& backend, const Request& request) {
    CheckAuthorisationRequest(request);
    return SignInPage(backend, request);
}

// What is cheap to check comes before the costly hash.
std::string SignUpPlayer(Backend& backend, const std::string& email, const std::string& password) {
    CheckEmail(email);
    CheckNewPassword(password);
    // Spares the hash when the address is plainly taken, but does not settle the matter. Two
    // sign-ups at once can both get past this point; AddLogin then refuses the second inside its
    // write transaction.
    if (!backend.store.Read()
             .sql.Value("SELECT 1 FROM logins WHERE email = ? AND kind = ?", {email, PlayerKind})
             .is_null()) {
        throw Refusal(Status::Conflict, "There is already an account with this e-mail address.");
    }
    const std::string passwordHash = backend.costlyWork.Run([&] { return HashPassword(password); });
    Transaction transaction = backend.store.Write();
    // Adds only the login. The row in users follows when the player first signs in with a custom
    // token.
    std::string userId = AddLogin(transaction, PlayerKind, email, passwordHash);
    transaction.Commit();
    return userId;
}

Response RedirectWithCode(Store& store, const Request& request, const std::string& userId) {
    // Ties the code to this redirect, client and challenge. ExchangeCode compares all three, so a
    // code is of no use with other values.
    const Json details{{"redirect", request.Field("redirect_uri")},
                       {"client", request.Field("client_id")},
                       {"challenge", request.Field("code_challenge")}};
    Transaction transaction = store.Write();
    const std::string code =
        IssueGrant(transaction, GrantKind::AuthorisationCode, {userId, details}, CodeLifetimeSeconds);
    // Committed before the response is built, so that the app finds the code as soon as it follows
    // the redirect.
    transaction.Commit();
    // The code is hexadecimal and needs no escaping; the state is the client's own text and does.
    const std::string location =
        fmt::format("{}?code={}&state={}", request.Field("redirect_uri"), code, UrlEscape(request.Field("state")));
    return {Status::SeeOther, "text/plain", "Returning to Tavrik.", {{"Location", location}}};
}

// The request is checked outside the try block, so a bad redirect address ends the request instead
// of showing the form again. A Refusal from signing in or up brings the form back with its
// message. Other exceptions pass through.
Response SubmitSignInPage(Backend& backend, const Request& request) {
    CheckAuthorisationRequest(request);
    const std::string& email = request.Field("email");
    const std::string& password = request.Field("password");
    try {
        const std::string userId = IsSignUp(request) ? SignUpPlayer(backend, email, password)
                                                     : CheckLogin(backend, request, PlayerKind, email, password);
        return RedirectWithCode(backend.store, request, userId);
    } catch (const Refusal& refusal) {
        return WithRefusal(SignInPage(backend, request, refusal.what()), refusal);
    }
}

// The challenge was sent when the flow began, and the verifier is shown only now. Since the digest
// of the verifier must equal the challenge, someone who merely saw the code cannot use it.
bool MatchesAuthorisation(const Arguments& exchange, const Json& details) {
    return exchange.Text("grant_type") == "authorization_code" && details.at("client") == exchange.Text("client_id") &&
           details.at("redirect") == exchange.Text("redirect_uri") &&
           details.at("challenge") == Digest(exchange.Text("code_verifier"));
}

// Finding the code, revoking it and issuing the access token share one write transaction, which
// makes a code good for one exchange only. A failed match returns without a commit and leaves the
// code as it was.
Response ExchangeCode(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const Arguments exchange(body);
    Transaction transaction = backend.store.Write();
    const auto grant = FindGrant(transaction, GrantKind::AuthorisationCode, exchange.Text("code"));
    // Answers with the error object that OAuth clients expect, so it does not throw a Refusal.
    if (!grant || !MatchesAuthorisation(exchange, grant->details)) {
        return JsonResponse({{"error", "invalid_grant"}, {"message", "The code is not valid for this request."}},
                            Status::BadRequest);
    }
    RevokeGrant(transaction, exchange.Text("code"));
    const std::string accessToken = IssueGrant(transaction, GrantKind::Access, {grant->userId}, AccessLifetimeSeconds);
    transaction.Commit();
    return JsonResponse(
        {{"access_token", accessToken}, {"expires_in", AccessLifetimeSeconds}, {"token_type", "Bearer"}});
}

// Accepts only grants of the Access kind. It does not write, so its callers open a read
// transaction.
Json LoginOfAccessToken(Transaction& transaction, const Request& request) {
    const auto grant = FindGrant(transaction, GrantKind::Access, request.BearerToken());
    if (!grant) {
        throw Refusal(Status::Unauthorized, "The access token is missing or not valid.");
    }
    return transaction.sql.Row("SELECT * FROM logins WHERE userId = ?", {grant->userId});
}

Response GetUserInfo(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Read();
    const Json login = LoginOfAccessToken(transaction, request);
    // The address is reported as unverified because no step of the sign-up confirms it. createdAt
    // is kept in milliseconds and leaves as ISO text.
    return JsonResponse({{"active", true},
                         {"created_at", DateTime::FromUnixMilliseconds(login.at("createdAt")).ToIso()},
                         {"email", login.at("email")},
                         {"email_verified", false},
                         {"user_id", login.at("userId")}});
}

Response IssueCustomToken(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Read();
    const std::string userId = LoginOfAccessToken(transaction, request).at("userId");
    return {Status::Ok, "text/plain", backend.signer.Issue(userId, TokenKind::Custom, transaction.now)};
}

// Asks for the address and password again and does not rely on an access token.
Response DeletePlayerAccount(Backend& backend, const Request& request) {
    const std::string userId =
        CheckLogin(backend, request, PlayerKind, request.Field("email"), request.Field("password"));
    // The page is built before anything is deleted, so a failure to build it leaves the account in
    // place.
    Response page = PageResponse(backend, "account-deleted");
    Transaction transaction = backend.store.Write();
    DeleteUser(transaction, userId);
    // Goes in the same transaction as the user, so neither is left without the other. Once this
    // row is gone, SignInWithCustomToken refuses any custom token still in circulation for the
    // account.
    transaction.sql.Run("DELETE FROM logins WHERE userId = ?", {userId});
    transaction.Commit();
    return page;
}

}  // namespace

// The form posts to the path that shows it, so GET and POST on /v1/oauth2/auth belong together.
void AddPlayerAccountRoutes(Router& router) {
    router.Add("GET", "/v1/oauth2/auth", ShowSignInPage);
    router.Add("POST", "/v1/oauth2/auth", SubmitSignInPage);
    router.Add("POST", "/v1/oauth2/token", ExchangeCode);
    router.Add("GET", "/v1/userinfo", GetUserInfo);
    router.Add("POST", "/cloudexchange", IssueCustomToken);
    AddFormRoutes(router, "/account", "account", DeletePlayerAccount);
}

}  // namespace tavrik::server
