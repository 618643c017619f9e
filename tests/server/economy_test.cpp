/*
 * Follows coins through the server: grants, purchases in games, payouts, ad rewards, asset packs
 * and super likes. Requests go through the economy, ads and query endpoints, while the admin
 * object sets balances, verification and ad rules, and some checks read the database directly. Two
 * purses matter throughout: standard coins can just be spent, while convertible coins can also be
 * paid out. Cooldowns, ad lengths and cap periods are tested by moving the shared clock. The tests
 * repeat requests and compare balances afterwards, so that a second charge or payment would show.
 */
#include <random>
#include <thread>

#include "engine/io/date_time.h"
#include "engine/io/gzip.h"
#include "server/economy/ledger.h"
#include "server/store/sql_connection.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {
namespace {

// A pickup that costs 40 coins, and a gate that costs 5.
constexpr const char* PricedSavegame =
    R"({"assetsInScene": [{"slug": "gem", "newExchangeProperties": {"isManuallyEnabled": true, "coinsAmount": 40}},
                          {"slug": "door", "lockableProperties": {"isManuallyEnabled": true, "coinsAmount": 5}}]})";

class ServerEconomy : public ServerTest {
protected:
    // The members below are initialised first, so both sessions exist here. The game needs the
    // priced savegame, because purchases are checked against the prices in it. Both users accept
    // the terms, without which a purchase ends as Errored.
    ServerEconomy() {
        game = Publish(creator, "Shop", {{"savegame", Gzip(PricedSavegame)}});
        for (const Session* user : {&creator, &buyer}) {
            EXPECT_EQ(Economy(*user, "PATCH", "/users/" + user->id, {{"acceptedTOS", true}}).status, 200);
        }
    }

    // The default body is a null JSON value, which is sent as an empty text and not as the word
    // null.
    Reply Economy(const Session& as, const std::string& method, const std::string& path, const Json& body = {}) const {
        return Send(method, "/economy/v1" + path, body.is_null() ? "" : body.dump(),
                    {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + as.token}});
    }

    // Asks as the owner, since anybody else is answered with 403.
    Json WalletOf(const Session& user) const {
        const Reply reply = Economy(user, "GET", "/users/" + user.id + "/wallets");
        EXPECT_EQ(reply.status, 200) << reply.body;
        return Json::parse(reply.body);
    }

    // The defaults describe a valid purchase of the gem for 40 coins paid to the creator, so each
    // test changes just the part it is about. The id must begin with the buyer's own id, or the
    // server refuses it with 403.
    Json Purchase(const std::string& id, const std::string& slug = "gem", int coins = 40,
                  const std::string& receiver = "") const {
        return {{"transactionId", id}, {"receiverId", receiver.empty() ? creator.id : receiver}, {"gameId", game},
                {"assetSlug", slug},   {"localProductId", game + "-" + slug + "-0000"},          {"coinAmount", coins}};
    }

    Reply Buy(const Session& as, const Json& purchase) const {
        return Economy(as, "POST", "/creator-transactions", purchase);
    }

    /// Every wallet, users' and the system's, from the data folder.
    Json Wallets() const {
        SqlConnection sql(folder + "/data/server.db");
        return sql.Rows("SELECT * FROM wallets");
    }

    const Session creator = WithEmail("maker@example.com", "Maker");
    const Session buyer = WithEmail("buyer@example.com", "Buyer");
    std::string game;
};

