/*
 * Plays trades the way a player meets them: gated doors and priced pickups, paid for with keys,
 * points, coins or an ad. A test first sets up the saved scene and then starts it, with Play or
 * with Build and StartTestPlay, so prices and locks must be set before that start. The player is
 * then walked up to an asset, its disc is tapped, and the open menu is recognised by TradeName.
 * Results are read from the running game: trade progress, locks, the weapon in hand and the state
 * of the buttons. The last test opens no menu and checks loot that goes to the inventory.
 */
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "game/play/game_manager.h"
#include "server/administration.h"
#include "tests/journeys/game_journey.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/trade/tradable_menu.h"

namespace tavrik {

class TradeJourney : public GameJourney {
protected:
    // Counts by trade progress, so it needs a running game with a player in it.
    int Keys() { return ValidateTradeProvider::Progress(Player(), "x_key"); }

    // Walks the same spots that PutKeys fills: x = 5, 10 and so on, at z = 5. Counting starts over
    // on each call, so PickUpKeys(2) after PickUpKeys(1) first crosses the emptied spot at x = 5
    // and then gains the key at x = 10. The wait at each stop gives the pickup time to happen.
    void PickUpKeys(int count) {
        for (int i = 0; i < count; ++i) {
            MovePlayerTo({5.f * static_cast<float>(i + 1), 0, 5});
            app.Wait(1.5);
        }
    }

    // Must stay in step with PickUpKeys, which derives its stops from the same formula.
    void PutKeys(int count) {
        for (int i = 0; i < count; ++i) {
            Put("x_key", {5.f * static_cast<float>(i + 1), 0, 5}, {{"IsInventoryAsset", "1"}});
        }
    }

    // The lock asks for two keys, plus points if any are given. The id is returned because the
    // tests look up the door of the running game by it, not the saved one that is set up here.
    int PutGatedDoor(bool consumes, int points = 0) {
        SaveGameSceneAsset& door = Put("x_door", {20, 0, 20});
        door.lockableProperties.isManuallyEnabled = true;
        door.lockableProperties.exchangeItems = {{.itemSlug = "x_key", .amount = 2}};
        door.lockableProperties.consumeResources = consumes;
        door.lockableProperties.pointsAmount = points;
        return door.id;
    }

    // Stops 2.5 units short of the door at z = 20, which brings up the lock's disc. The menu is
    // left open, so a test that wants to open it again has to close it and wait until it is gone;
    // otherwise the wait for TradeName would be met by the old menu.
    void OpenDoorMenu() {
        MovePlayerTo({20, 0, 17.5f});
        app.Wait(1.5);
        app.TapAt(app.PointOn("Locks/Disc"));
        app.Until("TradeName", 3);
    }

    // The button has to exist in the scene, since what Find returns is used at once. Check
    // visibility instead for a button that may be absent.
    bool Interactable(const std::string& button) {
        return SceneObject::Find(button)->GetComponent<Button>()->IsInteractable();
    }

    // Asks the running door, so it can be used after Play and with an id from PutGatedDoor or Put.
    bool IsLocked(int door) { return X_Assets::GetAssetById(door)->DoorHandle->GetLock(); }

