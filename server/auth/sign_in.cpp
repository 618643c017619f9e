/*
 * Opens, renews and ends sessions, and resets forgotten passwords. Each of the three ways to sign
 * in ends in CommitNewSession, which stores a refresh grant and answers with it and a signed id
 * token. The app later trades the refresh token for new id tokens until it signs out. A password
 * reset travels as a link in a mail file, and using it ends every grant of that user.
 */
#include <fmt/format.h>

#include "engine/io/files.h"
#include "server/auth/logins.h"
#include "server/auth/routes.h"
#include "server/auth/secrets.h"
#include "server/backend.h"
#include "server/http/router.h"
#include "server/records/users.h"
#include "server/web/pages.h"

namespace tavrik::server {
namespace {

// The mail in SendResetMail promises "the next hour", so its wording has to change along with this
// value.
constexpr int ResetLinkLifetimeSeconds = 3600;

// Parses the whole body at each call, so a handler that needs two fields parses it twice. A
// missing field is refused.
std::string TextOfBody(const Request& request, const std::string& name) {
    const Json body = request.JsonBody();
    return Arguments(body).RequiredText(name);
}

// The refresh token is passed in, because a new session brings a fresh one while RefreshSession
// hands back the one it was given. The user must exist, or RequireUser refuses.
Response SessionResponse(Backend& backend, Transaction& transaction, const std::string& userId,
                         const std::string& refreshToken) {
    return JsonResponse({{"userId", userId},
                         {"isAnonymous", RequireUser(transaction.sql, userId).at("kind") == AnonymousKind},
                         {"idToken", backend.signer.Issue(userId, TokenKind::Id, transaction.now)},
                         {"expiresIn", Signer::TokenLifetimeSeconds},
                         {"refreshToken", refreshToken}});
}

// The grant has no lifetime, so the session lasts until it is revoked. The response is built
// before the commit: if that fails, no grant is kept for a session that the client never received.
// The caller's earlier writes are committed here too.
Response CommitNewSession(Backend& backend, Transaction& transaction, const std::string& userId) {
    Response session =
        SessionResponse(backend, transaction, userId, IssueGrant(transaction, GrantKind::Refresh, {userId}));
    transaction.Commit();
    return session;
}

// The user, the note of the sign-up and the refresh grant share one transaction, so a failure
// cannot leave behind an anonymous user whom nobody can sign in as.
Response SignInAnonymously(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Write();
    const std::string userId = NewId();
    AddUser(transaction, userId, AnonymousKind);
    NoteSignUp(transaction, userId, request.address, backend.settings.limits.signUpBurstSeconds);
    return CommitNewSession(backend, transaction, userId);
}

// CheckLogin runs before the write transaction opens, because its slow hash would otherwise hold
// up other writers. Only logins of EmailKind count, so a player account with the same address is
// not found here.
Response SignInWithPassword(Backend& backend, const Request& request) {
    const std::string userId =
        CheckLogin(backend, request, EmailKind, TextOfBody(request, "email"), TextOfBody(request, "password"));
    Transaction transaction = backend.store.Write();
    return CommitNewSession(backend, transaction, userId);
}

Response SignInWithCustomToken(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Write();
    const std::string userId = backend.signer.UserOf(TextOfBody(request, "token"), TokenKind::Custom, transaction.now);
    // A custom token is signed and not stored, so it can outlive its account. The lookup in logins
    // stops it from creating the user again after a deletion.
    if (transaction.sql.Value("SELECT 1 FROM logins WHERE userId = ?", {userId}).is_null()) {
        throw Refusal(Status::Unauthorized, "This player account has been deleted.");
    }
    // The first sign-in of a player creates the user. Only then does AddUser give true, so later
    // sign-ins are not noted as sign-ups.
    if (AddUser(transaction, userId, PlayerKind)) {
        NoteSignUp(transaction, userId, request.address, backend.settings.limits.signUpBurstSeconds);
    }
    return CommitNewSession(backend, transaction, userId);
}

// Issues a new id token and returns the same refresh token. Nothing is written, so a read
// transaction is enough.
Response RefreshSession(Backend& backend, const Request& request) {
    const std::string refreshToken = TextOfBody(request, "refreshToken");
    Transaction transaction = backend.store.Read();
    const auto grant = FindGrant(transaction, GrantKind::Refresh, refreshToken);
    if (!grant) {
        throw Refusal(Status::Unauthorized, "This session has ended.");
    }
    return SessionResponse(backend, transaction, grant->userId, refreshToken);
}

// A token that is unknown or already revoked gets the same empty answer, so signing out twice does
// no harm.
Response EndSession(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Write();
    RevokeGrant(transaction, TextOfBody(request, "refreshToken"));
    transaction.Commit();
    return JsonResponse(Json::object());
}

Json FindEmailLogin(Transaction& transaction, const Request& request) {
    return transaction.sql.Row("SELECT * FROM logins WHERE email = ? AND kind = ?",
                               {TextOfBody(request, "email"), EmailKind});
}

// An address that has only a player account gives an empty list, as FindEmailLogin looks for
// EmailKind alone.
Response ListProviders(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Read();
    const bool isKnown = !FindEmailLogin(transaction, request).is_null();
    return JsonResponse({{"providers", isKnown ? Json::array({"password"}) : Json::array()}});
}

// A server on one machine has no mail relay. Whoever runs it passes the mail on from the outbox.
void PutInOutbox(const Backend& backend, const std::string& name, const std::string& mail) {
    // The mail contains a working reset link, hence the access for the owner only.
    WriteFile(JoinPath(backend.settings.dataFolder, "outbox", name + ".eml"), mail, FileAccess::OwnerOnly);
}

// Each request adds a grant, and earlier links stay valid until they expire or the password is
// changed.
Response SendResetMail(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Write();
    const Json login = FindEmailLogin(transaction, request);
    if (login.is_null()) {
        throw Refusal(Status::NotFound, "There is no account with this e-mail address.");
    }
    const std::string userId = login.at("userId");
    const std::string secret = IssueGrant(transaction, GrantKind::PasswordReset, {userId}, ResetLinkLifetimeSeconds);
    // The mail is written before the commit. If the commit then fails, the link in it is simply
    // not recognised.
    PutInOutbox(backend, "reset-" + userId,
                fmt::format("To: {}\r\nSubject: Reset your Tavrik password\r\n\r\n"
                            "Choose a new password within the next hour:\r\n{}/auth/reset?token={}\r\n",
                            login.at("email").get<std::string>(), backend.url, secret));
    transaction.Commit();
    return JsonResponse(Json::object());
}

// Throws if there is no grant, so the optional it returns always has a value and callers may use
// it without a test.
std::optional<Grant> FindResetGrant(Transaction& transaction, const Request& request) {
    std::optional<Grant> grant = FindGrant(transaction, GrantKind::PasswordReset, request.Field("token"));
    if (!grant) {
        throw Refusal(Status::Unauthorized, "This link has expired or has been used. Ask for a new one in the app.");
    }
    return grant;
}

// The link and the password are checked before the costly hash, so that made-up links cost nothing.
Response ResetPassword(Backend& backend, const Request& request) {
    {
        // The inner block ends the read transaction before the hash begins.
        Transaction reading = backend.store.Read();
        FindResetGrant(reading, request);
    }
    const std::string& password = CheckNewPassword(request.Field("password"));
    const std::string passwordHash = backend.costlyWork.Run([&] { return HashPassword(password); });
    Transaction transaction = backend.store.Write();
    // Looked up again because the link may have expired or been used during the hash. Of two
    // submissions of one link, only the first to get the write transaction still finds the grant.
    const auto grant = FindResetGrant(transaction, request);
    transaction.sql.Run("UPDATE logins SET passwordHash = ? WHERE userId = ?", {passwordHash, grant->userId});
    // Whoever knew the old password is signed out, and the link is spent.
    transaction.sql.Run("DELETE FROM grants WHERE userId = ?", {grant->userId});
    Response page = PageResponse(backend, "password-changed");
    transaction.Commit();
    return page;
}

}  // namespace

void AddSignInRoutes(Router& router) {
    router.Add("POST", "/auth/v1/anonymous", SignInAnonymously);
    router.Add("POST", "/auth/v1/password", SignInWithPassword);
    router.Add("POST", "/auth/v1/custom-token", SignInWithCustomToken);
    router.Add("POST", "/auth/v1/refresh", RefreshSession);
    router.Add("POST", "/auth/v1/sign-out", EndSession);
    router.Add("POST", "/auth/v1/providers", ListProviders);
    router.Add("POST", "/auth/v1/password-reset", SendResetMail);
    // The path must match the one that SendResetMail writes into its link.
    AddFormRoutes(router, "/auth/reset", "reset-password", ResetPassword);
}

}  // namespace tavrik::server
