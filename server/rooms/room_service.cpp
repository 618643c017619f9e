/*
 * Runs multiplayer rooms for peers on UDP and on WebSocket, on one thread. Each turn of Run
 * gathers events from both transports, and OnEvent passes packets to Handle, which reads them and
 * calls the lobby or room methods. Those change the peers and rooms in State and answer through
 * Send, which picks the transport. The service keeps no game logic: it relays messages, checks who
 * may send them, and stores what a newcomer needs to catch up. Peers and rooms have no lock, so
 * they must be changed only on the service's thread.
 */
#include "server/rooms/room_service.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <utility>

#include "engine/io/text.h"
#include "hosted/rooms/wire/transport.h"
#include "server/rooms/room_sockets.h"

namespace tavrik::server {

namespace {

using Kind = RoomMessage::Kind;

constexpr double ListingsInterval = 0.2;  // At most 5 pushes a second.
// The host's name in a listing is cut to this many UTF-16 units, where an emoji outside the basic
// plane counts as two.
constexpr int HostUnits = 10;

// A call kept for those who join later. wasMaster records the sender's role when it was sent,
// because the master may have changed by the time it is replayed.
struct Buffered {
    RoomMessage message;
    int sender = 0;
    bool wasMaster = false;
};

// What it takes to rebuild an object for a newcomer: the message that made it, the last change of
// owner and the buffered calls in order. Streams are not kept.
struct RoomObject {
    RoomMessage instantiate;
    std::optional<RoomMessage> setOwner;
    // An actor number, or 0 when nobody owns it and the master controls it.
    int owner = 0;
    std::vector<Buffered> calls;
};

// The actor number is what players in the room see, while the peer number is the connection to
// send to. The two must not be mixed up.
struct Member {
    int actor = 0;
    int peer = 0;
};

// Exists only while someone is in it: CreateRoom enters its maker at once, and Leave erases it
// with the last member.
struct Room {
    std::string name;
    std::string lobby;
    RoomOptions options;
    bool isOpen = true;
    std::vector<Member> members;  // In the order they came.
    int master = 0;
    // Only grows, so a number is not given again in this room and old messages cannot be taken for
    // a newcomer's.
    int lastActor = 0;
    // Holds the same view ids as objectOrder; both must change together.
    std::map<int, RoomObject> objects;
    std::vector<int> objectOrder;  // View ids, in the order they were made.
    // The sum of the calls kept in all objects, so that the limit holds for the whole room without
    // counting them again.
    int bufferedCalls = 0;
};

// One connection, from Connected until it is closed. It starts unwelcome, and until its Hello is
// accepted any other packet closes it.
struct Peer {
    bool isWelcome = false;
    std::string name = "Player";
    // Null until the peer joins a lobby. The empty name is a lobby too, so it cannot stand for
    // none.
    std::optional<std::string> lobby;
    std::string filter;
    // The key in the map of rooms, or empty outside a room; actor is 0 then.
    std::string room;
    int actor = 0;
};

/// Parses `KEY = INTEGER` joined by AND; nullopt for anything else.
std::optional<std::vector<std::pair<std::string, int>>> ParseFilter(std::string_view filter) {
    std::vector<std::pair<std::string, int>> terms;
    std::vector<std::string> words;
    std::string word;
    // An equals sign is a word of its own, with or without spaces: "a=1 AND b=2" gives a, =, 1,
    // AND, b, =, 2.
    for (const char character : filter) {
        if (character == ' ' || character == '=') {
            if (!word.empty()) {
                words.push_back(std::exchange(word, {}));
            }
            if (character == '=') {
                words.emplace_back("=");
            }
        } else {
            word += character;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    // Each term takes three words and a joining AND, hence steps of four. In the example above the
    // terms start at 0 and 4. "a = 1 AND" is refused, because its AND is the last word. An empty
    // filter gives no terms, which matches every room.
    for (std::size_t at = 0; at < words.size(); at += 4) {
        if (at + 2 >= words.size() || words[at + 1] != "=" || (at + 3 < words.size() && words[at + 3] != "AND") ||
            (at + 3 == words.size() - 1)) {
            return std::nullopt;
        }
        const std::string& number = words[at + 2];
        const bool isNegative = number.starts_with('-');
        // A lone minus sign has no digits and is refused. At most ten characters remain, so stoll
        // cannot go out of range and throw.
        if (number.size() == (isNegative ? 1u : 0u) || number.size() > 10 ||
            !std::all_of(number.begin() + (isNegative ? 1 : 0), number.end(),
                         [](char digit) { return digit >= '0' && digit <= '9'; })) {
            return std::nullopt;
        }
        terms.emplace_back(words[at], static_cast<int>(std::stoll(number)));
    }
    return terms;
}

}  // namespace

// All that the service's thread works on. Peers and rooms sit in std::map, whose references stay
// valid while other entries come and go, so methods may hold a Peer or Room until that very entry
// is erased.
struct RoomService::State {
    std::unique_ptr<WireHost> host;
    std::unique_ptr<RoomSockets> sockets;
    std::string gameVersion;
    NameOfToken nameOfToken;
    RoomServiceLimits limits;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::map<int, Peer> peers;
    std::map<std::string, Room> rooms;
    bool areListingsStale = false;
    // Below zero, so that the first push is due at once.
    double lastListings = -1;
    std::mt19937 random{std::random_device{}()};

    // Seconds since the service started, on a clock that changes to the system's time do not move.
    // Clients get it in Welcome and Pong.
    double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); }

