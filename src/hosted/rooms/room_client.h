#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/object/event.h"
#include "hosted/rooms/room_player.h"

namespace tavrik {

class RoomLink;
class RoomView;
class SceneObject;
enum class DisconnectCause;
struct Quaternion;
struct RoomListing;
struct RoomOptions;
struct Vector3;

enum class ConnectionState { Disconnected, Connecting, Connected };

struct RoomEvents {
    Event<> connected;  ///< Also after leaving a room.
    Event<DisconnectCause> connectFailed;
    Event<DisconnectCause> connectionLost;  ///< Not for Disconnect.
    Event<> joinedLobby;
    Event<> roomsListed;
    Event<> joinedRoom;
    Event<> leftRoom;
    Event<> createRoomFailed;
    Event<> joinRoomFailed;
    Event<RoomPlayer> playerEntered;
    Event<RoomPlayer> playerLeft;
    Event<RoomPlayer> masterSwitched;
};

/// How the built-in link reaches the room service: over UDP, or over WebSocket as a page must.
enum class RoomTransport { Udp, Socket };

/// The app's one client of the room service. In offline mode it counts as connected, and its room has one player, the
/// master, to whom every call loops back.
namespace RoomClient {

RoomEvents& Events();
/// The link that is used outside offline mode. Null restores the built-in one, which reaches the service at the
/// address last set, or fails to connect.
void UseLink(std::shared_ptr<RoomLink> link);
/// Where the built-in link finds the room service: the server's host, and the port number of its HTTP address.
void SetServiceAddress(const std::string& host, int port, RoomTransport transport = RoomTransport::Udp);
/// Back to how it was at start-up, without any event.
void Reset();

// The connection.

void Connect(const std::string& gameVersion);
/// Also ends offline mode.
void Disconnect();
bool OfflineMode();
/// Either way, the present room and connection end inside the call.
void SetOfflineMode(bool offline);
ConnectionState State();
bool IsConnected();
/// Connected, and not on its way into a room.
bool IsConnectedAndReady();
int Ping();
/// Seconds on the clock that the room's players share.
double Time();
/// Streams sent in a second.
int SendRate();
void SetSendRate(int perSecond);
/// While it is paused, what the others send waits.
bool IsMessageQueueRunning();
void SetMessageQueueRunning(bool running);
/// Talks to the service and handles what has arrived, as every frame does.
void Service();
/// The processor time that the last Service took on this thread: the room's work in a frame.
double LastServiceMilliseconds();
/// Sends what is queued now, such as before the app stops or is minimised.
void SendOutgoingCommands();

// The lobby and the room.

void JoinLobby(const std::string& lobby);
bool InsideLobby();
/// The lobby's list from now on holds only rooms whose listed properties match `KEY = INTEGER` terms joined by AND;
/// empty for all.
void RequestRooms(const std::string& filter);
/// Null until this connection has received a list.
const std::vector<RoomListing>* Rooms();
/// Offline, the room is entered inside the call.
void CreateRoom(const std::string& name, const RoomOptions& options);
void JoinRoom(const std::string& name);
/// The networked objects go quiet, and are destroyed with their scene or when the next room is entered.
void LeaveRoom();
bool InRoom();
/// A closed room refuses newcomers and leaves the lobby's list. Only the master opens and closes it.
bool IsRoomOpen();
void SetRoomOpen(bool isOpen);
std::string RoomName();

// The players.

RoomPlayer LocalPlayer();
std::string NickName();
/// The others see the name in the ID token, as the service checks it.
void SetNickName(const std::string& nickName, const std::string& idToken = {});
/// In the order they came; none outside a room.
std::vector<RoomPlayer> Players();
int PlayerCount();
/// Nobody when that player is not in the room.
RoomPlayer FindPlayer(int actorNumber);
RoomPlayer MasterClient();
/// Always true offline.
bool IsMasterClient();
void SetMasterClient(RoomPlayer player);

// Networked objects.

/// Makes an object of the room from a template with a RoomView, on every client. Empty on any but the master.
Ref<SceneObject> InstantiateRoomObject(const std::string& templateName, Vector3 position, Quaternion rotation);
/// On every client, if this one is its owner or the master.
void DestroyForAll(RoomView& view);

}  // namespace RoomClient

}  // namespace tavrik
