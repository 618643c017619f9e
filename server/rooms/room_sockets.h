#pragma once

#include <poll.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/io/socket_frames.h"
#include "hosted/rooms/wire/transport.h"

namespace tavrik::server {

/// The room service's WebSocket connections, which the HTTP listener hands over at the rooms' path: the upgrade, then
/// one binary message a packet, as over UDP. Their peers are numbered below zero. All but Adopt on the service's
/// thread.
class RoomSockets {
public:
    struct Limits {
        int connections = 1'024;
        int silenceMilliseconds = 10'000;  ///< Also for the upgrade's request to come whole.
    };

    explicit RoomSockets(Limits limits);
    ~RoomSockets();

    /// From any thread: a connection whose request names the rooms' path, with what has been read of it.
    void Adopt(int socket, std::string received);

    /// What to wait for: the sockets, and a wake for newly adopted ones.
    void AddWaits(std::vector<pollfd>& waits) const;
    /// Takes the adopted, reads what has come and gives what happened.
    void Service(std::vector<WireEvent>& events);
    /// Writes what is queued, and gives the ends of the connections that it finished closing.
    void Flush(std::vector<WireEvent>& events);

    void Send(int peer, WireChannel channel, std::span<const uint8_t> packet);
    /// Closes with the farewell's code after what is queued; its Disconnected event follows.
    void Disconnect(int peer, WireFarewell farewell);

private:
    struct Connection;

    void Upgrade(int peer, Connection& connection, std::vector<WireEvent>& events);
    void Read(int peer, Connection& connection, std::vector<WireEvent>& events);
    void Close(Connection& connection, int code);
    void Write(Connection& connection);

    Limits limits;
    int wake;
    std::mutex adoptedMutex;
    std::vector<std::pair<int, std::string>> adopted;
    std::map<int, Connection> connections;
    int lastPeer = 0;
    int openCount = 0;  ///< Upgraded, and not yet closed.
};

}  // namespace tavrik::server