TEST_F(ServerEconomy, TheEconomyUserIsMadeOnceAndOnlyItsOwnerSeesTheCoins) {
    const Reply first = Economy(buyer, "POST", "/users", {{"userId", buyer.id}});
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.At("kycStatus"), "NotSubmitted");
    // The fixture accepted the terms before this request, so the answer shows the user that
    // already exists and does not reset it.
    EXPECT_EQ(first.At("acceptedTos"), true);
    // The last argument picks the purse: false grants standard coins and true convertible ones.
    admin->GrantCoins(buyer.id, 100, false);
    admin->GrantCoins(buyer.id, 7, true);
    const Reply again = Economy(buyer, "POST", "/users", {{"userId", buyer.id}});
    EXPECT_EQ(again.At("walletsAccountId"), first.At("walletsAccountId"));
    EXPECT_EQ(again.At("standardBalance"), 100);
    EXPECT_EQ(again.At("convertibleBalance"), 7);
    admin->SetVerification(buyer.id, "Accepted");
    EXPECT_EQ(Economy(buyer, "POST", "/users", {{"userId", buyer.id}}).At("kycStatus"), "Accepted");
    EXPECT_THROW(admin->SetVerification(buyer.id, "Maybe"), std::invalid_argument);

    // Someone else's token gives 403, and no token at all gives 401 below.
    EXPECT_EQ(Economy(creator, "POST", "/users", {{"userId", buyer.id}}).status, 403);
    EXPECT_EQ(Economy(creator, "GET", "/users/" + buyer.id + "/wallets").status, 403);
    EXPECT_EQ(Economy(buyer, "GET", "/users/" + buyer.id + "/wallets", {}).At("standardBalance"), 100);
    EXPECT_EQ(Send("GET", "/economy/v1/users/" + buyer.id + "/wallets").status, 401);

    const std::string query = "{ getUser(id: $) { currencyGold } }";
    // The owner sees both purses together, 100 + 7 = 107. Others get 0 and not an error, so a
    // query for a public profile still works.
    EXPECT_EQ(Ask(buyer, query, {buyer.id}).at("currencyGold"), 107);
    EXPECT_EQ(Ask(creator, query, {buyer.id}).at("currencyGold"), 0);
    // The standard purse holds 100, so taking back 500 stops at 0. The returned 7 is the total of
    // both purses, where the convertible coins are untouched.
    EXPECT_EQ(admin->GrantCoins(buyer.id, -500, false), 7) << "a grant is taken back only as far as it is held";
}

TEST_F(ServerEconomy, APurchasePaysTheCreatorOnceAndOnlyAtThePriceTheGameAsks) {
    // Together 50 coins, enough for the gem at 40, so the refusals below cannot come from a lack
    // of coins. The split into 30 and 20 makes the later payment draw on both purses.
    admin->GrantCoins(buyer.id, 30, false);
    admin->GrantCoins(buyer.id, 20, true);
    const std::string id = buyer.id + "-1";
    const struct {
        const char* what;
        Json purchase;
        int status;
    } refusals[] = {
        {"another's id", Purchase(creator.id + "-1"), 403},
        {"a price the game does not ask", Purchase(id, "gem", 1), 422},
        {"an item the game does not sell", Purchase(id, "sword", 40), 422},
        {"a receiver who did not make the game", Purchase(id, "gem", 40, buyer.id), 422},
        {"no price", Purchase(id, "gem", 0), 422},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(Buy(buyer, refusal.purchase).status, refusal.status) << refusal.what;
    }
    EXPECT_EQ(Buy(creator, Purchase(creator.id + "-1")).status, 422) << "from one's own game";
    // The refusals took nothing, and they did not use up the id either: the purchase below
    // succeeds with it.
    EXPECT_EQ(WalletOf(buyer).at("standardBalance"), 30);

    const Reply bought = Buy(buyer, Purchase(id));
    ASSERT_EQ(bought.status, 200) << bought.body;
    EXPECT_EQ(bought.At("status"), "Completed");
    // The same id with the same content returns the first result without paying again. With other
    // content, as on the next line, it is a conflict.
    EXPECT_EQ(Buy(buyer, Purchase(id)).At("status"), "Completed");
    EXPECT_EQ(Buy(buyer, Purchase(id, "door", 5)).status, 409);
    const Json wallet = WalletOf(buyer);
    // The 40 coins come from 30 standard and 10 convertible ones, which leaves 0 and 10. The
    // creator receives all 40 as convertible coins, whichever purse they came from.
    EXPECT_EQ(wallet.at("standardBalance"), 0) << "standard coins go first";
    EXPECT_EQ(wallet.at("convertibleBalance"), 10);
    EXPECT_EQ(WalletOf(creator).at("convertibleBalance"), 40);

    // A well-formed purchase that cannot be paid is answered with the status Errored in its body,
    // unlike the malformed ones above, which fail with an HTTP status.
    EXPECT_EQ(Buy(buyer, Purchase(buyer.id + "-2")).At("status"), "Errored") << "too few coins";
    EXPECT_EQ(Buy(buyer, Purchase(buyer.id + "-3", "door", 5)).At("status"), "Completed");
    // The buyer has 5 coins left, exactly the price of the door. The next two failures are
    // therefore due to the terms and the bar, not to the balance.
    EXPECT_EQ(Economy(buyer, "PATCH", "/users/" + buyer.id, {{"acceptedTOS", false}}).status, 200);
    EXPECT_EQ(Buy(buyer, Purchase(buyer.id + "-4", "door", 5)).At("status"), "Errored") << "without the terms";
    EXPECT_EQ(Economy(buyer, "PATCH", "/users/" + buyer.id, {{"acceptedTOS", true}}).status, 200);
    admin->BarSpending(buyer.id, true);
    EXPECT_EQ(Buy(buyer, Purchase(buyer.id + "-5", "door", 5)).At("status"), "Errored") << "barred";
    EXPECT_EQ(WalletOf(buyer).at("convertibleBalance"), 5);

    const Reply earnings = Economy(creator, "GET", "/earnings");
    ASSERT_EQ(earnings.status, 200) << earnings.body;
    // The creator earned 40 for the gem and 5 for the door, 45 in all; the Errored purchases add
    // nothing.
    EXPECT_EQ(Json::parse(earnings.body),
              Json({{"userId", creator.id},
                    {"earningsPerGame",
                     {{{"gameId", game}, {"coinsEarned", 45}, {"inGameAdViews", 0}, {"gameTitle", "Shop"}}}},
                    {"adsEarnings",
                     {{"totalEarnedCoins", 0}, {"currentCoinProgression", 0}, {"coinProgressionThreshold", 10}}}}));
    EXPECT_EQ(Economy(buyer, "GET", "/earnings").At("earningsPerGame"), Json::array());
}

