/*
 * Plays the challenge season from the app's screens down to the server: earning XP, claiming
 * rewards, buying the pass, and coming back after a crash or a restart. A proxy stands between app
 * and server; tests use it to count requests by name and to refuse, break or stall them. The tests
 * steer by what the screen shows and check the season through the static utilities and the
 * challenge writer, so a test has to wait until the service exists and the first login is settled
 * before it measures anything. A second fixture runs in staging and shortens the season through
 * the debug panel.
 */
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_custom_item.h"
#include "backend/accounts/authenticator.h"
#include "backend/pictures/texture_urls.h"
#include "catalogue/elements/custom_item_list.h"
#include "challenges/challenges_service.h"
#include "core/config/app_config.h"
#include "core/config/web_constants.h"
#include "core/helpers/control_utils.h"
#include "core/messages/message_broker.h"
#include "core/preferences/preference_constants.h"
#include "core/preferences/preference_utils.h"
#include "economy/wallet/economy_service.h"
#include "engine/animation/clip_player.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/render/effects/particle_system.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "server/administration.h"
#include "tests/challenges/held_challenges.h"
#include "tests/journeys/game_pages_journey.h"
#include "ui/avatar/creator/cosmetics_panel.h"
#include "ui/avatar/creator/item_button.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/challenges/challenges_ui.h"

namespace tavrik {
namespace {

using ChallengesJourney = GamePagesJourney;

// A reply in GraphQL's shape for a failed call: no data and one error. It is sent with status 400,
// so the app sees both a bad status and an error body.
constexpr const char* Refusal = R"({"data": null, "errors": [{"message": "No."}]})";

/// Gives the signed-in user coins on the server, and waits until the app's wallet has fetched them.
void GiveCoins(Driver& app, int coins) {
    // The grant is written straight to the server's own folder, so the app knows nothing of it
    // until its wallet is fetched again.
    server::Administration(JoinPath(DataFolder(), "server")).GrantCoins(Authenticator::CurrentUser.id, coins, false);
    // Taken before the refresh is asked for, and the wait below wants the exact sum: with 0 held,
    // 499 coins must show 499, and one more must show 500. The last fetched balance must therefore
    // be current when this is called.
    const int before = EconomyService::Instance()->LastFetchedWalletBalance().totalBalance();
    // The result of the request itself is dropped because the balance waited for below is the
    // proof that it arrived.
    EconomyService::Instance()->RequestWalletBalanceAsync(true).IgnoreFailure();
    app.Until([&] { return EconomyService::Instance()->LastFetchedWalletBalance().totalBalance() == before + coins; });
}

// Goes through the service without a null check, so a test must first have waited for the service
// to exist.
ChallengesSeasonDataWriter& Writer() {
    return ChallengesService::Instance->Writer();
}

/// Until the first login's tier is granted and its card has gone, so that the store holds nothing else.
void AwaitSettledSeason(Driver& app) {
    // The service is tested first, since the XP means nothing before it is there. This wait must
    // also come before the next one: at the very start nothing is pending and no card is open, so
    // the second condition alone could hold before the login had been counted.
    app.Until([] { return ChallengesService::Instance && ChallengeUtils::SeasonXp() > 0; });
    app.Until([] {
        return Writer().Pending().empty() && Writer().CompletedChallenges().empty() &&
               !UiManager::IsPanelOpen<ChallengeCompleteUIPanel>();
    });
}

// Asks for exactly 50 XP, the first login's tier, so call it before a test earns anything else. It
// leaves the app on the rewards list.
void OpenSeason(Driver& app) {
    app.Until([] { return ChallengeUtils::SeasonXp() == 50 && CustomItemList::IsLoaded(); });
    app.Until("SeasonEntry/Claimable");
    // The season's welcome may or may not be lying over the menu. Its button leads to the same
    // list as the entry does, so both branches end at the cap below.
    if (app.IsVisible("See the rewards")) {
        app.Tap("See the rewards");
    } else {
        app.Tap("SeasonEntry");
    }
    app.Until("Tavrik Cap");
}

// The first claim is refused and the second goes through, which shows that the cap is unlocked by
// the server's answer and not by the tap.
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

