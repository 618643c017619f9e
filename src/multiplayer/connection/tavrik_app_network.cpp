/*
 * Passes each call of the network interface on to the class that does the work: time, offline mode
 * and master status to RoomClient, readiness to NetClient, spawning to NetInstantiate and the end
 * of a game to NetSceneController. It stores and checks nothing, so arguments arrive unchanged and
 * the rules of the called class apply.
 */
#include "multiplayer/connection/tavrik_app_network.h"

#include "hosted/rooms/room_client.h"
#include "multiplayer/connection/net_client.h"
#include "multiplayer/room/net_instantiate.h"
#include "multiplayer/room/net_scene_controller.h"

namespace tavrik {

double TavrikAppNetwork::Time() {
    return RoomClient::Time();
}

bool TavrikAppNetwork::OfflineMode() {
    return RoomClient::OfflineMode();
}

void TavrikAppNetwork::SetOfflineMode(bool offline) {
    RoomClient::SetOfflineMode(offline);
}

bool TavrikAppNetwork::IsMasterClient() {
    return RoomClient::IsMasterClient();
}

bool TavrikAppNetwork::IsClientInitialized() {
    return NetClient::IsInit();
}

void TavrikAppNetwork::InstantiateNetworkObject(X_Asset* asset, int id, Vector3 position, int cloneFromID,
                                                bool isAvatar) {
    NetInstantiate::InstantiateNetworkObject(asset, id, position, cloneFromID, isAvatar);
}

void TavrikAppNetwork::RaiseEndGame(GameEndTypes gameEndType, Faction winnerFaction) {
    NetSceneController::RaiseEndGame(gameEndType, winnerFaction);
}

}  // namespace tavrik
