#pragma once

#include <memory>
#include <string>

#include "engine/io/files.h"
#include "server/local_server.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {

/// A game journey on a server of its own, which the test may stop and start again on the same port.
class OwnServerJourney : public GameJourney {
protected:
    OwnServerJourney() { serverUrl = server->Url(); }

    void StopServer() { server.reset(); }
    void StartServerAgain() {
        server = std::make_unique<server::LocalServer>(server::ServerSettings{.dataFolder = folder, .port = port});
    }

    std::string folder = JoinPath(DataFolder(), "server");
    std::unique_ptr<server::LocalServer> server =
        std::make_unique<server::LocalServer>(server::ServerSettings{.dataFolder = folder});
    int port = server->Port();
};

}  // namespace tavrik
