/*
 * Runs the app's economy, super-like, advertising and payout clients against a server and compares
 * what the client holds with what the server was told. Tests change the server through its
 * administration and then let the client ask, since a grant or a new cap reaches the client only
 * with an answer. Waiting periods are passed by advancing the date clock, and results that arrive
 * on their own are awaited by stepping frames up to a limit. The last test checks only how numbers
 * and addresses are written.
 */
#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "core/config/web_constants.h"
#include "core/messages/messages.h"
#include "economy/super_likes/super_likes_service.h"
#include "economy/wallet/economy_service.h"
#include "engine/io/preferences.h"
#include "hosted/ads/ad_mediation.h"
#include "tests/backend/test_backend.h"
#include "tests/support/test_world.h"
#include "ui/account/consent/gdpr_service.h"
#include "ui/menu/shop/payouts.h"
#include "ui/menu/shop/super_like_products.h"

namespace tavrik {
namespace {

/// The app's economy services over the real server, signed in as a new anonymous user.
class EconomyClient : public testing::Test, protected TestBackend {
protected:
    // The sign-in comes before the services, so that they start with a user to make the economy
    // record for. The listeners are attached after initialisation, so balanceChanges leaves out
    // whatever happened until then. A failed assertion here keeps the test body from running.
    void SetUp() override {
        Launch();
        userId = AwaitSignIn();
        economy = std::make_shared<EconomyService>(std::make_shared<TavrikSerializer>());
        superLikes = std::make_shared<SuperLikesService>();
        ASSERT_EQ(Await(EconomyService::IsInitialized()), AsyncUtils::Result::Completed);
        MessageBroker::Instance().Subscribe<UpdateWalletUiEvent>(
            {&listener, [this](const UpdateWalletUiEvent& update) { shownWallets.push_back(update.UpdatedWallet); }});
        economy->BalanceChangedEvent.Add(&listener, [this](const Wallet&) { ++balanceChanges; });
    }

    // The services go in the reverse order of their making, while the listener they report to
    // still stands, and frames are stepped before the fixture itself goes.
    void TearDown() override {
        superLikes.reset();
        economy.reset();
        StepFrames();
    }

    /// The terms' request is sent on its own; the record is fetched again after it.
    void AcceptTerms() {
        Await(GDPRService::SendAcceptedTOSRequest());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(StepUntil([this] { return economy->EconomyUserData().acceptedTos; }, 10));
    }

    /// The wallet as the server has it now, past the 5 s between fetches.
    Wallet FetchWallet() {
        // Without this step a request made too soon would leave the previous balance in place and
        // report no error, so the caller would get old numbers.
        DateTime::AdvanceClock(6);
        Await(economy->RequestWalletBalanceAsync());
        return economy->LastFetchedWalletBalance();
    }

    std::string SampleGameId() {
        SearchQueryParameters search(QueryEnum::ListGames, 1, 0);
        search.title = "Sky Steps";
        // Both value() and at(0) throw, so a failed query or a missing sample game ends the test
        // here instead of passing on an empty id.
        return Await(Queries::Instance()->QueryGamesList(search)).value().at(0).id;
    }