TEST_F(ServerEconomy, APayoutIsQuotedForVerifiedCreatorsAndRunsOnce) {
    // The standard coins are there to prove that they do not count: 1001 is refused below although
    // the purses hold 1050 together.
    admin->GrantCoins(creator.id, 1000, true);
    admin->GrantCoins(creator.id, 50, false);
    {
        // Writes the payment methods straight into the database, which spares the test the payment
        // pages. One belongs to the buyer, to check that a method of another user is refused.
        SqlConnection sql(folder + "/data/server.db");
        sql.Run("INSERT INTO paymentMethods VALUES ('pm_mine', ?, 'Sandbox card', 0), ('pm_theirs', ?, 'Other', 0)",
                {creator.id, buyer.id});
    }
    const auto quote = [&](int coins, const std::string& method = "pm_mine") {
        return Economy(creator, "POST", "/payouts", {{"coinAmount", coins}, {"paymentMethodId", method}});
    };
    // The same request succeeds once the identity is accepted, so the check is the sole reason for
    // this 403.
    EXPECT_EQ(quote(1000).status, 403) << "before the identity check";
    admin->SetVerification(creator.id, "Accepted");
    EXPECT_EQ(quote(19).status, 422);
    EXPECT_EQ(quote(1001).status, 422) << "only earned coins are paid out";
    EXPECT_EQ(quote(1000, "pm_theirs").status, 422);

    const Reply quoted = quote(1000);
    ASSERT_EQ(quoted.status, 200) << quoted.body;
    // 1000 coins are quoted at 208 cents. Three percent of that is 6.24, rounded up to a fee of 7,
    // which leaves 201.
    EXPECT_EQ(quoted.At("netPayoutUSDCents"), 208 - 7) << "$2.08, less a fee of 3% rounded up";
    EXPECT_EQ(quoted.At("transactionFeeUSDCents"), 7);
    EXPECT_EQ(quoted.At("paymentMethodDisplay"), "Sandbox card");
    const std::string path = "/payouts/" + quoted.At("payoutId").get<std::string>();
    EXPECT_EQ(Economy(buyer, "PATCH", path, {{"executePayout", true}}).status, 403);
    // A quote reserves nothing: 600 more coins can be quoted while the first 1000 are still
    // waiting, although the creator holds just 1000.
    const Reply second = quote(600);
    // Executing the payout a second time also answers 200 but must not move coins again. The
    // balance below shows a single payment, with the 50 standard coins untouched.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(Economy(creator, "PATCH", path, {{"executePayout", true}}).status, 200);
    }
    EXPECT_EQ(WalletOf(creator), Json({{"userId", creator.id}, {"standardBalance", 50}, {"convertibleBalance", 0}}));
    EXPECT_EQ(
        Economy(creator, "PATCH", "/payouts/" + second.At("payoutId").get<std::string>(), {{"executePayout", true}})
            .status,
        409)
        << "the balance is short now";
}

