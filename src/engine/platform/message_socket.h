#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavrik {

/// A WebSocket connection that carries binary messages. The platform gives it: a socket of our own on the desktop,
/// the browser's in a page. It never waits on the network, but for looking up a host's name.
class MessageSocket {
public:
    struct Event {
        enum class Type { None, Opened, Message, Closed };

        Type type = Type::None;
        std::vector<uint8_t> message;
        /// Why it closed, as the close frame said; 1006 when the connection broke without one.
        int closeCode = 0;
    };

    /// A `ws://HOST:PORT/PATH` address; null when it is malformed or its host is unknown. A message above the size
    /// ends the connection.
    static std::unique_ptr<MessageSocket> Open(const std::string& url, std::size_t largestMessage);

    virtual ~MessageSocket() = default;

    /// Queued until the connection is open.
    virtual void Send(std::span<const uint8_t> message) = 0;
    /// Sends what it can and gives what happened, an event a call. Nothing comes after Closed.
    virtual Event Poll() = 0;
    /// Says why in a close frame and ends at once; no event follows.
    virtual void Close(int code) = 0;
};

}  // namespace tavrik