    std::string userId;
    std::shared_ptr<EconomyService> economy;
    std::shared_ptr<SuperLikesService> superLikes;
    Object listener;
    std::vector<Wallet> shownWallets;
    int balanceChanges = 0;
};

TEST_F(EconomyClient, TheUserIsMadeAtStartAndTheWalletIsFetchedAtMostEveryFiveSeconds) {
    EXPECT_TRUE(economy->HasEconomyUser());
    EXPECT_EQ(economy->EconomyUserData().userId, userId);
    EXPECT_EQ(economy->EconomyUserData().kycStatus, KycStatus::NotSubmitted);
    EXPECT_EQ(ReadOnlyDataStorage::Instance().Get<IEconomyDataStorageRead>()->Wallet().totalBalance(), 0);

    admin.GrantCoins(userId, 70, false);
    // The flag picks the half of the wallet: false goes to the first number, true to the second.
    // Two grants seen by one fetch make one balance change.
    admin.GrantCoins(userId, 30, true);
    EXPECT_EQ(FetchWallet(), (Wallet{70, 30}));
    EXPECT_EQ(balanceChanges, 1);

    admin.GrantCoins(userId, 5, false);
    // Four seconds are too few, so the total stays at 100 and no change is announced. The six more
    // in FetchWallet let the 5 coins through.
    DateTime::AdvanceClock(4);
    Await(economy->RequestWalletBalanceAsync());
    EXPECT_EQ(economy->LastFetchedWalletBalance().totalBalance(), 100) << "4 s after the last fetch";
    EXPECT_EQ(FetchWallet().totalBalance(), 105);

    // Sets both halves rather than adding to them, and a negative half becomes 0. It is the third
    // change, after the fetches that gave 100 and 105.
    economy->UpdateWallet(-3, 10);
    EXPECT_EQ(economy->LastFetchedWalletBalance(), (Wallet{0, 10}));
    EXPECT_EQ(balanceChanges, 3);
}

TEST_F(EconomyClient, PurchasesWaitForTheTermsWhichAreFetchedAgainOnceAccepted) {
    admin.GrantCoins(userId, 60, false);
    FetchWallet();
    EconomyService::PurchaseResult result{};
    // The 60 coins would cover 10, so the refusal is due to the terms alone.
    EXPECT_FALSE(economy->IsAbleToPurchase(10, result));
    EXPECT_EQ(result, EconomyService::PurchaseResult::FailedUnknown) << "before the terms";

    AcceptTerms();
    EXPECT_TRUE(economy->EconomyUserData().acceptedTos);
    // The whole balance may be spent: 60 passes and 61 does not.
    EXPECT_TRUE(economy->IsAbleToPurchase(60, result));
    EXPECT_FALSE(economy->IsAbleToPurchase(61, result));
    EXPECT_EQ(result, EconomyService::PurchaseResult::FailedNotEnoughCoins);

    admin.BarSpending(userId, true);
    // The bar is set on the server, while the check goes by the client's copy of the user's
    // record, so that is fetched again first.
    Await(economy->RequestEconomyUser());
    EXPECT_FALSE(economy->IsAbleToPurchase(1, result));
    EXPECT_EQ(result, EconomyService::PurchaseResult::FailedUnknown) << "barred";

    // The user is named as the game's creator. The price of 500 is above the 60 coins held and the
    // user is barred by now, yet the purchase succeeds and the balance stays as it was.
    const auto own = Await(economy->PurchaseItemInGame("game", userId, "gem", 1, 500, 0));
    EXPECT_EQ(own, EconomyService::PurchaseResult::Success) << "a creator pays nothing in their own game";
    EXPECT_EQ(FetchWallet().totalBalance(), 60);
}

TEST_F(EconomyClient, SuperLikesAreClaimedBoughtAndGivenThroughTheUsersRecord) {
    int countChanges = 0;
    MessageBroker::Instance().Subscribe<SuperLikesCountChanged>({&listener, [&] { ++countChanges; }});
    int claimTimeChanges = 0;
    superLikes->OnLastFreeSuperLikeTimeChanged.Add(&listener, [&] { ++claimTimeChanges; });
    EXPECT_TRUE(SuperLikesService::IsClaimFreeSuperLikeCooldownFinished());

    const auto claimed = Await(superLikes->TryClaimFreeSuperLike());
    EXPECT_EQ(claimed.PurchaseStatus, PurchaseStatus::Success);
    EXPECT_EQ(Authenticator::CurrentUser.superLikes, 1);
    EXPECT_EQ(claimTimeChanges, 1);
    EXPECT_FALSE(Preferences::GetString(SuperLikesService::LastClaimTimeKey).empty());
    // The claim starts a wait of a day; the 60 s of tolerance cover the time that the test itself
    // takes.
    EXPECT_NEAR(SuperLikesService::RemainingFreeSuperLikeCooldown(), 24 * 3600, 60);
    EXPECT_EQ(SuperLikesFreeProductView::RemainingAdClaims(), 2);

    const auto packages = Await(superLikes->FetchSuperLikePackages(10, 0));
    ASSERT_EQ(packages.Status, RequestStatus::Success);
    ASSERT_EQ(packages.Response.Packages.size(), 3u);
    const SuperLikesPackage medium = packages.Response.Packages.at(1);
    EXPECT_EQ(medium.CostCoins, 120);
    EXPECT_EQ(medium.SuperLikesAmount, 15);

    AcceptTerms();
    // One coin short of the medium package's 120. The handler runs on a refusal too, so handled
    // reaches 1 with nothing bought. One more coin then pays exactly, and the 15 super likes join
    // the claimed one to make 16.
    admin.GrantCoins(userId, 119, false);
    int handled = 0;
    const auto refused = Await(superLikes->TryPurchasePackage(medium, {&listener, [&] { ++handled; }}));
    EXPECT_TRUE(refused.HasError());
    EXPECT_EQ(refused.PurchaseStatus, PurchaseStatus::NotAllowed);
    EXPECT_EQ(handled, 1);
    admin.GrantCoins(userId, 1, false);
    const auto bought = Await(superLikes->TryPurchasePackage(medium));
    EXPECT_EQ(bought.PurchaseStatus, PurchaseStatus::Success);
    EXPECT_EQ(Authenticator::CurrentUser.superLikes, 16);
    // The purchase's answer does not wait for the new balance, so frames are stepped until the
    // wallet shows it.
    EXPECT_TRUE(StepUntil([&] { return economy->LastFetchedWalletBalance().totalBalance() == 0; }, 10));

    std::optional<SuperLikesOnGameChanged> gameChange;
    MessageBroker::Instance().Subscribe<SuperLikesOnGameChanged>(
        {&listener, [&](const SuperLikesOnGameChanged& change) { gameChange = change; }});
    const std::string gameId = SampleGameId();
    // One more than the 16 held, so the spend is refused whole; spending 3 afterwards leaves 13.
    // The three count changes are the claim, the package and that spend.
    EXPECT_TRUE(Await(superLikes->TrySpendSuperLikesOnGame(17, gameId)).HasError());
    EXPECT_EQ(Authenticator::CurrentUser.superLikes, 16);
    const auto spent = Await(superLikes->TrySpendSuperLikesOnGame(3, gameId));
    EXPECT_EQ(spent.PurchaseStatus, PurchaseStatus::Success);
    EXPECT_EQ(Authenticator::CurrentUser.superLikes, 13);
    ASSERT_TRUE(gameChange);
    EXPECT_EQ(gameChange->GameId, gameId);
    // A lower bound, so that super likes the game may already have do not matter.
    EXPECT_GE(gameChange->SuperLikesThisCycle, 3);
    EXPECT_EQ(countChanges, 3) << "a refused spend changes nothing";

    const auto most = Await(superLikes->FetchMostSuperLikedGames(5, 0));
    ASSERT_EQ(most.Status, RequestStatus::Success);
    EXPECT_EQ(most.Response.Games.at(0).id, gameId);
    EXPECT_GT(superLikes->RemainingSuperLikesCycleResetTime(), 0);
    EXPECT_LE(superLikes->RemainingSuperLikesCycleResetTime(), 7 * 24 * 3600);
}

TEST_F(EconomyClient, TwoPurchasesAtOnceThatTheWalletCannotBothPayLeaveOneThrough) {
    AcceptTerms();
    admin.GrantCoins(userId, 180, false);
    const SuperLikesPackage medium = Await(superLikes->FetchSuperLikePackages(10, 0)).Response.Packages.at(1);
    // Both purchases start before either is awaited, so they overlap. Each costs 120, and 180
    // coins pay for one and leave 60. Either may win, so the successes are added up instead of
    // expecting the first.
    auto first = superLikes->TryPurchasePackage(medium);
    auto second = superLikes->TryPurchasePackage(medium);
    const int paid = (Await(first).PurchaseStatus == PurchaseStatus::Success) +
                     (Await(second).PurchaseStatus == PurchaseStatus::Success);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(FetchWallet().totalBalance(), 60);
    EXPECT_EQ(Authenticator::CurrentUser.superLikes, 15);
}

TEST_F(EconomyClient, TheAdsClientKeepsEachPlacementsRecordAndCapAsTheServerTellsThem) {
    // The token is handed over as a function, so it can be read when it is needed instead of being
    // fixed here.
    AdMediation sdk(WebConstants::RootURL(), [] { return Authenticator::AuthToken(); });
    int updates = 0;
    sdk.OnPlacementsUpdated.Add(&listener, [&] { ++updates; });
    std::vector<std::string> failures;
    sdk.OnAdLoadFailed.Add(&listener, [&](const AdError& error) { failures.push_back(error.description); });
    sdk.SetUserId(userId);
    sdk.Init("test-key");
    ASSERT_TRUE(StepUntil([&] { return updates == 1; }, 10));
    ASSERT_TRUE(sdk.GetPlacementInfo("CreatorAds"));
    EXPECT_EQ(sdk.GetPlacementInfo("CreatorAds")->ToText(),
              "{name: CreatorAds, reward: 1 Trade, cap: 30 in 1440 min, shown: 0}");
    // A name the server did not list has no record, and it counts as not capped.
    EXPECT_FALSE(sdk.GetPlacementInfo("Typed In"));
    EXPECT_FALSE(sdk.IsPlacementCapped("Typed In"));

    // One ad in 10 minutes. The client goes by its own record, which still allows 30, until an
    // answer brings the new cap.
    admin.SetAdCap("CreatorAds", 1, 10);
    EXPECT_FALSE(sdk.IsPlacementCapped("CreatorAds")) << "until the server says so";
    sdk.LoadRewardedVideo("CreatorAds");
    ASSERT_TRUE(StepUntil([&] { return sdk.IsRewardedVideoAvailable(); }, 10));
    EXPECT_TRUE(sdk.IsPlacementCapped("CreatorAds")) << "the load's answer tells it";
    // The first load has used up the cap of one, so this one fails, and the video that was ready
    // before is no longer offered.
    sdk.LoadRewardedVideo("CreatorAds");
    ASSERT_TRUE(StepUntil([&] { return !failures.empty(); }, 10));
    EXPECT_EQ(failures.at(0), "The placement has had its ads for now");
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());

