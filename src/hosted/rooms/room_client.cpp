/*
 * Holds the state of the room connection and stands between the game, which calls RoomClient, and
 * a link, which answers through RoomReports. Calls check the state and go to the online or the
 * offline link; reports update the state and then raise an event. Reports of what happens inside a
 * room wait in the inbox until Service runs them, after the link's own work and before the streams
 * are sent. All of this shares the one roomClient object, without locks.
 */
#include "hosted/rooms/room_client.h"

#include <algorithm>
#include <ctime>
#include <deque>

#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"
#ifndef __EMSCRIPTEN__
#include "hosted/rooms/enet_room_link.h"
#endif
#include "hosted/rooms/local_links.h"
#include "hosted/rooms/room_objects.h"
#include "hosted/rooms/socket_room_link.h"

namespace tavrik {

namespace {

/// Where the built-in link reaches the room service; without a host, it never connects.
std::string serviceHost;
int servicePort = 0;
RoomTransport serviceTransport = RoomTransport::Udp;

std::shared_ptr<RoomLink> BuiltInLink() {
#ifdef __EMSCRIPTEN__
    // A page cannot speak UDP: it reaches the service over the browser's WebSocket, at the server that served it.
    return std::make_shared<SocketRoomLink>(serviceHost, servicePort);
#else
    if (serviceTransport == RoomTransport::Socket) {
        return std::make_shared<SocketRoomLink>(serviceHost, servicePort);
    }
    return std::make_shared<EnetRoomLink>(serviceHost, servicePort);
#endif
}

struct ClientState {
    std::shared_ptr<RoomLink> onlineLink = BuiltInLink();
    bool isLinkBuiltIn = true;
    OfflineLink offlineLink;
    bool isOffline = false;
    ConnectionState connection = ConnectionState::Disconnected;
    bool isInLobby = false;
    // Set while a create, join or leave waits for the link's report; until then no other room can
    // be asked for.
    bool isBetweenRooms = false;
    std::optional<std::vector<RoomListing>> rooms;

    std::string nickName;
    std::string idToken;
    RoomPlayer localPlayer{1};
    std::optional<RoomEntry> room;
    bool isRoomOpen = true;
    // Lets NickName still name players who have left. The next join empties it.
    std::vector<RoomMember> formerMembers;

    std::deque<std::function<void()>> inbox;
    bool isQueueRunning = true;
    int sendRate = 10;
    double lastStreamTime = 0;