    // The last argument limits the refusal to one request, so the second claim further down
    // reaches the real server.
    proxy->Answer("updateUserUnlockedItems", 400, Refusal, 1);
    app.Tap("Claim");
    // Waits for the request to have gone out before looking for the button again; otherwise the
    // button from before the tap could satisfy the next wait.
    app.Until([&] { return proxy->Count("updateUserUnlockedItems") == 1; });
    app.Until("Claim");
    EXPECT_FALSE(CustomItemList::GameItemsLookupTable.at("x_tt_cap1").unlocked);
    EXPECT_FALSE(app.IsVisible("Unlocked!"));
    // A refusal may leave a dialog over the list. It has to go before the second tap, which would
    // otherwise land on the dialog.
    if (app.IsVisible("Ok")) {
        app.Tap("Confirm");
    }
    app.Tap("Claim");
    app.Until("Unlocked!");
    EXPECT_TRUE(CustomItemList::GameItemsLookupTable.at("x_tt_cap1").unlocked);
    app.Tap("Continue");
    app.UntilGone("Unlocked!");
    // The cap is claimed and no pass is held, so level 1 has nothing left to claim.
    EXPECT_FALSE(app.IsVisible("Claim"));
}

TEST_F(ChallengesJourney, TheProfileTabsLevelFollowsTheXpThatAPublishedGameEarns) {
    // The account is made on the server before the app signs in, so that the login below finds it.
    server::Administration(JoinPath(DataFolder(), "server")).CreateAccount("ada@example.org", "long enough", "Ada");
    OpenMenu();
    // An assertion that stops the test, because the steps after it read this user's name, XP and
    // level.
    ASSERT_TRUE(Await(Authenticator::LoginWithEmailAndPassword("ada@example.org", "long enough")));
    app.Until([] { return Authenticator::HasUsername(); });
    AwaitSettledSeason(app);
    // Looks the label up anew at each call, so the second reading cannot come from a label that
    // has since been replaced.
    const auto badge = [] {
        return SceneObject::Find("ProfileTab")
            ->transform->FindDescendant("Number")
            ->sceneObject->GetComponent<TextLabel>()
            ->Text();
    };
    EXPECT_EQ(badge(), "1");
    MessageBroker::Instance().Publish(GamePublishedEvent{});
    // Waiting for the pending list to empty as well means that the level is read after the server
    // has granted the XP, not halfway through.
    app.Until([] { return ChallengeUtils::GetCurrentUserLevel() > 1 && Writer().Pending().empty(); });
    // The badge is given half a second to follow the level.
    app.Wait(0.5);
    // Compared with the computed level rather than a fixed number, so the test holds whatever XP a
    // published game is worth, as long as it lifts the user above level 1.
    EXPECT_EQ(badge(), std::to_string(ChallengeUtils::GetCurrentUserLevel()));
}

TEST_F(ChallengesJourney, ThePassIsRefusedOneCoinShortKeepsTheCoinsWhenTheServerFailsAndOpensThePremiumSide) {
    OpenMenu();
    OpenSeason(app);
    // The pass costs 500, so 499 is the largest balance that must still be refused.
    GiveCoins(app, 499);
    app.Tap("GetPremium");
    app.Until("Buy");
    app.Tap("Buy");
    app.Until("Not enough coins");
    EXPECT_EQ(proxy->Count("buyChallengeSeasonPass"), 0) << "nothing is asked of the server";
    app.Tap("Close");
    app.UntilGone("Not enough coins");

    GiveCoins(app, 1);
    // The fault stays in force until Heal, so a repeated attempt by the app would fail too.
    proxy->Inject("buyChallengeSeasonPass", Fault::ServerError);
    app.Tap("Buy");
    app.Until("Buy Tavrik Premium?");
    app.Tap("Dialog/Primary");
    app.Until("The pass could not be bought. No coins were taken: check your connection and try again.");
    proxy->Heal();
    EXPECT_FALSE(ChallengeUtils::HasPremiumPass());
    // A forced fetch, so that the 500 checked next is the server's figure and not one the app had
    // kept from before the failed purchase.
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
    // 500 held less the price of 500 leaves nothing. The wait allows for the wallet being fetched
    // after the success card shows.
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
    // The pass panel has to be open beneath the popup, since the end of the test checks that
    // buying from the popup closes that panel too.
    app.Until("Buy");
    // Opened directly instead of through the Buy button, so the popup's own check of the wallet is
    // what gets tested.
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
    // One request in the whole test: the attempt with 499 coins sent none, and the one with 500
    // sent a single purchase.
    EXPECT_EQ(proxy->Count("buyChallengeSeasonPass"), 1);
}

// Three runs over the same stored data: one earns the tier while the grant fails, one pays it, and
// the last shows that it is not paid again. The first two end in a crash, so the next run has just
// what had been saved by then.
TEST_F(ChallengesJourney, ATierDoneWhileTheServerIsDeadIsPaidOnceWithItsCardAtTheNextStartAndNeverAgain) {
    RunInChild(
        [&] {
            OpenMenu();
            // With the login's tier out of the way, the single pending entry counted at the end of
            // this run can only be the one for the likes.
            AwaitSettledSeason(app);
            HoldChallenges(Writer(), {{"daily_likegames"}});
            // The challenge wants 2 likes. One is already counted, so the single event below
            // completes it.
            Writer().Storage().Find({"daily_likegames"})->Progress = 1;
            proxy->Inject("addChallengeSeasonProgression", Fault::ServerError);
            MessageBroker::Instance().Publish(GameLikeEvent{});
            app.Until([&] { return proxy->Count("addChallengeSeasonProgression") > 0; });
            // The card must not appear, and an absence can't be waited for; three seconds give a
            // wrong one time to show.
            app.Wait(3);
            EXPECT_FALSE(UiManager::IsPanelOpen<ChallengeCompleteUIPanel>()) << "no card for XP not granted";
            EXPECT_EQ(ChallengeUtils::SeasonXp(), 50);
            EXPECT_EQ(Writer().Pending().size(), 1u);
        },
        Ending::Crash);
    RunInChild(
        [&] {
            // The tier held from the last run is paid when the server first answers, which can be before the menu is
            // up and settled: the card, and the points that burst from the play page's entry once it has played, are
            // watched for from the start. The points keep clear of the super-likes counter beside the entry.
            Start();
            // Remembers that the card was seen, because it may be gone again by the time the
            // points burst.
            bool carded = false;
            int burstFrames = 0;
            // The two extremes start at opposite infinities, so the first particle's edge and the
            // first reading of the counter replace them.
            float leftmost = Infinity;
            float counterEnd = -Infinity;
            app.Until(
                [&] {
                    carded = carded || app.IsVisible("Like 2 games");
                    // Each lookup depends on the one before, and the chain yields null while the
                    // menu is still coming up, so the condition can be polled from the first
                    // frame.
                    const auto entry = SceneObject::Find("SeasonEntry");
                    const auto points = entry ? entry->transform->FindDescendant("Points") : nullptr;
                    const auto burst = points ? points->sceneObject->GetComponent<ParticleSystem>() : nullptr;
                    // Without a playing burst the wait goes on if none has been measured yet, and
                    // ends if one has: a burst shorter than 90 frames still counts.
                    if (!carded || !burst || !burst->IsPlaying()) {
                        return burstFrames > 0;
                    }
                    ++burstFrames;
                    counterEnd = SceneObject::Find("SuperLikes")->GetComponent<UiRect>()->ScreenRect().Max().x;
                    for (const Particle& particle : burst->Particles()) {
                        // A particle's position is its centre, so half its size is taken off to
                        // get its left edge: centre 10 and size 4 give 8. The edge is then brought
                        // out of the emitter's own space to be compared with the counter.
                        const Vector3 edge = particle.position - Vector3{burst->SizeOf(particle) / 2, 0, 0};
                        leftmost = std::min(leftmost, points->TransformPoint(edge).x);
                    }
                    return burstFrames >= 90;
                },
                60);
            // 50 from the first login and 50 from the likes held over from the last run.
            EXPECT_EQ(ChallengeUtils::SeasonXp(), 100);
            EXPECT_TRUE(Writer().Pending().empty());
            EXPECT_GT(leftmost, counterEnd);
        },
        Ending::Crash);
    OpenMenu();
    app.Until([] { return ChallengesService::Instance && Authenticator::HasUser(); });
    app.Wait(3);
    EXPECT_EQ(ChallengeUtils::SeasonXp(), 100) << "granted once";
    // This run sends no grant, so the paid tier had been struck from the stored list before the
    // second crash.
    EXPECT_EQ(proxy->Count("addChallengeSeasonProgression"), 0);
    EXPECT_FALSE(UiManager::IsPanelOpen<ChallengeCompleteUIPanel>());
    EXPECT_EQ(Writer().Storage().Find({"daily_likegames"})->Progress, 2);
}

TEST_F(ChallengesJourney, TheRewardsOpenAtTheLevelBeforeTheUsersOwnWithItsPremiumSlotsUnderThePassLock) {
    OpenMenu();
    AwaitSettledSeason(app);
    // Level 6 of the track: 1,000 XP and 100 towards the next.
    Authenticator::CurrentUser.challengeSeasonProgression->progression = 1100;
    app.Tap("SeasonEntry");
    app.Until("Level 6");
    // The y axis points up here, so a rectangle's top edge is its Max, and a row with a greater
    // value than the list's lies above it.
    const auto top = [](const char* row) {
        return SceneObject::Find(row)->GetComponent<UiRect>()->ScreenRect().Max().y;
    };
    const auto listTop = [] {
        return SceneObject::Find("RewardsList")
            ->GetComponentInParent<ScrollView>()
            ->GetComponent<UiRect>()
            ->ScreenRect()
            .Max()
            .y;
    };
    // The list scrolls to its place, so the row gets up to two seconds to come within two units of
    // the top.
    app.Until([&] { return std::abs(top("Level 5") - listTop()) < 2; }, 2);
    // A row scrolled away is put back in the list's pool, or lies above the list's top.
    const Ref<SceneObject> first = SceneObject::Find("Level 1");
    EXPECT_TRUE(!first || !first->IsActiveInHierarchy() || top("Level 1") > listTop())
        << "the reached levels above are scrolled away";
    // A reward shows once its picture is in.
    app.Until("Level 5/Premium/PassLock");
    app.Until("Level 5/Free/Button");
    EXPECT_FALSE(app.IsVisible("Level 5/Free/PassLock"));

    // Takes "row/slot" apart at the first slash: "Level 5/Free" finds the row "Level 5" and looks
    // for "Free" inside it. Slot names repeat from row to row, so a search by slot name alone
    // could return another level's.
    const auto slot = [](const std::string& path) {
        const Ref<Transform> row = SceneObject::Find(path.substr(0, path.find('/')))->transform;
        return row->FindDescendant(path.substr(path.find('/') + 1))->sceneObject;
    };
    EXPECT_TRUE(slot("Level 5/Free")->GetComponent<ClipPlayer>()->IsPlaying("Highlight")) << "a reward to claim pulses";
    EXPECT_FALSE(slot("Level 7/Free")->GetComponent<ClipPlayer>()->IsPlaying("Highlight")) << "one beyond rests";
    const Ref<Transform> sparkles = slot("Level 5/Premium")->transform->FindDescendant("Sparkles");
    // Goals are counted from 0, so index 4 is level 5.
    const auto& reward =
        ChallengesService::Instance->GetActiveChallengesMasterConfig().GetSeasonalRewardsConfig().rewardGoals[4];
    EXPECT_EQ(sparkles->sceneObject->GetComponent<ParticleSystem>()->startColor,
              X_CustomItem::GetRarityColor(reward.premiumRewardDataSlug.rarity))
        << "a premium reward sparkles in its rarity's colour";
}

TEST_F(ChallengesJourney, AClaimedCapIsInTheCreatorsHeadListAndALockedPremiumPieceIsTriedOnWithThePassAtHand) {
    OpenMenu();
    OpenSeason(app);
    app.Tap("Level 1/Premium");
    app.Until("Season Glasses");
    app.Until("Pass");
    app.Tap("Pass");
    app.Until("TAVRIK PREMIUM SEASON 1");
    // Two panels are open, the pass over the progress panel. One Escape must take away the first
    // and leave the second, where the claim below is made.
    app.Key("Escape");
    app.UntilGone("TAVRIK PREMIUM SEASON 1");
    EXPECT_TRUE(UiManager::IsPanelOpen<ChallengesProgressionUIPanel>()) << "Escape closes the topmost panel only";

    app.Tap("Claim");
    app.Until("Unlocked!");
    app.Tap("Buttons/Creator");
    // The creator needs time to load and its character comes last, hence the longer limit.
    app.Until([] { return CharacterCreator::Characters && CharacterCreator::Characters->CharacterObject; }, 30);
    app.Until("Clothes");
    app.Tap("Clothes");
    app.Tap("HeadSlot");
    const auto list = [] {
        return dynamic_cast<CosmeticsPanel*>(CharacterCreator::Cosmetics.Get())->ItemSelection.Get();
    };
    app.Until([&] { return list()->IsActive() && !list()->itemButtons.empty(); }, 3);
    // The item is tested before its slug is read, because a button in the list may carry none.
    EXPECT_TRUE(std::ranges::any_of(list()->itemButtons, [](const Ref<ItemButton>& button) {
        return button->Item && button->Item->slug == "x_tt_cap1";
    })) << "the claimed cap is there to wear";
}

TEST_F(ChallengesJourney, ARewardWhosePictureHasNotComeIsOnlyASpinnerThatATapDoesNotOpen) {
    OpenMenu();
    // The proxy knows a request by this text, so it has to name the same size and route as the
    // app's own request for the picture.
    const std::string picture = WebConstants::GetResizedImagePayload(
        ImageSizes::Small, WebConstants::GAME_ITEMS_URL_RESIZE, "x_tt_glasses1.png");
    // Set before the season opens; once the picture had been fetched, there would be nothing left
    // to stall.
    proxy->Inject(picture, Fault::Stall);
    OpenSeason(app);
    // The spinner is checked with the request known to be under way, not merely before it was
    // made.
    app.Until([&] { return proxy->Count(picture) > 0; });
    EXPECT_TRUE(app.IsVisible("Level 1/Premium/Loading"));
    EXPECT_FALSE(app.IsVisible("Level 1/Premium/Button"));
    EXPECT_FALSE(app.IsVisible("Level 1/Free/Loading")) << "the cap's picture is in";
    app.Tap("Level 1/Premium");
    // One frame for the tap to take effect, so the check below would catch a preview that opened
    // at once.
    app.Step();
    EXPECT_FALSE(UiManager::IsPanelOpen<ChallengesAvatarClothingPreviewUIPanel>());

    // The stalled download is cut; its retry brings the picture, and with it the reward.
    proxy->Heal();
    app.Until("Level 1/Premium/Button");
    EXPECT_FALSE(app.IsVisible("Level 1/Premium/Loading"));
    app.Tap("Level 1/Premium");
    app.Until([] { return UiManager::IsPanelOpen<ChallengesAvatarClothingPreviewUIPanel>(); });
}

TEST_F(ChallengesJourney, ThePassOpenedFromAPreviewKeepsItsOwnModelAsThePreviewCloses) {
    OpenMenu();
    OpenSeason(app);
    app.Tap("Level 1/Premium");
    app.Until("Season Glasses");
    // Kept from before the pass opens, so that the closing of this very panel can be followed
    // later.
    const Ref<ChallengesAvatarClothingPreviewUIPanel> preview =
        UiManager::GetPanel<ChallengesAvatarClothingPreviewUIPanel>();
    ASSERT_TRUE(preview);
    // The preview's model must be on the stage first, or there would be no handover between the
    // two panels to test.
    app.Until([] { return Ui3DModelRenderViewManager::ShownPicture() != nullptr; });
    app.Tap("Pass");
    app.Until("TAVRIK PREMIUM SEASON 1");
    // The preview's way out ends after the pass has put its own avatar on the stage.
    app.Until([&] { return !preview || !preview->sceneObject->IsActiveInHierarchy(); });
    app.Until([] { return Ui3DModelRenderViewManager::ShownPicture() != nullptr; }, 3);
    const Ref<X_CharacterAsset> model =
        Ui3DModelRenderViewManager::Instance()->GetComponentInChildren<X_CharacterAsset>();
    ASSERT_TRUE(model) << "the pass's avatar is still shown";
    EXPECT_EQ(model->slug, "x_teen_boy");
    const auto wears = [&](const char* slug) {
        return std::ranges::any_of(model->GetComponentsInChildren<X_CustomItem>(),
                                   [&](const Ref<X_CustomItem>& item) { return item->slug == slug; });
    };
    // The pass's items come from their bundles on the workers.
    app.Until([&] { return wears("x_tt_crown1") && wears("x_tt_cape1") && wears("x_tt_visor1"); });
    EXPECT_TRUE(wears("x_tt_sneakers1")) << "over the character's own outfit";
}

TEST_F(ChallengesJourney, ARestartWithinADayCountsNoSecondLogin) {
    // The child run counts the day's login and stores it; the run after it starts from that stored
    // state.
    RunInChild([&] {
        OpenMenu();
        AwaitSettledSeason(app);
        EXPECT_EQ(ChallengeUtils::SeasonXp(), 50);
    });
    OpenMenu();
    app.Until([] { return ChallengesService::Instance && ChallengeUtils::SeasonXp() == 50; });
    app.Wait(3);
    EXPECT_FALSE(UiManager::IsPanelOpen<ChallengeCompleteUIPanel>()) << "no card";
    EXPECT_EQ(proxy->Count("addChallengeSeasonProgression"), 0);
    EXPECT_EQ(ChallengeUtils::SeasonXp(), 50);
    // The login is the first challenge held. A progress of 1 shows that the second start did not
    // add to it.
    EXPECT_EQ(Writer().Storage().challengesProgressionData.front().Progress, 1);
}

TEST_F(ChallengesJourney, TheSeasonWelcomesTheUserOnceAndLeadsToTheRewards) {
    RunInChild([&] {
        // Marks the welcome as unseen before the app starts, so that this run shows it whatever
        // the preference held.
        Preferences::SetInt(TavrikPreferenceConstants::HasSeenTheCheckitOutChallengeUiPanel, 0);
        OpenMenu();
        app.Until("Welcome to Tavrik Season 1");
        app.Tap("See the rewards");
        app.Until("Tavrik Cap");
        EXPECT_TRUE(app.IsVisible("Free"));
        EXPECT_TRUE(TavrikPreferenceUtils::HasChallengesCheckItOutPopupBeenShown());
    });
    // The preference is left alone this time, so the welcome stays away only because the first run
    // saved that it was shown.
    OpenMenu();
    app.Until([] { return ChallengesService::Instance && CustomItemList::IsLoaded(); });
    app.Wait(3);
    EXPECT_FALSE(app.IsVisible("Welcome to Tavrik Season 1"));
}

/// A tester's app, with the developer options that shorten the season's resets and its length.
class ChallengesByTester : public Journey {
protected:
    void OpenInStaging() {
        // Set before Start, so the app comes up in staging from its first frame.
        AppConfig::Instance().environment = WebEnvType::Staging;
        Start();
        AwaitSettledSeason(app);
    }

