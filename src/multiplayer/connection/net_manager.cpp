/*
 * Sets up the app's networking once and keeps the player's nickname current. The first instance to
 * wake installs the network, sets the send rate and survives scene changes, while later ones
 * remove themselves. Arriving in the lobby and a user being named both restart the same naming
 * routine.
 */
#include "multiplayer/connection/net_manager.h"

#include "backend/accounts/authenticator.h"
#include "core/diagnostics/logging.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/connection/tavrik_app_network.h"

namespace tavrik {

using WebResponder = NetManager::WebResponder;

TAVRIK_REGISTER(NetManager);
TAVRIK_REGISTER(WebResponder);

void NetManager::Describe(Fields<NetManager>& fields) {
    fields.Add("sendRate", &NetManager::sendRate);
}

void NetManager::OnWake() {
    if (instance) {
        // Deactivated as well as destroyed, so that the duplicate is inactive even before its
        // destruction is carried out.
        sceneObject->SetActive(false);
        Destroy(sceneObject);
        return;
    }
    instance = this;
    TavrikNetwork::Initialize(std::make_unique<TavrikAppNetwork>());
    RoomClient::SetSendRate(sendRate);
    RoomClient::Events().joinedLobby.Add(this, [] { SetOwnPlayerName(); });
    Authenticator::OnUserNamed.Add(this, [] { SetOwnPlayerName(); });
    sceneObject->KeepAcrossScenes();
}

void NetManager::OnDestroy() {
    // The end of a duplicate must not reset the client that the first instance set up.
    if (instance == this) {
        RoomClient::Reset();
    }
}

void NetManager::SetOwnPlayerName() {
    if (instance) {
        // An earlier wait is stopped first, leaving one routine to set the name.
        instance->naming.Stop();
        instance->naming = instance->WaitForSetNameRoutine();
    }
}

Task<> NetManager::WaitForSetNameRoutine() {
    // The events can come in either order, so the routine waits for both a user and a lobby, or
    // for a user and offline mode.
    co_await Until([] { return Authenticator::HasUser() && (RoomClient::InsideLobby() || RoomClient::OfflineMode()); });
    RoomClient::SetNickName(Authenticator::HasUsername() ? Authenticator::CurrentUser.username : "Player",
                            Authenticator::AuthToken());
}

void WebResponder::Describe(Fields<WebResponder>& fields) {
    fields.Method("KeepAlive", &WebResponder::KeepAlive);
}

void WebResponder::KeepAlive() {
    if (RoomClient::IsConnected()) {
        Logging::Log("[NetManager] Triggered connection keep-alive...");
        RoomClient::Service();
    }
}

}  // namespace tavrik
