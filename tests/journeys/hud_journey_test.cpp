#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "tests/journeys/game_journey.h"
#include "ui/game/gui.h"
#include "ui/game/hud/kill_feed_ui.h"
#include "ui/game/play/gui_ingame.h"

namespace tavrik {

class HudJourney : public GameJourney {
protected:
    /// Seen from behind.
    void PutUnarmedPlayer() {
        SaveGameSceneAsset& record = PutPlayer();
        record.slug = "x_teen_girl";
        record.activeControlsIndex = 1;
    }

    void Hurt(float damage, X_Asset* attacker = nullptr) {
        Player().Health->TakeDamage(damage, 0, {}, attacker, true);
        app.Wait(0.2);
    }

    std::vector<std::string> Carried() {
        std::vector<std::string> slugs;
        for (const ItemStackData& stack : Player().GetComponent<X_Inventory>()->ItemStackDataList()) {
            slugs.push_back(stack.slug);
        }
        return slugs;
    }
};

TEST_F(HudJourney, AHitShowsItsNumberItsDirectionAndLowHealth) {
    PutUnarmedPlayer();
    const int attacker = Put("x_rock", {6, 0, 0}).id;
    Play(Edition::Phone);
    app.Wait(4);
    const int full = static_cast<int>(Player().Health->MaxHitpoints());
    EXPECT_TRUE(app.IsVisible(std::to_string(full)));

    Hurt(static_cast<float>(full - 9), X_Assets::GetAssetById(attacker));
    EXPECT_TRUE(app.IsVisible("9"));
    EXPECT_TRUE(app.IsVisible("-" + std::to_string(full - 9)));
    EXPECT_TRUE(app.IsVisible("Beat/Top"));
    EXPECT_GT(app.PointOn("Arrows/Arrow").x, app.PointOn("Health/Track").x + 50) << "The attacker is to the right";
    app.UntilGone("Arrows/Arrow", 2);

    Player().Health->GainHealthpoints(1000);
    app.UntilGone("Beat/Top", 1);
}

TEST_F(HudJourney, ItemsAreUsedSwappedAndDropped) {
    PutPlayer();
    Put("x_medkit", {10, 0, 5}, {{"IsInventoryAsset", "1"}});
    Put("x_apple", {15, 0, 5}, {{"IsInventoryAsset", "1"}});
    Put("x_key", {20, 0, 5}, {{"IsInventoryAsset", "1"}});
    Play(Edition::Phone);
    for (const float x : {10.f, 15.f, 20.f}) {
        MovePlayerTo({x, 0, 5});
        app.Wait(1.5);
    }
    ASSERT_THAT(Carried(), testing::ElementsAre("x_medkit", "x_apple", "x_key"));

    app.Tap("QuickBar/A");
    EXPECT_TRUE(app.IsVisible("Health is full"));
    Hurt(10);
    app.Tap("QuickBar/A");
    EXPECT_EQ(Player().Health->HPFill(), 1);
    ASSERT_THAT(Carried(), testing::ElementsAre("x_apple", "x_key"));

    app.Tap("Inventory");
    app.Wait(0.2);
    const auto holdAndDrag = [&](Vector2 to) {
        app.Press(app.PointOn("QuickRow/A"));
        app.Wait(0.7);
        app.Move(to);
        app.Wait(0.1);
        app.Release();
        app.Wait(0.1);
    };
    holdAndDrag(app.PointOn("QuickRow/B"));
    EXPECT_THAT(Carried(), testing::ElementsAre("x_key", "x_apple"));
    holdAndDrag({20, 200});
    EXPECT_THAT(Carried(), testing::ElementsAre("x_apple"));
    app.Tap("CloseInventory");
    app.UntilGone("QuickRow/A", 1);
}

TEST_F(HudJourney, NotesOfferAWeaponAndADoorOnlyNearby) {
    PutUnarmedPlayer();
    Put("x_sword_pickup", {0, 0, 20});
    const int door = Put("x_door", {20, 0, 20}).id;
    Play(Edition::Phone);
    app.Wait(1);
    EXPECT_FALSE(app.IsVisible("Weapons/Disc"));
    EXPECT_FALSE(app.IsVisible("Doors/Disc"));

    MovePlayerTo({0.5f, 0, 17.5f});
    app.Wait(1.5);
    app.TapAt(app.PointOn("Weapons/Disc"));
    app.UntilGone("Weapons/Disc", 3);
    app.Until([&] { return Player().Attack->CurrentWeapon->slug == "x_sword"; }, 3);

    MovePlayerTo({20, 0, 17.5f});
    app.Wait(1.5);
    app.TapAt(app.PointOn("Doors/Disc"));
    app.Until([&] { return X_Assets::GetAssetById(door)->DoorHandle->doorState == DoorState::Open; }, 3);
}

TEST_F(HudJourney, TheKillFeedShowsNamesAsTheyStandAndThenFades) {
    PutPlayer();
    const int victim = Put("x_rock", {6, 0, 0}).id;
    Play(Edition::Phone);
    X_Assets::GetAssetById(victim)->Name = "<b>Boulder</b>";
    Gui::GuiIngame->KillFeed->RegisterKill(&Player(), X_Assets::GetAssetById(victim));
    app.Wait(0.5);
    EXPECT_TRUE(app.IsVisible("<b>Boulder"));
    app.UntilGone("<b>Boulder", 5);
}

}  // namespace tavrik
