/*
 * Puts the player into a room for the current game, either an existing one or a new one.
 * JoinOrCreateRoom waits for the lobby's list, picks by the host options and then waits until the
 * room is set up. A refused join falls back to CreateRoom through an event. The waits poll, and a
 * shared failure flag ends them once creating a room has failed; each new attempt clears it. The
 * properties given to a new room are what other clients later list and match by.
 */
#include "multiplayer/connection/net_matchmaking.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/model/x_assets.h"
#include "core/config/app_config.h"
#include "core/diagnostics/logging.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "engagement/analytics/analytics_events.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/text.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/connection/net_client.h"
#include "multiplayer/connection/net_connect.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "multiplayer/room/net_instantiate.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_ownership.h"

namespace tavrik {

TAVRIK_REGISTER(NetMatchmaking);

namespace {

constexpr int LargestRoom = 255;

/// As much as fits that many UTF-16 code units, without splitting a character.
std::string FirstCodeUnits(std::string_view text, int count) {
    // end moves only after a whole character has fitted. With a count of 3, two letters and an
    // emoji of two units leave 2, 1 and then -1, so the result is the two letters.
    std::size_t end = 0;
    for (std::size_t next = 0; next < text.size(); end = next) {
        count -= NextCharacter(text, next) > 0xFFFF ? 2 : 1;
        if (count < 0) {
            break;
        }
    }
    return std::string(text.substr(0, end));
}

void RecordRoomStatus(GamePlayStatus status) {
    if (GuiPhase::IsPlayMode()) {
        GameManager::GamePlaySession.SetParameters(status);
        TavrikAnalytics::LogGameEvent(TavrikAnalyticsEvents::GamePlayMultiplayer);
    }
}

// Needs a current game, since value() throws without one. A listing without a gameId never
// matches.
bool HasPlaceInCurrentGame(const RoomListing& room) {
    const auto gameId = room.properties.find("gameId");
    return gameId != room.properties.end() && gameId->second == RoomValue(GameManager::CurrentGame.value().id) &&
           room.playerCount < room.maxPlayers;
}

}  // namespace

void NetMatchmaking::OnWake() {
    // This covers a room that filled up or closed between the listing and the join.
    RoomClient::Events().joinRoomFailed.Add(this, [] { CreateRoom(); });
    RoomClient::Events().createRoomFailed.Add(this, [] {
        Logging::LogError("[NetConnect] Failed to Create Room.");
        FailToCreateRoom();
    });
}

Task<> NetMatchmaking::JoinOrCreateRoom(int playableAssetCount) {
    hasFailed = false;
    if (RoomClient::OfflineMode()) {
        Logging::Log("[NetMatchmaking] Create offline room.", LogLevel::Debug);
        // An offline room may still be open from before, and is left before the new one is made.
        RoomClient::LeaveRoom();
        RoomClient::CreateRoom("Room", {});
        co_return;
    }
    // The room is as large as the number of playable assets, capped at the limit: 4 gives 4 and
    // 300 gives 255.
    currentMaxPlayerCount = std::min(playableAssetCount, LargestRoom);
    if (!RoomClient::InsideLobby()) {
        NetConnect::ShowFailure(NetConnect::DisconnectedKey);
        co_return;
    }
    // The list is dereferenced in EnterChosenRoom, so the condition asks for a non-null list as
    // well as for its arrival.
    if (co_await WaitForService([] { return NetGameFetcher::IsRoomListRecieved() && RoomClient::Rooms(); })) {
        EnterChosenRoom();
        co_await WaitForRoomSetup();
    }
}

void NetMatchmaking::EnterChosenRoom() {
    // Works on a copy, which the client's later list updates cannot change.
    const std::vector<RoomListing> rooms = *RoomClient::Rooms();
    if (CurrentHostOptions.Type == HostOptions::HostTypes::JoinServer) {
        // A room that has ended since it was picked refuses the join, and that makes a new one.
        JoinRoomWithId(CurrentHostOptions.RoomId);
        return;
    }
    // CreateServer skips the search and goes straight to a new room, as does a search that finds
    // no place.
    if (CurrentHostOptions.Type == HostOptions::HostTypes::RandomServer) {
        Logging::Log(Format("[NetMatchmaking] Try to find room. Room count: {0}", rooms.size()), LogLevel::Debug);
        if (const auto room = std::ranges::find_if(rooms, HasPlaceInCurrentGame); room != rooms.end()) {
            Logging::Log("[NetMatchmaking] Join existing room.", LogLevel::Debug);
            JoinRoomWithId(room->name);
            RecordRoomStatus(GamePlayStatus::ROOM_JOIN);
            return;
        }
    }
    CreateRoom();
}

// Polls once a frame and returns true as soon as the condition holds, which is tested before
// failure and deadline. A failure or a lost connection returns false without a dialog from here,
// as those are reported elsewhere; running out of time disconnects and shows one. The unscaled
// clock keeps a paused or slowed game from stretching the 30 seconds.
Task<bool> NetMatchmaking::WaitForService(std::function<bool()> condition) {
    constexpr double PatienceSeconds = 30;
    const double deadline = Clock::UnscaledNow() + PatienceSeconds;
    while (!condition()) {
        if (hasFailed || RoomClient::State() == ConnectionState::Disconnected) {
            co_return false;
        }
        if (Clock::UnscaledNow() > deadline) {
            RoomClient::Disconnect();
            NetConnect::ShowFailure(NetConnect::DisconnectedKey);
            co_return false;
        }
        co_await NextFrame();
    }
    co_return true;
}

Task<> NetMatchmaking::WaitForRoomSetup() {
    // Being in the room is not enough: the room object must have been instantiated here too. The
    // result is dropped, so a caller that needs the room must check for it.
    co_await WaitForService([] { return RoomClient::InRoom() && NetClient::IsInit(); });
}

void NetMatchmaking::CreateRoom() {
    hasFailed = false;
    Routines::StartRoutine(CreateRoomRoutine());
}

Task<> NetMatchmaking::CreateRoomRoutine() {
    constexpr float Step = 0.2f;
    constexpr float Limit = 5;
    Logging::Log("[NetMatchmaking] No room found, create room.", LogLevel::Debug);
    if (RoomClient::OfflineMode()) {
        RoomClient::CreateRoom("Room", {});
        co_return;
    }
    // After leaving a room or a refused join the client may not be back in the lobby yet. It is
    // checked every 0.2 real seconds, and creation is given up after about 5.
    for (float waited = 0; !RoomClient::InsideLobby() || !RoomClient::IsConnectedAndReady();) {
        co_await RealSeconds(Step);
        if ((waited += Step) > Limit) {
            Logging::LogError("[NetMatchmaking] Not connected when trying to create a room.");
            FailToCreateRoom();
            co_return;
        }
    }
    RecordRoomStatus(GamePlayStatus::ROOM_OPEN);
    RoomClient::CreateRoom({}, {currentMaxPlayerCount, CreateRoomCustomProperties(), CreateCustomPropertiesInLobby()});
}

void NetMatchmaking::FailToCreateRoom() {
    // Ends a running WaitForService at its next check, unless its condition holds by then.
    hasFailed = true;
    NetConnect::ShowFailure("Failed to create room. Check your internet connection and try again.");
}

void NetMatchmaking::JoinRoomWithId(const std::string& roomName) {
    hasFailed = false;
    RoomClient::JoinRoom(roomName);
}

void NetMatchmaking::LeaveRoom() {
    RoomClient::LeaveRoom();
}

// Moves a running game into a room of its own. The assets stay in the scene, so after the change
// those without a network object get one, and those owned by someone else go to the scene.
Task<> NetMatchmaking::LeaveRoomAndCreateNewRoomRoutine() {
    LeaveRoom();
    CreateRoom();
    co_await WaitForRoomSetup();
    // A failed or timed-out creation shows up here, and the assets are then left as they are.
    if (!RoomClient::InRoom()) {
        co_return;
    }
    for (const auto& [instanceId, asset] : InstanceMap<X_Asset>(X_Assets::NonStaticAssets)) {
        if (!asset) {
            continue;
        }
        if (!asset->Networking) {
            // The asset keeps its id and position. NoId stands in for an asset that was not cloned
            // from another.
            NetInstantiate::InstantiateNetworkObject(asset, asset->id, asset->transform->Position(),
                                                     asset->ClonedFromId.value_or(X_Assets::NoId),
                                                     asset->CharacterAsset && asset->CharacterAsset->Avatar);
        } else if (asset->Networking->Ownership && !asset->Networking->IsMine) {
            asset->Networking->Ownership->TransferOwnershipToScene();
        }
    }
}

// Names the properties to be shown in the lobby, so these must match the keys of
// CreateRoomCustomProperties and those that NetGameFetcher reads. Without "env" or "gameId", for
// example, the fetcher would drop the room.
std::vector<std::string> NetMatchmaking::CreateCustomPropertiesInLobby() {
    return {"C0", "gameId", "host", "gameTitle", "coverPicture", "numberOfPlays", "numberOfLikes", "env", "gameUserId"};
}

// Needs a current game. Host and title are cut to 10 and 20 UTF-16 code units. A game without a
// user gets an empty gameUserId, which the blocked user filter lets through.
RoomProperties NetMatchmaking::CreateRoomCustomProperties() {
    constexpr int HostLength = 10;
    constexpr int TitleLength = 20;
    const GameData& game = GameManager::CurrentGame.value();
    return {{"C0", 0},
            {"gameId", game.id},
            {"host", FirstCodeUnits(RoomClient::NickName(), HostLength)},
            {"gameTitle", FirstCodeUnits(game.title, TitleLength)},
            {"coverPicture", game.coverPicture},
            {"numberOfPlays", game.numberOfPlays},
            {"numberOfLikes", game.numberOfLikes},
            {"env", static_cast<int>(AppConfig::Instance().environment)},
            {"gameUserId", game.user ? game.user->id : ""}};
}

}  // namespace tavrik
