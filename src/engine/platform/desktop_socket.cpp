#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <deque>

#include "engine/io/base64.h"
#include "engine/io/hash.h"
#include "engine/io/socket_frames.h"
#include "engine/platform/message_socket.h"

namespace tavrik {

namespace {

// Told to the app when the connection ends without a close frame; it is handed only to End and
// never sent.
constexpr int BrokenCode = 1006;
constexpr std::size_t LargestAnswerHead = 8 * 1024;

struct Address {
    std::string host;
    std::string port;
    std::string path;
};

std::optional<Address> ParseAddress(std::string_view url) {
    if (!url.starts_with("ws://")) {
        return std::nullopt;
    }
    url.remove_prefix(5);
    const std::size_t slash = std::min(url.find('/'), url.size());
    std::string_view authority = url.substr(0, slash);
    Address address{.path = slash < url.size() ? std::string(url.substr(slash)) : "/"};
    std::size_t colon = authority.rfind(':');
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        address.host = authority.substr(1, close - 1);
        // An IPv6 address has colons of its own, so only one directly after the bracket starts the
        // port.
        colon = close + 1 < authority.size() && authority[close + 1] == ':' ? close + 1 : std::string_view::npos;
    } else {
        address.host = authority.substr(0, colon);
    }
    address.port = colon == std::string_view::npos ? "80" : std::string(authority.substr(colon + 1));
    if (address.host.empty() || address.port.empty()) {
        return std::nullopt;
    }
    return address;
}

/// Our own client: TCP, the upgrade, and masked frames.
class DesktopSocket : public MessageSocket {
public:
    // Takes over the descriptor, whose connect may still be under way, and queues the upgrade
    // request for Write to send once the connection stands.
    DesktopSocket(int socket, const Address& address, std::size_t largestMessage)
        : socket(socket), reader(false, largestMessage) {
        key = ToBase64(RandomBytes(16));
        // ParseAddress took the brackets off; the Host header needs them to tell an IPv6 address
        // from the port.
        const bool isIpv6 = address.host.find(':') != std::string::npos;
        outgoing =
            "GET " + address.path + " HTTP/1.1\r\nHost: " + (isIpv6 ? "[" + address.host + "]" : address.host) + ":" +
            address.port +
            "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\nSec-WebSocket-Key: " + key +
            "\r\n\r\n";
    }

    ~DesktopSocket() override {
        if (socket >= 0) {
            close(socket);
        }
    }

    // Until the upgrade is answered, messages wait unframed, and TakeAnswer then frames them in
    // order. On a closed socket the message is dropped.
    void Send(std::span<const uint8_t> message) override {
        const std::string_view bytes(reinterpret_cast<const char*>(message.data()), message.size());
        if (phase == Phase::Open) {
            AppendFrame(outgoing, FrameOp::Binary, bytes, Mask());
        } else if (phase != Phase::Closed) {
            waiting.emplace_back(bytes);
        }
    }

    // Gives one event a call and touches the network only when none is queued, so several messages
    // that came together take several calls. The second Write sends what Read has just queued,
    // such as pongs and waiting messages, without leaving it to the next poll.
    Event Poll() override {
        if (events.empty() && phase != Phase::Closed) {
            Write();
            Read();
            Write();
        }
        if (events.empty()) {
            return {};
        }
        Event event = std::move(events.front());
        events.pop_front();
        return event;
    }

    void Close(int code) override {
        if (phase == Phase::Open) {
            AppendFrame(outgoing, FrameOp::Close, ClosePayload(code), Mask());
            Write();
        }
        // End without a code queues no Closed event, and older events are dropped: the app hears
        // nothing after its own Close.
        End();
        events.clear();
    }

private:
    enum class Phase { Connecting, Upgrading, Open, Closed };

    // The protocol wants a fresh, unpredictable mask for each frame that a client sends.
    uint32_t Mask() const {
        const std::string bytes = RandomBytes(4);
        uint32_t mask = 0;
        std::memcpy(&mask, bytes.data(), sizeof mask);
        return mask;
    }

    // Runs once; the -1 keeps the destructor from closing a descriptor number that the process may
    // have reused. Events queued earlier stay ahead of Closed.
    void End(int code = 0) {
        if (phase == Phase::Closed) {
            return;
        }
        phase = Phase::Closed;
        close(socket);
        socket = -1;
        if (code != 0) {
            events.push_back({.type = Event::Type::Closed, .closeCode = code});
        }
    }