    // Peers below zero came over WebSocket, the others over UDP.

    void Send(int peer, const WireWriter& writer, WireChannel channel = WireChannel::Ordered) {
        if (peer < 0) {
            sockets->Send(peer, channel, writer.bytes);
        } else {
            host->Send(peer, channel, writer);
        }
    }

    void Disconnect(int peer, WireFarewell farewell) {
        if (peer < 0) {
            sockets->Disconnect(peer, farewell);
        } else {
            host->Disconnect(peer, farewell);
        }
    }

    // Leave comes first, because it needs the peer's entry to find the room. A Disconnected event
    // that follows finds no entry and does nothing.
    void Close(int peer) {
        Leave(peer);
        peers.erase(peer);
        Disconnect(peer, WireFarewell::Closed);
    }

    // Null outside a room. The pointer is valid until the room is erased, which Leave does when
    // the last member goes.
    Room* RoomOf(const Peer& peer) {
        const auto found = rooms.find(peer.room);
        return peer.room.empty() || found == rooms.end() ? nullptr : &found->second;
    }

    std::string NameOf(int actor, const Room& room) {
        for (const Member& member : room.members) {
            if (member.actor == actor) {
                return peers[member.peer].name;
            }
        }
        return "";
    }

    // `except` is a peer number, not an actor number; by default nobody is left out.
    void ToRoom(const Room& room, const WireWriter& writer, int except = 0,
                WireChannel channel = WireChannel::Ordered) {
        for (const Member& member : room.members) {
            if (member.peer != except) {
                Send(member.peer, writer, channel);
            }
        }
    }

    // The lobby.

    std::vector<RoomListing> ListingsFor(const Peer& peer) {
        std::vector<RoomListing> listings;
        // A filter that cannot be parsed gives an empty list rather than closing the peer.
        const auto terms = ParseFilter(peer.filter);
        if (!terms) {
            return listings;
        }
        for (const auto& [name, room] : rooms) {
            // The peer must have joined a lobby, as the optional is read without a check. Callers
            // make sure of it.
            if (room.lobby != *peer.lobby) {
                continue;
            }
            RoomListing listing{.name = room.name,
                                .playerCount = static_cast<int>(room.members.size()),
                                .maxPlayers = room.options.maxPlayers,
                                .isOpen = room.isOpen};
            // Only properties the room chose to show are copied; a chosen key without a value is
            // skipped.
            for (const std::string& key : room.options.lobbyProperties) {
                if (const auto value = room.options.properties.find(key); value != room.options.properties.end()) {
                    listing.properties.insert(*value);
                }
            }
            // Compares with the listing, not the room, so a filter cannot probe properties that
            // are not shown. The type counts as well: the text "1" does not match the number 1.
            const bool matches = std::ranges::all_of(*terms, [&](const auto& term) {
                const auto value = listing.properties.find(term.first);
                return value != listing.properties.end() && value->second == RoomValue(term.second);
            });
            if (matches) {
                listings.push_back(std::move(listing));
            }
        }
        return listings;
    }

