#include <sstream>
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/x_assets.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/graph_answer.h"
#include "backend/rest/remote_get_request.h"
#include "backend/rest/web_form_field.h"
#include "core/config/web_constants.h"
#include "core/preferences/preference_constants.h"
#include "economy/wallet/economy_service.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/json.h"
#include "engine/io/preferences.h"
#include "engine/net/http.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/connection/host_options.h"
#include "server/administration.h"
#include "tests/economy/other_device.h"
#include "tests/journeys/game_pages_journey.h"
#include "ui/account/consent/gdpr_service.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/trade/tradable_menu.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

/// A game that another creator has published on this app's server, with a medkit on sale for coins.
class CreatorPurchaseJourney : public GamePagesJourney {
protected:
    static server::Administration Admin() { return server::Administration(JoinPath(DataFolder(), "server")); }

    CreatorPurchaseJourney() {
        PutPlayer();
        SaveGameSceneAsset& medkit = Put("x_medkit", {0, 0, 5}, {{"IsInventoryAsset", "1"}});
        medkit.newExchangeProperties.isManuallyEnabled = true;
        medkit.newExchangeProperties.coinsAmount = 40;
        game.name = "Medkit Shop";
    }

    void PriceMedkit(int coins) {
        for (SaveGameSceneAsset& asset : game.assetsInScene) {
            if (asset.slug == "x_medkit") {
                asset.newExchangeProperties.coinsAmount = coins;
            }
        }
    }

    /// To the signed-in user, who accepts the economy's terms first; the app's wallet is fetched again.
    void GiveCoins(int coins) {
        Await(GDPRService::SendAcceptedTOSRequest());
        app.Until([] { return EconomyService::Instance()->EconomyUserData().acceptedTos; }, 10);
        Admin().GrantCoins(Authenticator::CurrentUser.id, coins, false);
        DateTime::AdvanceClock(6);
        Await(EconomyService::Instance()->RequestWalletBalanceAsync());
    }
    void GiveSixtyCoins() { GiveCoins(60); }

    int Medkits() { return ValidateTradeProvider::Progress(Player(), "x_medkit"); }

    /// Pays with coins in the open menu, and checks that the item came and what the two wallets then hold.
    void BuyWithCoins(const std::string& slug, int64_t left, const std::string& creator, int64_t earned) {
        app.Tap("CoinsButton");
        app.Until([&] { return ValidateTradeProvider::Progress(Player(), slug) == 1; }, 10);
        EXPECT_EQ(Admin().GrantCoins(Authenticator::CurrentUser.id, 0, false), left);
        EXPECT_EQ(Admin().GrantCoins(creator, 0, true), earned) << "earned by the creator";
    }

    /// Plays the game, and walks up to the medkit until its menu opens.
    void OpenMedkitMenu(const GameData& published, Vector3 before = {0, 0, 3}) {
        AsyncSceneLoader::Play(published, {});
        app.Until([] { return GameManager::IsRunning(); }, 30);
        AwaitRun();
        MovePlayerTo(before);
        app.Wait(1.5);
        app.TapAt(app.PointOn("Exchange/Disc"));
        app.Until("CoinsButton", 3);
    }
    /// The premium one, put at (-20, 0, 5).
    void OpenGoldenMedkitMenu(const GameData& published) { OpenMedkitMenu(published, {-20, 0, 3}); }

    /// Signs a new user in on the server alone, and publishes the game as theirs. Gives their id and the game. With an
    /// e-mail address, the creator is an account that signs in with it and the password "correct horse".
    std::pair<std::string, GameData> PublishAsAnotherCreator(const std::string& email = "") {
        HttpRequest signIn{.method = "POST", .url = WebConstants::BrowserRootURL() + "auth/v1/anonymous", .body = "{}"};
        if (!email.empty()) {
            Admin().CreateAccount(email, "correct horse", "Maker");
            signIn.url = WebConstants::BrowserRootURL() + "auth/v1/password";
            signIn.body = Json({{"email", email}, {"password", "correct horse"}}).dump();
        }
        signIn.headers = {{"Content-Type", "application/json"}};
        const HttpResponse session = Await(Http::Send(signIn));
        EXPECT_EQ(session.statusCode, 200) << session.body;
        const Json creator = ParseJson(session.body, "the session");
        const GameData sample = SampleGame();
        const auto file = [&](const char* field, const std::string& name, const char* type) {
            return WebFormField::File(field, Await(RemoteGetRequest::Get(WebConstants::GAMES_URL() + name)).body, name,
                                      type);
        };
        HttpRequest upload{.method = "POST", .url = WebConstants::SERVERLESS_REST_URL() + "game/"};
        upload.headers = {{"token", creator.at("idToken").get<std::string>()}};
        upload.form = ToHttpForm({WebFormField::File("savegame", Gzip(game.ToText()), "shop.gz", "application/gzip"),
                                  file("coverPicture", sample.coverPicture, "image/jpeg"),
                                  file("heightmap", sample.heightmap, "image/png"),
                                  {"title", game.name},
                                  {"description", "A medkit for coins."},
                                  {"genreId", sample.genreId},
                                  {"isMultiplayer", "false"},
                                  {"isBranching", "false"},
                                  {"draftIdInTheDevice", "shop"}});
        const HttpResponse published = Await(Http::Send(upload));
        EXPECT_EQ(published.statusCode, 200) << published.body;
        return {creator.at("userId").get<std::string>(), GraphAnswer::Parse(published.body).Get<GameData>()};
    }
};