    RoomLink& Link() { return isOffline ? offlineLink : *onlineLink; }
};

// Has to stay below the service variables: its construction calls BuiltInLink, which reads them.
ClientState roomClient;

const FrameSystem serviceRoomClient{FramePhase::BeforeUpdate, "room client", &RoomClient::Service};

// The pointer leads into the vector and holds only until that changes.
const RoomMember* FindMember(const std::vector<RoomMember>& members, RoomPlayer player) {
    const auto found = std::ranges::find(members, player, &RoomMember::player);
    return found != members.end() ? &*found : nullptr;
}

void ExitRoom() {
    if (roomClient.room) {
        // Reset before the event, so leftRoom handlers already find InRoom false. Without a room
        // nothing is raised, so one stay gives one leftRoom.
        roomClient.room.reset();
        roomClient.inbox.clear();
        RoomObjects::DetachAll();
        RoomClient::Events().leftRoom();
    }
}

void EndConnection() {
    roomClient.connection = ConnectionState::Disconnected;
    roomClient.isInLobby = false;
    roomClient.isBetweenRooms = false;
    roomClient.rooms.reset();
    // Comes last, so leftRoom handlers already see the state as Disconnected.
    ExitRoom();
}

/// False when no room can be asked for now.
bool SetOutForRoom() {
    if (!RoomClient::IsConnectedAndReady() || roomClient.room) {
        return false;
    }
    // Set before the link is asked, because OfflineLink reports inside the call and that report
    // must be able to clear it.
    roomClient.isBetweenRooms = true;
    return true;
}

/// Each object streams sendRate times a second, the objects taking turns over the frames rather than all in one.
void SendStreamsWhenDue() {
    const double now = Clock::UnscaledNow();
    if (RoomClient::PlayerCount() > 1) {
        // At a rate of 10 and 0.02 seconds since the last frame this passes 0.2, a fifth of a full
        // turn.
        RoomObjects::SendStreams((now - roomClient.lastStreamTime) * roomClient.sendRate);
    }
    // Moves on even when nobody else is here, so the time spent alone does not build up into a
    // burst when a second player enters.
    roomClient.lastStreamTime = now;
}

}  // namespace

std::string RoomPlayer::NickName() const {
    if (IsLocal()) {
        return roomClient.nickName;
    }
    const RoomMember* member = roomClient.room ? FindMember(roomClient.room->members, *this) : nullptr;
    // Members are moved to the former ones before playerLeft is raised, so its handlers can still
    // get the name.
    if (!member) {
        member = FindMember(roomClient.formerMembers, *this);
    }
    return member ? member->nickName : "";
}

bool RoomPlayer::IsLocal() const {
    return *this == roomClient.localPlayer;
}

bool RoomPlayer::IsMasterClient() const {
    // The first test is needed because MasterClient gives an empty player when there is no master,
    // and an empty player would equal that.
    return *this && *this == RoomClient::MasterClient();
}

bool RoomPlayer::IsInRoom() const {
    return roomClient.room && FindMember(roomClient.room->members, *this);
}

void RoomObjects::TransmitReused(RoomMessage& message) {
    message.sentTime = RoomClient::Time();
    roomClient.Link().Send(message);
}

RoomEvents& RoomClient::Events() {
    // Kept apart from ClientState, so Reset leaves the handlers in place.
    static RoomEvents events;
    return events;
}

void RoomClient::UseLink(std::shared_ptr<RoomLink> link) {
    // Has to come before the swap, as it speaks to the link still in use.
    Disconnect();
    // Read here because the next line may move the link away.
    roomClient.isLinkBuiltIn = !link;
    roomClient.onlineLink = link ? std::move(link) : BuiltInLink();
}

void RoomClient::SetServiceAddress(const std::string& host, int port, RoomTransport transport) {
    serviceHost = host;
    servicePort = port;
    serviceTransport = transport;
    if (roomClient.isLinkBuiltIn) {
        // The built-in link takes its address when it is made, so a new address needs a new link,
        // and this ends the current connection.
        UseLink(nullptr);
    }
}

void RoomClient::Reset() {
    roomClient.Link().Disconnect();
    RoomObjects::DetachAll();
    // Unlike Disconnect, this raises no leftRoom. The fields return to their defaults and the link
    // is built anew from the current service address.
    roomClient = {};
}

void RoomClient::SendOutgoingCommands() {
    roomClient.Link().Flush();
}

void RoomClient::Connect(const std::string& gameVersion) {
    if (roomClient.connection == ConnectionState::Disconnected) {
        // Set before the call: the offline link reports Connected from inside it, and a later
        // assignment would overwrite that.
        roomClient.connection = ConnectionState::Connecting;
        roomClient.Link().Connect(gameVersion);
    }
}

void RoomClient::Disconnect() {
    roomClient.Link().Disconnect();
    // Cleared only after the link has been told, since Link() chooses by this flag.
    roomClient.isOffline = false;
    EndConnection();
}

bool RoomClient::OfflineMode() {
    return roomClient.isOffline;
}

void RoomClient::SetOfflineMode(bool offline) {
    if (offline == roomClient.isOffline) {
        return;
    }
    Disconnect();
    if (offline) {
        // Has to precede Connect, which would otherwise go to the online link.
        roomClient.isOffline = true;
        Connect({});
    }
}

ConnectionState RoomClient::State() {
    return roomClient.connection;
}

bool RoomClient::IsConnected() {
    return roomClient.connection == ConnectionState::Connected;
}

bool RoomClient::IsConnectedAndReady() {
    return IsConnected() && !roomClient.isBetweenRooms;
}

int RoomClient::Ping() {
    return roomClient.Link().Ping();
}

double RoomClient::Time() {
    return roomClient.Link().Time();
}

int RoomClient::SendRate() {
    return roomClient.sendRate;
}

void RoomClient::SetSendRate(int perSecond) {
    // At least 1, as 0 would stop the streams and a negative rate would give them a negative
    // share.
    roomClient.sendRate = std::max(perSecond, 1);
}

bool RoomClient::IsMessageQueueRunning() {
    return roomClient.isQueueRunning;
}

void RoomClient::SetMessageQueueRunning(bool running) {
    // While this is false the link is still serviced, and the reports from a room pile up in the
    // inbox in their order.
    roomClient.isQueueRunning = running;
}

namespace {

double lastServiceMilliseconds = 0;

/// This thread's processor time, which other programs on the machine lengthen least.
double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    // 2 seconds and 500,000 nanoseconds give 2000.5.
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

}  // namespace

void RoomClient::Service() {
    const double began = ThreadMilliseconds();
    roomClient.Link().Service();
    // Both conditions are tested again after each action, which may itself stop the queue or leave
    // the room and so empty the inbox.
    while (roomClient.isQueueRunning && !roomClient.inbox.empty()) {
        // Taken out before it runs; if it left the room from within the deque, clearing the inbox
        // would destroy the function during its own call.
        const std::function<void()> next = std::move(roomClient.inbox.front());
        roomClient.inbox.pop_front();
        next();
    }
    SendStreamsWhenDue();
    lastServiceMilliseconds = ThreadMilliseconds() - began;
}

double RoomClient::LastServiceMilliseconds() {
    return lastServiceMilliseconds;
}

void RoomClient::JoinLobby(const std::string& lobby) {
    if (IsConnectedAndReady() && !InRoom()) {
        roomClient.Link().JoinLobby(lobby);
    }
}

bool RoomClient::InsideLobby() {
    return roomClient.isInLobby;
}

const std::vector<RoomListing>* RoomClient::Rooms() {
    // Null means that no list has arrived since the connection began, which differs from an empty
    // list.
    return roomClient.rooms ? &*roomClient.rooms : nullptr;
}

void RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (SetOutForRoom()) {
        roomClient.Link().CreateRoom(name, options);
    } else {
        Events().createRoomFailed();
    }
}

