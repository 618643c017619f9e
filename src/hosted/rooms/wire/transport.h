#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/socket_frames.h"
#include "hosted/rooms/wire/codec.h"

struct _ENetHost;
struct _ENetPeer;

namespace tavrik {

/// Why a connection ended, as the side that ended it says.
enum class WireFarewell : uint32_t {
    Silence = 0,  ///< Nothing was heard for too long, or nobody answered.
    Leaving,      ///< The other side closed it.
    Closed,       ///< The service closed it: the peer broke a rule or a limit.
    Refused,      ///< The service does not speak the client's version.
};

/// The close code of a WebSocket connection that ends so.
inline int CloseCodeOf(WireFarewell farewell) {
    constexpr int codes[] = {4000, CloseCode::Normal, CloseCode::PolicyViolation, 4001};
    return codes[static_cast<uint32_t>(farewell)];
}

/// The farewell of a WebSocket connection that ended with that code: silence when it broke without one.
inline WireFarewell FarewellOf(int closeCode) {
    switch (closeCode) {
        case CloseCode::Normal:
        case CloseCode::GoingAway:
            return WireFarewell::Leaving;
        case 4001:
            return WireFarewell::Refused;
        case CloseCode::ProtocolError:
        case CloseCode::UnsupportedData:
        case CloseCode::PolicyViolation:
        case CloseCode::TooLarge:
            return WireFarewell::Closed;
        default:
            return WireFarewell::Silence;
    }
}

/// Where a server's room service takes WebSocket connections, beside its HTTP.
constexpr std::string_view RoomSocketPath = "/rooms";

struct WireEvent {
    enum class Type { None, Connected, Received, Disconnected };

    Type type = Type::None;
    int peer = 0;
    WireChannel channel = WireChannel::Ordered;
    std::vector<uint8_t> packet;
    WireFarewell farewell = WireFarewell::Silence;
};

/// One UDP socket with its connections, each carrying the two WireChannels. Not for several threads at once.
class WireHost {
public:
    /// Null when the address cannot be bound, such as a port that is taken.
    static std::unique_ptr<WireHost> Listen(const std::string& address, int port, int maxConnections);
    /// For one connection to a service.
    static std::unique_ptr<WireHost> Client();
    ~WireHost();

    /// The peer's number, or 0 when the address does not resolve. Its end comes as a Disconnected event.
    int Connect(const std::string& host, int port);
    void Send(int peer, WireChannel channel, std::span<const uint8_t> packet);
    void Send(int peer, WireChannel channel, const WireWriter& writer) { Send(peer, channel, writer.bytes); }
    /// Sends what is queued now rather than at the next Poll.
    void Flush();
    /// Waits up to that long for the next event, and sends what is queued.
    WireEvent Poll(int waitMilliseconds = 0);
    /// Says farewell after what is queued; the peer's Disconnected event follows.
    void Disconnect(int peer, WireFarewell farewell);
    /// At once, without an event.
    void Drop(int peer);
    /// A connection ends after this long without an answer.
    void SetSilenceLimit(int peer, int milliseconds);
    int RoundTripMilliseconds(int peer) const;
    int Port() const;
    /// The UDP socket, to wait on beside others.
    int Socket() const;

private:
    explicit WireHost(_ENetHost* host) : host(host) {}
    int Register(_ENetPeer* peer);

    _ENetHost* host;
    std::unordered_map<int, _ENetPeer*> peers;
    int lastPeer = 0;
};

}  // namespace tavrik
