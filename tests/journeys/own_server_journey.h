#pragma once

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/io/files.h"
#include "server/local_server.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {

/// A server for a test that stops it and starts it again on the same port, in `folder`. Its port lies below the
/// kernel's range of ports for sockets that name none, and was free for TCP and UDP when it started: the restart failed
/// now and then on a port from that range, which another test's socket had taken while the server was down.
inline std::unique_ptr<server::LocalServer> ServerToRestart(const std::string& folder) {
    int lowest = 32768;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> lowest;
    std::mt19937 chance(std::random_device{}());
    std::uniform_int_distribution<int> port(std::max(lowest - 8000, 1024), lowest - 1);
    for (int attempt = 1;; ++attempt) {
        try {
            return std::make_unique<server::LocalServer>(
                server::ServerSettings{.dataFolder = folder, .port = port(chance)});
        } catch (const std::runtime_error&) {
            if (attempt == 50) {
                throw;
            }
        }
    }
}

/// A game journey on a server of its own, which the test may stop and start again on the same port.
class OwnServerJourney : public GameJourney {
protected:
    OwnServerJourney() { serverUrl = server->Url(); }

    void StopServer() { server.reset(); }
    void StartServerAgain() {
        server = std::make_unique<server::LocalServer>(server::ServerSettings{.dataFolder = folder, .port = port});
    }

    std::string folder = JoinPath(DataFolder(), "server");
    std::unique_ptr<server::LocalServer> server = ServerToRestart(folder);
    int port = server->Port();
};

}  // namespace tavrik
