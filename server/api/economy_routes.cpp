/*
 * Answers the coin service's HTTP requests: wallets, purchases in creators' games, earnings and
 * payouts. A handler reads its input, opens a transaction, builds a Call from the bearer token and
 * checks the caller before it touches coins. Refusals are thrown before Commit, so a refused
 * request commits nothing. Purchases and payouts can be repeated: the first is keyed by a client's
 * transaction id, the second by a stored quote that ExecutePayout later runs.
 */
#include <fmt/format.h>

#include <cmath>

#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "server/api/api.h"
#include "server/auth/secrets.h"
#include "server/backend.h"
#include "server/economy/ledger.h"
#include "server/http/arguments.h"
#include "server/http/router.h"

namespace tavrik::server {
namespace {

// The coins' own service: JSON with the ID token as a Bearer token. A spend, a grant and a payout each move coins
// through the ledger, in the request's one write transaction.

Json EconomyUserOf(Call& call) {
    // The economyUsers row must already exist, since reading a field of a null record throws.
    // CreateEconomyUser opens the wallet before it calls this.
    Ledger ledger(call.sql, call.now);
    const Json record = call.sql.Row("SELECT * FROM economyUsers WHERE userId = ?", {call.userId});
    const Wallet wallet = ledger.WalletOf(call.userId);
    // The value may be null, which counts as terms not accepted.
    const Json acceptedTos = call.sql.Value("SELECT acceptedTos FROM users WHERE id = ?", {call.userId});
    return {{"userId", call.userId},
            {"acceptedTos", acceptedTos.is_number() && acceptedTos.get<int64_t>() != 0},
            {"blacklisted", record.at("blacklisted").get<int64_t>() != 0},
            {"walletsAccountId", record.at("walletsAccountId")},
            {"standardBalance", wallet.standardBalance},
            {"convertibleBalance", wallet.convertibleBalance},
            {"kycStatus", record.at("kycStatus")}};
}

Response AcceptEconomyTerms(Backend& backend, const Request& request) {
    // The body is parsed before the write transaction opens, so malformed input never holds it.
    const Json body = request.JsonBody();
    const bool isAccepted = Arguments(body).Flag("acceptedTOS");
    Transaction transaction = backend.store.Write();
    const Call call(backend, transaction, request.BearerToken());
    call.RequireUser();
    call.RequireOwner(request.tail);
    // Sending false withdraws acceptance. AnswerCreatorTransaction reads this column, and records
    // later purchases as Errored while it is unset.
    call.sql.Run("UPDATE users SET acceptedTos = ? WHERE id = ?", {isAccepted, call.userId});
    transaction.Commit();
    return JsonResponse({{"userId", call.userId}, {"acceptedTos", isAccepted}});
}

Response CreateEconomyUser(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const std::string userId = Arguments(body).RequiredText("userId");
    Transaction transaction = backend.store.Write();
    Call call(backend, transaction, request.BearerToken());
    call.RequireUser();
    call.RequireOwner(userId);
    Ledger(call.sql, call.now).OpenWallet(call.userId);
    // Built before Commit, because EconomyUserOf reads through the transaction that is still open.
    Response response = JsonResponse(EconomyUserOf(call));
    transaction.Commit();
    return response;
}

Response AnswerWallet(Backend& backend, const Request& request) {
    constexpr std::string_view Suffix = "/wallets";
    const std::string& tail = request.tail;
    // The size test demands at least one character before the suffix, so "/wallets" alone is
    // refused. For "u42/wallets", 11 characters less the suffix's 8 leave the id "u42", which must
    // be the caller's own.
    if (tail.size() <= Suffix.size() || !tail.ends_with(Suffix)) {
        throw Refusal(Status::NotFound, "There is nothing here.");
    }
    Transaction transaction = backend.store.Read();
    const Call call(backend, transaction, request.BearerToken());
    call.RequireUser();
    call.RequireOwner(tail.substr(0, tail.size() - Suffix.size()));
    const Wallet wallet = Ledger(call.sql, call.now).WalletOf(call.userId);
    return JsonResponse({{"userId", call.userId},
                         {"standardBalance", wallet.standardBalance},
                         {"convertibleBalance", wallet.convertibleBalance}});
}

// Whether the stored savegame asks this many coins for an asset with this slug: a pickup's, a gate's or a premium
// pickup's price.
bool SavegamePrices(Call& call, const Json& game, const std::string& slug, int64_t price) {
    // Ties a purchase to what the game really contains, so a client cannot choose the price. A
    // game without a savegame, a missing file or unreadable JSON each yield false, and the
    // purchase is then refused.
    const std::string name = game.at("savegame").is_string() ? game.at("savegame").get<std::string>() : "";
    if (name.empty()) {
        return false;
    }
    const std::string key = "uploads/games/" + name;
    const Json baked = call.sql.Value("SELECT bakedPath FROM files WHERE key = ?", {key});
    // A baked file is preferred when one is recorded for the key; otherwise the path comes from
    // the store.
    const std::string path = baked.is_string() ? baked.get<std::string>() : call.backend.store.PathOfFile(key);
    const std::optional<std::string> packed = ReadFileIfExists(path);
    if (!packed) {
        return false;
    }
    // With exceptions turned off, bad JSON gives a discarded value. That is not an object, so the
    // loop below skips it.
    const Json savegame = Json::parse(Gunzip(*packed, "savegame"), nullptr, false);
    const auto asks = [&](const Json& asset) {
        // The object test must come first, because value throws on other JSON types. The null
        // defaults let a missing or oddly typed field compare as unequal instead of throwing.
        if (!asset.is_object() || asset.value("slug", Json()) != slug) {
            return false;
        }
        for (const char* terms : {"newExchangeProperties", "lockableProperties", "premiumExchangeProperties"}) {
            const Json& found = asset.value(terms, Json::object());
            // The amount must be equal, not merely lower: with a stored price of 30, both 29 and
            // 31 fail. A price kept as text does not match a number.
            if (found.is_object() && found.value("coinsAmount", Json()) == price) {
                return true;
            }
        }
        return false;
    };
    for (const char* list : {"assetsInScene", "inventoryAssets"}) {
        // A list that is absent or not an array is passed over, so one malformed list does not
        // hide the other.
        if (savegame.is_object() && savegame.contains(list) && savegame.at(list).is_array()) {
            for (const Json& asset : savegame.at(list)) {
                if (asks(asset)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A player buys an item in a creator's game. The creator earns the coins, as convertible ones.
Response AnswerCreatorTransaction(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const Arguments arguments(body);
    const std::string transactionId = CheckLength(arguments.RequiredText("transactionId"), "transactionId", 1, 128);
    const std::string receiverId = arguments.RequiredText("receiverId");
    const std::string gameId = arguments.RequiredText("gameId");
    const std::string assetSlug = arguments.RequiredText("assetSlug");
    const int64_t coinAmount = arguments.Number("coinAmount");
    // Rebuilt from the parsed fields, so spacing or key order in the client's body makes no
    // difference when a repeat is compared with the stored text. The transaction id is left out,
    // being the key of the lookup.
    const std::string canonical = Json{
        {"receiverId", receiverId},
        {"gameId", gameId},
        {"assetSlug", assetSlug},
        {"localProductId", arguments.Text("localProductId")},
        {"coinAmount", coinAmount}}.dump();

    Transaction transaction = backend.store.Write();
    Call call(backend, transaction, request.BearerToken());
    call.RequireUser();
    // The lookup below goes by transaction id alone, so the prefix ties the id to the caller. User
    // "u42" must send something like "u42-7f".
    if (!transactionId.starts_with(call.userId + "-")) {
        throw Refusal(Status::Forbidden, "\"transactionId\" must begin with your own id.");
    }
    const Json earlier =
        call.sql.Row("SELECT request, status FROM creatorTransactions WHERE transactionId = ?", {transactionId});
    // A repeat is answered from the stored row before any other check, so it still works if the
    // game or its price has changed since. An Errored purchase is also repeated as Errored, so
    // trying again needs a new transaction id.
    if (!earlier.is_null()) {
        if (earlier.at("request") != canonical) {
            throw Refusal(Status::Conflict, "This purchase was already made with other details.");
        }
        return JsonResponse({{"status", earlier.at("status")}});
    }
    if (coinAmount < 1) {
        throw Refusal(Status::Unprocessable, "\"coinAmount\" must be at least 1.");
    }
    const Json game = call.sql.Row("SELECT * FROM games WHERE id = ?", {gameId});
    // The null test must come first, since reading userId of a missing game would throw.
    if (game.is_null() || game.at("userId") != receiverId) {
        throw Refusal(Status::Unprocessable, "\"receiverId\" must be the creator of the game.");
    }
    if (receiverId == call.userId) {
        throw Refusal(Status::Unprocessable, "You cannot buy from your own game.");
    }
    if (!SavegamePrices(call, game, assetSlug, coinAmount)) {
        throw Refusal(Status::Unprocessable, "The game asks no such price for this item.");
    }

    Ledger ledger(call.sql, call.now);
    ledger.OpenWallet(call.userId);
    const Json record = call.sql.Row("SELECT blacklisted FROM economyUsers WHERE userId = ?", {call.userId});
    const Json acceptedTos = call.sql.Value("SELECT acceptedTos FROM users WHERE id = ?", {call.userId});
    // These conditions do not throw as the checks above do. A blocked payer, unaccepted terms or
    // too few coins all end as a stored Errored row, which is committed and then answers repeats.
    const bool mayPay =
        record.at("blacklisted").get<int64_t>() == 0 && acceptedTos.is_number() && acceptedTos.get<int64_t>() != 0;
    // Spend is not called unless mayPay holds, so no coins move for a payer who may not pay.
    const bool isPaid =
        mayPay && ledger.Spend(call.userId, receiverId, coinAmount, "creator-transaction", transactionId);
    const std::string status = isPaid ? "Completed" : "Errored";
    // No columns are named, so the values must follow the table's column order.
    call.sql.Run("INSERT INTO creatorTransactions VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {transactionId, call.userId, canonical, status, gameId, receiverId, coinAmount, call.now});
    transaction.Commit();
    return JsonResponse({{"status", status}});
}

// What a creator has earned: coins from items sold in each of their games, and from ad views in them, of which each
// full set of `AdViewsPerReward` pays `CoinsPerAdReward`.
Response AnswerEarnings(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Read();
    Call call(backend, transaction, request.BearerToken());
    call.RequireUser();
    Json games = Json::array();
    int64_t adViews = 0;
    // The sum over no rows is NULL, which coalesce turns into 0. Errored purchases are left out,
    // since they moved no coins. ?1 lets the one bound user id serve in two places.
    for (const Json& row :
         call.sql.Rows("SELECT games.id AS gameId, games.title AS gameTitle, "
                       "(SELECT coalesce(sum(coinAmount), 0) FROM creatorTransactions WHERE gameId = games.id AND "
                       "receiverId = ?1 AND status = 'Completed') AS coinsEarned, "
                       "(SELECT count(*) FROM adViews WHERE gameId = games.id) AS inGameAdViews "
                       "FROM games WHERE userId = ?1 ORDER BY createdAt",
                       {call.userId})) {
        adViews += row.at("inGameAdViews").get<int64_t>();
        // Games with neither sales nor views are omitted from the list, though they are still
        // counted in the running total, where they add 0.
        if (row.at("coinsEarned") != 0 || row.at("inGameAdViews") != 0) {
            games.push_back({{"gameId", row.at("gameId")},
                             {"coinsEarned", row.at("coinsEarned")},
                             {"inGameAdViews", row.at("inGameAdViews")},
                             {"gameTitle", row.at("gameTitle")}});
        }
    }
    // Views are pooled over all games before division, so leftovers from several games can
    // complete a set together. If a set were 100 views paying 5 coins, 250 views would give 2 * 5
    // = 10 coins and a progression of 50. The division must come before the multiplication, or
    // part of a set would pay too.
    return JsonResponse({{"userId", call.userId},
                         {"earningsPerGame", games},
                         {"adsEarnings",
                          {{"totalEarnedCoins", adViews / AdViewsPerReward * CoinsPerAdReward},
                           {"currentCoinProgression", adViews % AdViewsPerReward},
                           {"coinProgressionThreshold", AdViewsPerReward}}}});
}

// A quote for paying out earned coins to one of the caller's payment methods, once their identity is verified.
Response QuotePayout(Backend& backend, const Request& request) {
    // Stores an offer and moves no coins. Nothing is reserved either, so the balance may fall
    // before the quote is run.
    const Json body = request.JsonBody();
    const Arguments arguments(body);
    const int64_t coins = arguments.Number("coinAmount");
    const std::string methodId = arguments.RequiredText("paymentMethodId");
    Transaction transaction = backend.store.Write();
    Call call(backend, transaction, request.BearerToken());
    call.RequireGoodStanding();
    Ledger ledger(call.sql, call.now);
    ledger.OpenWallet(call.userId);
    if (call.sql.Value("SELECT kycStatus FROM economyUsers WHERE userId = ?", {call.userId}) != "Accepted") {
        throw Refusal(Status::Forbidden, "Verify your identity before a payout.");
    }
    const Json method =
        call.sql.Row("SELECT * FROM paymentMethods WHERE id = ? AND userId = ?", {methodId, call.userId});
    if (method.is_null()) {
        throw Refusal(Status::Unprocessable, "Choose one of your own payment methods.");
    }
    // Both ends are allowed: exactly the minimum, or the whole convertible balance. The standard
    // balance does not count.
    if (coins < MinPayoutCoins || coins > ledger.WalletOf(call.userId).convertibleBalance) {
        throw Refusal(Status::Unprocessable,
                      fmt::format("A payout takes {} to all of your earned coins.", MinPayoutCoins));
    }
    // Amounts become whole cents. llround absorbs small floating-point errors, and the fee is
    // rounded up. If the rate were 0.0035 dollars and the fee share 0.03, then 1000 coins would
    // give 350 cents gross, 10.5 rounded up to 11 as fee, and 339 net.
    const auto gross = static_cast<int64_t>(std::llround(static_cast<double>(coins) * DollarsPerCoin * 100));
    const auto fee = static_cast<int64_t>(std::ceil(static_cast<double>(gross) * PayoutFeeShare));
    const std::string id = "po_" + NewId();
    // executedAt is not among the columns set here; ExecutePayout treats a null there as a quote
    // not yet run.
    call.sql.Run(
        "INSERT INTO payouts (id, userId, coinAmount, paymentMethodId, grossCents, feeCents, createdAt, "
        "expiresAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {id, call.userId, coins, methodId, gross, fee, call.now, call.now + PayoutQuoteMs});
    transaction.Commit();
    return JsonResponse({{"payoutId", id},
                         {"netPayoutUSDCents", gross - fee},
                         {"transactionFeeUSDCents", fee},
                         {"exchangeRate", DollarsPerCoin},
                         {"paymentMethodDisplay", method.at("display")}});
}

// Runs a quote once: a repeat answers as the first time and moves nothing.
Response ExecutePayout(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    if (!Arguments(body).Flag("executePayout")) {
        throw Refusal(Status::Unprocessable, "\"executePayout\" must be true.");
    }
    Transaction transaction = backend.store.Write();
    Call call(backend, transaction, request.BearerToken());
    call.RequireGoodStanding();
    const Json payout = call.sql.Row("SELECT * FROM payouts WHERE id = ?", {request.tail});
    if (payout.is_null()) {
        throw Refusal(Status::NotFound, "There is no such payout.");
    }
    // The quote is found by id alone, so ownership is checked separately, and before its state
    // affects the answer.
    call.RequireOwner(payout.at("userId"));
    // A quote already executed skips everything below, so a repeat succeeds even after the expiry
    // time.
    if (payout.at("executedAt").is_null()) {
        // A quote still runs at exactly its expiry time, and is refused from the next millisecond.
        if (payout.at("expiresAt").get<int64_t>() < call.now) {
            throw Refusal(Status::Unprocessable, "This quote has expired. Ask for a new one.");
        }
        // The amount comes from the stored quote, not from the request. The balance may have
        // shrunk since the quote, so the taking can fail. It must succeed before executedAt is
        // set, and one Commit covers both.
        if (!Ledger(call.sql, call.now)
                 .TakeConvertible(call.userId, PayoutsAccount, payout.at("coinAmount"), "payout", request.tail)) {
            throw Refusal(Status::Conflict, "You no longer have that many earned coins.");
        }
        call.sql.Run("UPDATE payouts SET executedAt = ? WHERE id = ?", {call.now, request.tail});
    }
    transaction.Commit();
    return JsonResponse({{"payoutId", request.tail}});
}

}  // namespace

void AddEconomyRoutes(Router& router) {
    router.Add("POST", "/economy/v1/users", CreateEconomyUser);
    // GET and PATCH share a pattern but read its tail differently: GET expects the id followed by
    // /wallets, PATCH the bare id.
    router.Add("GET", "/economy/v1/users/*", AnswerWallet);
    router.Add("PATCH", "/economy/v1/users/*", AcceptEconomyTerms);
    router.Add("POST", "/economy/v1/creator-transactions", AnswerCreatorTransaction);
    router.Add("GET", "/economy/v1/earnings", AnswerEarnings);
    router.Add("POST", "/economy/v1/payouts", QuotePayout);
    router.Add("PATCH", "/economy/v1/payouts/*", ExecutePayout);
    AddPaymentRoutes(router);
    AddAdRoutes(router);
}

}  // namespace tavrik::server
