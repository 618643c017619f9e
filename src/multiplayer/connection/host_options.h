#pragma once

#include <string>

namespace tavrik {

/// How the room of a game is chosen.
struct HostOptions {
    enum class HostTypes { RandomServer, CreateServer, JoinServer };

    HostTypes Type = HostTypes::RandomServer;
    std::string RoomId;  ///< For JoinServer.
};

}  // namespace tavrik
