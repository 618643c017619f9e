/*
 * Plays a game in a scripted room where the other players exist only as the calls and stream
 * packets that a test sends in their names. The tests put such messages in and then compare the
 * game's state with what this client sent out. OpenLobby leads to the choice of character with
 * this client as master, Join brings in another player, and StartRun goes on to a running round
 * with Ann on the second knight. Some tests first make Ann the master, to see this client as a
 * newcomer. Two rules recur: the master decides for the room, and players speak for themselves
 * alone.
 */
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/rules/x_get_picked_up_flag.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_sound.h"
#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_fly_aircraft.h"
#include "assets/vehicles/x_mount.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "backend/records/user_avatar.h"
#include "behaviours/player_speech_bubble_canvas.h"
#include "core/config/app_config.h"
#include "core/preferences/settings.h"
#include "core/types/gui_state.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "game/play/play_savegame_controller.h"
#include "hosted/rooms/enet_room_link.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/chat/chat_canvas.h"
#include "multiplayer/chat/net_chat.h"
#include "multiplayer/connection/net_reconnect.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/room/net_info_gui.h"
#include "multiplayer/room/net_pause_handler.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_animation.h"
#include "multiplayer/sync/x_sync_attack.h"
#include "multiplayer/sync/x_sync_ownership.h"
#include "multiplayer/sync/x_sync_pickup.h"
#include "savegames/records/play_savegame.h"
#include "tests/hosted/rooms/scripted_room.h"
#include "tests/journeys/game_journey.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

/// A game for three, in a room that this client makes.
class PlayingTogether : public GameJourney {
protected:
    // Ids follow the order in which assets are put into the game, so the second PutPlayer in the
    // constructor makes asset 2. Another asset put in before it would shift this.
    static constexpr int SecondKnight = 2;

    PlayingTogether() {
        PutPlayer();
        PutPlayer({4, 0, 0});
        PutPlayer({8, 0, 0});
        // The coin lies 9 m away from the row of knights, so nobody picks it up until a test moves
        // the player there.
        coinId = Put("x_coin", {0, 0, 9}).id;
    }

    void OpenLobby(Edition edition = Edition::Web) {
        LoadPublished(edition);
        app.Until("Select");
        // The room has to be set up by its master before others join, and roomViewId, through
        // which the room's own calls go, is read after that.
        app.Until([] { return NetPlayers::IsMasterSetup; });
        roomViewId = FindComponent<NetGame>()->View()->ViewId();
    }

    // Brings in a player in the order a real client would report itself: it enters, says that it
    // is connected, and then that it has no avatar, after which the master can give it a placed
    // character. The short wait leaves time for that.
    RoomPlayer Join(const std::string& nickName) {
        const RoomPlayer player = room->Enter(nickName);
        room->Call(player, roomViewId, "RpcPlayerConnected", player);
        room->Call(player, roomViewId, "RpcNotifyNoAvatar", player);
        app.Wait(0.3);
        return player;
    }

    /// With Ann, who plays the second knight.
    void StartRun(Edition edition = Edition::Web) {
        OpenLobby(edition);
        // Ann joins while the lobby is still open, so she takes the second knight; this client has
        // the first.
        ann = Join("Ann");
        app.Tap("Select");
        app.Tap("Start");
        app.Until("Start in 2");
        AwaitRun();
        annsKnight = X_Assets::GetAssetById(SecondKnight);
        annsViewId = annsKnight->Networking->ViewId;
    }

    // Members are initialised before the constructor's body runs, so the scripted link is in place
    // before anything is built or connected.
    std::shared_ptr<ScriptedRoom> room = ScriptedRoom::Install();
    int coinId = 0;
    int roomViewId = 0;
    int annsViewId = 0;
    RoomPlayer ann;
    Ref<X_Asset> annsKnight;
};

TEST_F(PlayingTogether, ARefusedJoinEndsInANewRoomThatDescribesTheGame) {
    // The name has 25 characters, and the room's property keeps the first 20, ending in
    // "twenty-fi".
    game.name = "A title of twenty-five ch";
    // Only "free" has both this game's id and an empty seat, 1 of 3. "other game" has seats but
    // another id, and "full" has 3 of 3, so one attempt is made before a new room is created.
    room->listed = {{"other game", 1, 3, {{"gameId", std::string("other")}}},
                    {"full", 3, 3, {{"gameId", game.id}}},
                    {"free", 1, 3, {{"gameId", game.id}}}};
    OpenLobby();

    EXPECT_EQ(room->joinAttempts, std::vector<std::string>{"free"});
    EXPECT_EQ(room->created.maxPlayers, 3);
    EXPECT_EQ(room->created.properties.at("gameTitle"), RoomValue(std::string("A title of twenty-fi")));
}

TEST_F(PlayingTogether, WithoutARoomServiceThePlayerIsTold) {
    // Nobody answers at that port.
    RoomClient::UseLink(std::make_shared<EnetRoomLink>("127.0.0.1", 9));
    // The link is exchanged before the game is loaded, because loading is what leads to the
    // connection.
    LoadPublished();
    app.Until("Disconnected from game. Check your internet connection and try again.");
}

TEST_F(PlayingTogether, ANewcomerGetsAFreeCharacterWhichReturnsToTheRoomAfterThem) {
    OpenLobby();
    // The nickname holds a tag, and the player list below must show it as typed and not read it as
    // markup.
    ann = Join("<b>Ann");
    const Ref<X_Asset_Networking> knight = X_Assets::GetAssetById(SecondKnight)->Networking;
    EXPECT_EQ(knight->Owner, ann);
    EXPECT_TRUE(knight->IsPlayer && !knight->IsMine);
    // Asset 1 belongs to this client and asset 2 to Ann, whose player number is 3. The whole text
    // is compared, so a change in field names or their order shows here.
    EXPECT_EQ(std::get<std::string>(room->LastCall("RpcSyncPlayers")->values[0]),
              R"({"Infos":[{"AsId":1,"VtRes":false,"PhPlId":2,"Kills":0,"Deaths":0,"IsPause":false},)"
              R"({"AsId":2,"VtRes":false,"PhPlId":3,"Kills":0,"Deaths":0,"IsPause":false}]})");
    ASSERT_TRUE(room->LastCall("RpcInitialGameState"));
    app.Tap("ShowPlayers");
    app.Until("<b>Ann");

    // Ann asks for the character that this client is playing, and the answer is false, since it is
    // not free.
    room->Call(ann, Player().Networking->ViewId, "RpcRequestPlayerAsset", ann);
    EXPECT_EQ(room->LastCall("RpcAssetRequestCallback")->values[0], RoomValue(false));

    RoomReports::PlayerLeft(ann);
    app.Wait(0.1);
    EXPECT_EQ(NetPlayers::PlayerInfos.size(), 1u);
    // The master takes the knight back but does not play it: it is owned here with IsPlayer false,
    // ready for another newcomer.
    EXPECT_TRUE(knight->IsMine && !knight->IsPlayer);
}

