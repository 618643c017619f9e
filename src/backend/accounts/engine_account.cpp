/*
 * Runs the player-login side of a sign-in: it builds the address of the sign-in page, checks the
 * page's answer and trades it for tokens. One object has to see a sign-in through, because the
 * login URL carries its challenge and state, and the exchange later needs the matching verifier
 * and that same state. The code is exchanged for an access token, the access token for a custom
 * token, and the custom token goes to `Authenticator`, which signs in to the hosted service.
 * Whether a refusal ends in an exception or an empty optional depends on the step: requests throw,
 * while reading a browser message gives nothing.
 */
#include "backend/accounts/engine_account.h"

#include "backend/accounts/authenticator.h"
#include "backend/rest/http_request_handler.h"
#include "backend/web/web_utils.h"
#include "core/config/app_config.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engine/io/base64.h"
#include "engine/io/format.h"
#include "engine/io/hash.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/platform/browser.h"

namespace tavrik {
namespace {

constexpr const char* AuthEndPoint = "v1/oauth2/auth";
constexpr const char* TokenEndPoint = "v1/oauth2/token";
constexpr const char* UserInfoEndPoint = "v1/userinfo";
constexpr const char* CloudFunctionEndPoint = "cloudexchange";
constexpr const char* AccountPage = "account";

constexpr std::string_view VerifierCharacters = "abcdefghijklmnopqrstuvwxyz123456789";
// PKCE allows 43 to 128 characters, so this is the longest verifier that a server has to accept.
constexpr size_t VerifierLength = 128;
constexpr size_t StateBytes = 5;

// The field names are the OAuth parameter names that the token end point expects, so renaming one
// changes the request.
struct PlayerAccountRequest {
    std::string grant_type = "authorization_code";
    std::string client_id;
    std::string redirect_uri;
    std::string code_verifier;
    std::string code;
    TAVRIK_RECORD(grant_type, client_id, redirect_uri, code_verifier, code)
};

HttpHeaders PlayerLoginHeaders() {
    return {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
}

// `step` is kept as a bare pointer while the request is awaited, so it has to outlive the task.
// Both callers pass a string literal, which does.
template <class Record>
Task<Record> ReadPlayerLoginAnswer(Task<HttpResponse> request, const char* step) {
    const HttpResponse response = co_await request;
    if (!response.IsValid()) {
        Logging::LogCrashReportException(Format("Something went wrong on EPL {0}: ERROR code: {1}; Reason: {2}", step,
                                                response.statusCode, response));
        throw PlayerAccountError(response.statusCode, response.body);
    }
    try {
        // Only a JsonError is translated. Status 0 tells callers that the request itself went
        // through and that the body was the problem, since no HTTP answer has that status.
        co_return FromJsonText<Record>(response.body);
    } catch (const JsonError&) {
        // The parser's message may quote a token.
        throw PlayerAccountError(0, "The answer of the player-login service could not be read.");
    }
}

// Both arguments are needed. A page that comes back without a code, as after a refused sign-in,
// gives nothing here rather than making `at` throw.
std::optional<EngineAccount::Authorisation> AuthorisationIn(const BrowserMessage& message) {
    if (!message.arguments.contains("code") || !message.arguments.contains("state")) {
        return std::nullopt;
    }
    return EngineAccount::Authorisation{message.arguments.at("code"), message.arguments.at("state")};
}

}  // namespace

// The challenge is computed from the verifier, so `codeVerifier` must stay declared before
// `codeChallenge` in the class: members are initialised in that order, whatever the order written
// here.
EngineAccount::EngineAccount()
    : codeVerifier(GenerateCodeVerifier()), codeChallenge(GenerateCodeChallenge(codeVerifier)) {}

std::string EngineAccount::GenerateCodeVerifier() {
    // Bytes beyond the last whole multiple are skipped, or the first characters would come up more often.
    constexpr size_t Usable = 256 - 256 % VerifierCharacters.size();
    std::string verifier;
    // There are 35 characters, so Usable is 256 - 11 = 245. Byte 244 gives index 34, the last
    // character, and bytes 245 to 255 are dropped. Each round asks only for as many bytes as are
    // still lacking, so the text never grows past its length, and the loop goes on until nothing
    // is lacking.
    while (verifier.size() < VerifierLength) {
        for (const unsigned char byte : RandomBytes(VerifierLength - verifier.size())) {
            if (byte < Usable) {
                verifier += VerifierCharacters[byte % VerifierCharacters.size()];
            }
        }
    }
    return verifier;
}

std::string EngineAccount::GenerateCodeChallenge(const std::string& verifier) {
    // This is the S256 method named in the login URL. The service repeats the hash on the verifier
    // it gets with the code, so the two must change together.
    return ToBase64Url(Sha256(verifier));
}

std::string EngineAccount::GetAccountLoginUrl(bool forSignUp) {
    // Each call replaces the state, so building a second URL makes the answer to the first one
    // foreign. The verifier and the challenge stay the same for the life of the object.
    state = ToHex(RandomBytes(StateBytes));
    const std::string url = HttpUtils::BuildUriWithParameters(WebConstants::TavrikWebsiteURL() + AuthEndPoint,
                                                              {{"redirect_uri", Browser::ReturnAddress()},
                                                               {"client_id", AppConfig::Instance().playerLoginClientId},
                                                               {"response_type", "code"},
                                                               {"state", state},
                                                               {"code_challenge", codeChallenge},
                                                               {"code_challenge_method", "S256"}});
    return forSignUp ? HttpUtils::BuildUriWithParameters(url, {{"action", "sign-up"}}) : url;
}

std::string EngineAccount::GetDeleteEnginePlayerAccountUri() {
    return WebConstants::TavrikWebsiteURL() + AccountPage;
}

Task<std::optional<std::string>> EngineAccount::StudioAuthenticate(bool signUp) {
    const std::optional<BrowserMessage> message = co_await Browser::Visit(GetAccountLoginUrl(signUp));
    // The state is passed on here without being compared. That happens when the joined text is
    // used for a login and reaches `ExchangeCodeForToken`.
    const auto answer = message ? AuthorisationIn(*message) : std::nullopt;
    co_return answer ? std::optional(answer->code + "&" + answer->state) : std::nullopt;
}

std::optional<EngineAccount::Authorisation> EngineAccount::TryGetTokenFromMessage(const BrowserMessage& message) const {
    Logging::Log("[EngineAccount] The sign-in page has answered", LogLevel::Debug);
    const auto answer = AuthorisationIn(message);
    // Before the first login URL the expected state is empty, and an answer with an empty state
    // would equal it. The check for emptiness keeps such an answer out.
    return answer && !state.empty() && answer->state == state ? answer : std::nullopt;
}

void EngineAccount::ValidateState(const std::string& givenState) const {
    if (givenState.empty()) {
        throw std::invalid_argument("State cannot be null or empty");
    }
    if (givenState != state) {
        throw std::invalid_argument("Given state does not match the expected state");
    }
}

// This is a plain function that returns a task, not a coroutine, so a bad state throws at the call
// itself, before any request is made. Adding a `co_await` here would move that exception into the
// task.
Task<PlayerAccountResponse> EngineAccount::ExchangeCodeForToken(const Authorisation& authorisation) const {
    ValidateState(authorisation.state);
    // `grant_type` keeps its default. OAuth wants the same redirect address here as in the login
    // URL, which is why both take it from `Browser::ReturnAddress`.
    const PlayerAccountRequest request{.client_id = AppConfig::Instance().playerLoginClientId,
                                       .redirect_uri = Browser::ReturnAddress(),
                                       .code_verifier = codeVerifier,
                                       .code = authorisation.code};
    return ReadPlayerLoginAnswer<PlayerAccountResponse>(
        HttpRequestHandler::PostAsync(ToJsonText(request), WebConstants::RootURL() + TokenEndPoint,
                                      PlayerLoginHeaders()),
        "authentication");
}

Task<std::string> EngineAccount::Authenticate(PlayerAccountResponse response) {
    Logging::Log("[EngineAccount] Requesting a custom token", LogLevel::Debug);
    const std::string customToken = co_await RequestCustomCloudToken(response.access_token);
    // Waits for the authentication run that follows the sign-in, so whoever awaits this gets the
    // token only after that run.
    co_await Authenticator::SignInWithCustomTokenAsync(customToken);
    co_return customToken;
}

Task<std::string> EngineAccount::RequestCustomCloudToken(std::string accessToken) {
    // The access token in the header is all that identifies the player; the request body stays
    // empty. The answer's body is the custom token itself, not JSON.
    const HttpResponse response = co_await HttpRequestHandler::PostAsync(
        "", WebConstants::RootURL() + CloudFunctionEndPoint, {{"Authorization", "Bearer " + accessToken}});
    if (!response.IsValid()) {
        Logging::LogError(response.ToText());
        throw PlayerAccountError(response.statusCode, response.body);
    }
    co_return response.body;
}

Task<bool> EngineAccount::IsNewUser(std::string customToken) {
    // The token came straight from the backend, which is also the one to check its signature.
    const std::vector<std::string> pieces = Split(customToken, ".");
    // A JWT is header, payload and signature, joined by dots, and the claims are in the middle
    // piece. A wrong number of pieces, bad base64 and bad JSON all end as an empty Json, so the
    // one check of `uid` below catches them all.
    const Json claims = TryParseJson(FromBase64(pieces.size() == 3 ? pieces[1] : "").value_or("")).value_or(Json());
    const Json& uid = JsonAt(claims, "uid");
    if (!uid.is_string()) {
        throw std::invalid_argument("Unable to get the 'uid' from the given JWT token");
    }
    // The name is also empty when the backend did not say, so true means that no name is known.
    co_return (co_await Authenticator::GetUserName(uid.get<std::string>())).empty();
}

Task<UserInfo> EngineAccount::GetUserInfo(std::string accessToken) {
    HttpHeaders headers = PlayerLoginHeaders();
    headers.emplace_back("Authorization", "Bearer " + accessToken);
    return ReadPlayerLoginAnswer<UserInfo>(
        HttpRequestHandler::GetAsync(WebConstants::RootURL() + UserInfoEndPoint, headers), "get user info");
}

}  // namespace tavrik
