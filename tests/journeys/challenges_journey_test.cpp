#include "backend/accounts/authenticator.h"
#include "catalogue/elements/custom_item_list.h"
#include "challenges/challenges_service.h"
#include "tests/journeys/game_pages_journey.h"

namespace tavrik {
namespace {

using ChallengesJourney = GamePagesJourney;

constexpr const char* Refusal = R"({"data": null, "errors": [{"message": "No."}]})";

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
        app.Tap("Ok");
    }
    app.Tap("Claim");
    app.Until("Unlocked!");
    EXPECT_TRUE(CustomItemList::GameItemsLookupTable.at("x_tt_cap1").unlocked);
    app.Tap("Continue");
    app.UntilGone("Unlocked!");
    EXPECT_FALSE(app.IsVisible("Claim"));
}

}  // namespace
}  // namespace tavrik
