#pragma once

#include <map>

#include "hosted/rooms/room_message.h"

namespace tavrik {

using RoomProperties = std::map<std::string, RoomValue>;

/// A room ends when its last player leaves. What a leaving player created stays.
struct RoomOptions {
    int maxPlayers = 0;  ///< 0 for no limit.
    RoomProperties properties;
    std::vector<std::string> lobbyProperties;  ///< The keys that the lobby's list shows.
};

/// A room as the lobby lists it.
struct RoomListing {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    RoomProperties properties;
};

struct RoomMember {
    RoomPlayer player;
    std::string nickName;
};

/// A room as its newest player finds it.
struct RoomEntry {
    std::string name;
    RoomOptions options;
    std::vector<RoomMember> members;  ///< In the order they came, the local player included.
    RoomPlayer localPlayer;
    RoomPlayer master;
};

enum class DisconnectCause { ServiceUnreachable, TimedOut, ClosedByService };

/// The room client's way to a service. Each request is answered through RoomReports, inside the call or from Service.
class RoomLink {
public:
    virtual ~RoomLink() = default;

    virtual void Connect(const std::string& gameVersion) = 0;
    /// Nothing is reported after this.
    virtual void Disconnect() = 0;
    virtual void JoinLobby(const std::string& lobby) = 0;
    /// The service names a room that has no name.
    virtual void CreateRoom(const std::string& name, const RoomOptions& options) = 0;
    virtual void JoinRoom(const std::string& name) = 0;
    virtual void LeaveRoom() = 0;
    virtual void SetNickName(const std::string& nickName) = 0;
    virtual void SetMasterClient(RoomPlayer player) = 0;
    /// Only RpcTarget::AllViaServer comes back to the sender. Whoever joins later gets the Instantiate, the last
    /// SetOwner and the buffered calls of every object that still exists; what a master sent comes as the present
    /// master's.
    virtual void Send(const RoomMessage& message) = 0;
    /// Sends what is queued and reports what has arrived. Called every frame.
    virtual void Service() = 0;

    /// Seconds on the clock that the room's players share.
    virtual double Time() const = 0;
    /// Milliseconds to the service and back.
    virtual int Ping() const = 0;
};

/// What a link tells the room client.
namespace RoomReports {

/// Also after leaving a room.
void Connected();
void ConnectFailed(DisconnectCause cause);
void ConnectionLost(DisconnectCause cause);
void JoinedLobby();
void RoomsListed(std::vector<RoomListing> rooms);
void JoinedRoom(RoomEntry entry);
void CreateRoomFailed();
void JoinRoomFailed();

// These wait, in order, while the message queue is paused.

void PlayerEntered(RoomMember member);
/// When the master leaves, MasterChanged comes first.
void PlayerLeft(RoomPlayer player);
void MasterChanged(RoomPlayer master);
/// The sender is who the service knows it to be, never who the message claims.
void Received(RoomMessage message, RoomPlayer sender);

}  // namespace RoomReports

}  // namespace tavrik