    // Sends the whole list each time, its count first, not just what changed.
    void SendListings(int peerNumber, const Peer& peer) {
        WireWriter writer(WireOp::Rooms);
        const std::vector<RoomListing> listings = ListingsFor(peer);
        writer.Int(static_cast<int64_t>(listings.size()));
        for (const RoomListing& listing : listings) {
            writer.Listing(listing);
        }
        Send(peerNumber, writer);
    }

    void PushListingsWhenDue() {
        const double now = Now();
        // Changes in quick succession share one push. After a push at 10.00, a change at 10.05
        // goes out on the first turn from 10.20 on.
        if (!areListingsStale || now - lastListings < ListingsInterval) {
            return;
        }
        areListingsStale = false;
        lastListings = now;
        for (const auto& [number, peer] : peers) {
            // Peers in a room get no listings. Leaving makes the listings stale, so the next push
            // reaches them again.
            if (peer.lobby && peer.room.empty()) {
                SendListings(number, peer);
            }
        }
    }

    // Rooms.

    bool AreOptionsWithinLimits(const RoomOptions& options) const {
        // A maxPlayers of 0 passes, and CreateRoom turns it into the service's own limit.
        if (options.properties.size() > static_cast<std::size_t>(limits.properties) ||
            options.lobbyProperties.size() > static_cast<std::size_t>(limits.properties) || options.maxPlayers < 0 ||
            options.maxPlayers > limits.players) {
            return false;
        }
        for (const auto& [key, value] : options.properties) {
            const auto* text = std::get_if<std::string>(&value);
            if (key.size() > static_cast<std::size_t>(limits.keyBytes) ||
                (text && text->size() > static_cast<std::size_t>(limits.textBytes))) {
                return false;
            }
        }
        return std::ranges::all_of(options.lobbyProperties, [this](const std::string& key) {
            return key.size() <= static_cast<std::size_t>(limits.keyBytes);
        });
    }

    std::string NewRoomName() {
        std::uniform_int_distribution<int> letter(0, 25);
        std::string name;
        // Eight letters give about 209 billion names, so a second try is rare.
        do {
            name.clear();
            for (int count = 0; count < 8; ++count) {
                name += static_cast<char>('A' + letter(random));
            }
        } while (rooms.contains(name));
        return name;
    }

    void CreateRoom(int peerNumber, Peer& peer, std::string name, RoomOptions options) {
        // An empty name is no clash but a request for a made-up one. A taken name is refused here,
        // because rooms[name] below would otherwise hand back the existing room and overwrite its
        // options.
        if (!peer.room.empty() || (!name.empty() && rooms.contains(name))) {
            Send(peerNumber, WireWriter(WireOp::CreateFailed));
            return;
        }
        if (name.empty()) {
            name = NewRoomName();
        }
        if (options.maxPlayers == 0) {
            options.maxPlayers = limits.players;
        }
        // The host's name is the service's to write, from the checked name of who made the room.
        options.properties["host"] = FirstUtf16Units(peer.name, HostUnits);
        Room& room = rooms[name];
        room.name = name;
        // A peer that has not joined a lobby makes its room in the one with the empty name.
        room.lobby = peer.lobby.value_or("");
        room.options = std::move(options);
        Enter(peerNumber, peer, room);
    }

    void JoinRoom(int peerNumber, Peer& peer, const std::string& name) {
        const auto found = rooms.find(name);
        // Being in a room already, an unknown name, a closed room and a full one all get the same
        // answer. The lobby is not compared: the name alone is enough to join.
        if (!peer.room.empty() || found == rooms.end() || !found->second.isOpen ||
            found->second.members.size() >= static_cast<std::size_t>(found->second.options.maxPlayers)) {
            Send(peerNumber, WireWriter(WireOp::JoinFailed));
            return;
        }
        Enter(peerNumber, peer, found->second);
    }