    // Eleven minutes take the clock past the 10-minute period, and the refresh brings the client
    // the new count.
    DateTime::AdvanceClock(11 * 60);
    sdk.RefreshPlacements();
    ASSERT_TRUE(StepUntil([&] { return !sdk.IsPlacementCapped("CreatorAds"); }, 10)) << "a new period";
    EXPECT_EQ(sdk.GetPlacementInfo("CreatorAds")->shown, 0);
    sdk.SetUserId("someone-else");
    EXPECT_FALSE(sdk.GetPlacementInfo("CreatorAds")) << "another user's placements are fetched anew";
}

TEST_F(EconomyClient, PayoutPagesAreForAccountsAndComeBackToTheApp) {
    EXPECT_FALSE(Await(economy->RequestComponentURL(PaymentsComponentTypes::TransactionHistory))) << "anonymous";
    admin.CreateAccount("ada@example.org", "correct horse", "Ada");
    ASSERT_TRUE(Await(Authenticator::LoginWithEmailAndPassword("ada@example.org", "correct horse")));
    // The same service follows the change of user: its record now belongs to the account and not
    // to the anonymous user of SetUp.
    EXPECT_EQ(economy->EconomyUserData().userId, Authenticator::CurrentUser.id) << "made at the sign-in";

    const auto history = Await(economy->RequestComponentURL(PaymentsComponentTypes::TransactionHistory));
    ASSERT_TRUE(history);
    // The address carries a session and the way back to the app, and the auth token itself must
    // not appear in it.
    EXPECT_NE(history->find("?session="), std::string::npos) << *history;
    EXPECT_NE(history->find("&returnUrl=http://127.0.0.1:"), std::string::npos) << *history;
    EXPECT_EQ(history->find(Authenticator::AuthToken()), std::string::npos);
    // An anonymous user got an empty answer above, whereas an invalid page type throws.
    EXPECT_THROW(Await(economy->RequestComponentURL(PaymentsComponentTypes::Invalid)), std::out_of_range);

    EXPECT_FALSE(Await(economy->RequestPayoutRequestResponse(20, "pm_none"))) << "not verified";
    EXPECT_FALSE(Await(economy->RequestPayoutResponse("po_none")));
}

TEST(EconomyTexts, TheirNumbersAreWrittenAsTheShopShowsThem) {
    // The separator depends on the address: "?" when it has no query, "&" after one, and nothing
    // more when it already ends in "?". Only the start is compared, because the return address
    // follows it.
    EXPECT_EQ(EconomyService::WithReturnUrl("https://pay/x").substr(0, 24), "https://pay/x?returnUrl=");
    EXPECT_EQ(EconomyService::WithReturnUrl("https://pay/x?a=1").substr(0, 28), "https://pay/x?a=1&returnUrl=");
    EXPECT_EQ(EconomyService::WithReturnUrl("https://pay/x?").substr(0, 24), "https://pay/x?returnUrl=");
    // The number is padded to four digits, and a longer one is kept whole.
    EXPECT_EQ(EconomyService::GetLocalProductId("g", "gem", 7), "g-gem-0007");
    EXPECT_EQ(EconomyService::GetLocalProductId("g", "gem", 12345), "g-gem-12345");

    // Two neighbouring units are shown and smaller ones dropped: 3900 s is 1h 5m, and the last
    // entry loses its 5 s. A negative time reads as zero.
    const std::pair<double, const char*> timers[] = {
        {-1, "0m 0s"}, {3900, "1h 5m"}, {3599, "59m 59s"}, {0, "0m 0s"}, {2 * 86400 + 3 * 3600 + 5, "2d 3h"}};
    for (const auto& [seconds, text] : timers) {
        EXPECT_EQ(SuperLikesFreeProductView::TimerText(seconds), text) << seconds;
    }
    // The entries fit a rate of $0.002079 a coin, rounded to the cent: 20 coins give 0.04158,
    // shown as $0.04. One coin would round to $0.00 but shows $0.01, so that it differs from
    // having none.
    const std::pair<int, const char*> estimates[] = {
        {0, "$0.00"}, {1, "$0.01"}, {20, "$0.04"}, {1000, "$2.08"}, {100000, "$207.90"}};
    for (const auto& [coins, text] : estimates) {
        EXPECT_EQ(PayoutConversionComponent::EstimateText(coins), text) << coins;
    }
}

}  // namespace
}  // namespace tavrik