// The coins go from the player's wallet to the creator's earnings, once, and the medkit is the player's.
TEST_F(CreatorPurchaseJourney, AnItemBoughtInAnotherCreatorsGamePaysThatCreatorOnce) {
    OpenMenu();
    GiveSixtyCoins();
    const auto [creator, published] = PublishAsAnotherCreator();

    OpenMedkitMenu(published);
    EXPECT_TRUE(app.IsVisible("40"));
    BuyWithCoins("x_medkit", 20, creator, 40);
}

// With 10 coins the player pays 5 for the medkit and a watched ad for the potion; the creator, signed in on this app
// afterwards, finds both in the game's earnings.
TEST_F(CreatorPurchaseJourney, FiveCoinsAndAnAdPaidInAnotherCreatorsGameShowInTheirEarnings) {
    PriceMedkit(5);
    SaveGameSceneAsset& potion = Put("x_potion", {10, 0, 5}, {{"IsInventoryAsset", "1"}});
    potion.newExchangeProperties.isManuallyEnabled = true;
    potion.newExchangeProperties.isAd = true;
    OpenMenu();
    GiveCoins(10);
    const auto [creator, published] = PublishAsAnotherCreator("maker@example.org");

    OpenMedkitMenu(published);
    EXPECT_TRUE(app.IsVisible("5"));
    app.Tap("CoinsButton");
    app.Until([&] { return Medkits() == 1; }, 10);
    EXPECT_EQ(Admin().GrantCoins(Authenticator::CurrentUser.id, 0, false), 5);
    app.UntilGone("TradeName", 5);

    MovePlayerTo({10, 0, 3});
    app.Wait(1.5);
    app.TapAt(app.PointOn("Exchange/Disc"));
    app.Until("AdsButton", 3);
    app.Tap("AdsButton");
    app.Until("CloseAd", 10);
    app.Wait(16);
    app.Tap("CloseAd");
    app.Until([&] { return ValidateTradeProvider::Progress(Player(), "x_potion") == 1; }, 10);
    app.UntilGone("TradeName", 5);
    // The view is reported once the reward is in.
    app.Until(
        [] { return Admin().AdLoads().size() == 1 && Admin().AdLoads()[0].find(" counted ") != std::string::npos; },
        10);

    app.Tap("Pause");
    app.Tap("QuitPlay");
    app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible(); }, 60);
    auto login = Authenticator::LoginWithEmailAndPassword("maker@example.org", "correct horse");
    app.Until([&] { return login.IsDone(); }, 30);
    ASSERT_TRUE(login.Result());
    Preferences::SetInt(TavrikPreferenceConstants::EconomySkpIntroductionKey, 1);
    app.Tap("Coins");
    app.Tap("EarnTab");
    app.Until("Medkit Shop", 10);
    // The game's row, as the two lines after its title: its ad views, then its coins.
    const auto row = [&] {
        std::istringstream list(app.List());
        std::string line;
        while (std::getline(list, line) && line.find("\"Medkit Shop\" (Title)") == std::string::npos) {
        }
        std::string views;
        std::string coins;
        std::getline(list, views);
        std::getline(list, coins);
        return views.substr(0, views.find(" at ")) + " " + coins.substr(0, coins.find(" at "));
    };
    app.Until([&] { return row() == "  text \"1\" (Amount)   text \"5\" (Amount)"; }, 10);
}

// With 4 coins the 5-coin medkit is refused before any request, and the notice's button opens the shop over the game.
TEST_F(CreatorPurchaseJourney, FourCoinsForAFiveCoinItemOpenTheShopOverTheGame) {
    PriceMedkit(5);
    OpenMenu();
    GiveCoins(4);
    const auto [creator, published] = PublishAsAnotherCreator();

    OpenMedkitMenu(published);
    app.Tap("CoinsButton");
    app.Until("Not enough coins", 5);
    EXPECT_TRUE(app.IsVisible("You need more coins to get this."));
    EXPECT_EQ(proxy->Count("creator-transactions"), 0);
    app.Tap("Get coins");
    app.Until("GetTab", 5);
    EXPECT_TRUE(GameManager::IsRunning()) << "the shop opens over the game";
    EXPECT_FALSE(app.IsVisible("TradeName")) << "and the menu steps aside";
    // A pack's preview shows over the game as well, its buttons free to tap.
    app.Tap("Royal Treasure");
    app.Until("ProAssetsPreviewPanel/Close");
    app.Tap("ProAssetsPreviewPanel/Close");
    app.Until("GetTab", 5);
    app.Key("Escape");
    app.UntilGone("GetTab", 5);
    app.Until("TradeName", 5);
    EXPECT_TRUE(GameManager::IsRunning());
    EXPECT_EQ(Medkits(), 0);
    EXPECT_EQ(Admin().GrantCoins(Authenticator::CurrentUser.id, 0, false), 4);
}