    void Enter(int peerNumber, Peer& peer, Room& room) {
        // Numbers start at 1, which leaves 0 to mean no actor.
        const Member newcomer{++room.lastActor, peerNumber};
        peer.room = room.name;
        peer.actor = newcomer.actor;
        // Only a room just created is empty here, so its maker becomes the master.
        if (room.members.empty()) {
            room.master = newcomer.actor;
        }
        // Sent before the newcomer is added, so that only the others get it. The newcomer learns
        // of everyone, itself included, from JoinedRoom.
        ToRoom(room, WireWriter(WireOp::PlayerEntered).Member({RoomPlayer{newcomer.actor}, peer.name}));
        room.members.push_back(newcomer);

        // Goes out before the replay below, so that the newcomer knows the players and the master
        // before messages name them.
        WireWriter joined(WireOp::JoinedRoom);
        joined.Text(room.name).Options(room.options).Int(static_cast<int64_t>(room.members.size()));
        for (const Member& member : room.members) {
            joined.Member({RoomPlayer{member.actor}, peers[member.peer].name});
        }
        joined.Int(newcomer.actor).Int(room.master);
        Send(peerNumber, joined);

        // What a master sent comes as the present master's.
        const auto from = [&room](int sender, bool wasMaster) { return wasMaster ? room.master : sender; };
        // Replays the room in the order its objects were made, and for each object its creation
        // first, since the owner and the calls refer to it. If actor 1 made an object as master
        // and left, and 2 is master now, the newcomer sees it come from 2.
        for (const int viewId : room.objectOrder) {
            const RoomObject& object = room.objects.at(viewId);
            Send(peerNumber, WireWriter(WireOp::Message).Message(object.instantiate).Int(room.master));
            if (object.setOwner) {
                Send(peerNumber, WireWriter(WireOp::Message).Message(*object.setOwner).Int(room.master));
            }
            // A call that actor 3 sent as an ordinary player still comes from 3, even after 3 has
            // left.
            for (const Buffered& call : object.calls) {
                Send(peerNumber,
                     WireWriter(WireOp::Message).Message(call.message).Int(from(call.sender, call.wasMaster)));
            }
        }
        areListingsStale = true;
    }

    // Serves a peer that asks to leave, one being closed and one that vanished. It may be called
    // for an unknown peer or one outside a room, and then tells nobody.
    void Leave(int peerNumber) {
        const auto found = peers.find(peerNumber);
        if (found == peers.end()) {
            return;
        }
        Peer& peer = found->second;
        // Looked up before the room's name is cleared, which would make it null.
        Room* room = RoomOf(peer);
        const int actor = std::exchange(peer.actor, 0);
        peer.room.clear();
        if (!room) {
            return;
        }
        std::erase_if(room->members, [actor](const Member& member) { return member.actor == actor; });
        areListingsStale = true;
        if (room->members.empty()) {
            // Takes the objects and buffered calls along. The pointer is dead afterwards, hence
            // the return.
            rooms.erase(room->name);
            return;
        }
        if (room->master == actor) {
            // Members stand in the order they came, so the one who has been here longest takes
            // over: of 1, 2 and 3, when 1 leaves, 2 does. The others hear of the new master before
            // they hear who left.
            room->master = room->members.front().actor;
            ToRoom(*room, WireWriter(WireOp::MasterChanged).Int(room->master).Bool(room->isOpen));
        }
        for (auto& [viewId, object] : room->objects) {
            if (object.owner == actor) {
                // Gives control of the object back to the master.
                object.owner = 0;
            }
        }
        ToRoom(*room, WireWriter(WireOp::PlayerLeft).Int(actor));
    }

    // Gives the actor whose streams count. The membership test matters because SetOwner stores any
    // number, even one that is not in the room.
    int ControllerOf(const Room& room, const RoomObject& object) const {
        const bool isOwnerIn =
            std::ranges::any_of(room.members, [&](const Member& m) { return m.actor == object.owner; });
        return object.owner != 0 && isOwnerIn ? object.owner : room.master;
    }