void RoomClient::JoinRoom(const std::string& name) {
    if (SetOutForRoom()) {
        roomClient.Link().JoinRoom(name);
    } else {
        Events().joinRoomFailed();
    }
}

void RoomClient::LeaveRoom() {
    if (InRoom()) {
        roomClient.isBetweenRooms = true;
        // The room is left here without waiting for the service. Handlers of leftRoom cannot ask
        // for a new room yet, since isBetweenRooms holds until the link reports Connected.
        ExitRoom();
        roomClient.Link().LeaveRoom();
    }
}

void RoomClient::RequestRooms(const std::string& filter) {
    if (IsConnected() && !OfflineMode()) {
        roomClient.Link().RequestRooms(filter);
    }
}

bool RoomClient::IsRoomOpen() {
    return InRoom() && roomClient.isRoomOpen;
}

void RoomClient::SetRoomOpen(bool isOpen) {
    if (InRoom() && IsMasterClient() && isOpen != roomClient.isRoomOpen) {
        // Takes effect here at once; a later MasterChanged report overwrites it.
        roomClient.isRoomOpen = isOpen;
        roomClient.Link().SetRoomOpen(isOpen);
    }
}

bool RoomClient::InRoom() {
    return roomClient.room.has_value();
}

std::string RoomClient::RoomName() {
    return InRoom() ? roomClient.room->name : "";
}

RoomPlayer RoomClient::LocalPlayer() {
    return roomClient.localPlayer;
}

std::string RoomClient::NickName() {
    return roomClient.nickName;
}

void RoomClient::SetNickName(const std::string& nickName, const std::string& idToken) {
    roomClient.nickName = nickName;
    roomClient.idToken = idToken;
    // Goes to the online link even in offline mode, since the offline link ignores names.
    roomClient.onlineLink->SetNickName(nickName, idToken);
}

std::vector<RoomPlayer> RoomClient::Players() {
    std::vector<RoomPlayer> players;
    if (InRoom()) {
        for (const RoomMember& member : roomClient.room->members) {
            players.push_back(member.player);
        }
    }
    return players;
}

int RoomClient::PlayerCount() {
    return InRoom() ? static_cast<int>(roomClient.room->members.size()) : 0;
}

RoomPlayer RoomClient::FindPlayer(int actorNumber) {
    const RoomPlayer player{actorNumber};
    return player.IsInRoom() ? player : RoomPlayer{};
}