    void Write() {
        if (phase == Phase::Connecting) {
            // The zero timeout asks without waiting. A failed connect makes the socket ready too,
            // so SO_ERROR has to tell the two apart.
            pollfd wanted{.fd = socket, .events = POLLOUT, .revents = 0};
            if (poll(&wanted, 1, 0) <= 0) {
                return;
            }
            int error = 0;
            socklen_t size = sizeof error;
            if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
                End(BrokenCode);
                return;
            }
            phase = Phase::Upgrading;
        }
        while (phase != Phase::Closed && !outgoing.empty()) {
            // Without MSG_NOSIGNAL, writing to a connection that the peer has closed would raise
            // SIGPIPE, which ends the process by default.
            const ssize_t count = send(socket, outgoing.data(), outgoing.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                return;
            }
            if (count <= 0) {
                End(BrokenCode);
                return;
            }
            // A send may take only a part; the rest stays at the front for the next round.
            outgoing.erase(0, static_cast<std::size_t>(count));
        }
    }

    void Read() {
        char bytes[16 * 1024];
        while (phase == Phase::Upgrading || phase == Phase::Open) {
            const ssize_t count = recv(socket, bytes, sizeof bytes, MSG_DONTWAIT);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                break;
            }
            if (count <= 0) {
                End(BrokenCode);
                return;
            }
            if (phase == Phase::Upgrading) {
                head.append(bytes, static_cast<std::size_t>(count));
                TakeAnswer();
            } else {
                reader.Add(std::string_view(bytes, static_cast<std::size_t>(count)));
            }
        }
        Frame frame;
        while (phase == Phase::Open) {
            const FrameReader::Result result = reader.Next(frame);
            if (result == FrameReader::Result::NeedMore) {
                return;
            }
            if (result != FrameReader::Result::Frame) {
                Fail(result == FrameReader::Result::TooLarge ? CloseCode::TooLarge : CloseCode::ProtocolError);
                return;
            }
            switch (frame.op) {
                case FrameOp::Binary:
                    events.push_back({.type = Event::Type::Message,
                                      .message = std::vector<uint8_t>(frame.payload.begin(), frame.payload.end())});
                    break;
                case FrameOp::Ping:
                    AppendFrame(outgoing, FrameOp::Pong, frame.payload, Mask());
                    break;
                case FrameOp::Close: {
                    const int code = CloseCodeOf(frame.payload);
                    // NoStatus may not be sent in a frame, so the reply says 1000, while the app
                    // still hears NoStatus.
                    AppendFrame(outgoing, FrameOp::Close, ClosePayload(code == CloseCode::NoStatus ? 1000 : code),
                                Mask());
                    Write();
                    End(code);
                    return;
                }
                case FrameOp::Pong:
                    break;
                default:
                    Fail(CloseCode::UnsupportedData);
                    return;
            }
        }
    }

    /// The answer to the upgrade, once its head is whole.
    void TakeAnswer() {
        const std::size_t end = head.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (head.size() > LargestAnswerHead) {
                End(BrokenCode);
            }
            return;
        }
        // Keeps the last header's line end but not the blank line: with the match at 120, the
        // answer is 122 bytes long and frames begin at 124.
        const std::string_view answer = std::string_view(head).substr(0, end + 2);
        if (!answer.starts_with("HTTP/1.1 101 ") ||
            HeaderValue(answer, "Sec-WebSocket-Accept") != SocketAcceptKey(key)) {
            End(BrokenCode);
            return;
        }
        phase = Phase::Open;
        // The server may send frames right behind its answer. They go to the reader before `head`
        // is cleared, as the view points into it.
        reader.Add(std::string_view(head).substr(end + 4));
        head.clear();
        events.push_back({.type = Event::Type::Opened});
        for (const std::string& message : waiting) {
            AppendFrame(outgoing, FrameOp::Binary, message, Mask());
        }
        waiting.clear();
    }

    void Fail(int code) {
        AppendFrame(outgoing, FrameOp::Close, ClosePayload(code), Mask());
        Write();
        End(code);
    }

    int socket;
    Phase phase = Phase::Connecting;
    std::string key;
    std::string head;
    std::string outgoing;
    std::vector<std::string> waiting;
    FrameReader reader;
    std::deque<Event> events;
};

}  // namespace

std::unique_ptr<MessageSocket> MessageSocket::Open(const std::string& url, std::size_t largestMessage) {
    const std::optional<Address> address = ParseAddress(url);
    if (!address) {
        return nullptr;
    }
    addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address->host.c_str(), address->port.c_str(), &hints, &found) != 0 || !found) {
        return nullptr;
    }
    const int socket = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    if (socket >= 0) {
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    // A non-blocking connect normally says EINPROGRESS; its outcome shows later, in Write.
    const bool isStarted =
        socket >= 0 && (connect(socket, found->ai_addr, found->ai_addrlen) == 0 || errno == EINPROGRESS);
    freeaddrinfo(found);
    if (!isStarted) {
        if (socket >= 0) {
            close(socket);
        }
        return nullptr;
    }
    return std::make_unique<DesktopSocket>(socket, *address, largestMessage);
}

}  // namespace tavrik
