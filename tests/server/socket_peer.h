#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/io/socket_frames.h"
#include "hosted/rooms/wire/codec.h"
#include "server/rooms/room_service.h"

namespace tavrik {

/// One WebSocket client of the service, writing its bytes by hand, on one end of a socket pair whose other end the
/// service adopts as the listener hands it a connection.
class SocketPeer {
public:
    static constexpr const char* SampleKey = "dGhlIHNhbXBsZSBub25jZQ==";

    explicit SocketPeer(server::RoomService& service) {
        int ends[2] = {-1, -1};
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        service.AdoptSocket(ends[0], "");
        socket = ends[1];
    }
    /// Over TCP, to a server's HTTP port.
    explicit SocketPeer(int port) {
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~SocketPeer() { close(socket); }

    void Write(std::string_view bytes) {
        EXPECT_EQ(send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL), bytes.size());
    }

    static std::string Request(std::string_view headers, std::string_view path = "/rooms") {
        return "GET " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(headers) + "\r\n";
    }
    static std::string UpgradeHeaders(std::string_view key = SampleKey) {
        return "Upgrade: websocket\r\nConnection: keep-alive, Upgrade\r\nSec-WebSocket-Version: 13\r\n"
               "Sec-WebSocket-Key: " +
               std::string(key) + "\r\n";
    }

    /// The answer's head, up to its blank line; empty when none came. `behind` goes in the same write as the request.
    std::string Upgrade(std::string_view headers = UpgradeHeaders(), std::string_view path = "/rooms",
                        std::string_view behind = "") {
        Write(Request(headers, path) + std::string(behind));
        while (buffer.find("\r\n\r\n") == std::string::npos && Fill()) {
        }
        const std::size_t end = buffer.find("\r\n\r\n");
        if (end == std::string::npos) {
            return "";
        }
        std::string head = buffer.substr(0, end + 4);
        frames.Add(std::string_view(buffer).substr(end + 4));
        buffer.clear();
        return head;
    }

    void SendFrame(FrameOp op, std::string_view payload, bool isMasked = true) {
        std::string frame;
        AppendFrame(frame, op, payload, isMasked ? std::optional<uint32_t>(0x12345678) : std::nullopt);
        Write(frame);
    }
    void Say(const WireWriter& writer) {
        SendFrame(FrameOp::Binary,
                  std::string_view(reinterpret_cast<const char*>(writer.bytes.data()), writer.bytes.size()));
    }

    /// The next frame; nullopt after two seconds or once the connection has ended.
    std::optional<Frame> NextFrame() {
        Frame frame;
        for (;;) {
            const FrameReader::Result result = frames.Next(frame);
            if (result == FrameReader::Result::Frame) {
                return frame;
            }
            EXPECT_EQ(result, FrameReader::Result::NeedMore);
            if (result != FrameReader::Result::NeedMore || !Fill()) {
                return std::nullopt;
            }
            frames.Add(buffer);
            buffer.clear();
        }
    }

    /// The next packet of that kind, skipping others.
    std::optional<std::vector<uint8_t>> Next(WireOp op) {
        while (const std::optional<Frame> frame = NextFrame()) {
            if (frame->op == FrameOp::Binary && !frame->payload.empty() &&
                static_cast<WireOp>(frame->payload[0]) == op) {
                return std::vector<uint8_t>(frame->payload.begin(), frame->payload.end());
            }
            if (frame->op == FrameOp::Close) {
                closeCode = CloseCodeOf(frame->payload);
            }
        }
        return std::nullopt;
    }

    /// The code of the close frame that comes next, skipping others; 0 when none comes.
    int CloseCodeHeard() {
        while (const std::optional<Frame> frame = NextFrame()) {
            if (frame->op == FrameOp::Close) {
                return CloseCodeOf(frame->payload);
            }
        }
        return closeCode;
    }

    /// Whether the service ended the connection within two seconds.
    bool Ended() {
        while (Fill()) {
            buffer.clear();
        }
        return isEnded;
    }

    int closeCode = 0;

private:
    /// Reads what comes within two seconds into the buffer; false at the end or when nothing came.
    bool Fill() {
        pollfd wanted{.fd = socket, .events = POLLIN, .revents = 0};
        if (isEnded || poll(&wanted, 1, 2'000) <= 0) {
            return false;
        }
        char bytes[70'000];
        const ssize_t count = recv(socket, bytes, sizeof bytes, 0);
        if (count <= 0) {
            isEnded = true;
            return false;
        }
        buffer.append(bytes, static_cast<std::size_t>(count));
        return true;
    }

    int socket = -1;
    std::string buffer;
    FrameReader frames{false, 1 << 20};
    bool isEnded = false;
};

}  // namespace tavrik
