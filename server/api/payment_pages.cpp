/*
 * Serves the payment pages and the sandbox forms behind them. AnswerWebComponent checks the user's
 * ID token and stores a session that is tied to one user and one component for ten minutes; the
 * address it returns carries the session's token. The page handlers then learn the user from
 * SessionUser alone. Showing a form leaves the session open, submitting it uses the session up,
 * and the history page uses it up at once. A submitted form ends in a redirect to a return address
 * that has passed LeadsToApp.
 */
#include <fmt/format.h>

#include <map>
#include <regex>
#include <set>

#include "engine/io/date_time.h"
#include "server/api/api.h"
#include "server/auth/secrets.h"
#include "server/backend.h"
#include "server/economy/ledger.h"
#include "server/http/router.h"
#include "server/web/pages.h"

namespace tavrik::server {
namespace {

// The payments side's own pages, which the app opens in its web view: identity checks, payment methods and the
// history of payouts. Each is reached through a one-time session that the economy service hands out, so that the ID
// token never appears in an address.

constexpr int64_t SessionMs = 10 * 60 * 1000;
// These words are at once the tail of the request, the path segment of the page and the component
// column of the session. A new one therefore also needs its own route in AddPaymentRoutes.
const std::set<std::string> Components{"kyc", "payment-method", "transaction-history"};

// A page returns only to the app: through its own scheme, or through a port that it opened on the user's machine.
bool LeadsToApp(const std::string& address) {
    static const std::regex app(R"(tavrik://[\w./~-]*)");
    static const std::regex loopback(R"(http://(127\.0\.0\.1|\[::1\]|localhost):\d{1,5}(/[\w./~-]*)?)");
    // The length is tested first, so the expressions never run over a long text. Both must match
    // the whole address: localhost with port 5123 and a plain path passes, while localhost without
    // a port, or with a query after the path, does not.
    return address.size() <= 256 && (std::regex_match(address, app) || std::regex_match(address, loopback));
}

Response AnswerWebComponent(Backend& backend, const Request& request) {
    if (!Components.contains(request.tail)) {
        throw Refusal(Status::NotFound, "There is no such component.");
    }
    Transaction transaction = backend.store.Write();
    const Call call(backend, transaction, request.BearerToken());
    call.RequireGoodStanding();
    if (call.sql.Value("SELECT kind FROM users WHERE id = ?", {call.userId}) == "anonymous") {
        throw Refusal(Status::Forbidden, "Sign in first.");
    }
    const std::string token = NewSecret();
    // Only the digest is stored, and SessionUser hashes what it receives before it looks it up.
    // The token itself exists just in the address that is returned, so it can't be read back from
    // the table.
    call.sql.Run("INSERT INTO paymentSessions (hash, userId, component, expiresAt) VALUES (?, ?, ?, ?)",
                 {Digest(token), call.userId, request.tail, call.now + SessionMs});
    transaction.Commit();
    return JsonResponse({{"url", fmt::format("{}/payments/v1/{}?session={}", backend.url, request.tail, token)}});
}

// The user of a session that is unused and current, for this page. A page has no ID token, only the session.
std::string SessionUser(Transaction& transaction, const Request& request, const std::string& component, bool isUsedUp) {
    const std::string hash = Digest(request.Field("session"));
    const Json session =
        transaction.sql.Row("SELECT * FROM paymentSessions WHERE hash = ? AND component = ?", {hash, component});
    // An unknown token, a session for another component, a used one and an expired one all get the
    // same refusal. A session is still good in the very millisecond of expiresAt.
    if (session.is_null() || !session.at("usedAt").is_null() ||
        session.at("expiresAt").get<int64_t>() < transaction.now) {
        throw Refusal(Status::Forbidden, "This page has expired. Open it again from Tavrik.");
    }
    // Using a session up needs a write transaction that is committed afterwards. With false, a
    // read transaction is enough.
    if (isUsedUp) {
        transaction.sql.Run("UPDATE paymentSessions SET usedAt = ? WHERE hash = ?", {transaction.now, hash});
    }
    return session.at("userId");
}

std::string ReturnAddressOf(const Request& request) {
    const std::string& address = request.Field("returnUrl");
    if (!LeadsToApp(address)) {
        throw Refusal(Status::BadRequest, "\"returnUrl\" does not lead back to the app.");
    }
    return address;
}

// SeeOther makes the browser fetch the new address with GET, so the form is not posted a second
// time.
Response Redirect(const std::string& location) {
    return {Status::SeeOther, "text/plain", "Returning to Tavrik.", {{"Location", location}}};
}

// The handler outlives this call, so it captures its own copy of the component. The session and
// the return address go into the page, because the form has to send both back when it is
// submitted.
Router::Handler ShowForm(const std::string& component) {
    return [component](Backend& backend, const Request& request) {
        Transaction transaction = backend.store.Read();
        SessionUser(transaction, request, component, false);
        return PageResponse(backend, "payments-" + component,
                            {{"session", request.Field("session")}, {"returnUrl", ReturnAddressOf(request)}});
    };
}

// The sandbox's identity check: the tester names its outcome.
Response SubmitVerification(Backend& backend, const Request& request) {
    static const std::set<std::string> Outcomes{"Accepted", "Denied", "ManualReview", "Processing"};
    // The return address and the outcome are checked before the session is used up, so a bad form
    // can be corrected and sent again with the same session.
    const std::string returnUrl = ReturnAddressOf(request);
    const std::string& outcome = request.Field("outcome");
    if (!Outcomes.contains(outcome)) {
        throw Refusal(Status::BadRequest, "Choose an outcome.");
    }
    Transaction transaction = backend.store.Write();
    const std::string userId = SessionUser(transaction, request, "kyc", true);
    // The UPDATE below adds no row of its own, so the wallet is opened first.
    Ledger(transaction.sql, transaction.now).OpenWallet(userId);
    transaction.sql.Run("UPDATE economyUsers SET kycStatus = ? WHERE userId = ?", {outcome, userId});
    transaction.Commit();
    return Redirect(returnUrl);
}

// The sandbox's two payment methods. The chosen one goes back to the app as `id`.
Response SubmitPaymentMethod(Backend& backend, const Request& request) {
    static const std::map<std::string, std::string> Methods{{"card", "Sandbox card ending 4242"},
                                                            {"bank", "Sandbox bank account ending 0001"}};
    const std::string returnUrl = ReturnAddressOf(request);
    const auto method = Methods.find(request.Field("method"));
    if (method == Methods.end()) {
        throw Refusal(Status::BadRequest, "Choose a payment method.");
    }
    Transaction transaction = backend.store.Write();
    const std::string userId = SessionUser(transaction, request, "payment-method", true);
    const std::string id = "pm_" + NewId();
    // The row keeps the display text and not the key "card" or "bank"; ShowHistory prints that
    // text beside each payout.
    transaction.sql.Run("INSERT INTO paymentMethods VALUES (?, ?, ?, ?)",
                        {id, userId, method->second, transaction.now});
    transaction.Commit();
    return Redirect(returnUrl + (returnUrl.find('?') == std::string::npos ? "?" : "&") + "id=" + id);
}

Response ShowHistory(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Write();
    // The session is used up by the first view, so loading the page again is refused. That is also
    // why a page that only shows something takes a write transaction.
    const std::string userId = SessionUser(transaction, request, "transaction-history", true);
    std::string lines;
    for (const Json& payout : transaction.sql.Rows(
             "SELECT payouts.*, paymentMethods.display FROM payouts JOIN paymentMethods ON paymentMethods.id = "
             "paymentMethodId WHERE payouts.userId = ? AND executedAt IS NOT NULL ORDER BY executedAt DESC",
             {userId})) {
        // Amounts are whole cents. A gross of 1250 less a fee of 145 is 1105, printed as $11.05;
        // the two-digit format keeps the zero.
        const int64_t net = payout.at("grossCents").get<int64_t>() - payout.at("feeCents").get<int64_t>();
        lines += fmt::format("{}  {} coins  ${}.{:02}  {}\n",
                             DateTime::FromUnixMilliseconds(payout.at("executedAt")).ToText("yyyy-MM-dd HH:mm"),
                             payout.at("coinAmount").get<int64_t>(), net / 100, net % 100,
                             payout.at("display").get<std::string>());
    }
    transaction.Commit();
    return PageResponse(backend, "payments-transaction-history",
                        {{"payouts", lines.empty() ? "No payouts yet." : lines}});
}

}  // namespace

void AddPaymentRoutes(Router& router) {
    router.Add("GET", "/economy/v1/web-components/*", AnswerWebComponent);
    router.Add("GET", "/payments/v1/kyc", ShowForm("kyc"));
    router.Add("POST", "/payments/v1/kyc", SubmitVerification);
    router.Add("GET", "/payments/v1/payment-method", ShowForm("payment-method"));
    router.Add("POST", "/payments/v1/payment-method", SubmitPaymentMethod);
    router.Add("GET", "/payments/v1/transaction-history", ShowHistory);
}

}  // namespace tavrik::server
