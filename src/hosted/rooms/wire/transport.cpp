/*
 * Moves packets over one UDP socket through ENet. Register gives a connection its number and keeps
 * it both in the peers map and in ENet's peer data, so that calls find the peer by number and Poll
 * finds the number by peer. Connect registers an outgoing connection at once; an incoming one is
 * registered when Poll sees its connect event. Send only queues a packet, which goes out at the
 * next Poll or Flush.
 */
#include "hosted/rooms/wire/transport.h"

#include <enet/enet.h>

#include <mutex>

namespace tavrik {

namespace {

constexpr int Channels = 2;
/// ENet drops bigger packets before they are whole; the reader refuses those above LargestWirePacket.
constexpr std::size_t LargestAssembledPacket = 4 * LargestWirePacket;

void StartEnet() {
    static std::once_flag started;
    std::call_once(started, [] {
        enet_initialize();
        std::atexit(enet_deinitialize);
    });
}

}  // namespace

std::unique_ptr<WireHost> WireHost::Listen(const std::string& address, int port, int maxConnections) {
    StartEnet();
    ENetAddress bound{};
    if (enet_address_set_host_ip(&bound, address.c_str()) != 0) {
        return nullptr;
    }
    bound.port = static_cast<enet_uint16>(port);
    ENetHost* host = enet_host_create(&bound, static_cast<std::size_t>(maxConnections), Channels, 0, 0);
    if (!host) {
        return nullptr;
    }
    host->maximumPacketSize = LargestAssembledPacket;
    return std::unique_ptr<WireHost>(new WireHost(host));
}

std::unique_ptr<WireHost> WireHost::Client() {
    StartEnet();
    ENetHost* host = enet_host_create(nullptr, 1, Channels, 0, 0);
    if (!host) {
        return nullptr;
    }
    host->maximumPacketSize = LargestAssembledPacket;
    return std::unique_ptr<WireHost>(new WireHost(host));
}

WireHost::~WireHost() {
    for (const auto& [number, peer] : peers) {
        // Without this notice the other side would wait out its silence limit.
        enet_peer_disconnect_now(peer, static_cast<enet_uint32>(WireFarewell::Leaving));
    }
    enet_host_destroy(host);
}

// Counts from 1, so that 0 can stand for no peer. The data pointer holds the number itself, not an
// address, and must never be followed.
int WireHost::Register(ENetPeer* peer) {
    const int number = ++lastPeer;
    peers[number] = peer;
    peer->data = reinterpret_cast<void*>(static_cast<intptr_t>(number));
    return number;
}

int WireHost::Connect(const std::string& address, int port) {
    ENetAddress to{};
    if (enet_address_set_host(&to, address.c_str()) != 0) {
        return 0;
    }
    to.port = static_cast<enet_uint16>(port);
    // Null when every peer slot is taken, so a Client host refuses a second connection while its
    // first lasts. Success only means that the attempt began; Poll reports Connected later.
    ENetPeer* peer = enet_host_connect(host, &to, Channels, 0);
    return peer ? Register(peer) : 0;
}

void WireHost::Send(int peer, WireChannel channel, std::span<const uint8_t> packet) {
    const auto found = peers.find(peer);
    if (found == peers.end()) {
        return;
    }
    const enet_uint32 flags = channel == WireChannel::Ordered ? ENET_PACKET_FLAG_RELIABLE : 0;
    // Copies the bytes, so the caller's span need only last through this call.
    ENetPacket* sent = enet_packet_create(packet.data(), packet.size(), flags);
    // ENet owns the packet once this succeeds. On failure, such as a peer that has not finished
    // connecting, it stays ours and the message is lost.
    if (enet_peer_send(found->second, static_cast<enet_uint8>(channel), sent) != 0) {
        enet_packet_destroy(sent);
    }
}

void WireHost::Flush() {
    enet_host_flush(host);
}

WireEvent WireHost::Poll(int waitMilliseconds) {
    ENetEvent event{};
    if (enet_host_service(host, &event, static_cast<enet_uint32>(waitMilliseconds)) <= 0) {
        return {};
    }
    WireEvent result;
    result.peer = static_cast<int>(reinterpret_cast<intptr_t>(event.peer->data));
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            if (result.peer == 0) {
                result.peer = Register(event.peer);
            }
            result.type = WireEvent::Type::Connected;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            result.type = WireEvent::Type::Received;
            result.channel = static_cast<WireChannel>(event.channelID);
            result.packet.assign(event.packet->data, event.packet->data + event.packet->dataLength);
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            result.type = WireEvent::Type::Disconnected;
            // The number comes from the other side and can be anything: 3 becomes Refused, but 7
            // lies past the enumeration and becomes Leaving.
            result.farewell = event.data <= static_cast<enet_uint32>(WireFarewell::Refused)
                                  ? static_cast<WireFarewell>(event.data)
                                  : WireFarewell::Leaving;
            peers.erase(result.peer);
            // ENet reuses its peer slots, so a number left here would make the next incoming
            // connection look already registered.
            event.peer->data = nullptr;
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
    }
    return result;
}

void WireHost::Disconnect(int peer, WireFarewell farewell) {
    if (const auto found = peers.find(peer); found != peers.end()) {
        enet_peer_disconnect_later(found->second, static_cast<enet_uint32>(farewell));
    }
}

void WireHost::Drop(int peer) {
    if (const auto found = peers.find(peer); found != peers.end()) {
        enet_peer_disconnect_now(found->second, static_cast<enet_uint32>(WireFarewell::Leaving));
        found->second->data = nullptr;
        peers.erase(found);
    }
}

void WireHost::SetSilenceLimit(int peer, int milliseconds) {
    if (const auto found = peers.find(peer); found != peers.end()) {
        const auto limit = static_cast<enet_uint32>(milliseconds);
        // Equal minimum and maximum make this the longest wait for an answer; the first 0 keeps
        // ENet's default for its retry limit.
        enet_peer_timeout(found->second, 0, limit, limit);
    }
}

int WireHost::RoundTripMilliseconds(int peer) const {
    const auto found = peers.find(peer);
    return found != peers.end() ? static_cast<int>(found->second->roundTripTime) : 0;
}

int WireHost::Socket() const {
    return static_cast<int>(host->socket);
}

int WireHost::Port() const {
    return host->address.port;
}

}  // namespace tavrik