TEST_F(ServerEconomy, PaymentPagesOpenOnceWithoutTheTokenAndReturnOnlyToTheApp) {
    // An anonymous account may not open payment pages.
    EXPECT_EQ(Economy(Anonymous(), "GET", "/web-components/kyc").status, 403);
    // Returns the address from its path onwards, for use with Send. The token must not stand in
    // it, because the page is opened with the session alone.
    const auto open = [&](const std::string& component) {
        const Reply reply = Economy(creator, "GET", "/web-components/" + component);
        EXPECT_EQ(reply.status, 200) << reply.body;
        const std::string url = reply.At("url");
        EXPECT_EQ(url.find(creator.token), std::string::npos);
        return url.substr(url.find("/payments/v1/"));
    };
    const std::string app = "tavrik://economy/payments-web-component-redirect/payment-method";
    const std::string kyc = open("kyc");
    // Showing the page does not use up the session, nor does the refused return address below; the
    // form sent afterwards still needs it.
    EXPECT_THAT(Send("GET", kyc + "&returnUrl=" + app).body, testing::HasSubstr("Verify your identity"));
    EXPECT_EQ(Send("GET", kyc + "&returnUrl=https://elsewhere.example/").status, 400);
    // The session is the last part of the address, so everything after the eight characters of
    // "session=" belongs to it.
    const std::string session = kyc.substr(kyc.find("session=") + 8);
    const std::string form = "session=" + session + "&returnUrl=" + app + "&outcome=Accepted";
    const Form headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    EXPECT_EQ(Send("POST", "/payments/v1/kyc", form, headers).location, app);
    EXPECT_EQ(Send("POST", "/payments/v1/kyc", form, headers).status, 403) << "a session is used once";
    // The outcome chosen on the page has reached the economy user, which the payout further down
    // depends on.
    EXPECT_EQ(Economy(creator, "POST", "/users", {{"userId", creator.id}}).At("kycStatus"), "Accepted");

    const std::string method = open("payment-method");
    const std::string chosen =
        Send("POST", "/payments/v1/payment-method",
             "session=" + method.substr(method.find("session=") + 8) + "&returnUrl=" + app + "&method=card", headers)
            .location;
    // Searching backwards from position 0 can match nowhere but at the start, so this checks the
    // beginning of the address.
    ASSERT_EQ(chosen.rfind(app + "?id=pm_", 0), 0u) << chosen;
    admin->GrantCoins(creator.id, 1000, true);
    // Skipping the four characters of "?id=" leaves the id of the payment method just created.
    const Reply quoted = Economy(creator, "POST", "/payouts",
                                 {{"coinAmount", 1000}, {"paymentMethodId", chosen.substr(app.size() + 4)}});
    ASSERT_EQ(quoted.status, 200) << quoted.body;
    Economy(creator, "PATCH", "/payouts/" + quoted.At("payoutId").get<std::string>(), {{"executePayout", true}});
    // The history shows the net amount: 208 cents less the fee of 7 makes $2.01.
    EXPECT_THAT(Send("GET", open("transaction-history")).body, testing::HasSubstr("1000 coins  $2.01"));
}

