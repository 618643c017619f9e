/*
 * Opens a UDP client wire to one server and wraps it as a RoomConnection. The connection owns the
 * wire and passes the peer number along wherever the wire needs to know whom a call concerns.
 */
#include "hosted/rooms/enet_room_link.h"

namespace tavrik {

namespace {

/// Channel 0 reliable and ordered, channel 1 for streams.
class UdpConnection : public RoomConnection {
public:
    UdpConnection(std::unique_ptr<WireHost> wire, int peer) : wire(std::move(wire)), peer(peer) {}

    WireEvent Poll() override { return wire->Poll(); }
    void Send(WireChannel channel, std::span<const uint8_t> packet) override { wire->Send(peer, channel, packet); }
    void Flush() override { wire->Flush(); }
    void Drop() override {
        wire->Drop(peer);
        // Flushed at once, since the wire may be destroyed with this connection before anyone
        // calls Flush again.
        wire->Flush();
    }
    int RoundTripMilliseconds() const override { return wire->RoundTripMilliseconds(peer); }

private:
    std::unique_ptr<WireHost> wire;
    int peer;
};

}  // namespace

std::unique_ptr<RoomConnection> EnetRoomLink::Open(const std::string& host, int port, int silenceMilliseconds) {
    std::unique_ptr<WireHost> wire = WireHost::Client();
    const int peer = wire ? wire->Connect(host, port) : 0;
    // 0 covers both a wire that could not be made and a Connect that failed.
    if (peer == 0) {
        return nullptr;
    }
    wire->SetSilenceLimit(peer, silenceMilliseconds);
    return std::make_unique<UdpConnection>(std::move(wire), peer);
}

}  // namespace tavrik