// The server failing, the purchase is tried five times and then told as unavailable; nothing is charged and the menu
// stays, so that a later try goes through.
TEST_F(CreatorPurchaseJourney, APurchaseThatTheServerFailsIsTriedFiveTimesAndChargesNothing) {
    PriceMedkit(5);
    OpenMenu();
    GiveCoins(10);
    const auto [creator, published] = PublishAsAnotherCreator();
    OpenMedkitMenu(published);
    proxy->Inject("creator-transactions", Fault::ServerError);
    app.Tap("CoinsButton");
    app.Until("Buying is not possible right now. Nothing was charged; try again later.", 15);
    EXPECT_EQ(proxy->Count("creator-transactions"), 5);
    app.Tap("OK");
    EXPECT_TRUE(app.IsVisible("TradeName")) << "the menu stays";
    EXPECT_EQ(Medkits(), 0);
    EXPECT_EQ(Admin().GrantCoins(Authenticator::CurrentUser.id, 0, false), 10);

    proxy->Heal();
    app.Until([] { return SceneObject::Find("CoinsButton")->GetComponent<Button>()->IsInteractable(); }, 5);
    BuyWithCoins("x_medkit", 5, creator, 5);
}

// A premium pickup of the catalogue is on sale for 40 coins wherever a creator places it, with its glow.
TEST_F(CreatorPurchaseJourney, APremiumPickupIsSoldForFortyCoinsAndItsCreatorEarnsThem) {
    Put("x_golden_medkit", {-20, 0, 5}).premiumExchangeProperties = PremiumExchangeProperties(40);
    OpenMenu();
    GiveSixtyCoins();
    const auto [creator, published] = PublishAsAnotherCreator();
    OpenGoldenMedkitMenu(published);
    const X_Asset& golden = *X_Assets::GetAssetsBySlug("x_golden_medkit", true).at(0);
    EXPECT_TRUE(golden.GetPickedUp->PremiumAssetHighlight) << "it glows";
    EXPECT_TRUE(app.IsVisible("Golden First Aid Kit"));
    BuyWithCoins("x_golden_medkit", 20, creator, 40);
}

// A creator may ask more for a premium pickup than the catalogue's 40; the player pays what the game asks.
TEST_F(CreatorPurchaseJourney, APremiumPickupPricedAtTwoHundredFiftyCostsThePlayerThat) {
    Put("x_golden_medkit", {-20, 0, 5}).premiumExchangeProperties = PremiumExchangeProperties(250);
    OpenMenu();
    GiveCoins(260);
    const auto [creator, published] = PublishAsAnotherCreator();
    OpenGoldenMedkitMenu(published);
    EXPECT_TRUE(app.IsVisible("250"));
    BuyWithCoins("x_golden_medkit", 10, creator, 250);
}

// Two devices of one user, each in the game, buy the 40-coin medkit with 60 coins between them within moments of
// each other: the server lets one purchase through, whichever comes first, and 20 coins are left.
TEST_F(CreatorPurchaseJourney, TwoDevicesOfOneUserSpendingFortyEachWithSixtyLeaveTwenty) {
    OpenMenu();
    const std::string ada = OtherDevice::SignInAsAda(app);
    GiveSixtyCoins();
    const auto [creator, published] = PublishAsAnotherCreator();

    // The other device walks up to the medkit, says where it is, and buys at once.
    OtherApp other({"--server", WebConstants::BrowserRootURL()},
                   "until ProfileTab 60\n" + OtherDevice::SignInCommands + "link tavrik://game/" + published.slug +
                       "\nuntil PlayGame 30\ntap PlayGame\nuntil Exchange/Disc 60\nwait 2\nkey W 0.35\nwait 1.5\ntap "
                       "Exchange/Disc\nuntil "
                       "CoinsButton 5\nlist\ntap CoinsButton\nwait 5\nlist\n");
    OpenMedkitMenu(published);
    ASSERT_TRUE(OtherDevice::Reached(other, "CoinsButton")) << other.Output();
    app.Tap("CoinsButton");
    const auto bought = [&] { return ValidateTradeProvider::Progress(Player(), "x_medkit") == 1; };
    const auto refused = [&] { return app.IsVisible("Not enough coins") || app.IsVisible("OK"); };
    app.Until([&] { return bought() || refused(); }, 10);
    const bool mineWent = bought();
    ASSERT_TRUE(other.Finished(60)) << other.Output();
    EXPECT_EQ(Admin().GrantCoins(ada, 0, false), 20);
    EXPECT_EQ(Admin().GrantCoins(creator, 0, true), 40) << "one purchase went through\n" << other.Output();
    const std::string theirs = other.Output().substr(other.Output().rfind("CoinsButton"));
    EXPECT_NE(mineWent, theirs.find("TradeName") == std::string::npos) << "exactly one device has the medkit\n"
                                                                       << theirs;
}

}  // namespace
}  // namespace tavrik