TEST_F(ServerEconomy, AnAdViewCountsOnlyAfterAWatchedCreatorAdAndEveryTenthPaysTheCreator) {
    const Form bearer{{"Content-Type", "application/json"}, {"Authorization", "Bearer " + buyer.token}};
    const auto load = [&](const char* placement) {
        return Send("POST", "/ads/v1/loads", Json({{"placement", placement}, {"consent", true}}).dump(), bearer);
    };
    const auto view = [&] {
        return Economy(buyer, "POST", "/ads/in-game-ad-views",
                       {{"creatorUserId", creator.id}, {"gameId", game}, {"sourceId", "gem"}});
    };
    // Moves the clock between the load and its completion. The body claims a reward in both cases,
    // so the answer must depend on the time passed: 3 seconds give false and 15 give true.
    const auto watch = [&](const char* placement, double seconds) {
        const std::string id = load(placement).At("adId");
        DateTime::AdvanceClock(seconds);
        return Send("POST", "/ads/v1/loads/" + id, R"({"rewarded": true})", bearer).At("rewarded");
    };
    EXPECT_EQ(view().status, 422) << "no ad watched";
    EXPECT_EQ(watch("CreatorAds", 3), false) << "closed early";
    EXPECT_EQ(view().status, 422);
    // The reward is real, but for another placement, so the view that follows is still refused.
    EXPECT_EQ(watch("SuperLikes", 15), true);
    EXPECT_EQ(view().status, 422) << "another placement's ad";
    EXPECT_EQ(Economy(buyer, "POST", "/ads/in-game-ad-views",
                      {{"creatorUserId", buyer.id}, {"gameId", game}, {"sourceId", "gem"}})
                  .status,
              422)
        << "a creator who does not own the game";
    // Each round watches one ad and reports it twice. The second report fails, so twenty reports
    // make ten views.
    for (int time = 0; time < 10; ++time) {
        EXPECT_EQ(watch("CreatorAds", 15), true);
        EXPECT_EQ(view().status, 200);
        EXPECT_EQ(view().status, 422) << "each watched ad counts once";
    }
    // Ten counted views pay the creator 5 convertible coins.
    EXPECT_EQ(WalletOf(creator).at("convertibleBalance"), 5);
    EXPECT_EQ(Json::parse(Economy(creator, "GET", "/earnings").body).at("adsEarnings").at("totalEarnedCoins"), 5);

    // Without fill the load is still answered, just without an ad, and the record keeps the
    // request as it was sent.
    admin->SetAdFill(false);
    EXPECT_EQ(load("CreatorAds").At("filled"), false);
    EXPECT_THAT(admin->AdLoads().back(),
                testing::HasSubstr("no-fill - - {\"placement\":\"CreatorAds\",\"consent\":true}"));
}

// Each user is handed at most a placement's cap of ads in its period, counted apart for each placement.
TEST_F(ServerEconomy, APlacementHandsEachUserAtMostItsCapOfAdsInItsPeriod) {
    const Form bearer{{"Content-Type", "application/json"}, {"Authorization", "Bearer " + buyer.token}};
    const auto load = [&](const char* placement) {
        return Send("POST", "/ads/v1/loads", Json({{"placement", placement}}).dump(), bearer);
    };
    // Gives a null value if the list does not have the name, so a missing placement fails the
    // check that reads it.
    const auto placement = [&](const Session& as, const std::string& name) {
        const Reply list = Send("GET", "/ads/v1/placements", "", {{"Authorization", "Bearer " + as.token}});
        EXPECT_EQ(list.status, 200) << list.body;
        const Json answer = Json::parse(list.body);
        for (const Json& record : answer.at("placements")) {
            if (record.at("name") == name) {
                return record;
            }
        }
        return Json();
    };
    EXPECT_EQ(Send("GET", "/ads/v1/placements").status, 401);
    // Compared as text, so the order of the fields is checked along with their values.
    EXPECT_EQ(placement(buyer, "CreatorAds").dump(),
              R"({"name":"CreatorAds","rewardName":"Trade","rewardAmount":1,"capLimit":30,"capPeriodMinutes":1440,)"
              R"("shown":0,"isCapped":false})");

    // Allows two ads in ten minutes. The second load is still filled and already reports the cap
    // as reached; the third gets nothing.
    admin->SetAdCap("CreatorAds", 2, 10);
    EXPECT_EQ(load("CreatorAds").At("filled"), true);
    const Reply second = load("CreatorAds");
    EXPECT_EQ(second.At("filled"), true);
    EXPECT_EQ(second.At("placementInfo").at("isCapped"), true) << "the answer tells the cap is reached";
    const Reply third = load("CreatorAds");
    EXPECT_EQ(third.At("filled"), false);
    // The capped field tells this refusal apart from a load that merely found no ad.
    EXPECT_EQ(third.At("capped"), true);
    EXPECT_EQ(load("DefaultRewardedVideo").At("filled"), true) << "another placement has its own cap";
    EXPECT_EQ(load("Typed In").At("filled"), true) << "a placement the server does not keep has no cap";
    EXPECT_EQ(placement(creator, "CreatorAds").at("shown"), 0) << "each user has their own count";

    // Eleven minutes are longer than the period of ten, so the count starts again.
    DateTime::AdvanceClock(11 * 60);
    EXPECT_EQ(placement(buyer, "CreatorAds").at("isCapped"), false) << "a new period";
    EXPECT_EQ(load("CreatorAds").At("filled"), true);
    // A limit of 0 is a valid setting, while a period of 0 minutes and an unknown placement are
    // rejected.
    admin->SetAdCap("CreatorAds", 0, 60);
    EXPECT_EQ(placement(buyer, "CreatorAds").at("capLimit"), 0);
    EXPECT_THROW(admin->SetAdCap("Nowhere", 1, 60), std::invalid_argument);
    EXPECT_THROW(admin->SetAdCap("CreatorAds", 1, 0), std::invalid_argument);
}

