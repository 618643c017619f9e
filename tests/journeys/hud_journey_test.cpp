/*
 * Checks the display over a running game: health, hits, quick slots, inventory, notes, kill feed
 * and scoreboard. A test puts its records first, starts the game, and then finds the live assets
 * by the ids it kept. Events such as damage and kills are mostly caused by direct calls, so no
 * fight has to be played out, and the screen is then looked at after a short wait. Those waits are
 * matched to how long things show, so a change of an animation's length can call for a change
 * here. The team game runs in a scripted room that has to be installed before the game is loaded.
 */
#include <map>
#include <sstream>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "behaviours/x_npc_player.h"
#include "controls/cameras/cameras.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/layout/ui_rect.h"
#include "game/play/cutscene_manager.h"
#include "game/play/scene.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/room/net_players.h"
#include "tests/hosted/rooms/scripted_room.h"
#include "tests/journeys/game_journey.h"
#include "ui/game/gui.h"
#include "ui/game/hud/kill_feed_ui.h"
#include "ui/game/play/gui_ingame.h"

namespace tavrik {

class HudJourney : public GameJourney {
protected:
    /// Seen from behind.
    void PutUnarmedPlayer() {
        // Held only for the next two lines, as the record may be changed only until another is
        // put.
        SaveGameSceneAsset& record = PutPlayer();
        record.slug = "x_teen_girl";
        record.activeControlsIndex = 1;
    }

    // Deals the damage directly and then waits for the display to catch up. Without an attacker
    // there is nobody for the arrow to point at.
    void Hurt(float damage, X_Asset* attacker = nullptr) {
        Player().Health->TakeDamage(damage, 0, {}, attacker, true);
        app.Wait(0.2);
    }

    // Gives one slug for each stack, in the order of the inventory, so the tests can check swaps
    // as well as contents.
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
    // Counted from the bottom edge, as is the rectangle of the bar, so the two compare without the
    // flip that a pointer position needs.
    const float feet = Cameras::ActiveCamera->WorldToScreen(Player().transform->Position()).y;
    EXPECT_LT(SceneObject::Find("QuickBar")->GetComponent<UiRect>()->ScreenRect().Max().y, feet)
        << "The quick slots stay below the player's feet";

    // Leaves exactly 9. For a player with 100 points the hit is 91, and the screen shows "9" and
    // "-91".
    Hurt(static_cast<float>(full - 9), X_Assets::GetAssetById(attacker));
    EXPECT_TRUE(app.IsVisible("9"));
    EXPECT_TRUE(app.IsVisible("-" + std::to_string(full - 9)));
    EXPECT_TRUE(app.IsVisible("Beat/Top"));
    // The player looks along +z and the rock stands at +x, so the arrow belongs clearly right of
    // the middle.
    EXPECT_GT(app.PointOn("Arrows/Arrow").x, Screen::Width() / 2.f + 50) << "The attacker is to the right";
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
    // The same places as above, visited in the order of putting. This settles which item lies in
    // which slot.
    for (const float x : {10.f, 15.f, 20.f}) {
        MovePlayerTo({x, 0, 5});
        app.Wait(1.5);
    }
    ASSERT_THAT(Carried(), testing::ElementsAre("x_medkit", "x_apple", "x_key"));

    app.Tap("QuickBar/A");
    // At full health the medkit must not be used up. The next tap on the same slot needs it to be
    // still there.
    EXPECT_TRUE(app.IsVisible("Health is full"));
    Hurt(10);
    app.Tap("QuickBar/A");
    EXPECT_EQ(Player().Health->HPFill(), 1);
    // The used stack is gone and the others move up, so slot A holds the apple from here on.
    ASSERT_THAT(Carried(), testing::ElementsAre("x_apple", "x_key"));

    app.Tap("Inventory");
    app.Wait(0.2);
    const auto holdAndDrag = [&](Vector2 to) {
        app.Press(app.PointOn("QuickRow/A"));
        // Holding still for a while is what turns the press into a drag of the item.
        app.Wait(0.7);
        app.Move(to);
        app.Wait(0.1);
        app.Release();
        app.Wait(0.1);
    };
    // A drop on another slot swaps the two: apple and key become key and apple.
    holdAndDrag(app.PointOn("QuickRow/B"));
    EXPECT_THAT(Carried(), testing::ElementsAre("x_key", "x_apple"));
    // A drop away from the slots throws the item out. Slot A held the key after the swap, so the
    // apple remains.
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

