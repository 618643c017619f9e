/*
 * Carries the room protocol over a WebSocket, one binary message a packet. SocketRoomLink::Open
 * builds the address and wraps the socket in a SocketConnection, which ServiceRoomLink then polls.
 * The connection turns socket events into wire events and adds its own watch for silence. Once it
 * has ended, by either side, Poll gives nothing more.
 */
#include "hosted/rooms/socket_room_link.h"

#include <chrono>

#include "engine/platform/message_socket.h"

namespace tavrik {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class SocketConnection : public RoomConnection {
public:
    // Kept in seconds to compare with the steady clock: 10000 ms becomes 10.0.
    SocketConnection(std::unique_ptr<MessageSocket> socket, int silenceMilliseconds)
        : socket(std::move(socket)), silence(silenceMilliseconds / 1000.0) {}

    WireEvent Poll() override {
        if (isEnded) {
            return {};
        }
        MessageSocket::Event event = socket->Poll();
        const double now = SteadySeconds();
        switch (event.type) {
            case MessageSocket::Event::Type::None:
                // TCP says nothing of a peer that has gone quiet: the service answers a ping each second.
                if (isOpen && now - lastHeard > silence) {
                    // Closed from this side with the silence code, and reported at once without
                    // waiting for the socket's own Closed event.
                    socket->Close(CloseCodeOf(WireFarewell::Silence));
                    return Ended(WireFarewell::Silence);
                }
                return {};
            case MessageSocket::Event::Type::Opened:
                // The silence watch starts only here; until then the link's connect deadline
                // limits the wait.
                isOpen = true;
                lastHeard = now;
                return {.type = WireEvent::Type::Connected};
            case MessageSocket::Event::Type::Message:
                // Any message proves the peer alive, not only the answer to a ping.
                lastHeard = now;
                return {.type = WireEvent::Type::Received, .packet = std::move(event.message)};
            case MessageSocket::Event::Type::Closed:
                // Also comes when the socket never opened; the link tells the two apart by its
                // phase.
                return Ended(FarewellOf(event.closeCode));
        }
        return {};
    }

    void Send(WireChannel, std::span<const uint8_t> packet) override { socket->Send(packet); }
    // Marking it ended keeps Poll from reporting a Disconnected for a close the link asked for.
    void Drop() override {
        if (!isEnded) {
            socket->Close(CloseCodeOf(WireFarewell::Leaving));
            isEnded = true;
        }
    }

private:
    WireEvent Ended(WireFarewell farewell) {
        isEnded = true;
        return {.type = WireEvent::Type::Disconnected, .farewell = farewell};
    }

    std::unique_ptr<MessageSocket> socket;
    double silence;
    double lastHeard = 0;
    bool isOpen = false;
    bool isEnded = false;
};

}  // namespace

std::unique_ptr<RoomConnection> SocketRoomLink::Open(const std::string& host, int port, int silenceMilliseconds) {
    // An IPv6 address has colons of its own, so it needs brackets to set the port apart: ::1 with
    // port 8080 becomes [::1]:8080.
    const bool isIpv6 = host.find(':') != std::string::npos;
    const std::string url =
        "ws://" + (isIpv6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + std::string(RoomSocketPath);
    std::unique_ptr<MessageSocket> socket = MessageSocket::Open(url, LargestWirePacket);
    if (!socket) {
        // Null leaves the link in its Failing phase, and its next Service reports the failure.
        return nullptr;
    }
    return std::make_unique<SocketConnection>(std::move(socket), silenceMilliseconds);
}

}  // namespace tavrik