TEST_F(ServerEconomy, ConcurrentMovementsNeverOverdrawAndAlwaysSumToZero) {
    std::vector<Session> buyers;
    // Six buyers start with 60 coins each, convertible for even indexes and standard for odd ones,
    // so that both purses are under pressure.
    for (int index = 0; index < 6; ++index) {
        buyers.push_back(Anonymous());
        EXPECT_EQ(Economy(buyers.back(), "PATCH", "/users/" + buyers.back().id, {{"acceptedTOS", true}}).status, 200);
        admin->GrantCoins(buyers.back().id, 60, index % 2 == 0);
    }
    // Each buyer spends from two devices at once, and the server grants and takes back meanwhile.
    std::vector<std::thread> devices;
    // With 12 devices and 6 buyers the remainder gives every buyer two threads: devices 0 and 6
    // both spend for buyer 0.
    for (int device = 0; device < 12; ++device) {
        devices.emplace_back([&, device] {
            // The fixed seed repeats each device's choices from run to run; the order in which the
            // threads meet still varies.
            std::mt19937 random(device);
            const Session& as = buyers[device % buyers.size()];
            for (int purchase = 0; purchase < 8; ++purchase) {
                const bool isGem = random() % 2 == 0;
                // Multiplying by 100 keeps the ids of a buyer's two devices apart: purchase 3 is 3
                // on device 0 and 603 on device 6. With equal ids the purchases would count as
                // repeats or conflicts.
                Buy(as, Purchase(as.id + "-" + std::to_string(device * 100 + purchase), isGem ? "gem" : "door",
                                 isGem ? 40 : 5));
            }
        });
    }
    devices.emplace_back([&] {
        std::mt19937 random(99);
        for (int grant = 0; grant < 20; ++grant) {
            // Grants run from -15 to 14. The remainder is cast to int before the subtraction,
            // because an unsigned value would wrap around below zero.
            admin->GrantCoins(buyers[random() % buyers.size()].id, static_cast<int>(random() % 30) - 15, random() % 2);
        }
    });
    // All threads must have finished before the wallets are read, or the sums could include a
    // half-done run.
    for (std::thread& device : devices) {
        device.join();
    }

    int64_t sum = 0;
    for (const Json& wallet : Wallets()) {
        const int64_t standard = wallet.at("standard");
        const int64_t convertible = wallet.at("convertible");
        // Only users' purses must stay at 0 or above. The system's wallets are the other side of
        // grants, so they can be negative, and that is what brings the total to 0.
        if (wallet.at("isSystem") == 0) {
            EXPECT_GE(standard, 0);
            EXPECT_GE(convertible, 0);
        }
        sum += standard + convertible;
    }
    EXPECT_EQ(sum, 0);
    SqlConnection sql(folder + "/data/server.db");
    // Recomputes each standard balance as coins received less coins sent and counts the wallets
    // that differ. A wallet without movements has a sum of null, which coalesce turns into 0.
    const Json moved = sql.Value(
        "SELECT count(*) FROM wallets WHERE standard != "
        "(SELECT coalesce(sum(CASE WHEN toPurse = 'standard' AND toAccount = account THEN amount END), 0) - "
        "coalesce(sum(CASE WHEN fromPurse = 'standard' AND fromAccount = account THEN amount END), 0) FROM movements)");
    EXPECT_EQ(moved, 0) << "each standard balance is what its movements add up to";
    // Makes sure that the run tested both cases. Each buyer tries 16 purchases, and even 16 doors
    // cost 80 coins against the 60 they start with.
    const Json outcomes = sql.Rows("SELECT status, count(*) AS count FROM creatorTransactions GROUP BY status");
    EXPECT_EQ(outcomes.size(), 2u) << "some purchases were paid and some found too few coins: " << outcomes.dump();
}

