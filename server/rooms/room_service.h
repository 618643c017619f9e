#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace tavrik::server {

/// What one peer, and one room, may ask of the room service. Past any of them the peer is disconnected.
struct RoomServiceLimits {
    int properties = 16;
    int keyBytes = 32;
    int textBytes = 256;  ///< A property's text, or a room's name.
    int players = 255;
    int objects = 10'000;       ///< Networked objects of one room.
    int bufferedCalls = 4'096;  ///< Kept for late joiners, in one room.
    int silenceMilliseconds = 10'000;
    int socketConnections = 1'024;  ///< Over WebSocket, at once.
};

/// The real-time service that the app's rooms run on: UDP, on threads of its own from construction to destruction.
/// docs/rooms.md tells its protocol and rules. Rooms live in its memory only.
class RoomService {
public:
    /// The player's name in a checked ID token; empty when it is forged, expired or names nobody.
    using NameOfToken = std::function<std::string(std::string_view idToken)>;

    /// Null when the address cannot be bound, such as a port that is taken.
    static std::unique_ptr<RoomService> Start(const std::string& address, int port, std::string gameVersion,
                                              NameOfToken nameOfToken, RoomServiceLimits limits = {});

    ~RoomService();

    int Port() const;

    /// From the HTTP listener's threads: a connection whose request names the rooms' path, with what has been read of
    /// it. The service answers the upgrade, and speaks the protocol over it as over UDP.
    void AdoptSocket(int socket, std::string received);

private:
    struct State;
    explicit RoomService(std::unique_ptr<State> state);
    void Run();

    std::unique_ptr<State> state;
    std::atomic<bool> isStopping = false;
    std::thread thread;
};

}  // namespace tavrik::server
