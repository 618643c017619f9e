/*
 * Runs the season's requests against a test backend and reads the results back with fresh queries.
 * Each test signs in its own user in the fixture's constructor, grants coins through the admin
 * interface where it needs them, and then adds progression, buys the pass or unlocks rewards.
 * Refused requests are checked twice, by their answer and by the unchanged state afterwards.
 */
#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "backend/graphql/query_handler.h"
#include "tests/backend/test_backend.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

class SeasonServer : public testing::Test, protected TestBackend {
protected:
    SeasonServer() {
        Launch();
        userId = AwaitSignIn();
    }

    static IQueryHandler& Handler() { return *Queries::Instance(); }
    // Queries the server on each call, so the tests see what was stored and not merely what a
    // mutation answered.
    GraphAnswer Mine() {
        return Await(Handler().PostQuery("getUserMe")).At("data.getUserMe.challengeSeasonProgression");
    }
    int64_t Coins() { return Await(Handler().PostQuery("getUserMe")).Get<int64_t>("data.getUserMe.currencyGold"); }

    std::string userId;
};

TEST_F(SeasonServer, ProgressionAddsUpOnlyInWholeTierSizedSteps) {
    EXPECT_EQ(Mine().Get<int>("progression"), 0);
    EXPECT_FALSE(Mine().Get<bool>("passUnlocked"));
    const auto added = Await(Handler().AddChallengeSeasonProgression(200));
    EXPECT_TRUE(added.success);
    EXPECT_EQ(added.progression, 200);
    // The answer carries the new total, 200 + 50 = 250, not the amount added.
    EXPECT_EQ(Await(Handler().AddChallengeSeasonProgression(50)).progression, 250);
    // Stays in force until the end of the test, covering the refused calls below.
    ExpectedFailures failures;
    // Zero, a negative amount and one that is too large; a single step of 400 is accepted in a
    // later test.
    for (const int refused : {0, -5, 801}) {
        EXPECT_FALSE(Await(Handler().AddChallengeSeasonProgression(refused)).success) << refused;
    }
    // Posted directly, because the typed method takes an int and could not send the number as a
    // string.
    EXPECT_FALSE(Await(Handler().PostMutation("addChallengeSeasonProgression", {{"progression", "100"}})).Succeeded());
    EXPECT_EQ(Mine().Get<int>("progression"), 250);
}

TEST_F(SeasonServer, ThePassCostsItsPriceOnceAndAShortWalletChangesNothing) {
    // One coin short of the price of 500, so the single coin granted later is enough.
    admin.GrantCoins(userId, 499, false);
    {
        ExpectedFailures failures;
        EXPECT_FALSE(Await(Handler().BuyChallengesSeasonPass()));
    }
    EXPECT_EQ(Coins(), 499);
    EXPECT_FALSE(Mine().Get<bool>("passUnlocked"));
    admin.GrantCoins(userId, 1, false);
    EXPECT_TRUE(Await(Handler().BuyChallengesSeasonPass()));
    EXPECT_EQ(Coins(), 0);
    admin.GrantCoins(userId, 500, false);
    // Buying again reports success but takes nothing: the 500 coins granted just before are still
    // there.
    EXPECT_TRUE(Await(Handler().BuyChallengesSeasonPass()));
    EXPECT_EQ(Coins(), 500);
    EXPECT_TRUE(Mine().Get<bool>("passUnlocked"));
}

TEST_F(SeasonServer, ARewardIsUnlockedFreeOnlyOnceItsLevelIsReached) {
    // Looks through the head pieces only and also returns false for a slug that is not listed, so
    // a false result alone does not show that the piece exists.
    const auto unlocked = [&](const std::string& slug) {
        const GraphAnswer items = Await(Handler().PostQuery("listGameItems"));
        for (const GraphAnswer& item : items.At("data.listGameItems.ARMOR.HEAD").Items()) {
            if (item.Get<std::string>("slug") == slug) {
                return item.Get<bool>("unlocked");
            }
        }
        return false;
    };
    EXPECT_TRUE(Await(Handler().UnlockAvatarItem("x_tt_cap1")));  // Level 1, free.
    EXPECT_TRUE(unlocked("x_tt_cap1"));
    {
        ExpectedFailures failures;
        EXPECT_FALSE(Await(Handler().UnlockAvatarItem("x_tt_headband1")));  // Level 2's premium piece.
        EXPECT_FALSE(Await(Handler().UnlockAvatarItem("x_tt_beanie1")));    // Level 5, not reached.
        EXPECT_FALSE(Await(Handler().UnlockAvatarItem("no_such_piece")));
    }
    EXPECT_FALSE(unlocked("x_tt_beanie1"));
    Await(Handler().AddChallengeSeasonProgression(400));
    // Together the two steps bring the progression to 800, which reaches level 5.
    Await(Handler().AddChallengeSeasonProgression(400));
    EXPECT_TRUE(Await(Handler().UnlockAvatarItem("x_tt_beanie1")));
    admin.GrantCoins(userId, 500, false);
    ASSERT_TRUE(Await(Handler().BuyChallengesSeasonPass()));
    // The level had already been reached; the pass is what this premium piece still needed.
    EXPECT_TRUE(Await(Handler().UnlockAvatarItem("x_tt_headband1")));
    EXPECT_TRUE(unlocked("x_tt_headband1"));
    EXPECT_TRUE(Await(Handler().UnlockAvatarItem("x_tt_headband1")));  // Again: nothing changes.
    // The pass used up the 500 coins, so neither the rewards nor the repeated unlock cost
    // anything.
    EXPECT_EQ(Coins(), 0);
}

}  // namespace
}  // namespace tavrik