class ServerShop : public ServerTest {
protected:
    // The accounts below are created before this body runs and must outlast the restart, which
    // makes the server read the new catalogue.
    ServerShop() {
        Bake("catalogue.json", R"({
            "elements": [{"id": "1", "slug": "x_tree"}, {"id": "2", "slug": "x_rock"},
                         {"id": "3", "slug": "x_chest", "isClaimableWithAds": true}],
            "packs": [{"id": "p", "name": "Pack", "cost": 30, "elements": ["x_tree", "x_rock"]}],
            "superLikePackages": [{"id": "s", "cost": 120, "superLikes": 15}],
            "genres": [{"id": "race", "title": "Race"}]})");
        Restart();
    }

    /// Watches a rewarded ad of the super likes' and unlocks' placement, to its end or not.
    void WatchAd(double seconds = 15) {
        const Form bearer{{"Content-Type", "application/json"}, {"Authorization", "Bearer " + user.token}};
        const std::string id =
            Send("POST", "/ads/v1/loads", R"({"placement": "DefaultRewardedVideo"})", bearer).At("adId");
        // The time between load and completion decides whether the ad counts, so a caller passes 3
        // for an ad closed early.
        DateTime::AdvanceClock(seconds);
        Send("POST", "/ads/v1/loads/" + id, R"({"rewarded": true})", bearer);
    }

    const Session user = Anonymous();
    const Session stranger = WithEmail("maker@example.com", "Maker");
};

TEST_F(ServerShop, APackIsPaidOnceAndItsElementsStayUnlocked) {
    const std::string buy = R"(mutation { buyAssetPack(assetPackId: "p") { success ownedGameElements { slug } } })";
    admin->GrantCoins(user.id, 29, false);
    EXPECT_EQ(Ask(user, buy).at("success"), false);
    // 29 + 11 = 40, so the failed attempt took nothing. The purchase costs 30 once, and after two
    // successful requests 10 coins are left.
    EXPECT_EQ(admin->GrantCoins(user.id, 11, false), 40) << "a failed purchase keeps the coins";
    for (int time = 0; time < 2; ++time) {
        const Json bought = Ask(user, buy);
        EXPECT_EQ(bought.at("success"), true);
        EXPECT_THAT(Column(bought.at("ownedGameElements"), "slug"), testing::ElementsAre("x_tree", "x_rock"));
    }
    EXPECT_EQ(Ask(user, "{ getUserMe { currencyGold } }").at("currencyGold"), 10) << "an owned pack costs nothing";
    EXPECT_EQ(Try(user, R"(mutation { buyAssetPack(assetPackId: "none") { success } })").status, 404);

    const std::string unlock = R"(mutation { claimGameElementWithAds(gameElementId: $) { gameElementId } })";
    WatchAd();
    // The tree is not marked as claimable with ads, so it is refused even though the pack has
    // unlocked it. The refusal does not use up the ad, which pays for the chest on the next line.
    EXPECT_EQ(Try(user, unlock, {"1"}).status, 422);
    EXPECT_EQ(Try(user, unlock, {"3"}).status, 200);
    EXPECT_EQ(Try(stranger, unlock, {"3"}).status, 422) << "without an ad of their own";
    WatchAd(3);
    EXPECT_EQ(Ask(user, unlock, {"3"}), Json({{"gameElementId", "3"}})) << "already unlocked: no ad is needed";
    // The restart proves that unlocks are stored, both those from the pack and the one from the
    // ad.
    Restart();
    EXPECT_THAT(Column(Ask(user, "{ unlockedGameElements { id } }"), "id"), testing::ElementsAre("1", "2", "3"));
    EXPECT_EQ(Ask(stranger, "{ unlockedGameElements { id } }"), Json::array());
}