    // Stops 2.5 short of the sword and a little to the side, near enough for its note to come up.
    MovePlayerTo({0.5f, 0, 17.5f});
    app.Wait(1.5);
    app.TapAt(app.PointOn("Weapons/Disc"));
    app.UntilGone("Weapons/Disc", 3);
    // The asset on the ground and the weapon in the hand have different slugs, so this waits for
    // "x_sword" and not for the pickup's.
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
    // The feed shows the first ten characters, which are exactly "<b>Boulder", with the tag left
    // as plain text.
    EXPECT_TRUE(app.IsVisible("<b>Boulder"));
    app.UntilGone("<b>Boulder", 5);
}

TEST_F(HudJourney, TheKillFeedKeepsThreeRowsAndFadesTheOldest) {
    PutPlayer();
    std::vector<int> victims;
    for (const float x : {-6.f, -2.f, 2.f, 6.f}) {
        victims.push_back(Put("x_rock", {x, 0, 8}).id);
    }
    Play(Edition::Phone);
    // The kills come 0.1 seconds apart, so the fourth arrives while the first three still show and
    // has to push out the oldest.
    for (size_t i = 0; i < victims.size(); ++i) {
        X_Asset& victim = *X_Assets::GetAssetById(victims[i]);
        victim.Name = "Rock " + std::to_string(i + 1);
        Gui::GuiIngame->KillFeed->RegisterKill(&Player(), &victim);
        app.Wait(0.1);
    }
    // Long enough for Rock 1 to fade after being pushed out, and short enough that the other three
    // have not faded by themselves.
    app.Wait(0.7);
    EXPECT_FALSE(app.IsVisible("Rock 1"));
    for (const char* name : {"Rock 2", "Rock 3", "Rock 4"}) {
        EXPECT_TRUE(app.IsVisible(name)) << name;
    }
}

TEST_F(HudJourney, TeamDeathmatchFeedsItsKillsAndEndsWithBannerAndScoreboard) {
    // Has to stand before the game is loaded, so that the game enters this room.
    const std::shared_ptr<ScriptedRoom> room = ScriptedRoom::Install();
    game.gameMode = GameModes::TeamDeathmatch;
    game.teamDeathMatchEliminationCount = 3;
    PutPlayer();
    std::vector<int> reds;
    for (const float x : {-6.f, -2.f, 2.f, 6.f}) {
        // PutPlayer has already made the blue player, so these four become further knights, moved
        // to the other team by their custom value.
        reds.push_back(PutPlayer({x, 0, 12}, {{"CustomFraction", ToText(static_cast<int>(Faction::Evil))}}).id);
    }
    // Does not wait for the run, as the lobby comes first and needs its taps.
    LoadPublished(Edition::Phone);
    app.Until("Select");
    // Ann may come in only after the room is set up, as her calls are meant for the game's own
    // view there.
    app.Until([] { return NetPlayers::IsMasterSetup; });
    const int roomViewId = FindComponent<NetGame>()->View()->ViewId();
    const RoomPlayer ann = room->Enter("Ann");
    // Plays the part of Ann's device: it says that she is connected and that she has no avatar.
    room->Call(ann, roomViewId, "RpcPlayerConnected", ann);
    room->Call(ann, roomViewId, "RpcNotifyNoAvatar", ann);
    app.Wait(0.3);
    app.Tap("Select");
    app.Tap("Start");
    AwaitRun();
    app.Until([] { return !Scene::CutsceneManager()->IsCutsceneRunning; }, 6);
    EXPECT_TRUE(app.IsVisible("QuickBar/B"));
    EXPECT_FALSE(app.IsVisible("QuickBar/C"));

    // Ann's knight is hers to kill; the three bots are the master's.
    X_Assets::GetAssetById(reds[3])->FactionAsset->NpcPlayer->Nickname = "Bartholomew<b>";
    // Starts at 1 to leave out Ann's knight. Three kills are just the number set above, so the
    // last one ends the game. The renamed knight is the last to fall, so its row in the feed is
    // the newest.
    for (int i = 1; i <= 3; ++i) {
        X_Assets::GetAssetById(reds[i])->Health->TakeDamage(1e6f, 0, {}, &Player(), true);
        app.Wait(0.3);
    }
    EXPECT_TRUE(app.IsVisible("Bartholome")) << "The feed cuts names to ten characters";
    EXPECT_FALSE(app.IsVisible("ScoreLine")) << "The tallies take its place";
    EXPECT_TRUE(app.IsVisible("Blue team wins!"));
    EXPECT_FALSE(app.IsVisible("Board/Score"));

    // Together with the wait after the last kill this is about three seconds, by which time the
    // banner has gone and the scoreboard has opened.
    app.Wait(2.8);
    EXPECT_FALSE(app.IsVisible("Blue team wins!")) << "The banner is gone before the scoreboard opens";
    EXPECT_TRUE(app.IsVisible("300")) << "100 a kill";
    // The scoreboard gives the name in full, while the feed had cut it after ten characters. This
    // also tells the two apart on the screen.
    EXPECT_TRUE(app.IsVisible("Bartholomew<b>"));
    EXPECT_FALSE(app.IsVisible("Bartholome")) << "The feed is hidden under the board";
    EXPECT_FALSE(app.IsVisible("You win!"));
    app.Wait(2);
    EXPECT_TRUE(app.IsVisible("Board/Score")) << "The board stays while the end cutscene runs";
    app.Until("You win!", 3);
    EXPECT_FALSE(app.IsVisible("Board/Score"));
}

/// Ten stacks, the first a weapon that the player does not hold, played with the desktop's keys.
TEST_F(HudJourney, TenStacksFillFourQuickSlotsAndAGridOfFourAndTwo) {
    PutPlayer();
    const std::vector<std::string> slugs = {"x_oldbow_pickup", "x_apple",         "x_medkit", "x_potion",
                                            "x_key",           "x_gem",           "x_gift",   "x_powerup_speed",
                                            "x_powerup_jump",  "x_powerup_shield"};
    for (size_t i = 0; i < slugs.size(); ++i) {
        Put(slugs[i], {10.f + 5 * i, 0, 5}, {{"IsInventoryAsset", "1"}});
    }
    Play(Edition::Web);
    for (size_t i = 0; i < slugs.size(); ++i) {
        // Has to match the places given above, from 10 for the first stack to 55 for the tenth.
        const float x = 10.f + 5 * i;
        MovePlayerTo({x, 0, 5});
        app.Wait(1.2);
        // The weapon is not taken by walking over it. The player steps back beside it and takes it
        // with a key, or the count below would be one short.
        if (i == 0) {
            MovePlayerTo({x + 0.5f, 0, 2.5f});
            app.Key("E");
            app.Wait(1.2);
        }
    }
    ASSERT_EQ(Carried().size(), slugs.size());

    app.Key("I");
    app.Wait(0.5);
    // The list gives the grid's cells right after the grid, as "Button "A" at X Y size W H".
    std::map<int, int> rows;
    std::istringstream listed(app.List());
    bool inGrid = false;
    for (std::string line; std::getline(listed, line);) {
        if (line.starts_with("ScrollView \"Grid\"")) {
            inGrid = true;
        } else if (inGrid && line.starts_with("Button ")) {
            int x = 0;
            int y = 0;
            // In a line such as "Button "A" at 120 300 size 80 80" the numbers begin four
            // characters after the start of " at ", so x is 120 and y is 300, and the row at 300
            // gains a cell.
            std::istringstream(line.substr(line.find(" at ") + 4)) >> x >> y;
            ++rows[y];
        } else if (inGrid) {
            // The first line that is not a button ends the grid. Reading on would count buttons
            // that belong to other parts of the screen.
            break;
        }
    }
    // Six stacks beyond the quick slots: two rows, the last with two empty cells.
    EXPECT_THAT(rows, testing::ElementsAre(testing::Pair(testing::_, 4), testing::Pair(testing::_, 4)));
    app.Key("I");
    app.Wait(0.3);

    // Picking the bow up must not put it in the player's hand, or the key pressed next would prove
    // nothing.
    EXPECT_NE(Player().Attack->CurrentWeapon->slug, "x_oldbow");
    app.Key("1");
    app.Until([&] { return Player().Attack->CurrentWeapon->slug == "x_oldbow"; }, 2);
}

}  // namespace tavrik
