/*
 * Drives the running app by taps, as a user would, and checks the coins and super likes that come
 * of it, both on screen and in the server's records. A journey opens the menu first; Admin then
 * changes the server's side directly, and RefreshWallet has the app fetch the new balance before
 * the test goes on. Journeys that buy something accept the terms beforehand. Failures are staged
 * by a proxy between app and server or by turning off the server's ads. One plain test checks
 * layout arithmetic without starting the app.
 */
#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "core/config/web_constants.h"
#include "core/preferences/preference_constants.h"
#include "economy/packs/asset_pack_service.h"
#include "economy/super_likes/super_likes_service.h"
#include "economy/wallet/economy_service.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/net/http.h"
#include "engine/platform/host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "server/administration.h"
#include "tests/journeys/journey.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/test_world.h"
#include "tools/drive/commands.h"
#include "tools/drive/other_app.h"
#include "ui/account/consent/gdpr_service.h"
#include "ui/framework/cells/preview_game_element_item.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/game_page/spend_super_likes_panel.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/shell/menu_widgets.h"
#include "ui/menu/shop/asset_pack_preview.h"
#include "ui/menu/shop/shop_screen.h"

namespace tavrik {
namespace {

/// The menu of a returning user, with the coins and super likes that the server holds for them.
class EconomyJourney : public Journey {
protected:
    // Changes made through this go to the server's own data, past the app, so a test that needs a
    // new balance on screen has to make the app fetch it.
    static server::Administration Admin() { return server::Administration(JoinPath(DataFolder(), "server")); }

    // The menu can count as active while the cover still lies over it, so both waits are needed
    // before the first tap.
    void OpenMenu() {
        Start();
        app.Until([] { return MainMenuUI::IsActive; });
        app.UntilGone("StartupCover");
    }

    /// The number that a header's balance shows; none while it is loading.
    static std::optional<int> Shown(const std::string& pill) {
        // A missing pill, a missing amount and a hidden amount all give none. None never equals a
        // number, so a wait such as Shown("Coins") == 0 holds on until the balance has loaded.
        const auto object = SceneObject::Find(pill);
        const auto amount = object ? object->transform->Find("Amount") : nullptr;
        if (!amount || !amount->sceneObject->IsActiveInHierarchy()) {
            return std::nullopt;
        }
        return ParseInt(amount->GetComponent<TextLabel>()->Text());
    }

    /// A purchase asks for the terms, which the first run accepted before this server knew the user.
    void AcceptTerms() {
        // The request is sent without awaiting its answer; the acceptance is seen when it turns up
        // in the economy user's data.
        GDPRService::SendAcceptedTOSRequest();
        app.Until([] { return EconomyService::Instance()->EconomyUserData().acceptedTos; }, 10);
    }

