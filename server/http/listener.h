#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/local_server.h"

namespace tavrik::server {

class Router;

/// The name of the threads that answer, and of those they start.
inline constexpr const char* ThreadName = "tavrik-server";

/// Accepts HTTP connections on threads of its own, until it is destroyed. A thread reads and answers one request
/// at a time, within the limits' deadlines. A form's large parts go to temporary files in `incomingFolder`.
class Listener {
public:
    /// Port 0 takes any free one. Throws when the address cannot be bound.
    Listener(const std::string& address, int port, const ServerLimits& limits, std::string incomingFolder);
    ~Listener();

    /// Takes over a connection whose request line's path is that one: a socket, with what was read of it.
    using Upgrade = std::function<void(int socket, std::string received)>;
    /// Before Serve.
    void TakeUpgrades(std::string path, Upgrade take);

    void Serve(const Router& router);
    int Port() const;

private:
    class Http;
    std::unique_ptr<Http> http;
};

}  // namespace tavrik::server
