#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hosted/rooms/wire/transport.h"

namespace tavrik::server {

/// What one client, or a crowd of them, may ask of the server. docs/backend.md says these numbers.
struct ServerLimits {
    int connections = 256;                 ///< Requests read and answered at once; more wait to be accepted.
    int headerSeconds = 10;                ///< From the connection to the end of the headers.
    int bodySeconds = 60;                  ///< From the end of the headers to the end of the body.
    int answerSeconds = 30;                ///< For the answer, and a second more for each...
    int slowestReadingKilobytes = 16;      ///< ...so many KB of it, so that a client that reads slowly is cut too.
    int requestMegabytes = 32;             ///< A whole request.
    int pictureSide = 4096;                ///< More than the app ever sends or asks for, and refused before decoding.
    int costlyWorkAtOnce = 4;              ///< Pictures, savegames and password hashes, across all clients.
    int costlyWorkWaiting = 64;            ///< More than these get 503 at once.
    int64_t queryCost = 50'000;            ///< A GraphQL document's fields times the rows that they come in.
    int freeSignInFailures = 5;            ///< Failed sign-ins of one address, or of one account, before each waits.
    int addressDelayCapSeconds = 900;      ///< The wait doubles from 1 s with each further failure of an address...
    int accountDelayCapSeconds = 60;       ///< ...or of an account, so that a stranger can only slow its owner.
    int countAgainSeconds = 86'400;        ///< A user's plays, and likes, of one game count once in this time.
    int roomSilenceMilliseconds = 10'000;  ///< A room connection ends after this long without a word.
    int signUpBurstSeconds = 60;           ///< Accounts that one address makes within this time of each other never
                                           ///< count toward trending.
};

struct ServerSettings {
    std::string dataFolder;    ///< Created when missing.
    std::string bakedFolder;   ///< The baked content. Empty: `baked/` beside the program's folder.
    std::string siteFolder;    ///< The web pages. Empty: `content/site/` beside the program's folder.
    std::string playerFolder;  ///< The web player's page. Empty: `build-web/bin/` beside the program's build folder.
    std::string address = "127.0.0.1";  ///< Where to listen.
    int port = 0;                       ///< 0 takes any free port.
    std::string roomSocketPath{
        RoomSocketPath};  ///< Where on the HTTP port the room service takes WebSocket connections.
    ServerLimits limits;
};

/// The whole backend, answering on threads of its own from construction to destruction. See docs/backend.md.
class LocalServer {
public:
    /// Throws when the data folder cannot be used, the baked content is malformed, or the port is taken.
    explicit LocalServer(ServerSettings settings);
    ~LocalServer();

    int Port() const;
    /// Such as "http://127.0.0.1:40123", without a closing slash.
    const std::string& Url() const;

    struct Parts;

private:
    std::unique_ptr<Parts> parts;
};

}  // namespace tavrik::server
