/*
 * Plays a game alone and checks which character the player controls, and which network parts the
 * assets carry even then. The tests work through the lobby's buttons and then compare Player(),
 * the player's entry in NetPlayers and the parts on the characters, which must agree after each
 * switch. Assets are put into the game first and built or published before they can be looked up
 * by id.
 */
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "backend/records/user_avatar.h"
#include "engine/scene/scene_object.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/names/player_name_canvas.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "tests/journeys/game_journey.h"
#include "ui/game/play/play_buttons.h"

namespace tavrik {

namespace {

using PlayingAlone = GameJourney;

TEST_F(PlayingAlone, TheCharacterChosenInTheLobbyIsTheOneControlled) {
    PutPlayer();
    const int other = PutPlayer({2, 0, 6}, {{"CustomFraction", "2"}}).id;
    Build();
    // Player() follows the choice made in the lobby, so the first character is kept here to check
    // later that it was let go.
    const Ref<X_FactionAsset> first = &Player();

    EditorPlayButton::StartTestPlay();
    app.Until("Change character");
    app.Tap("Change character");
    // Cells count from 0, so Cell 1 is the second character put into the game.
    app.Until("Cell 1/Tile");
    app.Tap("Cell 1/Tile");
    app.Tap("Select");
    app.Tap("Start");
    AwaitRun();
    app.Wait(0.5);

    EXPECT_EQ(Player().id, other);
    EXPECT_EQ(NetPlayers::MyPlayerInfo()->AsId, other);
    EXPECT_TRUE(Player().Controls->IsCurrentlyPlayedByMe);
    EXPECT_FALSE(first->Controls->IsCurrentlyPlayedByMe);
    EXPECT_FALSE(first->Networking->IsPlayer);
    EXPECT_TRUE(first->GetComponentInChildren<PlayerNameCanvas>());
    EXPECT_FALSE(Player().GetComponentInChildren<PlayerNameCanvas>());

    StopTestPlay();
    EditorPlayButton::StartTestPlay();
    app.Tap("Exit");
    AwaitEditor();
    EXPECT_FALSE(FindComponent<PlayerNameCanvas>()) << "A name still shows in the editor";
}

TEST_F(PlayingAlone, AnAssetGetsOnlyTheNetworkPartsThatItNeedsAndACloneItsOwn) {
    PutPlayer();
    const int coinId = Put("x_coin", {4, 0, 0}).id;
    const int treeId = Put("x_oak", {8, 0, 0}).id;
    Build();
    const Ref<X_Asset> coin = X_Assets::GetAssetById(coinId);
    EXPECT_FALSE(X_Assets::GetAssetById(treeId)->Networking);
    EXPECT_TRUE(coin->Networking->Pickup);
    EXPECT_FALSE(coin->Networking->Health || coin->Networking->Attack || coin->Networking->Inventory);

    const Ref<X_Asset> clone = X_Assets::CloneAsset(coin, {4, 0, 4}, coin->slug);
    app.Wait(0.2);
    // The clone must have exactly one networking part, which points to the clone and has a view id
    // of its own; with a shared id, messages for one coin could not be told from those for the
    // other.
    EXPECT_EQ(clone->GetComponentsInChildren<X_Asset_Networking>().size(), 1u);
    EXPECT_EQ(clone->Networking->Asset, clone);
    EXPECT_NE(clone->Networking->ViewId, coin->Networking->ViewId);
}

TEST_F(PlayingAlone, TheAvatarTakesOverTheCharactersValuesAndCanBeGivenBack) {
    const int knight = PutPlayer({3, 0, 3}).id;
    AvatarSwitch::Avatar = std::make_shared<UserAvatar>();
    AvatarSwitch::Avatar->asset = "x_knight";
    LoadPublished();
    app.Until("My avatar");
    app.Until([] { return AvatarSwitch::MyCharacterId != 0; });
    // A maximum of 40 with 3 left shows that both values move to the avatar, and that it does not
    // start at full health.
    Player().Health->CustomMaxHitpoints = 40;
    Player().Health->CurrentHitpoints = 3;
    const auto toggleAvatar = [this] {
        app.Tap("AvatarSwitch");
        app.Wait(1);
        // The avatar replaces the character in the playable list and does not join it, so the
        // count stays 1 in both directions.
        EXPECT_EQ(X_Assets::PlayableAssets.size(), 1u);
        EXPECT_EQ(NetPlayers::MyPlayerInfo()->AsId, Player().id);
    };

    toggleAvatar();
    EXPECT_EQ(Player().id, AvatarSwitch::MyCharacterId);
    EXPECT_EQ(Player().Health->CustomMaxHitpoints, 40);
    EXPECT_EQ(Player().Health->CurrentHitpoints, 3);
    EXPECT_NEAR(Player().transform->Position().x, 3, 0.1);
    // The knight is switched off but not destroyed, which lets the next toggle give it back under
    // the same id.
    EXPECT_FALSE(X_Assets::GetAssetById(knight)->sceneObject->IsActiveSelf());

    toggleAvatar();
    EXPECT_EQ(Player().id, knight);

    toggleAvatar();
    app.Tap("Start");
    AwaitRun();
    EXPECT_TRUE(Player().CharacterAsset->Avatar);
    EXPECT_TRUE(Player().Controls->IsCurrentlyPlayedByMe);
}

}  // namespace

}  // namespace tavrik
