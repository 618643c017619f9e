/*
 * Connects to the room service, moves on to the lobby and reports failures to a player in a game.
 * ConnectRoutine starts the connection, and the handlers added in OnWake carry it further: the
 * connected event leads to the lobby, and the joined room event to the room object. Both kinds of
 * connection failure end in CallConnectionFail, which decides whether a dialog is due.
 */
#include "multiplayer/connection/net_connect.h"

#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_dialogs.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/room_link.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "multiplayer/room/net_pause_handler.h"

namespace tavrik {

TAVRIK_REGISTER(NetConnect);

void NetConnect::OnWake() {
    RoomEvents& events = RoomClient::Events();
    events.connected.Add(this, [] {
        Logging::Log("[NetConnect] Connected to master, joining lobby.", LogLevel::Debug);
        // Offline mode has no lobby to join, so the chain of events stops here.
        if (!RoomClient::OfflineMode()) {
            RoomClient::JoinLobby(TavrikLobby);
        }
    });
    events.joinedLobby.Add(this, [] { Logging::Log("[NetConnect] Joined lobby.", LogLevel::Debug); });
    events.connectFailed.Add(this, [] {
        Logging::LogError("[NetConnect] Failed to Connect to Net.");
        CallConnectionFail();
    });
    events.connectionLost.Add(this, [](DisconnectCause cause) {
        Logging::LogError(Format("[NetConnect] Disconnected from Net because {0}.", cause));
        CallConnectionFail();
    });
    events.joinedRoom.Add(this, [] { OnJoinedRoom(); });
}

void NetConnect::OnFirstFrame() {
    StartRoutine(ConnectRoutine());
}

Task<> NetConnect::ConnectRoutine() {
    co_await NextFrame();
    // Anything but a fully disconnected state means that an attempt or a connection exists, and a
    // second Connect must not disturb it.
    if (RoomClient::State() != ConnectionState::Disconnected) {
        co_return;
    }
    Logging::Log("[NetConnect] Try to connect to master.", LogLevel::Debug);
    // The old list must be forgotten before connecting, or matchmaking would take it for the new
    // connection's list. The call also sets up the fetcher's listeners in time for the first lobby
    // arrival.
    NetGameFetcher::ForgetRoomList();
    RoomClient::Connect(NetConnectVersion);
    co_await Until(
        [] { return RoomClient::OfflineMode() || (RoomClient::InsideLobby() && RoomClient::IsConnectedAndReady()); });
    co_await EndOfFrame();
}

void NetConnect::StartOfflineMode() {
    RoomClient::SetOfflineMode(true);
}

void NetConnect::Disconnect() {
    if (RoomClient::IsConnected()) {
        RoomClient::Disconnect();
    }
}

void NetConnect::OnJoinedRoom() {
    Logging::Log("[NetConnect] Joined Room.", LogLevel::Debug);
    RoomClient::InstantiateRoomObject("Net/NetMasterClient", {}, {});
}

void NetConnect::CallConnectionFail() {
    if (NetPauseHandler::IsPause) {
        return;  // Coming back reconnects.
    }
    // Outside the game scene a lost connection is only logged.
    if (GameManager::IsActiveInScene()) {
        ShowFailure(DisconnectedKey);
    }
}

void NetConnect::ShowFailure(const char* messageKey) {
    // Without a dialog there is no button to lead the player out, so this path goes to the menu
    // directly.
    if (!TavrikDialogs::IsModalReady()) {
        Logging::LogCrashReportError("WARNING: Modal was not ready on connection fail, but it should be.");
        AsyncSceneLoader::BackToMenu();
        return;
    }
    TavrikDialogs::ShowOops(Localize(messageKey));
}

std::string NetConnect::GetConnectionInfoText() {
    return Format("Coonection state: {0}, Offline: {1}, In Room: {2}{3}Ping: {4}, Master: {5}, GameRunning: {6}",
                  RoomClient::State(), RoomClient::OfflineMode(), RoomClient::InRoom(), "\n", RoomClient::Ping(),
                  RoomClient::IsMasterClient(), GameManager::IsRunning());
}

}  // namespace tavrik
