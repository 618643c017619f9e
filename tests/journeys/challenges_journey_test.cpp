#include "backend/accounts/authenticator.h"
#include "catalogue/elements/custom_item_list.h"
#include "challenges/challenges_service.h"
#include "economy/wallet/economy_service.h"
#include "engine/io/files.h"
#include "server/administration.h"
#include "tests/journeys/game_pages_journey.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/challenges/challenges_ui.h"

namespace tavrik {
namespace {

using ChallengesJourney = GamePagesJourney;

constexpr const char* Refusal = R"({"data": null, "errors": [{"message": "No."}]})";

/// Gives the signed-in user coins on the server, and waits until the app's wallet has fetched them.
void GiveCoins(Driver& app, int coins) {
    server::Administration(JoinPath(DataFolder(), "server")).GrantCoins(Authenticator::CurrentUser.id, coins, false);
    const int before = EconomyService::Instance()->LastFetchedWalletBalance().totalBalance();
    EconomyService::Instance()->RequestWalletBalanceAsync(true).IgnoreFailure();
    app.Until([&] { return EconomyService::Instance()->LastFetchedWalletBalance().totalBalance() == before + coins; });
}

void OpenSeason(Driver& app) {
    app.Until([] { return ChallengeUtils::SeasonXp() == 50 && CustomItemList::IsLoaded(); });
    app.Until("SeasonEntry/Claimable");
    if (app.IsVisible("See the rewards")) {
        app.Tap("See the rewards");
    } else {
        app.Tap("SeasonEntry");
    }
    app.Until("Tavrik Cap");
}

TEST_F(ChallengesJourney, TheFirstLoginFillsTheBarAndTheCapIsClaimedOnceTheServerAnswers) {
    OpenMenu();
    app.Until([] { return ChallengeUtils::SeasonXp() == 50; });
    app.Until([] { return CustomItemList::IsLoaded(); });
    app.Until("SeasonEntry/Claimable");
    if (app.IsVisible("See the rewards")) {
        app.Tap("See the rewards");
    } else {
        app.Tap("SeasonEntry");
    }
    app.Until("Tavrik Cap");
    app.Tap("ChallengesTab");
    app.Until("Log in");
    app.Until("Daily");
    app.Until("Weekly");
    app.Tap("RewardsTabButton");

    proxy->Answer("updateUserUnlockedItems", 400, Refusal, 1);
    app.Tap("Claim");
    app.Until([&] { return proxy->Count("updateUserUnlockedItems") == 1; });
    app.Until("Claim");
    EXPECT_FALSE(CustomItemList::GameItemsLookupTable.at("x_tt_cap1").unlocked);
    EXPECT_FALSE(app.IsVisible("Unlocked!"));
    if (app.IsVisible("Ok")) {
        app.Tap("Confirm");
    }
    app.Tap("Claim");
    app.Until("Unlocked!");
    EXPECT_TRUE(CustomItemList::GameItemsLookupTable.at("x_tt_cap1").unlocked);
    app.Tap("Continue");
    app.UntilGone("Unlocked!");
    EXPECT_FALSE(app.IsVisible("Claim"));
}

TEST_F(ChallengesJourney, ThePassIsRefusedOneCoinShortKeepsTheCoinsWhenTheServerFailsAndOpensThePremiumSide) {
    OpenMenu();
    OpenSeason(app);
    GiveCoins(app, 499);
    app.Tap("GetPremium");
    app.Until("Buy");
    app.Tap("Buy");
    app.Until("Not enough coins");
    EXPECT_EQ(proxy->Count("buyChallengeSeasonPass"), 0) << "nothing is asked of the server";
    app.Tap("Close");
    app.UntilGone("Not enough coins");

    GiveCoins(app, 1);
    proxy->Inject("buyChallengeSeasonPass", Fault::ServerError);
    app.Tap("Buy");
    app.Until("Buy Tavrik Premium?");
    app.Tap("Dialog/Primary");
    app.Until("The pass could not be bought. No coins were taken: check your connection and try again.");
    proxy->Heal();
    EXPECT_FALSE(ChallengeUtils::HasPremiumPass());
    Await(EconomyService::Instance()->RequestWalletBalanceAsync(true));
    EXPECT_EQ(EconomyService::Instance()->LastFetchedWalletBalance().totalBalance(), 500) << "the coins are kept";
    app.Tap("Confirm");

    app.Tap("GetPremium");
    app.Until("Buy");
    app.Tap("Buy");
    app.Until("Buy Tavrik Premium?");
    app.Tap("Dialog/Primary");
    app.Until("Tavrik Premium is yours!");
    EXPECT_TRUE(ChallengeUtils::HasPremiumPass());
    app.Until([] { return EconomyService::Instance()->LastFetchedWalletBalance().totalBalance() == 0; });
    EXPECT_FALSE(app.IsVisible("Buttons/Creator")) << "a pass has no piece to wear";
    app.Tap("Continue");
    app.UntilGone("Tavrik Premium is yours!");
    EXPECT_FALSE(app.IsVisible("GetPremium"));
    // The premium reward of level 1 is now claimable, beside the free one.
    app.Until("Level 1/Premium/Claim");
}

TEST_F(ChallengesJourney, TheConfirmationPopupChecksTheWalletThenBuysThePassAndClosesThePassPanel) {
    OpenMenu();
    OpenSeason(app);
    GiveCoins(app, 499);
    app.Tap("GetPremium");
    app.Until("Buy");
    UiManager::OpenPanel<ConfirmPurchasePopup>(UiLayer::Popup);
    app.Until("Yes");
    app.Tap("Yes");
    app.Until("Not enough coins");
    EXPECT_EQ(proxy->Count("buyChallengeSeasonPass"), 0);
    app.Tap("Close");
    app.UntilGone("Not enough coins");

    // The coins' popup took the confirmation's place on its layer.
    GiveCoins(app, 1);
    UiManager::OpenPanel<ConfirmPurchasePopup>(UiLayer::Popup);
    app.Until("Yes");
    app.Tap("Yes");
    app.Until("Tavrik Premium is yours!");
    EXPECT_TRUE(ChallengeUtils::HasPremiumPass());
    EXPECT_FALSE(UiManager::IsPanelOpen<ConfirmPurchasePopup>());
    EXPECT_FALSE(UiManager::IsPanelOpen<ChallengesPremiumPassPurchaseUIPanel>());
    EXPECT_EQ(proxy->Count("buyChallengeSeasonPass"), 1);
}

}  // namespace
}  // namespace tavrik