    // A medkit paid for by watching an ad, in a game published by someone else, its menu open.
    void PlayAndOpenAnotherCreatorsAdPickup() {
        PutPlayer();
        SaveGameSceneAsset& medkit = Put("x_medkit", {0, 0, 5}, {{"IsInventoryAsset", "1"}});
        medkit.newExchangeProperties.isManuallyEnabled = true;
        medkit.newExchangeProperties.isAd = true;
        // The author has to differ before Play, as the ad and the price are meant to be met by a
        // player who does not own the game.
        author = UserData{};
        author->id = "another-creator";
        Play(Edition::Phone);
        MovePlayerTo({0, 0, 3});
        app.Wait(1.5);
        app.TapAt(app.PointOn("Exchange/Disc"));
        app.Until("TradeName", 3);
    }
};

TEST_F(TradeJourney, AGateTakesItsTwoKeysOnceAndClosesTwoSecondsLater) {
    PutPlayer();
    PutKeys(2);
    const int door = PutGatedDoor(true);
    Play(Edition::Phone);
    PickUpKeys(1);
    ASSERT_EQ(Keys(), 1);

    // One key of two: the menu opens and shows the progress, but payment stays barred.
    OpenDoorMenu();
    EXPECT_TRUE(app.IsVisible("1/2"));
    EXPECT_FALSE(Interactable("ExchangeButton"));
    EXPECT_FALSE(app.IsVisible("PointsButton")) << "No points are asked";
    const auto& rows = SceneObject::Find("TradableMenu")->GetComponent<TradableMenu>()->Rows();
    ASSERT_EQ(rows.size(), 1u);
    // The row has to be in its own failing colour, so the test holds whatever colour the menu is
    // styled with.
    EXPECT_EQ(rows[0]->frame->color, rows[0]->failProgress);
    app.Tap("CloseTrade");
    app.UntilGone("TradeName", 2);

    PickUpKeys(2);
    ASSERT_EQ(Keys(), 2);
    OpenDoorMenu();
    EXPECT_TRUE(app.IsVisible("2/2"));
    app.Tap("ExchangeButton");
    // Nothing is waited for after the tap: the keys are gone and the door is open at once, while
    // the menu still shows the purchase.
    EXPECT_EQ(Keys(), 0);
    EXPECT_FALSE(IsLocked(door));
    EXPECT_TRUE(app.IsVisible("PurchaseText"));
    EXPECT_FALSE(Interactable("ExchangeButton")) << "No second payment while the menu closes";
    // Brackets the two seconds: the menu must still be there after 1.5 s and gone within one more,
    // so it closes between about 1.5 and 2.5 s.
    app.Wait(1.5);
    EXPECT_TRUE(app.IsVisible("TradeName"));
    app.UntilGone("TradeName", 1);
}

TEST_F(TradeJourney, AGateThatKeepsItsKeysAndAsksPointsTakesNeitherTwice) {
    PutPlayer();
    PutKeys(2);
    // The gate asks for two keys and 10 points and consumes neither.
    const int door = PutGatedDoor(false, 10);
    Play(Edition::Phone);
    PickUpKeys(2);
    OpenDoorMenu();
    EXPECT_TRUE(app.IsVisible("10"));
    EXPECT_FALSE(app.IsVisible("ExchangeButton")) << "With points the points button pays";
    EXPECT_FALSE(Interactable("PointsButton")) << "Too few points";
    app.Tap("CloseTrade");
    app.UntilGone("TradeName", 2);

    // The score is set directly, as earning points is not what is tested. 12 covers the price of
    // 10, and since nothing is consumed it must still be 12 afterwards, not 2.
    GameManager::Score = 12;
    OpenDoorMenu();
    ASSERT_TRUE(Interactable("PointsButton"));
    app.Tap("PointsButton");
    EXPECT_FALSE(IsLocked(door));
    EXPECT_EQ(Keys(), 2) << "A gate that does not consume keeps the keys";
    EXPECT_EQ(GameManager::Score, 12) << "and the points";
}

TEST_F(TradeJourney, AGateOfferingEveryWayToPayFitsOnAPhoneTurnedSideways) {
    PutPlayer();
    PutGatedDoor(true, 5);
    // The gate is reached as the last asset of the scene, so nothing may be put between
    // PutGatedDoor and this line.
    LockableProperties& gate = game.assetsInScene.back().lockableProperties;
    gate.coinsAmount = 20;
    gate.isAd = true;
    author = UserData{};
    author->id = "another-creator";
    Play(Edition::Phone);
    OpenDoorMenu();
    const auto rectOf = [](std::string_view name) {
        return SceneObject::Find(name)->GetComponent<UiRect>()->ScreenRect();
    };
    // Both sizes are wider than high, one small and one large. The wait after the resize lets the
    // layout settle before it is measured.
    for (const auto [width, height] : {std::pair{800, 450}, {1920, 1080}}) {
        Screen::SetWindowSize(width, height);
        app.Wait(0.5);
        const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        for (const std::string_view shown :
             {"TradeName", "CloseTrade", "TradeAsset", "PointsButton", "CoinsButton", "AdsButton"}) {
            // A rectangle equals its intersection with the screen only if it lies wholly inside.
            // On the 800 wide screen, one from x = 780 to 820 would be cut to 780 to 800 and fail.
            EXPECT_EQ(screen.Intersection(rectOf(shown)), rectOf(shown)) << shown << " in " << width << "x" << height;
        }
    }
}

TEST_F(TradeJourney, AnItemHeldInTheHandsIsNotTakenAndThePlayerIsToldToPutItAway) {
    SaveGameSceneAsset& player = PutPlayer();
    player.slug = "x_teen_girl";
    // A sword kept in the inventory, which picking it up puts in the hand.
    Put("x_sword_pickup", {0, 0, 5}, {{"IsInventoryAsset", "1"}});
    SaveGameSceneAsset& door = Put("x_door", {20, 0, 20});
    door.lockableProperties.isManuallyEnabled = true;
    door.lockableProperties.exchangeItems = {{.itemSlug = "x_sword_pickup", .amount = 1}};
    door.lockableProperties.consumeResources = true;
    const int gate = door.id;
    Play(Edition::Phone);
    MovePlayerTo({0.5f, 0, 3.5f});
    app.Wait(1.5);
    app.TapAt(app.PointOn("Weapons/Disc"));
    // The pickup and the weapon have different slugs: x_sword_pickup is what the gate asks for,
    // x_sword is what the hand holds. The weapon is checked for null first, as the hand is empty
    // until the tap has worked.
    app.Until([&] { return Player().Attack->CurrentWeapon && Player().Attack->CurrentWeapon->slug == "x_sword"; }, 3);

    OpenDoorMenu();
    app.Tap("ExchangeButton");
    app.Until("Put the item away first: what you hold in your hands can't be traded.", 3);
    // A refused trade must change nothing: the gate stays locked, the sword stays in the hand and
    // the menu stays open.
    EXPECT_TRUE(IsLocked(gate));
    EXPECT_TRUE(Player().Attack->CurrentWeapon && Player().Attack->CurrentWeapon->slug == "x_sword") << "still held";
    EXPECT_TRUE(app.IsVisible("TradeName")) << "the menu stays";
}

TEST_F(TradeJourney, ASwordPickupPricedInKeysIsHeldOnceTheKeysAreGiven) {
    SaveGameSceneAsset& player = PutPlayer();
    player.slug = "x_teen_girl";
    PutKeys(2);
    // The price sits on the pickup's exchange properties here, not on a lock, so the menu opens
    // from the Exchange disc.
    SaveGameSceneAsset& sword = Put("x_sword_pickup", {0, 0, 20});
    sword.newExchangeProperties.isManuallyEnabled = true;
    sword.newExchangeProperties.exchangeItems = {{.itemSlug = "x_key", .amount = 2}};
    Play(Edition::Phone);
    PickUpKeys(2);
    MovePlayerTo({0.5f, 0, 17.5f});
    app.Wait(1.5);
    EXPECT_FALSE(app.IsVisible("Weapons/Disc")) << "A priced weapon is not simply picked up";
    app.TapAt(app.PointOn("Exchange/Disc"));
    app.Until("TradeName", 3);
    app.Tap("ExchangeButton");
    EXPECT_EQ(Keys(), 0);
    // The keys go at once, but the sword may reach the hand a little later, hence the wait.
    app.Until([&] { return Player().Attack->CurrentWeapon && Player().Attack->CurrentWeapon->slug == "x_sword"; }, 3);
}

TEST_F(TradeJourney, ACoinPriceIsFreeInTestPlayAndHandsThePickupOver) {
    PutPlayer();
    SaveGameSceneAsset& medkit = Put("x_medkit", {0, 0, 5}, {{"IsInventoryAsset", "1"}});
    medkit.newExchangeProperties.isManuallyEnabled = true;
    medkit.newExchangeProperties.coinsAmount = 5;
    // Build and StartTestPlay take the place of Play, and no other author is set: this is the
    // creator trying out their own game, which is why the price of 5 must not show.
    Build();
    StartTestPlay();
    MovePlayerTo({0, 0, 3});
    app.Wait(1.5);
    app.TapAt(app.PointOn("Exchange/Disc"));
    app.Until("TradeName", 3);
    EXPECT_TRUE(app.IsVisible("Free"));
    EXPECT_FALSE(app.IsVisible("5"));
    app.Tap("CoinsButton");
    app.Until([&] { return ValidateTradeProvider::Progress(Player(), "x_medkit") == 1; }, 5);
}

TEST_F(TradeJourney, ACoinPurchaseThatCannotBeMadeTakesNothingAndLeavesTheMenuOpen) {
    PutPlayer();
    SaveGameSceneAsset& medkit = Put("x_medkit", {0, 0, 5}, {{"IsInventoryAsset", "1"}});
    medkit.newExchangeProperties.isManuallyEnabled = true;
    medkit.newExchangeProperties.coinsAmount = 5;
    // With another author and a published game, the same medkit at the same price is now a real
    // purchase.
    author = UserData{};
    author->id = "another-creator";
    Play(Edition::Phone);
    MovePlayerTo({0, 0, 3});
    app.Wait(1.5);
    app.TapAt(app.PointOn("Exchange/Disc"));
    app.Until("TradeName", 3);
    EXPECT_TRUE(app.IsVisible("5")) << "Another's game shows the price, not Free";
    // This user has not agreed to the economy's terms, so the economy refuses the purchase.
    app.Tap("CoinsButton");
    app.Until("Buying is not possible right now. Nothing was charged; try again later.", 5);
    // Still 0 once the refusal is on screen, so the medkit was not handed over ahead of the
    // payment.
    EXPECT_EQ(ValidateTradeProvider::Progress(Player(), "x_medkit"), 0);
    app.Tap("OK");
    app.Wait(0.5);
    EXPECT_TRUE(app.IsVisible("TradeName")) << "The menu stays";
    EXPECT_TRUE(SceneObject::Find("CoinsButton")->GetComponent<Button>()->IsInteractable()) << "and can be tried again";
}

TEST_F(TradeJourney, AnAdCoversTheGameToTheScreensCorners) {
    PlayAndOpenAnotherCreatorsAdPickup();
    app.Tap("AdsButton");
    app.Until("CloseAd", 10);
    app.Wait(0.5);
    const Picture screen = app.TakePicture();
    // The colour near the middle of one edge is the reference for the ad's ground. In a picture of
    // 720 by 1280 it is read at (360, 1278) and compared with (1, 1) and (718, 1278). If the ad
    // left a corner open, the game's colour would show there and differ.
    const Color32 ground = screen.At(screen.width / 2, screen.height - 2);
    for (const auto [x, y] : {std::pair{1, 1}, {screen.width - 2, screen.height - 2}}) {
        EXPECT_EQ(screen.At(x, y), ground) << "at " << x << ", " << y;
    }
}

TEST_F(TradeJourney, AnAdClosedEarlyPaysNothingAndOneWatchedThroughHandsThePickupOver) {
    PlayAndOpenAnotherCreatorsAdPickup();
    // The medkit has no coin price, so the ad is the way to pay here.
    EXPECT_FALSE(app.IsVisible("CoinsButton"));

    app.Tap("AdsButton");
    app.Until("CloseAd", 10);
    app.Tap("CloseAd");
    app.UntilGone("CloseAd", 3);
    // The ad's flow ends once it is sure that no reward comes.
    app.Until([] { return SceneObject::Find("AdsButton")->GetComponent<Button>()->IsInteractable(); }, 8);
    EXPECT_TRUE(app.IsVisible("TradeName")) << "The menu stays";
    EXPECT_EQ(ValidateTradeProvider::Progress(Player(), "x_medkit"), 0);

    app.Tap("AdsButton");
    app.Until("CloseAd", 10);
    // Long enough for the ad to be watched through, so closing it now has to bring the reward,
    // unlike the first time.
    app.Wait(16);
    app.Tap("CloseAd");
    app.Until([&] { return ValidateTradeProvider::Progress(Player(), "x_medkit") == 1; }, 5);
    app.UntilGone("TradeName", 3);
}

TEST_F(TradeJourney, AnAdThatCannotBeFilledIsToldTakesNothingAndTheNextOnePlays) {
    PlayAndOpenAnotherCreatorsAdPickup();

    // Opens the test server's own data, so the switch takes effect for the running game without a
    // restart.
    server::Administration admin(JoinPath(DataFolder(), "server"));
    admin.SetAdFill(false);
    app.Tap("AdsButton");
    app.Until("No ad can be shown right now. Try again in a moment.", 10);
    app.Tap("OK");
    EXPECT_TRUE(app.IsVisible("TradeName")) << "The menu stays";
    EXPECT_EQ(ValidateTradeProvider::Progress(Player(), "x_medkit"), 0);

    admin.SetAdFill(true);
    // The button is barred while the failed attempt winds up; a tap before that ends would be
    // lost.
    app.Until([] { return SceneObject::Find("AdsButton")->GetComponent<Button>()->IsInteractable(); }, 5);
    app.Tap("AdsButton");
    app.Until("CloseAd", 10);
    app.Tap("CloseAd");
    app.UntilGone("CloseAd", 3);
}

TEST_F(TradeJourney, ACrateGivenThreePotionsForTheInventoryDropsThemWhenDestroyed) {
    PutPlayer();
    const int crate = Put("x_crate", {0, 0, 12},
                          {{"IsHealthEnabled", "true"},
                           {"LootProperties", R"({"lootItems":[{"itemSlug":"x_potion","amount":3,"probability":100}],)"
                                              R"("canAddToInventory":true,"isManuallyEnabled":true})"}})
                          .id;
    Play(Edition::Phone);
    // Counts potions that exist and are marked for the inventory. A potion lying loose in the
    // scene is left out, so three loose ones would count as 0.
    const auto potions = [] {
        int count = 0;
        for (const Ref<X_Asset>& potion : X_Assets::GetAssetsBySlug("x_potion", true)) {
            count += potion && potion->GetPickedUp && potion->GetPickedUp->IsInventoryAsset ? 1 : 0;
        }
        return count;
    };
    // Starting from none proves that the three found later came out of the crate.
    ASSERT_EQ(potions(), 0);
    X_Asset& target = *X_Assets::GetAssetById(crate);
    target.Health->TakeDamage(1000, 0, {0, 0, 1}, &Player(), false);
    app.Until([&] { return potions() == 3; }, 3);
}

}  // namespace tavrik