RoomPlayer RoomClient::MasterClient() {
    if (InRoom()) {
        return roomClient.room->master;
    }
    // Offline, the local player is master even before a room exists. Online and outside a room
    // there is none.
    return OfflineMode() ? LocalPlayer() : RoomPlayer{};
}

bool RoomClient::IsMasterClient() {
    return MasterClient().IsLocal();
}

void RoomClient::SetMasterClient(RoomPlayer player) {
    if (IsMasterClient() && player.IsInRoom()) {
        // The master recorded here changes only when the link reports MasterChanged.
        roomClient.Link().SetMasterClient(player);
    }
}

Ref<SceneObject> RoomClient::InstantiateRoomObject(const std::string& templateName, Vector3 position,
                                                   Quaternion rotation) {
    return InRoom() && IsMasterClient() ? RoomObjects::Create(templateName, position, rotation) : nullptr;
}

void RoomClient::DestroyForAll(RoomView& view) {
    RoomObjects::DestroyForAll(view);
}

void RoomReports::Connected() {
    roomClient.connection = ConnectionState::Connected;
    // Cleared here because a link also reports Connected after a room has been left, as
    // OfflineLink does.
    roomClient.isBetweenRooms = false;
    RoomClient::Events().connected();
}

void RoomReports::ConnectFailed(DisconnectCause cause) {
    EndConnection();
    RoomClient::Events().connectFailed(cause);
}

void RoomReports::ConnectionLost(DisconnectCause cause) {
    EndConnection();
    RoomClient::Events().connectionLost(cause);
}

void RoomReports::JoinedLobby() {
    roomClient.isInLobby = true;
    RoomClient::Events().joinedLobby();
}

void RoomReports::RoomsListed(std::vector<RoomListing> rooms) {
    roomClient.rooms = std::move(rooms);
    RoomClient::Events().roomsListed();
}

void RoomReports::JoinedRoom(RoomEntry entry) {
    // Leaving a room only detaches its objects. Those still detached are destroyed here, before
    // the new room is announced.
    RoomObjects::DestroyDetached();
    roomClient.isInLobby = false;
    roomClient.isBetweenRooms = false;
    roomClient.formerMembers.clear();
    // Read before the entry is moved into the state on the next line.
    roomClient.localPlayer = entry.localPlayer;
    roomClient.room = std::move(entry);
    roomClient.isRoomOpen = true;
    RoomClient::Events().joinedRoom();
}

void RoomReports::CreateRoomFailed() {
    roomClient.isBetweenRooms = false;
    RoomClient::Events().createRoomFailed();
}

void RoomReports::JoinRoomFailed() {
    roomClient.isBetweenRooms = false;
    RoomClient::Events().joinRoomFailed();
}

namespace {

/// Leaving the room empties the inbox, so what runs from it always finds the room.
void PostToInbox(std::function<void()> action) {
    // Without a room the report is dropped.
    if (roomClient.room) {
        roomClient.inbox.push_back(std::move(action));
    }
}

}  // namespace

void RoomReports::PlayerEntered(RoomMember member) {
    PostToInbox([member] {
        roomClient.room->members.push_back(member);
        RoomClient::Events().playerEntered(member.player);
    });
}

void RoomReports::PlayerLeft(RoomPlayer player) {
    PostToInbox([player] {
        std::vector<RoomMember>& members = roomClient.room->members;
        // A player who is not among the members is ignored, so a repeated report raises no second
        // event.
        if (const RoomMember* member = FindMember(members, player)) {
            // Copied before the erase, which would leave the pointer on another element or past
            // the end.
            roomClient.formerMembers.push_back(*member);
            std::erase_if(members, [player](const RoomMember& other) { return other.player == player; });
            RoomObjects::Release(player);
            RoomClient::Events().playerLeft(player);
        }
    });
}

void RoomReports::MasterChanged(RoomPlayer master, bool isRoomOpen) {
    PostToInbox([master, isRoomOpen] {
        roomClient.room->master = master;
        roomClient.isRoomOpen = isRoomOpen;
        RoomClient::Events().masterSwitched(master);
    });
}

void RoomReports::Received(RoomMessage message, RoomPlayer sender) {
    // Sharing the inbox with the reports of players keeps their order: a message that arrives
    // after its sender's entry is also handled after it.
    PostToInbox([message = std::move(message), sender] { RoomObjects::Handle(message, sender); });
}

}  // namespace tavrik