// Ann and Bob ask for one horse at once, and Bob for Ann too: the master seats Ann alone, and tells a newcomer.
TEST_F(PlayingTogether, TheMasterSeatsOnlyTheFirstOfTwoRidersAskingForOneHorseAndOnlyAtTheRidersOwnWord) {
    const int horse = Put("x_horse", {0, 0, 5}).id;
    // A fourth character is needed for Cid: this client, Ann and Bob take the first three.
    PutPlayer({12, 0, 0});
    StartRun();
    const RoomPlayer bob = Join("Bob");
    const Ref<X_FactionAsset> bobsKnight = NetPlayers::GetPlayerInfo(bob)->Asset;
    ASSERT_TRUE(bobsKnight && bobsKnight->Networking);
    // Counts the mount messages sent since the room was installed, so the expected numbers add up:
    // 0 after Bob's word for Ann, 1 after her own, and 2 once Cid has been told.
    const auto mounts = [&] { return std::ranges::count(room->sent, std::string("RpcMount"), &RoomMessage::name); };

    room->Call(bob, annsViewId, "RpcRequestMount", horse);
    EXPECT_EQ(mounts(), 0) << "Bob cannot ask for Ann";
    // No frame passes between Ann's request and Bob's, so the master must hold the horse for her
    // from the moment she is accepted, before she sits on it.
    room->Call(ann, annsViewId, "RpcRequestMount", horse);
    room->Call(bob, bobsKnight->Networking->ViewId, "RpcRequestMount", horse);
    ASSERT_EQ(mounts(), 1);
    EXPECT_EQ(room->LastCall("RpcMount")->viewId, annsViewId);
    EXPECT_EQ(room->LastCall("RpcMount")->values, std::vector<RoomValue>{horse});
    const Ref<X_FactionAsset> ridden = X_Assets::GetFactionAssetById(horse);
    app.Until([&] { return ridden->GetMounted->MountedByAsset == annsKnight.Get(); }, 5);
    EXPECT_FALSE(ridden->GetMounted->IsBeingMounted);

    // Once Ann rides it, nobody else may.
    room->Call(bob, bobsKnight->Networking->ViewId, "RpcRequestMount", horse);
    EXPECT_EQ(mounts(), 1);
    const RoomPlayer cid = Join("Cid");
    app.Wait(0.5);
    ASSERT_EQ(mounts(), 2) << "the newcomer hears who rides";
    EXPECT_EQ(room->LastCall("RpcMount")->viewId, annsViewId);
    // The second message goes to Cid alone, as the others heard the first.
    EXPECT_EQ(room->LastCall("RpcMount")->receiver, cid);
}

TEST_F(PlayingTogether, APeerCanActNeitherAsTheMasterNorForAnotherPlayer) {
    StartRun();
    // The round, the number of assets and the own view are noted before the calls, to show
    // afterwards that none of them had any effect.
    const int round = NetGame::CurrentRoundId();
    const int myViewId = Player().Networking->ViewId;
    const int assetCount = X_Assets::Assets.Count();

    // Ten calls follow that must be ignored. Some belong to the master, such as restarting,
    // removing assets or kicking; others come from Ann but concern this client, such as a vote in
    // its name or its death.
    room->Call(ann, roomViewId, "RpcRestartGame", round + 1);
    room->Call(ann, roomViewId, "RpcRemoveAsset", coinId, true);
    room->Call(ann, roomViewId, "RpcAddAsset", std::string("x_coin"), Vector3{}, 99, -1, ann);
    room->Call(ann, roomViewId, "RpcInitialGameState", std::string(R"({"RoundId":5})"), 0.0);
    room->Call(ann, roomViewId, "RpcSyncPlayers", std::string(R"({"Infos":[]})"));
    room->Call(ann, roomViewId, "RpcKickPlayer");
    room->Call(ann, roomViewId, "RpcVoteRestart", ScriptedRoom::Me);
    room->Call(ann, myViewId, "RpcSetPlayerAsset", ann, false);
    room->Call(ann, myViewId, "DieRPC", -1);
    // Here the view is Ann's own, but the call names this client as the player, so checking who
    // owns the view would not be enough.
    room->Call(ann, annsViewId, "RpcSetPlayerAsset", ScriptedRoom::Me, false);
    app.Wait(0.5);

    EXPECT_TRUE(RoomClient::InRoom() && GameManager::IsRunning());
    EXPECT_EQ(NetGame::CurrentRoundId(), round);
    EXPECT_EQ(X_Assets::Assets.Count(), assetCount);
    EXPECT_TRUE(X_Assets::GetAssetById(coinId));
    EXPECT_EQ(NetPlayers::PlayerInfos.size(), 2u);
    EXPECT_EQ(NetGame::GetRestartVoteCount(), 0);
    EXPECT_EQ(Player().id, 1);
    EXPECT_FALSE(Player().IsDead());

    room->Call(ann, roomViewId, "RpcVoteRestart", ann);
    EXPECT_EQ(NetGame::GetRestartVoteCount(), 1);
    EXPECT_FALSE(room->LastCall("RpcRestartGame")) << "One of two is no majority";
    // The second vote makes two of two, which restarts the game: the lobby comes back, the round
    // gets another id, and the votes are counted from 0 again.
    NetGame::VoteRestart(ScriptedRoom::Me);
    app.Until("Select");
    EXPECT_NE(NetGame::CurrentRoundId(), round);
    EXPECT_EQ(NetGame::GetRestartVoteCount(), 0);
}

