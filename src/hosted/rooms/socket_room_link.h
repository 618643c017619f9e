#pragma once

#include "hosted/rooms/service_room_link.h"

namespace tavrik {

/// The link to the room service of a server over WebSocket, at the rooms' path of the server's HTTP port: for a page,
/// which cannot speak UDP. The same messages as EnetRoomLink's, each a binary message; streams go in order with the
/// rest.
class SocketRoomLink : public ServiceRoomLink {
public:
    /// Without a host, every connection fails.
    SocketRoomLink(std::string host, int port, int silenceMilliseconds = 10'000)
        : ServiceRoomLink(std::move(host), port, silenceMilliseconds) {}

protected:
    std::unique_ptr<RoomConnection> Open(const std::string& host, int port, int silenceMilliseconds) override;
};

}  // namespace tavrik