    /// False when the sender broke a limit.
    bool Relay(int peerNumber, Peer& peer, const RoomMessage& message) {
        Room* room = RoomOf(peer);
        // A message sent just before the peer left may still arrive, so it is dropped and not held
        // against the peer.
        if (!room) {
            return true;
        }
        const int sender = peer.actor;
        // Judged once, at the time of sending; a buffered call keeps this answer.
        const bool isMaster = sender == room->master;
        const auto object = room->objects.find(message.viewId);
        const bool exists = object != room->objects.end();
        // The sender's number comes from the service's own record, not from the packet, so a peer
        // cannot speak as another.
        const WireWriter relayed = WireWriter(WireOp::Message).Message(message).Int(sender);
        switch (message.kind) {
            case Kind::Instantiate:
                // Messages the sender has no right to, or that come too late, are ignored with
                // true. Only a broken limit gives false, which makes OnEvent close the peer.
                if (!isMaster || exists || message.viewId == 0) {
                    return true;
                }
                if (room->objects.size() >= static_cast<std::size_t>(limits.objects)) {
                    return false;
                }
                room->objects[message.viewId].instantiate = message;
                room->objectOrder.push_back(message.viewId);
                ToRoom(*room, relayed, peerNumber);
                return true;
            case Kind::Destroy:
                if (!exists || !(isMaster || object->second.owner == sender)) {
                    return true;
                }
                // Counted before the erase, which destroys the calls and the iterator. Without it
                // the room would go on paying for calls it no longer holds.
                room->bufferedCalls -= static_cast<int>(object->second.calls.size());
                room->objects.erase(object);
                std::erase(room->objectOrder, message.viewId);
                ToRoom(*room, relayed, peerNumber);
                return true;
            case Kind::SetOwner: {
                // Must hold exactly one value, and that a player; anything else is ignored.
                const auto* owner = message.values.size() == 1 ? std::get_if<RoomPlayer>(&message.values[0]) : nullptr;
                if (!exists || !isMaster || !owner) {
                    return true;
                }
                object->second.owner = owner->ActorNumber;
                // Replaces the earlier change, so a newcomer gets only the last one.
                object->second.setOwner = message;
                ToRoom(*room, relayed, peerNumber);
                return true;
            }
            case Kind::Stream:
                // Streams of anyone but the controller are dropped, so two players cannot move one
                // object at once. Nothing is stored: a newcomer waits for the next stream.
                if (exists && ControllerOf(*room, object->second) == sender) {
                    ToRoom(*room, relayed, peerNumber, WireChannel::Sequenced);
                }
                return true;
            case Kind::Call:
                break;
        }
        // The object may have been destroyed while the call was on its way.
        if (!exists) {
            return true;
        }
        switch (message.target) {
            case RpcTarget::AllBuffered:
                // The limit covers the room, not one object or one sender, so whoever sends the
                // call after the last free place is closed.
                if (room->bufferedCalls >= limits.bufferedCalls) {
                    return false;
                }
                ++room->bufferedCalls;
                // Kept for newcomers, then sent to those present by the cases below.
                object->second.calls.push_back({message, sender, isMaster});
                [[fallthrough]];
            case RpcTarget::All:
            case RpcTarget::Others:
                // The sender gets no copy back for any of these three targets.
                ToRoom(*room, relayed, peerNumber);
                break;
            case RpcTarget::AllViaServer:
                // Here the sender gets its own call back as well, so everyone sees such calls in
                // the order the service handled them.
                ToRoom(*room, relayed);
                break;
            case RpcTarget::MasterClient:
                // A master who calls the master gets the message back.
                for (const Member& member : room->members) {
                    if (member.actor == room->master) {
                        Send(member.peer, relayed);
                    }
                }
                break;
            case RpcTarget::Player:
                // When the receiver is no longer in the room, nobody gets it.
                for (const Member& member : room->members) {
                    if (member.actor == message.receiver.ActorNumber) {
                        Send(member.peer, relayed);
                    }
                }
                break;
        }
        return true;
    }

    // Only the present master may hand over, and only to another member. Other requests are
    // ignored without an answer.
    void SetMaster(Peer& peer, int actor) {
        Room* room = RoomOf(peer);
        if (!room || room->master != peer.actor || actor == room->master ||
            !std::ranges::any_of(room->members, [actor](const Member& member) { return member.actor == actor; })) {
            return;
        }
        room->master = actor;
        ToRoom(*room, WireWriter(WireOp::MasterChanged).Int(actor).Bool(room->isOpen));
    }

    // Only the master may do this. A closed room stays in the listings, marked as not open, and
    // refuses those who join. Members are not told, which is why MasterChanged carries the state
    // to the next master.
    void SetOpen(Peer& peer, bool isOpen) {
        Room* room = RoomOf(peer);
        if (room && room->master == peer.actor && room->isOpen != isOpen) {
            room->isOpen = isOpen;
            areListingsStale = true;
        }
    }

