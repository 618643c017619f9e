#pragma once

#include "hosted/rooms/service_room_link.h"

namespace tavrik {

/// The link to the room service of a server: UDP, at the port number of the server's HTTP address.
class EnetRoomLink : public ServiceRoomLink {
public:
    /// Without a host, every connection fails.
    EnetRoomLink(std::string host, int port, int silenceMilliseconds = 10'000)
        : ServiceRoomLink(std::move(host), port, silenceMilliseconds) {}

protected:
    std::unique_ptr<RoomConnection> Open(const std::string& host, int port, int silenceMilliseconds) override;
};

}  // namespace tavrik