TEST_F(PlayingTogether, ACopyFollowsItsStreamAndNoLatePacketUndoesATeleport) {
    StartRun();
    // The values stand in the order in which a character streams them: position, rotation, hit
    // points and aim.
    const auto streamAt = [this](Vector3 position, double sentTime = 0) {
        room->Stream(ann, annsViewId, {position, Quaternion{}, 7.0f, Vector3::Right}, sentTime);
    };
    // A copy eases towards the place it is sent, so ten updates over one second give it time to
    // arrive within 5 cm.
    for (int update = 0; update < 10; ++update) {
        streamAt({4, 0, 5});
        app.Wait(0.1);
    }
    EXPECT_NEAR(annsKnight->transform->Position().z, 5, 0.05);
    EXPECT_EQ(annsKnight->Health->CurrentHitpoints, 7);

    // This packet arrives after the teleport but was sent 0.05 s before it. Without comparing the
    // times, the copy would glide from z -9 back to 5.
    const double before = RoomClient::Time() - 0.05;
    room->Call(ann, annsViewId, "RpcTeleport", Vector3{4, 0, -9}, Quaternion{});
    streamAt({4, 0, 5}, before);
    app.Wait(1);
    EXPECT_NEAR(annsKnight->transform->Position().z, -9, 0.05);
}

TEST_F(PlayingTogether, TheDeadKeepTheirPlaceInTheStream) {
    StartRun();
    room->Call(ann, annsViewId, "DieRPC", -1);
    // The packet still says 50 hit points, which must not bring Ann's knight back to life. Its aim
    // must be taken all the same, and it comes after the hit points, so their value has to be read
    // even for the dead.
    room->Stream(ann, annsViewId, {annsKnight->transform->Position(), Quaternion{}, 50.0f, Vector3::Right});
    app.Wait(0.1);
    EXPECT_TRUE(annsKnight->IsDead());
    EXPECT_EQ(annsKnight->Networking->Attack->SyncAimDirection, Vector3::Right);

    Player().Health->CurrentHitpoints = 0;
    app.Wait(0.3);
    const std::vector<RoomValue> mine = room->LastStream(Player().Networking->ViewId);
    // Position and rotation are two values, so hit points are at index 2, aim at 3, the three
    // movement values at 4 to 6 and the weapon's text at 7. The dead send all eight, or the
    // receiver would read the later ones wrongly.
    ASSERT_EQ(mine.size(), 8u) << "place, hit points, aim, and the animation's run, sideways, upwards and weapon";
    EXPECT_EQ(mine[2], RoomValue(0.0f));
    EXPECT_TRUE(std::holds_alternative<std::string>(mine[7]));
}

TEST_F(PlayingTogether, ACopyRunsAsItsStreamSaysAndJumpsWhenItsOwnerJumps) {
    StartRun();
    ASSERT_TRUE(annsKnight->Anim && annsKnight->Networking->Anim);
    // The fifth value, 0.8, is the forward run, and the copy's animation takes it from there, not
    // from its own movement.
    room->Stream(ann, annsViewId,
                 {Vector3{4, 0, 0}, Quaternion{}, 50.0f, Vector3::Right, 0.8f, 0.0f, 0.0f, std::string()});
    app.Wait(0.1);
    EXPECT_FLOAT_EQ(annsKnight->Anim->GetForwardAnimatorParameter(), 0.8f);
    room->Call(ann, annsViewId, "RpcJump");
    // The jump begins within the call itself, as no frame has passed since.
    EXPECT_TRUE(annsKnight->Jump->IsJumping());
    EXPECT_FALSE(room->LastCall("RpcJump")) << "a copy's jump is not sent again";

    app.Key("Space");
    app.Until([this] { return room->LastCall("RpcJump") != nullptr; }, 2);
    EXPECT_EQ(room->LastCall("RpcJump")->viewId, Player().Networking->ViewId);
}

// Adds the vehicle's slug to the room fixture as a parameter: x_buggy takes the branches with a
// CarController, and x_tank those with a TankController.
class AnotherPlayersVehicle : public PlayingTogether, public testing::WithParamInterface<const char*> {};