    void OnEvent(const WireEvent& event) {
        switch (event.type) {
            case WireEvent::Type::Connected:
                // Makes an entry with default values, not yet welcome.
                peers[event.peer];
                // WebSocket peers got their silence limit when the sockets were made.
                if (event.peer > 0) {
                    host->SetSilenceLimit(event.peer, limits.silenceMilliseconds);
                }
                break;
            case WireEvent::Type::Received:
                // A peer closed earlier in the same turn may still have packets queued. Without
                // this test, Handle would make a new entry for it.
                if (peers.contains(event.peer) && !Handle(event.peer, event.packet)) {
                    Close(event.peer);
                }
                break;
            case WireEvent::Type::Disconnected:
                Leave(event.peer);
                peers.erase(event.peer);
                break;
            case WireEvent::Type::None:
                break;
        }
    }

    // A packet.

    /// False when the peer broke the protocol or a limit.
    bool Handle(int peerNumber, const std::vector<uint8_t>& packet) {
        if (packet.size() > LargestWirePacket) {
            return false;
        }
        WireReader reader(packet);
        Peer& peer = peers[peerNumber];
        // Hello must come first, because it carries the version that decides whether the rest can
        // be understood.
        if (!peer.isWelcome && reader.Op() != WireOp::Hello) {
            return false;
        }
        switch (reader.Op()) {
            case WireOp::Hello: {
                const std::string version = reader.Text();
                // A packet must be read to its end before its values are used; this holds for each
                // operation below. A second Hello closes the peer.
                if (!reader.Finished() || peer.isWelcome) {
                    return false;
                }
                if (version != gameVersion) {
                    // Tells the client which version the service wants. The entry can go without
                    // Leave, as an unwelcome peer has no room. True is returned because the peer
                    // is already disconnected, and false would close it again. The reference
                    // `peer` is dead after the erase.
                    Send(peerNumber, WireWriter(WireOp::Refused).Text(gameVersion));
                    peers.erase(peerNumber);
                    Disconnect(peerNumber, WireFarewell::Refused);
                    return true;
                }
                peer.isWelcome = true;
                Send(peerNumber, WireWriter(WireOp::Welcome).Double(Now()));
                return true;
            }
            case WireOp::NickName: {
                const std::string token = reader.Text();
                if (!reader.Finished()) {
                    return false;
                }
                // Runs on the service's thread, so a slow lookup holds up every room. An empty
                // token, or one without a name, gives "Player". Members already in the room are
                // not told of the new name.
                const std::string name = token.empty() ? "" : nameOfToken(token);
                peer.name = name.empty() ? "Player" : name;
                return true;
            }
            case WireOp::JoinLobby: {
                std::string lobby = reader.Text();
                if (!reader.Finished() || lobby.size() > static_cast<std::size_t>(limits.textBytes)) {
                    return false;
                }
                // Ignored without an answer while in a room.
                if (peer.room.empty()) {
                    peer.lobby = std::move(lobby);
                    Send(peerNumber, WireWriter(WireOp::JoinedLobby));
                    SendListings(peerNumber, peer);
                }
                return true;
            }
            case WireOp::ListRooms: {
                std::string filter = reader.Text();
                if (!reader.Finished() || filter.size() > static_cast<std::size_t>(limits.textBytes)) {
                    return false;
                }
                // Kept for later pushes too, and also when no lobby has been joined yet.
                peer.filter = std::move(filter);
                if (peer.lobby) {
                    SendListings(peerNumber, peer);
                }
                return true;
            }
            case WireOp::CreateRoom: {
                std::string name = reader.Text();
                RoomOptions options = reader.Options();
                if (!reader.Finished() || name.size() > static_cast<std::size_t>(limits.textBytes) ||
                    !AreOptionsWithinLimits(options)) {
                    return false;
                }
                CreateRoom(peerNumber, peer, std::move(name), std::move(options));
                return true;
            }
            case WireOp::JoinRoom: {
                const std::string name = reader.Text();
                if (!reader.Finished()) {
                    return false;
                }
                JoinRoom(peerNumber, peer, name);
                return true;
            }
            case WireOp::LeaveRoom:
                if (!reader.Finished()) {
                    return false;
                }
                Leave(peerNumber);
                // Answered even when the peer was in no room.
                Send(peerNumber, WireWriter(WireOp::LeftRoom));
                return true;
            case WireOp::SetMaster: {
                const int actor = reader.Int32();
                if (!reader.Finished()) {
                    return false;
                }
                SetMaster(peer, actor);
                return true;
            }
            case WireOp::SetOpen: {
                const bool isOpen = reader.Bool();
                if (!reader.Finished()) {
                    return false;
                }
                SetOpen(peer, isOpen);
                return true;
            }
            case WireOp::Send: {
                const RoomMessage message = reader.Message();
                return reader.Finished() && Relay(peerNumber, peer, message);
            }
            case WireOp::Ping: {
                const double clientTime = reader.Double();
                if (!reader.Finished()) {
                    return false;
                }
                // Returns the client's own time beside the service's, from which the client can
                // work out the delay and the offset of the clocks.
                Send(peerNumber, WireWriter(WireOp::Pong).Double(clientTime).Double(Now()));
                return true;
            }
            // Operations that only the service sends end here too and close the peer.
            default:
                return false;
        }
    }
};

std::unique_ptr<RoomService> RoomService::Start(const std::string& address, int port, std::string gameVersion,
                                                NameOfToken nameOfToken, RoomServiceLimits limits) {
    auto state = std::make_unique<State>();
    // Each room can fill up, and a few more peers may be listing.
    state->host = WireHost::Listen(address, port, 4'095);
    // Null tells the caller that UDP could not listen; no thread has been started then.
    if (!state->host) {
        return nullptr;
    }
    state->sockets = std::make_unique<RoomSockets>(RoomSockets::Limits{
        .connections = limits.socketConnections, .silenceMilliseconds = limits.silenceMilliseconds});
    state->gameVersion = std::move(gameVersion);
    state->nameOfToken = std::move(nameOfToken);
    state->limits = limits;
    // The state is complete by now, which it must be: the constructor starts the thread that uses
    // it.
    return std::unique_ptr<RoomService>(new RoomService(std::move(state)));
}

RoomService::RoomService(std::unique_ptr<State> started) : state(std::move(started)) {
    thread = std::thread([this] { Run(); });
}

RoomService::~RoomService() {
    // Run tests this flag once a turn and waits at most 5 milliseconds in poll. The join must end
    // before the state is destroyed, because the thread still uses it.
    isStopping = true;
    thread.join();
}

int RoomService::Port() const {
    return state->host->Port();
}

void RoomService::AdoptSocket(int socket, std::string received) {
    state->sockets->Adopt(socket, std::move(received));
}

void RoomService::Run() {
    State& service = *state;
    std::vector<pollfd> waits;
    std::vector<WireEvent> events;
    while (!isStopping) {
        // UDP's resends and time-outs want a turn every few milliseconds.
        waits.assign(1, {.fd = service.host->Socket(), .events = POLLIN, .revents = 0});
        // Adds the WebSocket connections behind the UDP socket, so that one poll wakes for either.
        service.sockets->AddWaits(waits);
        // Returns after 5 milliseconds even when nothing arrives, so that overdue listings and a
        // stop are noticed.
        poll(waits.data(), waits.size(), 5);
        events.clear();
        // Takes all that UDP has ready without waiting. Events are gathered first and handled
        // below, UDP's before those of the sockets.
        for (WireEvent event = service.host->Poll(0); event.type != WireEvent::Type::None;
             event = service.host->Poll(0)) {
            events.push_back(std::move(event));
        }
        service.sockets->Service(events);
        for (const WireEvent& event : events) {
            service.OnEvent(event);
        }
        // Comes after the events, so a push includes this turn's changes, and before the flushes
        // that send it.
        service.PushListingsWhenDue();
        service.host->Flush();
        // What the turn queued goes out now rather than after the next wait.
        events.clear();
        service.sockets->Flush(events);
        // Sending can bring up events of its own, which are handled now, since the list is cleared
        // in the next turn.
        for (const WireEvent& event : events) {
            service.OnEvent(event);
        }
    }
}

}  // namespace tavrik::server