    void RefreshWallet() {
        // The clock moves on first, so this fetch falls at a later time than one made just before.
        // Because the request is awaited, LastFetchedWalletBalance can be read straight
        // afterwards.
        DateTime::AdvanceClock(6);
        Await(EconomyService::Instance()->RequestWalletBalanceAsync());
    }
};

// Three starts follow one another on the same saved data: the first shows 0 and then gets 100
// coins, the second counts from 0 up to 100, and the third must begin at 100.
TEST_F(EconomyJourney, AGrantBeforeAStartIsCountedUpToOnceAndShownAtOnceAfterARestart) {
    RunInChild([&] {
        OpenMenu();
        // The 0 has to be on screen before the grant, as it is the figure from which the next
        // start counts up.
        app.Until([] { return Shown("Coins") == 0; });
        Admin().GrantCoins(Authenticator::CurrentUser.id, 100, false);
    });
    RunInChild([&] {
        OpenMenu();
        app.Until([] { return Shown("Coins").has_value(); });
        // One figure is noted for each frame, for at most 90 frames. A balance that is missing for
        // a frame is noted as -1, which the check for figures between 0 and 100 leaves out.
        std::vector<int> seen;
        for (int frame = 0; frame < 90 && Shown("Coins") != 100; ++frame) {
            seen.push_back(Shown("Coins").value_or(-1));
            app.Step();
        }
        EXPECT_EQ(Shown("Coins"), 100) << "within about a second";
        EXPECT_TRUE(std::ranges::any_of(seen, [](int shown) { return shown > 0 && shown < 100; }))
            << "counted, not jumped";
    });
    OpenMenu();
    // This wait ends at the first figure of any size, so a count that began again at 0 would fail
    // the check below.
    app.Until([] { return Shown("Coins").has_value(); });
    EXPECT_EQ(Shown("Coins"), 100) << "no count after a restart";
}

TEST(ShopScreenDynamicLayout, ThePacksViewIsAsTallAsItsRowsAndTheirGaps) {
    struct Case {
        int packs;
        bool portrait;
        float height;
    };
    // Upright, each pack has a row of 480: three rows and two gaps of 20 make 1480. Sideways, two
    // packs share a row of 400, and an odd one still takes a whole row: three packs make 820,
    // while one or two make 400. A gap lies only between rows, and a count of zero or less gives 0
    // rather than a negative height.
    for (const Case& shape : {Case{3, true, 3 * 480 + 2 * 20}, Case{3, false, 2 * 400 + 20}, Case{2, false, 400},
                              Case{1, false, 400}, Case{0, true, 0}, Case{0, false, 0}, Case{-1, true, 0}}) {
        EXPECT_FLOAT_EQ(ShopScreenDynamicLayout::AssetPackViewHeight(shape.packs, shape.portrait, 480, 400, 20),
                        shape.height)
            << shape.packs << (shape.portrait ? " upright" : " sideways");
    }
}

// Sweet Treats holds 30 elements and Space Outpost 29, against pages of 29.
TEST_F(EconomyJourney, APacksPreviewPagesItsElementsAndItsNewMarkGoesWhenItCloses) {
    OpenMenu();
    app.Tap("Coins");
    app.Until("Sweet Treats");
    const auto packs = AssetPackService::Instance();
    // Asserted, because the later fall to 2 means nothing unless the count begins at 3.
    ASSERT_EQ(packs->NewAssetPacksCount(), 3);
    // The strip is looked up anew at every call, so that no pointer to it is kept while the
    // preview closes and opens for another pack.
    const auto strip = [] {
        return UiManager::GetPanel<ProAssetsPreviewPanel>()
            ->GetComponentInChildren<ProAssetsPreviewGameElementButtons>();
    };
    const auto shown = [&] { return strip()->ActiveItems().size(); };
    // The strip's end scrolls out of sight; its buttons are pressed as a tap would.
    const auto loadMore = [&] {
        // A single frame is stepped, so the next page has to be in the strip by then.
        strip()->LoadMoreButton()->Click();
        app.Step();
    };
    const auto offersMore = [&] { return strip()->LoadMoreButton()->sceneObject->IsActiveSelf(); };

    app.Tap("Sweet Treats");
    app.Until("ProAssetsPreviewPanel/Close");
    // The first page holds 29 of the 30 elements, so more is offered; the second brings the one
    // left over, and the offer goes.
    EXPECT_EQ(shown(), 29);
    EXPECT_EQ(UiManager::GetPanel<ProAssetsPreviewPanel>()->PreviewedSlug(), strip()->ActiveItems().front()->slug)
        << "the first is shown";
    EXPECT_TRUE(offersMore());
    loadMore();
    EXPECT_EQ(shown(), 30);
    EXPECT_FALSE(offersMore());
    // The thirtieth element came with the second page; pressing it shows that elements loaded
    // later can be previewed like the first ones.
    strip()->ActiveItems().back()->GetButton().Click();
    app.Until(
        [&] {
            return UiManager::GetPanel<ProAssetsPreviewPanel>()->PreviewedSlug() == strip()->ActiveItems().back()->slug;
        },
        2);
    app.Tap("ProAssetsPreviewPanel/Back");
    app.UntilGone("ProAssetsPreviewPanel/Close");
    // Having been previewed, this pack alone loses its mark: 3 new packs become 2.
    EXPECT_FALSE(packs->IsAssetPackNew("sweettreats"));
    EXPECT_EQ(packs->NewAssetPacksCount(), 2);

    app.Tap("Space Outpost");
    app.Until("ProAssetsPreviewPanel/Close");
    // A pack of exactly one full page cannot be told from a longer one, so more is offered. The
    // press then brings nothing, the count stays at 29, and the offer goes.
    EXPECT_EQ(shown(), 29);
    EXPECT_TRUE(offersMore());
    loadMore();
    EXPECT_EQ(shown(), 29) << "an empty page";
    EXPECT_FALSE(offersMore());
}

// The collection shop's button, which no scene shows yet, opens the packs on their own and counts the new ones.
TEST_F(EconomyJourney, TheCollectionShopListsThePacksAndCountsThoseNotYetSeen) {
    OpenMenu();
    // The button is inactive at this point, so the search has to include inactive objects.
    const auto button = SceneObject::Find("CollectionShop", Include::Inactive);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->IsActiveSelf()) << "hidden as it wakes";
    // A badge that is not there reads as "hidden", so its absence shows up as a plain text
    // mismatch in a failed check.
    const auto badge = [] {
        const auto pill = SceneObject::Find("NewPacks");
        const auto count = pill ? pill->transform->Find("Text") : nullptr;
        return count ? count->GetComponent<TextLabel>()->Text() : "hidden";
    };
    // The badge is read right after the button is shown, with no wait between, so the packs must
    // be in the cache by then.
    app.Until([] { return AssetPackService::Instance()->AssetPackCache.GetCachedAssetPacks().size() == 3; });
    button->SetActive(true);
    EXPECT_EQ(badge(), "3");
    app.Tap("CollectionShop");
    app.Until("AssetPacksPanel/Close");
    app.Until("Royal Treasure");
    app.Tap("Royal Treasure");
    app.Until("ProAssetsPreviewPanel/Close");
    app.Tap("ProAssetsPreviewPanel/Close");
    app.UntilGone("ProAssetsPreviewPanel/Close");
    EXPECT_TRUE(app.IsVisible("AssetPacksPanel/Close")) << "the list stays under the preview";
    app.Tap("AssetPacksPanel/Close");
    app.UntilGone("AssetPacksPanel/Close");
    // Royal Treasure has been previewed, so 2 of the 3 packs are still new.
    EXPECT_EQ(badge(), "2");
}

// One coin short, the notice leads to the shop, and the shop back to the preview; with enough the coins fall once.
TEST_F(EconomyJourney, APackIsBoughtFromItsPreviewOnceItsPriceIsThere) {
    OpenMenu();
    AcceptTerms();
    // The pack costs 100 coins, so 99 is the largest balance that must be refused.
    Admin().GrantCoins(Authenticator::CurrentUser.id, 99, false);
    RefreshWallet();
    app.Tap("Coins");
    app.Tap("Royal Treasure");
    app.Until("ProAssetsPreviewPanel/Close");
    // An element is picked by hand, so that the check after the detour through the shop has a
    // choice to find again.
    app.Tap("x_royal_throne");
    app.Tap("Buy");
    app.Tap("Confirm");
    app.Until("Not enough coins", 10);
    app.Tap("Get coins");
    // Both conditions matter: the shop has to take the preview's place, not merely open along with
    // it.
    app.Until([] { return UiManager::IsPanelOpen<ShopScreen>() && !UiManager::IsPanelOpen<ProAssetsPreviewPanel>(); });
    // The balance is now 99 + 1 = 100, exactly the price.
    Admin().GrantCoins(Authenticator::CurrentUser.id, 1, false);
    RefreshWallet();
    app.Tap("ShopScreen/Back");
    app.Until("ProAssetsPreviewPanel/Close");
    EXPECT_EQ(UiManager::GetPanel<ProAssetsPreviewPanel>()->PreviewedSlug(), "x_royal_throne") << "back as it was";
    app.Tap("Buy");
    app.Tap("Confirm");
    app.Until("The pack is yours: its 4 assets are in your library.", 10);
    // This Confirm closes the message of success, which leaves Buy free to be tapped again.
    app.Tap("Confirm");
    RefreshWallet();
    EXPECT_EQ(EconomyService::Instance()->LastFetchedWalletBalance().totalBalance(), 0);
    // The second purchase is tried with 0 coins. For an owned pack it must succeed again, neither
    // refused for want of coins nor taking the balance below 0.
    app.Tap("Buy");
    app.Tap("Confirm");
    app.Until("The pack is yours: its 4 assets are in your library.", 10);
    RefreshWallet();
    EXPECT_EQ(EconomyService::Instance()->LastFetchedWalletBalance().totalBalance(), 0) << "owned, it costs nothing";
}

TEST_F(EconomyJourney, APackPurchaseThatTheServerFailsIsToldAndTakesNoCoins) {
    OpenMenu();
    AcceptTerms();
    Admin().GrantCoins(Authenticator::CurrentUser.id, 100, false);
    RefreshWallet();
    const std::string root = WebConstants::BrowserRootURL();
    // The port is what follows the last colon: a root that ends in ":8080" gives 8080. The search
    // runs from the end because the scheme has a colon too.
    const int serverPort = std::stoi(root.substr(root.rfind(':') + 1));
    FaultProxy proxy(serverPort);
    // From here the app's calls to the local server pass through the proxy. The mapping is held by
    // Http and not by the proxy, so the test has to set it back at its end.
    Http::MapHost(WebConstants::LocalServerHost, proxy.Port());
    proxy.Inject("buyAssetPack", Fault::ServerError);

    app.Tap("Coins");
    app.Tap("Royal Treasure");
    app.Until("ProAssetsPreviewPanel/Close");
    app.Tap("Buy");
    app.Tap("Confirm");
    app.Until("The pack could not be bought. No coins were taken: check your connection and try again.", 10);
    // A grant of 0 changes nothing and returns the balance, which asks the server itself instead
    // of trusting what the app last fetched.
    EXPECT_EQ(Admin().GrantCoins(Authenticator::CurrentUser.id, 0, false), 100);

    proxy.Heal();
    app.Tap("OK");
    app.Tap("Buy");
    app.Tap("Confirm");
    app.Until("The pack is yours: its 4 assets are in your library.", 10);
    // An owned pack costs nothing, so a balance still at 100 would mean that the failed attempt
    // had handed the pack over.
    EXPECT_EQ(Admin().GrantCoins(Authenticator::CurrentUser.id, 0, false), 0) << "the pack was not already paid";
    // The proxy ends with this test, so calls are pointed back at the server's own port.
    Http::MapHost(WebConstants::LocalServerHost, serverPort);
}

TEST_F(EconomyJourney, TheFreeSuperLikeIsClaimedInTheShopAndGivenToAGameOnceHoweverOftenGiveIsTapped) {
    OpenMenu();
    // The balance has to be loaded as 0 first, so that the 1 after the claim is a change.
    app.Until([] { return Shown("SuperLikes") == 0; });
    app.Until("SuperLikeBadge");
    app.Tap("SuperLikes");
    app.Until("Claim");
    app.Tap("Claim");
    app.Until([] { return Shown("ShopSuperLikes") == 1; });
    // The claim starts the countdown to the next free super like, which moments later stands just
    // under 24 hours.
    app.Until("23h 59m", 2);
    app.Wait(0.6);
    EXPECT_FALSE(app.IsVisible("SuperLikeBadge")) << "gone within 30 frames of the claim";
    app.Tap("ShopScreen/Back");
    app.UntilGone("Claim");

    SearchQueryParameters search(QueryEnum::ListGames, 1, 0);
    search.title = "Sky Steps";
    // This copy is taken before the gift; its count of super likes is the starting point for the
    // check at the end.
    const GameData game = Await(Queries::Instance()->QueryGamesList(search)).value().at(0);
    MainMenuUI::GameScreen()->ShowGameScreen(game, MainMenuUI::PlayScreen().Get());
    app.UntilGone("GameLoading");
    app.Tap("SuperLike");
    app.Until("Give");
    // The amount goes up to 2 while the user has 1, which brings up GetMore; Fewer takes it back
    // to 1, which can be given.
    app.Tap("More");
    EXPECT_TRUE(app.IsVisible("GetMore")) << "two is more than the user has";
    app.Tap("Fewer");
    // The point is found once and tapped twice. Looking up Give by name for the second tap could
    // fail, as the first may already have changed the panel.
    const Vector2 give = app.PointOn("Give");
    app.TapAt(give);
    app.TapAt(give);
    app.Until([] { return !UiManager::IsPanelOpen<SpendSuperLikesPanel>(); }, 10);
    app.Until([] { return Shown("SuperLikes") == 0; });
    // A second gift, had one been sent, gets time to reach the server before the count is read.
    app.Wait(1);
    const GameData after =
        Await(Queries::Instance()->PostQuery("getGame", {{"id", game.id}})).Get<GameData>("data.getGame");
    EXPECT_EQ(after.superLikes, game.superLikes + 1) << "a double tap gives once";
    EXPECT_EQ(Authenticator::CurrentUser.superLikes, 0);
    EXPECT_TRUE(app.IsVisible("SuperLiked"));
}

TEST_F(EconomyJourney, APackageOfSuperLikesIsOfferedOnlyForItsWholePrice) {
    OpenMenu();
    AcceptTerms();
    // The package costs 120 coins, so this is one short.
    Admin().GrantCoins(Authenticator::CurrentUser.id, 119, false);
    RefreshWallet();
    app.Tap("Coins");
    app.Until("15 super likes");
    app.Tap("superlikes-medium/Buy");
    app.Until("Not enough coins");
    app.Tap("Get coins");
    app.UntilGone("Not enough coins");

    Admin().GrantCoins(Authenticator::CurrentUser.id, 1, false);
    RefreshWallet();
    // 119 + 1 = 120. The header has to show the full price before Buy is tapped again.
    app.Until([] { return Shown("ShopCoins") == 120; });
    app.Tap("superlikes-medium/Buy");
    app.Until("Buy super likes?");
    app.Tap("Buy");
    app.Until([] { return Shown("ShopSuperLikes") == 15; });
    app.Until([] { return Shown("ShopCoins") == 0; });
}

// Two devices of one user buy the 50-coin package with 60 coins between them, within moments of each other: the
// server lets one purchase through and refuses the other, whichever comes first, and 10 coins are left.
TEST_F(EconomyJourney, TwoDevicesOfOneUserCannotBothSpendTheSameCoins) {
    OpenMenu();
    // Both devices need the same account, so this app signs in as Ada too; her id is what the
    // grants below go to.
    const std::string ada = OtherDevice::SignInAsAda(app);
    AcceptTerms();
    Admin().GrantCoins(ada, 60, false);
    RefreshWallet();
    app.Tap("PlayTab");
    app.Tap("Coins");
    app.Until([] { return Shown("ShopCoins") == 60; });

    // The other device comes to the same question, says where it is, and answers it at once.
    OtherApp other({"--server", WebConstants::BrowserRootURL()},
                   "until ProfileTab 60\n" + OtherDevice::SignInCommands +
                       "tap PlayTab\nuntil Coins 30\ntap Coins\nuntil \"5 super likes\" 30\nwait 6\ntap "
                       "superlikes-small/Buy\nuntil \"Buy super likes?\" 10\nlist\ntap Buy\nwait 5\nlist\n");
    app.Tap("superlikes-small/Buy");
    app.Until("Buy super likes?");
    // Both questions have to be open before either is answered. Otherwise the later device could
    // find 10 coins left and meet the notice instead of the question, and the two purchases would
    // not compete.
    ASSERT_TRUE(OtherDevice::Reached(other, "Buy super likes?")) << other.Output();
    app.Tap("Buy");
    const auto refused = [&] { return app.IsVisible("Not enough coins") || app.IsVisible("That did not work"); };
    // Either outcome ends the wait, since this device may win or lose; which one it was is read
    // just after.
    app.Until([&] { return refused() || Shown("ShopSuperLikes") == 5; }, 30);
    const bool mineWent = !refused();
    ASSERT_TRUE(other.Finished(60)) << other.Output();

    // The text from the last showing of the question onwards holds what the final list wrote after
    // the purchase. Reached has already found the question in the output, so the search cannot
    // come up empty.
    const std::string theirs = other.Output().substr(other.Output().rfind("Buy super likes?"));
    const bool theirsWent =
        theirs.find("Not enough coins") == std::string::npos && theirs.find("That did not work") == std::string::npos;
    EXPECT_NE(mineWent, theirsWent) << "exactly one of the two purchases goes through\n" << theirs;
    // 60 - 50 = 10 on the server; two purchases would have needed 100, and none would have left
    // 60.
    EXPECT_EQ(Admin().GrantCoins(ada, 0, false), 10);
    app.Until([] { return Shown("ShopCoins") == 10; }, 10);
    // The user is fetched again because the other device may be the one that bought; the account
    // holds 5 super likes either way.
    Await(Authenticator::GetUserMe());
    EXPECT_EQ(Authenticator::CurrentUser.superLikes, 5);
}

TEST_F(EconomyJourney, AnAdThatCannotBeFilledIsToldAndTheNextOnePlays) {
    OpenMenu();
    app.Tap("SuperLikes");
    app.Until("Claim");
    // The free super like makes the starting count 1, against which both ads are measured.
    app.Tap("Claim");
    app.Until("WatchAd");
    Admin().SetAdFill(false);
    app.Tap("WatchAd");
    app.Tap("WatchAdNow");
    app.Until("No ad can be shown right now. Try again in a moment.", 10);
    app.Tap("OK");
    // The ad that was not shown has earned nothing: the count is still 1.
    EXPECT_EQ(Authenticator::CurrentUser.superLikes, 1);

    Admin().SetAdFill(true);
    app.Tap("WatchAd");
    app.Tap("WatchAdNow");
    app.Until("CloseAd", 10);
    app.Wait(16);
    app.Tap("CloseAd");
    app.Until("ConfirmReward", 10);
    // The reward must arrive before ConfirmReward is tapped, so it does not hang on that tap.
    app.Until([] { return Authenticator::CurrentUser.superLikes == 2; }, 10);
    app.Tap("ConfirmReward");
}

TEST_F(EconomyJourney, AVerifiedCreatorPaysOutEarnedCoinsThroughThePaymentsPages) {
    OpenMenu();
    Admin().CreateAccount("ada@example.org", "correct horse", "Ada");
    auto login = Authenticator::LoginWithEmailAndPassword("ada@example.org", "correct horse");
    app.Until([&] { return login.IsDone(); });
    ASSERT_TRUE(login.Result());
    Admin().SetVerification(Authenticator::CurrentUser.id, "Accepted");
    // The last argument marks coins as earned. These make up the convertible balance, which is
    // what a payout draws on.
    Admin().GrantCoins(Authenticator::CurrentUser.id, 19, true);
    const auto selectMethod = [] { return SceneObject::Find("SelectMethod")->GetComponent<Button>(); };
    app.Tap("Coins");
    app.Tap("PayoutTab");
    app.Until("SelectMethod");
    EXPECT_FALSE(selectMethod()->IsInteractable()) << "19 earned coins";

    // 19 + 981 = 1000 earned coins. Going to another tab and back makes the payout page show the
    // new balance.
    Admin().GrantCoins(Authenticator::CurrentUser.id, 981, true);
    app.Tap("GetTab");
    app.Tap("PayoutTab");
    app.Until("$2.08");
    EXPECT_TRUE(selectMethod()->IsInteractable());
    const auto typeAmount = [&](const char* amount) {
        app.Tap("AmountField");
        // Selecting the old amount lets the typing replace it; otherwise 1000 typed after 5 would
        // read 51000.
        app.Key("Ctrl+A");
        app.Type(amount);
        app.Tap("Estimate");
    };
    typeAmount("5");
    app.Until("$0.04", 2);
    typeAmount("1000");
    app.Until("$2.08", 2);

    // The payments page, as a user fills it in: it answers the app with the chosen method.
    const auto chooseMethod = [&] {
        // The list of opened links grows with each call, so the wait is for a link beyond those
        // already there, not for the one from the earlier payout.
        const std::size_t opened = HeadlessHost::Get().openedLinks.size();
        app.Tap("SelectMethod");
        app.Until([&] { return HeadlessHost::Get().openedLinks.size() > opened; }, 10);
        const std::string page = HeadlessHost::Get().openedLinks.back();
        // The 8 skips "session=" itself, and the value runs to the first "&". This relies on the
        // session being the link's first parameter and returnUrl its last, as that one is read to
        // the end.
        const std::size_t start = page.find("session=") + 8;
        const std::string session = page.substr(start, page.find('&') - start);
        const std::string returnUrl = page.substr(page.find("returnUrl=") + 10);
        const HttpResponse chosen =
            Await(Http::Send({.method = "POST",
                              .url = page.substr(0, page.find('?')),
                              .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                              .body = "session=" + session + "&returnUrl=" + returnUrl + "&method=card"}));
        ASSERT_TRUE(chosen.Header("Location")) << chosen.ToText();
        // No browser follows the redirect here, so its target is fetched by hand; that is how the
        // app hears of the chosen method.
        Await(Http::Get(*chosen.Header("Location")));
        app.Until("Request the payout", 10);
    };
    chooseMethod();
    app.Tap("CancelPayout");
    app.Until("SelectMethod", 10);
    RefreshWallet();
    EXPECT_EQ(EconomyService::Instance()->LastFetchedWalletBalance().convertibleBalance, 1000) << "cancelled";

    chooseMethod();
    // 3% of $2.08 is 6.24 cents, rounded up to 7, and 208 - 7 = 201 cents.
    EXPECT_TRUE(app.IsVisible("$2.01")) << "$2.08 less a fee of 3% rounded up";
    app.Tap("Request");
    app.Until("Payout requested", 10);
    app.Tap("Done");
    app.Until([] { return EconomyService::Instance()->LastFetchedWalletBalance().convertibleBalance == 0; }, 10);
}

TEST_F(EconomyJourney, EarnAsksAGuestToSignInAndASignedInCreatorMaySkipItsIntroduction) {
    OpenMenu();
    Admin().CreateAccount("ada@example.org", "correct horse", "Ada");
    app.Tap("Coins");
    app.Tap("EarnTab");
    app.Until("Sign in to earn coins and see your earnings.", 5);
    EXPECT_TRUE(app.IsVisible("Earn coins with your games"));
    EXPECT_TRUE(app.IsVisible("Continue with a player account")) << "the way to sign in";
    EXPECT_FALSE(app.IsVisible("SeeEarnings"));

    // Signed in meanwhile, the tab offers the earnings.
    auto login = Authenticator::LoginWithEmailAndPassword("ada@example.org", "correct horse");
    app.Until([&] { return login.IsDone(); }, 30);
    ASSERT_TRUE(login.Result());
    // EarnTab is not tapped again: the page that is already open has to change by itself once the
    // login is done.
    app.Until("SeeEarnings", 10);
    EXPECT_FALSE(app.IsVisible("Sign in to earn coins and see your earnings."));
    // The switch is set before leaving the introduction, so that the choice is in place when
    // SeeEarnings is tapped.
    app.Tap("SkipSwitch");
    app.Tap("SeeEarnings");
    app.Until("No revenues yet", 10);

    // The shop is closed and opened again to show that the choice outlasts the visit in which it
    // was made.
    app.Tap("ShopScreen/Back");
    app.UntilGone("EarnTab");
    app.Tap("Coins");
    app.Tap("EarnTab");
    app.Until("No revenues yet", 10);
    EXPECT_FALSE(app.IsVisible("Earn coins with your games")) << "the introduction is skipped from then on";
}

TEST_F(EconomyJourney, EarningsThatTheServerCannotGiveAreToldAndTheShopGoesBackToGet) {
    OpenMenu();
    Admin().CreateAccount("ada@example.org", "correct horse", "Ada");
    auto login = Authenticator::LoginWithEmailAndPassword("ada@example.org", "correct horse");
    app.Until([&] { return login.IsDone(); });
    ASSERT_TRUE(login.Result());
    // With the introduction skipped beforehand, EarnTab leads straight to the request for
    // earnings, which is the one made to fail.
    Preferences::SetInt(TavrikPreferenceConstants::EconomySkpIntroductionKey, 1);
    const std::string root = WebConstants::BrowserRootURL();
    const int serverPort = std::stoi(root.substr(root.rfind(':') + 1));
    FaultProxy proxy(serverPort);
    Http::MapHost(WebConstants::LocalServerHost, proxy.Port());
    proxy.Answer("/economy/v1/earnings", 503, "{}");

    app.Tap("Coins");
    app.Tap("EarnTab");
    app.Until("The server is not available right now. Try again in a moment.", 10);
    app.Tap("OK");
    // The free super like belongs to the Get tab, so its Claim button shows that the shop has left
    // Earn.
    app.Until("FreeSuperLike/Claim", 10);

    proxy.Heal();
    app.Tap("EarnTab");
    app.Until("No revenues yet", 10);
    Http::MapHost(WebConstants::LocalServerHost, serverPort);
}

}  // namespace
}  // namespace tavrik
