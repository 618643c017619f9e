#pragma once

#include "hosted/rooms/room_message.h"

namespace tavrik {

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
    /// The service names the player from the ID token; the nickname is what the player calls itself meanwhile.
    virtual void SetNickName(const std::string& nickName, const std::string& idToken) = 0;
    virtual void SetMasterClient(RoomPlayer player) = 0;
    /// Only RpcTarget::AllViaServer comes back to the sender. Whoever joins later gets the Instantiate, the last
    /// SetOwner and the buffered calls of every object that still exists; what a master sent comes as the present
    /// master's.
    virtual void Send(const RoomMessage& message) = 0;
    /// By the master: a closed room refuses newcomers and leaves the lobby's list.
    virtual void SetRoomOpen(bool) {}
    /// The lobby's list from now on shows only the rooms whose listed properties match: `KEY = INTEGER` joined by
    /// AND, empty for all.
    virtual void RequestRooms(const std::string& filter) { (void)filter; }
    /// Sends what is queued and reports what has arrived. Called every frame.
    virtual void Service() = 0;
    /// Sends what is queued at once.
    virtual void Flush() {}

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
/// With whether the room is open, which only the master could tell so far.
void MasterChanged(RoomPlayer master, bool isRoomOpen = true);
/// The sender is who the service knows it to be, never who the message claims.
void Received(RoomMessage message, RoomPlayer sender);

}  // namespace RoomReports

}  // namespace tavrik