    void SetOption(const std::string& option, const std::string& value) {
        OpenDebug();
        Use(option, "Number");
        // Selects what the field holds, so the typed value replaces it: typing 60 into a field
        // holding 5 must not give 560.
        app.Key("Ctrl+A");
        app.Type(value);
        app.Key("Return");
    }

    void Run(const std::string& option) {
        OpenDebug();
        Use(option, "Run");
    }

    void CloseDebug() {
        app.Tap("CloseDebug");
        app.UntilGone("CloseDebug");
    }

    void OpenChallengesTab() {
        app.Tap("SeasonEntry");
        app.Until("ChallengesTab");
        app.Tap("ChallengesTab");
    }

    /// Whether the progress list's login cell shows its check.
    static bool IsLoginChecked() {
        // A closed panel or a cell not yet built also reads as unchecked, since each step passes
        // on an empty reference. A test that waits for the check to go should therefore also see
        // that the login is still listed.
        const Ref<ChallengesProgressionUIPanel> panel = UiManager::GetPanel<ChallengesProgressionUIPanel>();
        const Ref<Transform> cell = panel ? panel->transform->FindDescendant("Cell 1") : Ref<Transform>();
        const Ref<Transform> done = cell ? cell->FindDescendant("Done") : Ref<Transform>();
        return done && done->sceneObject->IsActiveSelf();
    }

private:
    void OpenDebug() {
        // The panel may still be open from the option before, so several options can be set in a
        // row with a single CloseDebug at the end.
        if (!app.IsVisible("CloseDebug")) {
            app.Tap("DebugTrigger");
        }
    }
    void Use(const std::string& option, const std::string& control) {
        const auto row = SceneObject::Find(option);
        // The list of options is longer than the panel may show, so the row is scrolled into view
        // before its control is tapped by path.
        ScrollRectExtensions::SnapTo(*row->GetComponentInParent<ScrollView>(), *row->GetComponent<UiRect>());
        app.Tap(option + '/' + control);
    }
};

TEST_F(ChallengesByTester, ADailyResetOfAMinuteReplacesTheSetWhileTheListIsOpen) {
    OpenInStaging();
    SetOption("Daily Challenge Rest Time In Seconds", "60");
    // The reset comes after the option, as it is the reset that sets the next time, now 60 seconds
    // ahead.
    Run("Reset Daily Challenges");
    CloseDebug();
    const DateTime firstReset = Writer().Storage().dailyResetDateTime->Value();
    EXPECT_NEAR(firstReset - DateTime::Now(), 60, 2);
    Writer().Storage().challengesProgressionData.front().Progress = 1;  // the login of the day, as it was
    OpenChallengesTab();
    app.Until("Log in");
    app.Until([] { return IsLoginChecked(); }, 1);

    // One second past the reset, with the list left open throughout, so the change has to reach
    // cells already on screen.
    app.Wait(61);
    app.Until([&] { return Writer().Storage().dailyResetDateTime->Value() > firstReset; }, 5);
    EXPECT_TRUE(app.IsVisible("Log in")) << "a new day's set, login first";
    app.Until([] { return !IsLoginChecked(); }, 1);
    EXPECT_TRUE(app.IsVisible("Daily"));
    EXPECT_TRUE(app.IsVisible("Weekly"));
}

TEST_F(ChallengesByTester, AfterTheSeasonEndsTheListGivesWayToItsNoticeAndNothingCounts) {
    OpenInStaging();
    HoldChallenges(Writer(), {{"daily_likegames"}});
    // One day back from now, so the season is over as soon as the option is entered.
    SetOption("Season end date from now in days", "-1");
    CloseDebug();
    MessageBroker::Instance().Publish(GameLikeEvent{});
    // The challenge was held at 0 and the season was already over when the like came, so it stays
    // at 0.
    EXPECT_EQ(Writer().Storage().Find({"daily_likegames"})->Progress, 0);
    OpenChallengesTab();
    app.Until("This season has ended.");
    EXPECT_FALSE(app.IsVisible("Log in"));
    EXPECT_FALSE(app.IsVisible("Daily"));
}

}  // namespace
}  // namespace tavrik