TEST_F(ServerShop, SuperLikesAreClaimedBoughtAndGivenOnlyAsFarAsTheyAreHeld) {
    const std::string claim =
        "mutation { claimFreeSuperLike { user { superLikes claimedFreeSuperLikes "
        "claimableFreeSuperLikes nextFreeSuperLike } } }";
    const Json first = Ask(user, claim).at("user");
    EXPECT_EQ(first.at("superLikes"), 1);
    EXPECT_EQ(first.at("claimableFreeSuperLikes"), 2);
    const auto next = DateTime::Parse(first.at("nextFreeSuperLike").get<std::string>());
    ASSERT_TRUE(next);
    // The difference of two times is in seconds: one day, with a minute of tolerance for the time
    // the test takes.
    EXPECT_NEAR(*next - DateTime::Now(), 24 * 3600, 60);
    EXPECT_EQ(Try(user, claim).status, 422) << "in the cooldown, without an ad";
    WatchAd(3);
    EXPECT_EQ(Try(user, claim).status, 422) << "an ad closed early";
    WatchAd();
    EXPECT_EQ(Ask(user, claim).at("user").at("claimedFreeSuperLikes"), 1) << "in the cooldown, an ad's claim";
    EXPECT_EQ(Try(user, claim).status, 422) << "one ad, one claim";
    WatchAd();
    // One free claim and two with ads make 3 super likes. A further watched ad does not help, as
    // the next claim shows.
    EXPECT_EQ(Ask(user, claim).at("user").at("superLikes"), 3);
    WatchAd();
    EXPECT_EQ(Try(user, claim).status, 422) << "both ad claims are used";

    const std::string buy = R"(mutation { buySuperLikePackage(transactionId: $, superLikePackageId: "s") {
                                   user { superLikes currencyGold } } })";
    // One coin short of the price of 120, so the grant of a single coin below makes the same
    // transaction id succeed.
    admin->GrantCoins(user.id, 119, false);
    EXPECT_EQ(Try(user, buy, {"t1"}).status, 422);
    admin->GrantCoins(user.id, 1, false);
    // The 3 super likes held and the 15 bought make 18, and the 120 coins are spent. The repeat
    // finds no coins left and still answers 18, so the id is recognised before any payment is
    // tried.
    EXPECT_EQ(Ask(user, buy, {"t1"}).at("user"), Json({{"superLikes", 18}, {"currencyGold", 0}}));
    EXPECT_EQ(Ask(user, buy, {"t1"}).at("user").at("superLikes"), 18) << "a repeat buys nothing";

    const std::string game = Publish(stranger, "Liked");
    const std::string give = R"(mutation { useSuperLike(gameId: $, superLikes: $) {
                                    user { superLikes } game { superLikes superLikesThisCycle } } })";
    // 19 is one more than the user holds and is refused whole, not reduced to 18. Giving 3 then
    // leaves 15.
    EXPECT_EQ(Try(user, give, {game, 19}).status, 422);
    EXPECT_EQ(Ask(user, give, {game, 3}),
              Json({{"user", {{"superLikes", 15}}}, {"game", {{"superLikes", 3}, {"superLikesThisCycle", 3}}}}));
    const Json most = Ask(user, "{ listMostSuperLikedGames(limit: 5) { games { id superLikesThisCycle } nextReset } }");
    EXPECT_EQ(most.at("games"), Json::array({{{"id", game}, {"superLikesThisCycle", 3}}}));
    const auto reset = DateTime::Parse(most.at("nextReset").get<std::string>());
    ASSERT_TRUE(reset);
    // The cycle ends at midnight at the start of Monday.
    EXPECT_EQ(reset->ToText("ddd HH:mm"), "Mon 00:00");
    // The user holds 15 super likes, but another account is shown 0, as with coins.
    EXPECT_EQ(Ask(stranger, "{ getUser(id: $) { superLikes } }", {user.id}).at("superLikes"), 0);
}

}  // namespace
}  // namespace tavrik::server