TEST_P(AnotherPlayersVehicle, RunsWithItsDriversInputsWhileItsPlaceFollowsTheDriver) {
    {
        const char* kind = GetParam();
        const int placedId = Put(kind, {12, 0, 0}).id;
        StartRun();
        const Ref<X_Asset> vehicle = X_Assets::GetAssetById(placedId);
        ASSERT_TRUE(vehicle && vehicle->Networking && vehicle->Networking->Vehicle);
        X_VehicleAsset& asVehicle = *vehicle->As<X_VehicleAsset>();
        const std::vector<RoomValue> mine = room->LastStream(vehicle->Networking->ViewId);
        ASSERT_GE(mine.size(), 7u) << "place, then gas, brake, steering, engine and lights";
        // The five driving inputs are counted from the end, so values ahead of them may vary in
        // number. With exactly 7 values, the place fills 0 and 1 and gas is at index 2.
        const std::size_t inputsAt = mine.size() - 5;
        if (asVehicle.CarController) {
            // A car that nobody drives parks, and its stream's driving rests until Ann's engine wakes it.
            const X_Sync_Vehicle& sync = *vehicle->Networking->Vehicle;
            app.Until([&] { return sync.IsResting(); }, 5);
            ASSERT_TRUE(sync.IsResting());
            EXPECT_TRUE(vehicle->Rigid->Rigidbody->IsAsleep()) << "in a room, only a sleeping car's rests";
        }

        // From here on the vehicle is a copy on this client: Ann's stream moves it, and the stream
        // recorded before serves as the pattern for hers.
        vehicle->Networking->View()->TransferOwnership(ann);
        app.Wait(0.2);
        const int viewId = vehicle->Networking->ViewId;
        // Ann drives forwards, steering right with her lights on, at 5 m/s.
        std::vector<RoomValue> values = mine;
        Vector3 place = vehicle->transform->Position();
        // Sends one update and lets 0.1 s pass. Full gas moves the place by 0.5 m each time, which
        // makes the 5 m/s; 25 updates cover 12.5 m. The brake stays at 0 and the lights stay on
        // throughout.
        const auto drive = [&](float gas, float steer, bool engine) {
            place.z += 0.5f * gas;
            values[0] = place;
            values[inputsAt] = gas;
            values[inputsAt + 1] = 0.0f;
            values[inputsAt + 2] = steer;
            values[inputsAt + 3] = engine;
            values[inputsAt + 4] = true;
            room->Stream(ann, viewId, values);
            app.Wait(0.1);
        };
        for (int update = 0; update < 25; ++update) {
            drive(1, 1, true);
        }
        // The tolerance of 0.6 m allows the copy to lag by a little more than one update of 0.5 m.
        EXPECT_NEAR(vehicle->transform->Position().z, place.z, 0.6) << "its place is the driver's";
        ASSERT_TRUE(vehicle->Rigid && vehicle->Rigid->Rigidbody);
        // The body is kinematic, so forces and gravity do not pull it away from the place that is
        // streamed.
        EXPECT_TRUE(vehicle->Rigid->Rigidbody->IsKinematic());
        if (X_Drive_Car* car = asVehicle.CarController.Get()) {
            EXPECT_TRUE(car->IsFollowingDriver());
            EXPECT_TRUE(car->IsEngineRunning());
            EXPECT_FLOAT_EQ(car->Input().Gas, 1);
            EXPECT_GT(car->CurrentSteerAngle(), 0);
            EXPECT_GT(car->EngineRPM(), 0);
            ASSERT_TRUE(car->Wheels.RearLeft.Collider);
            // The copy eases towards each place it is sent, so the rim's speed swings about the driver's 5 m/s
            // with the frame on which the last place arrived; the outer rear wheel also runs faster in the turn.
            const float rimSpeed =
                car->Wheels.RearLeft.Collider->Rpm() * car->Wheels.RearLeft.Collider->radius * 0.10472f;
            // The factor 0.10472 is 2π/60 and turns revolutions a minute into radians a second,
            // which times the radius gives m/s. The bounds run from half to two and a half times
            // the driver's 5 m/s.
            EXPECT_GT(rimSpeed, 2.5f) << "its wheels roll forwards at about its speed";
            EXPECT_LT(rimSpeed, 12.5f) << "its wheels roll forwards at about its speed";
            EXPECT_EQ(car->Wheels.RearLeft.Collider->motorTorque, 0) << "a copy pushes nothing";
        } else {
            TankController& tank = *asVehicle.TankController;
            EXPECT_TRUE(tank.IsFollowingDriver());
            EXPECT_TRUE(tank.engineRunning);
            EXPECT_TRUE(tank.headLightsOn);
            EXPECT_FLOAT_EQ(tank.gasInput, 1);
            // She steers right, so the left track is on the outside of the turn and has the longer
            // way.
            EXPECT_GT(tank.averageWheelColliderRPM_L, tank.averageWheelColliderRPM_R) << "the outer track runs faster";
            EXPECT_GT(tank.engineRPM, tank.minEngineRPM / 2);
        }

        // She stops and switches off: the copy stands with its engine off and nothing held.
        for (int update = 0; update < 5; ++update) {
            // Without gas the place stays where it is, as each step is 0.5 m times the gas, so the
            // vehicle is sent as standing still with its engine off.
            drive(0, 0, false);
        }
        if (X_Drive_Car* car = asVehicle.CarController.Get()) {
            EXPECT_TRUE(car->IsEngineOff());
            EXPECT_FLOAT_EQ(car->Input().Gas, 0);
        } else {
            EXPECT_FALSE(asVehicle.TankController->engineRunning);
            EXPECT_FLOAT_EQ(asVehicle.TankController->gasInput, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CarAndTank, AnotherPlayersVehicle, testing::Values("x_buggy", "x_tank"));

TEST_F(PlayingTogether, AnotherPlayersAircraftRunsItsEngineAtTheSpeedThatItsPilotStreams) {
    const int placedId = Put("x_propplane", {12, 0, 4}).id;
    StartRun();
    const Ref<X_Asset> plane = X_Assets::GetAssetById(placedId);
    ASSERT_TRUE(plane && plane->Networking && plane->Networking->Aircraft);
    EXPECT_FALSE(plane->Networking->Vehicle) << "an aircraft has neither a car's nor a tank's drive";
    X_Fly_Aircraft& fly = *plane->As<X_Aircraft>()->Fly;
    // The speed is set by hand and the record of sent messages emptied, so that what is read after
    // the wait belongs to the new speed.
    fly.engineSpeed = 0.4f;
    room->sent.clear();
    app.Wait(0.2);
    // The engine's speed is the last value of an aircraft's stream. This client's own stream is
    // then reused as Ann's, with that one value replaced.
    std::vector<RoomValue> values = room->LastStream(plane->Networking->ViewId);
    ASSERT_FALSE(values.empty());
    EXPECT_LT(std::abs(std::get<float>(values.back()) - 0.4f), 0.1f) << "the master streams its own engine's speed";

    // Ann climbs in and flies.
    plane->Networking->Ownership->TransferOwnership(ann, true);
    app.Wait(0.2);
    const auto stream = [&](std::vector<RoomValue> streamed) {
        room->Stream(ann, plane->Networking->ViewId, std::move(streamed));
        app.Wait(0.1);
    };
    values.back() = 0.9f;
    stream(values);
    EXPECT_FLOAT_EQ(fly.engineSpeed, 0.9f);
    EXPECT_TRUE(plane->Sound->IsPlayingLoopedSound()) << "its engine sounds";
    // A stream cut short of the speed leaves the last one.
    stream({values.begin(), values.end() - 1});
    // The packet without its last value must neither fail nor count as 0: the speed stays at the
    // 0.9 sent before.
    EXPECT_FLOAT_EQ(fly.engineSpeed, 0.9f);
    values.back() = 0.0f;
    stream(values);
    EXPECT_FLOAT_EQ(fly.engineSpeed, 0);
    EXPECT_FALSE(plane->Sound->IsPlayingLoopedSound()) << "and falls silent with it";
}

TEST_F(PlayingTogether, AnotherPlayersUnloadableAvatarCountsAsNone) {
    OpenLobby();
    // Join is not used here, because it would report that Ann has no avatar, and this test needs
    // her to announce one.
    ann = room->Enter("Ann");
    room->Call(ann, roomViewId, "RpcPlayerConnected", ann);
    room->Call(ann, roomViewId, "RpcAddOwnAvatar", ann, std::string(R"({"asset":"x_no_such_character"})"), 77, true);
    // The announced character does not exist, so Ann gets the placed knight, just as if she had
    // come without an avatar.
    app.Until([this] { return X_Assets::GetAssetById(SecondKnight)->Networking->Owner == ann; });

    // A queue left stopped after the failed loading would hold back the room's further messages.
    EXPECT_TRUE(RoomClient::IsMessageQueueRunning());
    EXPECT_FALSE(app.IsVisible("Oops!"));
}

TEST_F(PlayingTogether, AWeaponBoughtInATradeIsKeptInTheTradersOwnPlaySaveOnly) {
    SaveGameSceneAsset& forSale = Put("x_spear_pickup", {0, 0, -9});
    // The exchange properties make this spear something to be traded for and not simply picked up.
    forSale.premiumExchangeProperties = PremiumExchangeProperties(40);
    const int spearId = forSale.id;
    StartRun();
    const Ref<X_Asset> spear = X_Assets::GetAssetById(spearId);
    // A missing play save counts as 0 purchases, so the check also works before anything has been
    // bought.
    const auto purchases = [] {
        const auto& save = PlaySavegameController::CurrentPlaySavegame;
        return save ? save->PurchasedAssets.size() : std::size_t{0};
    };

    // Ann buys it: this client, the master, makes her copy and says that it was bought, but keeps nothing of it.
    room->Call(ann, spear->Networking->ViewId, "RpcExchangeUnlocked", annsKnight->id, spearId);
    app.Until([&] { return room->LastCall("RpcExchangePickup") != nullptr; }, 5);
    // The message names Ann's knight as the buyer, and the purchase count here stays at 0, as her
    // purchases belong in her own save.
    EXPECT_EQ(room->LastCall("RpcExchangePickup")->values, (std::vector<RoomValue>{annsKnight->id, true}));
    EXPECT_EQ(purchases(), 0u);

    // This player buys it, and its own play save keeps the weapon.
    spear->Networking->Pickup->ExchangeUnlocked(&Player(), spearId);
    app.Until([&] { return purchases() == 1; }, 5);
    EXPECT_EQ(PlaySavegameController::CurrentPlaySavegame->PurchasedAssets[0].slug, "x_spear_pickup");
}

// Each app whose countdown ends raises the start for all, so another's word to start comes after the round began here,
// and may come after it was won.
TEST_F(PlayingTogether, AnotherAppsLateWordToStartBeginsNeitherTheRunningRoundNorTheWonOneAgain) {
    StartRun();
    const int round = NetGame::CurrentRoundId();
    // The late word carries the id of the round that is already running, so it must start neither
    // a countdown nor the round again.
    room->Call(ann, roomViewId, "RpcRaiseStartGame", round);
    app.Wait(0.2);
    EXPECT_TRUE(GameManager::IsRunning());
    EXPECT_FALSE(NetGame::GameRestartCountdown.IsActive());

    GameManager::EndGame(GameEndTypes::Default, Faction::Good, true);
    app.Wait(0.5);
    ASSERT_EQ(GameManager::State(), GameInfoStates::AfterGame);
    const float left = NetGame::GameRestartCountdown.timeLeft;
    room->Call(ann, roomViewId, "RpcRaiseStartGame", round);
    app.Wait(0.2);
    EXPECT_EQ(GameManager::State(), GameInfoStates::AfterGame);
    // The time left must fall by just the 0.2 s waited; had the late word started the countdown
    // afresh, it would have gone up.
    EXPECT_NEAR(NetGame::GameRestartCountdown.timeLeft, left - 0.2f, 0.05f) << "the restart countdown went on";
    EXPECT_EQ(NetGame::CurrentRoundId(), round);
}

// Half a second after the master's message left, with 2.5 s of the start's countdown to go there.
TEST_F(PlayingTogether, ALateJoinerGoesOnWithTheMastersCountdownLessTheTransit) {
    OpenLobby();
    ann = Join("Ann");
    // Ann becomes master first, because the state of a round is accepted from the master and
    // ignored from another player.
    RoomClient::SetMasterClient(ann);
    const GameInfo counting{
        .GameState = GameInfoStates::Pregame, .IsCountdownActive = true, .CurrentCountdown = 2.5f, .RoundId = 41};
    // The last value is the time of sending, 0.5 s ago, so the countdown of 2.5 s goes on here
    // with 2 s left.
    room->Call(ann, roomViewId, "RpcInitialGameState", ToJsonText(counting, JsonMode::Fields),
               RoomClient::Time() - 0.5);
    ASSERT_TRUE(NetGame::IsStartGameCountdownRunning());
    EXPECT_NEAR(NetGame::GameStartCountdown.timeLeft, 2, 0.05);
    EXPECT_FALSE(GameManager::IsRunning());
}

TEST_F(PlayingTogether, ALateJoinerStartsRemovesWhatIsGoneAndTakesTheInventory) {
    OpenLobby();
    ann = Join("Ann");
    RoomClient::SetMasterClient(ann);
    // The coin still exists in this newcomer's own copy of the game; its id in RemovedAssets makes
    // the client take it out as well.
    const GameInfo running{.GameState = GameInfoStates::Running, .RemovedAssets = {coinId}, .RoundId = 41};
    room->Call(ann, roomViewId, "RpcInitialGameState", ToJsonText(running, JsonMode::Fields), RoomClient::Time());
    const Ref<X_Asset> knight = X_Assets::GetAssetById(SecondKnight);
    // The inventory comes through the knight's own view and carries the same round id, 41, as the
    // state sent before it.
    room->Call(ann, knight->Networking->ViewId, "RpcInitialInventory", std::string(R"([{"id":"5","slug":"x_coin"}])"),
               41);
    app.Wait(1);

    EXPECT_TRUE(GameManager::IsRunning() && NetGame::IsJoinedDuringGame);
    EXPECT_FALSE(X_Assets::GetAssetById(coinId));
    EXPECT_EQ(knight->Inventory->ItemDataList().size(), 1u);
}

// Bob comes in while the coin that this app's knight has taken still flies to it: the coin's leaving is told to no one
// after it has gone, so the round's state that Bob is sent lists it as gone already.
TEST_F(PlayingTogether, ANewcomerIsToldOfAPickupThatIsStillFlyingToItsTaker) {
    StartRun();
    const X_GetPickedUp& coin = *X_Assets::GetAssetById(coinId)->GetPickedUp;
    MovePlayerTo({0, 0, 9});
    // IsPicked turns true when the flight begins, while the coin still exists, and this is the
    // moment at which Bob has to come in.
    app.Until([&] { return coin.IsPicked; }, 2);
    const RoomPlayer bob = room->Enter("Bob");
    room->Call(bob, roomViewId, "RpcPlayerConnected", bob);
    room->Call(bob, roomViewId, "RpcNotifyNoAvatar", bob);
    // Ann was sent a state when she joined, so the last such message counts only if Bob is its
    // receiver; until then this gives null.
    const auto toldBob = [&] {
        const RoomMessage* state = room->LastCall("RpcInitialGameState");
        return state && state->receiver == bob ? state : nullptr;
    };
    app.Until([&] { return toldBob() != nullptr; }, 2);
    // This guards the test itself: had the coin already gone, the list would hold it anyway and
    // would prove nothing about a pickup still in flight.
    ASSERT_TRUE(X_Assets::GetAssetById(coinId)) << "the coin had gone before Bob was told of the round";

    const GameInfo told = FromJsonText<GameInfo>(std::get<std::string>(toldBob()->values[0]), JsonMode::Fields, "");
    EXPECT_EQ(told.RemovedAssets, std::vector<int>{coinId});
    app.Wait(0.5);
    EXPECT_FALSE(X_Assets::GetAssetById(coinId));
    // The coin was counted as gone during its flight, and its real removal afterwards must not
    // list it a second time.
    EXPECT_EQ(GameManager::GameInfo.RemovedAssets, std::vector<int>{coinId}) << "listed once, as before";
}

// A newcomer may be told of the round in any frame: from the coin's pickup on, through the frame after its flight in
// which its removal waits, the coin is among the assets that the newcomer hears are gone.
TEST_F(PlayingTogether, FromItsPickupOnInEveryFrameTheCoinIsAmongTheAssetsThatANewcomerHearsAreGone) {
    StartRun();
    const X_GetPickedUp& coin = *X_Assets::GetAssetById(coinId)->GetPickedUp;
    MovePlayerTo({0, 0, 9});
    app.Until([&] { return coin.IsPicked; }, 2);
    int frames = 0;
    // The list is checked before each step, so the frame of the pickup is covered too. The limit
    // of 60 frames ends the loop if the coin should never go, and the check after it then fails.
    for (; X_Assets::GetAssetById(coinId) && frames < 60; ++frames) {
        ASSERT_EQ(NetGame::AssetsGone(), std::vector<int>{coinId}) << "frame " << frames << " after the pickup";
        app.Step();
    }
    EXPECT_FALSE(X_Assets::GetAssetById(coinId)) << "the coin went";
    EXPECT_GT(frames, 10) << "it flew for a while first";
    EXPECT_EQ(NetGame::AssetsGone(), std::vector<int>{coinId});
}

// A taken flag goes to its taker and stays in the game: in no frame from its pickup on is a newcomer told it has gone.
TEST_F(PlayingTogether, ATakenFlagIsInNoFrameAmongTheAssetsThatANewcomerHearsAreGone) {
    // The flag is no asset of its own but a part below its base, which is why it is looked up
    // among the base's children.
    const int baseId =
        Put("x_capture_the_flag", {0, 0, -9}, {{"CustomFraction", ToText(static_cast<int>(Faction::Evil))}}).id;
    StartRun();
    const Ref<X_GetPickedUp_Flag> flag = X_Assets::GetAssetById(baseId)->GetComponentInChildren<X_GetPickedUp_Flag>();
    ASSERT_TRUE(flag && flag->Asset->GetPickedUp == flag.Get());
    Player().transform->SetPosition({0, 0.3f, -9});
    bool wasOnItsWay = false;
    for (int frame = 0; !flag->Picker && frame < 60; ++frame) {
        ASSERT_EQ(NetGame::AssetsGone(), std::vector<int>{}) << "frame " << frame;
        // Remembers whether the flag was seen picked but not yet taken. Without such a frame, the
        // loop could end at once and have checked nothing of interest.
        wasOnItsWay |= flag->IsPicked;
        app.Step();
    }
    EXPECT_TRUE(wasOnItsWay) << "a frame passed between its pickup and its taking";
    EXPECT_EQ(NetGame::AssetsGone(), std::vector<int>{});
    // Taking sets Picker to this player, and the base stays in the game, so neither it nor the
    // flag may be listed as gone.
    EXPECT_EQ(flag->Picker, &Player());
    EXPECT_TRUE(X_Assets::GetAssetById(baseId));
}

// Ann is the master of a running round, and this app, as a newcomer, starts before her word of the round came.
TEST_F(PlayingTogether, ANewcomerWhoStartsBeforeHearingOfTheRoundWaitsForItAndGoesIntoTheRunningOne) {
    OpenLobby();
    ann = Join("Ann");
    RoomClient::SetMasterClient(ann);
    // Set by hand to put this client in the state of a newcomer who has not yet heard of the
    // round.
    NetGame::IsAwaitingRound = true;
    app.Tap("Select");
    app.Tap("Start");
    app.Wait(0.5);
    // Start is remembered but asks for no countdown, neither here nor in the room, as the round
    // may already be running.
    EXPECT_FALSE(room->LastCall("RpcStartCountdown"));
    EXPECT_FALSE(NetGame::IsStartGameCountdownRunning());
    EXPECT_NE(GuiPhase::SubState, GuiSubstate::PlayPlay);

    const GameInfo running{.GameState = GameInfoStates::Running, .RoundId = 41};
    // Ann's word ends the waiting, and the earlier tap on Start now leads straight into play
    // without another tap or a countdown.
    room->Call(ann, roomViewId, "RpcInitialGameState", ToJsonText(running, JsonMode::Fields), RoomClient::Time());
    app.Wait(0.1);
    EXPECT_TRUE(GameManager::IsRunning());
    EXPECT_EQ(GuiPhase::SubState, GuiSubstate::PlayPlay);
    EXPECT_FALSE(room->LastCall("RpcStartCountdown"));
}

TEST_F(PlayingTogether, ChatArrivesCutAndAsTypedFromItsOwnSenderOnly) {
    StartRun();
    const Ref<ChatCanvas> chat = ChatCanvas::Current();
    ASSERT_TRUE(chat && chat->sceneObject->IsActiveInHierarchy());
    // The tags make 8 characters, and 292 letters bring the text to 300, well beyond the 255 that
    // are kept.
    const std::string typed = "<b>x</b>" + std::string(292, 'a') + "\xF0\x9F\x98\x80";  // 300 UTF-16 units and a pair
    room->Call(ann, roomViewId, "RpcSendTextMessage", typed, ann);
    // Ann names this client as the sender here, and the next message is empty. Both must be
    // dropped, so the last line of the chat is still the first message.
    room->Call(ann, roomViewId, "RpcSendTextMessage", std::string("as another"), ScriptedRoom::Me);
    room->Call(ann, roomViewId, "RpcSendTextMessage", std::string(), ann);
    app.Wait(0.1);

    // The part that is kept is plain ASCII, so cutting at 255 bytes is the same as cutting at 255
    // UTF-16 units.
    const std::string kept = typed.substr(0, 255);
    EXPECT_EQ(chat->ChatTexts->Lines().back()->ShownText(), "Ann: " + kept);
    // The name is made bold by markup of the chat's own, while the typed text is escaped, so its
    // tags show as characters.
    EXPECT_EQ(chat->ChatTexts->Lines().back()->Text(), "<b>Ann</b>: " + EscapeRichText(kept));
    ASSERT_TRUE(annsKnight->SpeechBubble);
    EXPECT_EQ(annsKnight->SpeechBubble->GetComponentInChildren<TextLabel>()->Text(), kept);

    // A pair that does not fit is left out whole.
    room->Call(ann, roomViewId, "RpcSendTextMessage", std::string(254, 'b') + "\xF0\x9F\x98\x80", ann);
    // The 254 letters and the pair's two units would make 256, one too many. Keeping half of the
    // pair would leave a broken character, so 254 letters remain.
    EXPECT_EQ(chat->ChatTexts->Lines().back()->ShownText(), "Ann: " + std::string(254, 'b'));
}

TEST_F(PlayingTogether, ALineIsTypedSentAndFadesAndTheChatKeepsTwentyLines) {
    StartRun();
    const Ref<ChatCanvas> chat = ChatCanvas::Current();
    // Play holds the cursor, so the chat key opens the line.
    app.Key("Return");
    ASSERT_TRUE(chat->IsWriting());
    app.Type(std::string(300, 'c'));
    app.Key("Return");
    const RoomMessage* sent = room->LastCall("RpcSendTextMessage");
    ASSERT_TRUE(sent);
    // The line is cut before it is sent, so the room gets 255 of the 300 characters and the chat
    // shows the same text.
    EXPECT_EQ(sent->values[0], RoomValue(std::string(255, 'c')));
    EXPECT_EQ(sent->values[1], RoomValue(ScriptedRoom::Me));
    EXPECT_FALSE(chat->IsWriting());
    EXPECT_EQ(chat->ChatTexts->Lines().back()->ShownText(), RoomClient::NickName() + ": " + std::string(255, 'c'));

    // After 3.5 s the background is still full, and after 6.5 s it has gone, so the fading lies
    // between the two.
    app.Wait(3.5);
    EXPECT_EQ(chat->ChatTexts->BackgroundFill(), 1);
    app.Wait(3);
    EXPECT_EQ(chat->ChatTexts->BackgroundFill(), 0);
    // A line of the system's own that comes meanwhile stays unseen.
    RoomReports::PlayerLeft(ann);
    app.Wait(0.1);
    EXPECT_EQ(chat->ChatTexts->Lines().back()->color.a, 0);

    // Of the 25 lines, the oldest fall out, and the last is number 24, as they count from 0. A
    // line of the player's own also makes the faded chat visible again.
    for (int line = 0; line < 25; ++line) {
        NetChat::SendTextMessage("line " + std::to_string(line));
    }
    EXPECT_EQ(chat->ChatTexts->LineCount(), ChatTextPanel::MaxLines);
    EXPECT_EQ(chat->ChatTexts->Lines().back()->ShownText(), RoomClient::NickName() + ": line 24");
    EXPECT_EQ(chat->ChatTexts->Lines().back()->color.a, 1);

    // The setting acts at once on the chat that is already there, in both directions, without a
    // new round.
    Settings::SetUseChat(false);
    EXPECT_FALSE(chat->sceneObject->IsActiveInHierarchy());
    Settings::SetUseChat(true);
    EXPECT_TRUE(chat->sceneObject->IsActiveInHierarchy());
}

// In Studio the creator's keys wait while a line is written, and Escape then closes the line alone, not the game's
// pause too.
TEST_F(PlayingTogether, InStudioWhileALineIsWrittenThePauseKeyWaitsAndEscapeClosesOnlyTheLine) {
    StartRun(Edition::Studio);
    const Ref<ChatCanvas> chat = ChatCanvas::Current();
    app.Key("Return");
    ASSERT_TRUE(chat->IsWriting());
    // The P goes to the line being written, so the pause menu stays shut and the line stays open.
    app.Key("P");
    EXPECT_FALSE(GuiPhase::IsPauseMenuOpen);
    EXPECT_TRUE(chat->IsWriting());

    app.Key("Escape");
    app.Wait(0.1);
    EXPECT_FALSE(chat->IsWriting());
    // One press of Escape must not do both things: it closes the line and leaves the game in play.
    EXPECT_FALSE(GuiPhase::IsPauseMenuOpen);
    EXPECT_TRUE(GuiPhase::IsGameplayActive());
    app.Key("P");
    EXPECT_TRUE(GuiPhase::IsPauseMenuOpen) << "the pause key works again";
}

TEST_F(PlayingTogether, APausingMasterClosesTheRoomHandsItOnAndTakesBothBack) {
    StartRun();
    // Both calls come from Ann. The first names herself and is taken; the second names this client
    // and is ignored.
    room->Call(ann, roomViewId, "RpcSyncPause", ann, true, false);
    room->Call(ann, roomViewId, "RpcSyncPause", ScriptedRoom::Me, true, false);
    EXPECT_TRUE(NetPlayers::GetPlayerInfo(ann)->IsPause);
    EXPECT_FALSE(NetPlayers::MyPlayerInfo()->IsPause) << "Ann speaks only for herself";

    // With Ann away too, the master keeps its role in a closed room.
    Lifecycle::SetPaused(true);
    EXPECT_TRUE(NetPauseHandler::IsPause);
    EXPECT_FALSE(room->isOpen);
    EXPECT_TRUE(RoomClient::IsMasterClient());
    Lifecycle::SetPaused(false);
    app.Wait(0.1);
    EXPECT_FALSE(NetPauseHandler::IsPause);
    EXPECT_TRUE(room->isOpen);

    // Ann is back, so when this client pauses now there is somebody to take the master's role.
    room->Call(ann, roomViewId, "RpcSyncPause", ann, false, false);
    Lifecycle::SetPaused(true);
    EXPECT_EQ(room->LastCall("RpcSyncPause")->values, (std::vector<RoomValue>{ScriptedRoom::Me, true, false}));
    EXPECT_FALSE(room->isOpen);
    Lifecycle::SetPaused(false);
    app.Wait(0.1);
    EXPECT_EQ(RoomClient::MasterClient(), ann);
    // The room stays closed after the return because Ann is master now; it opens once this client
    // has the role again.
    EXPECT_FALSE(room->isOpen);
    // The message on returning differs from the one on leaving in both flags: the pause is over,
    // and the last value is now true.
    EXPECT_EQ(room->LastCall("RpcSyncPause")->values, (std::vector<RoomValue>{ScriptedRoom::Me, false, true}));

    // Ann, as master, gives the role back, and the room opens again.
    RoomReports::MasterChanged(ScriptedRoom::Me, false);
    app.Wait(0.1);
    EXPECT_TRUE(RoomClient::IsMasterClient());
    EXPECT_TRUE(room->isOpen);
    EXPECT_TRUE(RoomClient::InRoom() && GameManager::IsRunning());
}

TEST_F(PlayingTogether, ComingBackWithoutTheRoomTriesItOnceAndSaysSoWhenItIsFull) {
    StartRun();
    const Vector3 place = Player().transform->Position();
    // Pausing notes the room, the character and the place at once, because the connection may be
    // lost before the app comes back.
    Lifecycle::SetPaused(true);
    EXPECT_EQ(NetReconnect::CurrentRoomName(), "Scripted");
    EXPECT_EQ(NetReconnect::CurrentAssetId, Player().id);
    EXPECT_EQ(NetReconnect::CurrentPosition, place);
    RoomReports::ConnectionLost(DisconnectCause::TimedOut);
    // The same room is still listed, but all 3 of its 3 seats are taken, so there is no way back
    // in.
    room->listed = {{"Scripted", 3, 3, {{"gameId", game.id}}}};
    // The return starts the reconnecting, which ends in a message to the player and not in an
    // attempt to join.
    Lifecycle::SetPaused(false);

    app.Until("Oops!");
    EXPECT_TRUE(room->joinAttempts.empty()) << "a full room is not tried";
    EXPECT_FALSE(NetReconnect::IsReconnecting);
    app.Tap("OK");
    app.Until([] { return MainMenuUI::IsActive; }, 60);
    EXPECT_EQ(NetReconnect::CurrentAssetId, -1) << "leaving the game forgets the place";
}

TEST_F(PlayingTogether, AStagingBuildShowsTheRoomOverTheGameAndAProductionOneNothing) {
    AppConfig::Instance().environment = WebEnvType::Staging;
    // This room has a title but no game id, so it shows that the overlay's list is not limited to
    // rooms of the current game.
    room->listed = {{"Elsewhere", 1, 2, {{"gameTitle", std::string("Another game")}}}};
    StartRun();
    const Ref<NetInfoGUI> overlay = FindComponent<NetInfoGUI>();
    // The environment is shared by all tests, so it is put back before the first check here that
    // could end the test early. The overlay has been made by then and goes on showing its texts.
    AppConfig::Instance().environment = WebEnvType::Production;
    ASSERT_TRUE(overlay);
    app.Wait(0.1);
    const std::vector<std::string> texts = overlay->DrawnTexts();
    // The texts come in a fixed order: the state of the connection, the players in the room, and
    // the rooms of the lobby.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_TRUE(texts[0].starts_with("Coonection state: Connected, Offline: False, In Room: True")) << texts[0];
    EXPECT_NE(texts[1].find("Player Ann (3)"), std::string::npos) << texts[1];
    EXPECT_EQ(texts[2], "Elsewhere, Game: Another game") << "every room of the lobby, of any game";
}

}  // namespace

}  // namespace tavrik
