/*
 * Carries room packets over WebSocket connections without blocking on any of them. Sockets come in
 * through Adopt and wait in a locked list until Service takes them; the connections themselves
 * have no lock, so the rest belongs to one thread. A round is AddWaits, a poll by the caller,
 * Service, then Flush: Service, Send and Disconnect just queue bytes in a connection's outgoing,
 * and Flush sends them. A connection goes from Upgrading to Open to Closing, or straight to
 * Closing when refused, and never back. Flush erases it once it is Closing with nothing left to
 * send.
 */
#include "server/rooms/room_sockets.h"

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "engine/io/base64.h"

namespace tavrik::server {

namespace {

constexpr std::size_t LargestHead = 8 * 1024;
/// Past this much unsent, a stream's packet is skipped, as UDP would lose it; past the second the peer is cut.
constexpr std::size_t StreamBacklog = 64 * 1024;
constexpr std::size_t LargestBacklog = 4 * 1024 * 1024;

// Seconds on a clock that does not jump when the system's time is set, which would otherwise end
// connections as silent.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// extra must be whole header lines, each with its own line end, because the blank line that ends
// the head follows it directly.
std::string Refusal(std::string_view status, std::string_view message, std::string_view extra = {}) {
    return "HTTP/1.1 " + std::string(status) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(message.size()) +
           "\r\nConnection: close\r\n" + std::string(extra) + "\r\n" + std::string(message);
}

/// The answer to a whole upgrade request: the switch, or why not.
std::string AnswerTo(std::string_view head, bool& isAccepted) {
    // Set first, so that each early return below is a refusal.
    isAccepted = false;
    // The head still has the line end of its last line, so this finds one even when the request
    // line stands alone.
    const std::string_view requestLine = head.substr(0, head.find("\r\n"));
    if (!requestLine.starts_with("GET ") || !requestLine.ends_with(" HTTP/1.1")) {
        return Refusal("400 Bad Request", "The rooms take a WebSocket upgrade by GET over HTTP/1.1.");
    }
    const auto upgrade = HeaderValue(head, "Upgrade");
    const auto connection = HeaderValue(head, "Connection");
    if (!upgrade || !HasToken(*upgrade, "websocket") || !connection || !HasToken(*connection, "upgrade")) {
        return Refusal("426 Upgrade Required", "The rooms speak WebSocket only.",
                       "Upgrade: websocket\r\nSec-WebSocket-Version: 13\r\n");
    }
    // A missing header compares unequal too, and is refused here.
    if (HeaderValue(head, "Sec-WebSocket-Version") != "13") {
        return Refusal("426 Upgrade Required", "The rooms speak WebSocket version 13.",
                       "Sec-WebSocket-Version: 13\r\n");
    }
    const auto key = HeaderValue(head, "Sec-WebSocket-Key");
    const auto nonce = key ? FromBase64(*key) : std::nullopt;
    // 16 bytes take six base64 groups of four characters, so a padded key is 24 long. The length
    // test holds the key to that form, as the decoded size alone would not tell.
    if (!nonce || nonce->size() != 16 || key->size() != 24) {
        return Refusal("400 Bad Request", "The upgrade's key is not 16 bytes in base64.");
    }
    isAccepted = true;
    // The accept key is made from the key's text as it came, not from the decoded bytes.
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
           SocketAcceptKey(*key) + "\r\n\r\n";
}

}  // namespace

struct RoomSockets::Connection {
    enum class Phase { Upgrading, Open, Closing };

    // Owned from Adopt on; Flush or the destructor closes it.
    int socket = -1;
    Phase phase = Phase::Upgrading;
    // The request as far as it has come; emptied once the upgrade is accepted.
    std::string head;
    FrameReader reader{true, LargestWirePacket};
    // Bytes still to be sent, in order: the upgrade's answer, then frames. Write takes them off
    // the front.
    std::string outgoing;
    // Starts at adoption, so that a request that does not come whole runs into the same silence.
    double lastHeard = Now();
    bool isPinged = false;
    bool isReported = false;  ///< Its Connected has gone out, so its Disconnected must.
    // What the Disconnected event will tell. Whoever starts the closing sets it first; Silence
    // stands for a connection that just breaks.
    WireFarewell farewell = WireFarewell::Silence;
};

// The wake must not block: Service reads it on each pass, mostly with nothing adopted.
RoomSockets::RoomSockets(Limits limits) : limits(limits), wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

// Ends the connections without close frames or events. A socket is either in a connection or still
// in adopted, so none is closed twice.
RoomSockets::~RoomSockets() {
    for (auto& [peer, connection] : connections) {
        close(connection.socket);
    }
    for (auto& [socket, received] : adopted) {
        close(socket);
    }
    close(wake);
}

// Takes over the socket. The wake is written after the socket is in the list: the other way round,
// Service could use up the wake, find the list empty and leave the socket until something else
// ends the poll.
void RoomSockets::Adopt(int socket, std::string received) {
    {
        const std::scoped_lock lock(adoptedMutex);
        adopted.emplace_back(socket, std::move(received));
    }
    const uint64_t one = 1;
    (void)!write(wake, &one, sizeof one);
}

void RoomSockets::AddWaits(std::vector<pollfd>& waits) const {
    waits.push_back({.fd = wake, .events = POLLIN, .revents = 0});
    for (const auto& [peer, connection] : connections) {
        // POLLOUT is asked for just while something is queued. An idle socket is nearly always
        // writable and would end each poll at once.
        const short events = static_cast<short>(POLLIN | (connection.outgoing.empty() ? 0 : POLLOUT));
        waits.push_back({.fd = connection.socket, .events = events, .revents = 0});
    }
}

void RoomSockets::Service(std::vector<WireEvent>& events) {
    // The wake is emptied before the list is taken. An Adopt that comes in between raises it
    // again, so the next poll returns at once; emptied afterwards, that signal could be lost.
    uint64_t count = 0;
    (void)!read(wake, &count, sizeof count);
    std::vector<std::pair<int, std::string>> taken;
    {
        const std::scoped_lock lock(adoptedMutex);
        // The swap keeps the lock short: the HTTP listener's threads do not wait while upgrades
        // are answered.
        taken.swap(adopted);
    }
    for (auto& [socket, received] : taken) {
        // Those still upgrading are let in up to as many again, and each has the silence to finish its request.
        if (connections.size() >= 2 * static_cast<std::size_t>(limits.connections)) {
            // With a limit of 1,024, a socket that finds 2,048 connections in whatever phase is
            // closed without an answer. No event is due, since it had no peer yet.
            close(socket);
            continue;
        }
        // Peers count down, -1 then -2, and a number is not given again, so a late Send or
        // Disconnect for a peer that is gone finds nothing.
        Connection& connection = connections[--lastPeer];
        connection.socket = socket;
        connection.head = std::move(received);
        // The bytes handed over may already hold the whole request, in which case the client sends
        // nothing more until it is answered.
        Upgrade(lastPeer, connection, events);
    }

    // Taken before the reads. A connection heard from during this pass has a later lastHeard, and
    // the negative difference passes both tests below.
    const double now = Now();
    const double silence = limits.silenceMilliseconds / 1000.0;
    for (auto found = connections.begin(); found != connections.end();) {
        auto& [peer, connection] = *found;
        if (connection.phase != Connection::Phase::Closing) {
            Read(peer, connection, events);
        }
        // With a silence of 10,000 ms the ping goes out after 5 quiet seconds, leaving 5 for the
        // answer. isPinged holds it to one ping until something is heard.
        if (connection.phase == Connection::Phase::Open && !connection.isPinged &&
            now - connection.lastHeard > silence / 2) {
            // A quiet peer is asked, so that a live one answers before the silence ends it.
            AppendFrame(connection.outgoing, FrameOp::Ping, {});
            connection.isPinged = true;
        }
        // Works in two steps. The first silence queues a close and restarts the clock; if the
        // queue has still not drained after a second one, it is dropped, and Flush, finding it
        // empty, closes the socket.
        if (now - connection.lastHeard > silence) {
            if (connection.phase == Connection::Phase::Closing) {
                connection.outgoing.clear();
            } else {
                connection.farewell = WireFarewell::Silence;
                Close(connection, CloseCodeOf(WireFarewell::Silence));
                connection.lastHeard = now;
            }
        }
        ++found;
    }
}

void RoomSockets::Flush(std::vector<WireEvent>& events) {
    for (auto found = connections.begin(); found != connections.end();) {
        auto& [peer, connection] = *found;
        // Comes before the test below, because Write itself may turn the connection to Closing,
        // which is then finished in the same pass.
        Write(connection);
        if (connection.phase == Connection::Phase::Closing && connection.outgoing.empty()) {
            shutdown(connection.socket, SHUT_RDWR);
            close(connection.socket);
            // A connection that was refused or lost before its upgrade was neither counted nor
            // announced.
            if (connection.isReported) {
                --openCount;
                events.push_back(
                    {.type = WireEvent::Type::Disconnected, .peer = peer, .farewell = connection.farewell});
            }
            // Last, because peer and connection refer into the element that goes.
            found = connections.erase(found);
        } else {
            ++found;
        }
    }
}

// Runs again whenever more of the request has come, and does nothing until the blank line is
// there.
void RoomSockets::Upgrade(int peer, Connection& connection, std::vector<WireEvent>& events) {
    const std::size_t end = connection.head.find("\r\n\r\n");
    if (end == std::string::npos) {
        if (connection.head.size() > LargestHead) {
            connection.outgoing = Refusal("431 Request Header Fields Too Large", "The upgrade's request is too long.");
            connection.phase = Connection::Phase::Closing;
        }
        return;
    }
    bool isAccepted = false;
    // end is where the last header line stops. In "GET /r HTTP/1.1", "Host: a" and a blank line it
    // is 24: the head passed on is the first 26 bytes, with that line's own line end, and frames
    // start at byte 28.
    connection.outgoing += AnswerTo(std::string_view(connection.head).substr(0, end + 2), isAccepted);
    // Tested here and not at adoption, since connections also holds those still upgrading or
    // closing. The refusal replaces the 101 that is already queued.
    if (isAccepted && openCount >= limits.connections) {
        connection.outgoing = Refusal("503 Service Unavailable", "The rooms have all the players they can.");
        isAccepted = false;
    }
    if (!isAccepted) {
        connection.phase = Connection::Phase::Closing;
        return;
    }
    // A client may send its first frames right behind its request.
    connection.reader.Add(std::string_view(connection.head).substr(end + 4));
    connection.head.clear();
    connection.phase = Connection::Phase::Open;
    // isReported, openCount and the Connected event change together; Flush undoes the count and
    // sends the matching Disconnected.
    connection.isReported = true;
    ++openCount;
    events.push_back({.type = WireEvent::Type::Connected, .peer = peer});
}

// Empties the socket first, then takes whole frames out of the reader. A frame cut in two by the
// network stays there until a later pass brings the rest.
void RoomSockets::Read(int peer, Connection& connection, std::vector<WireEvent>& events) {
    char bytes[16 * 1024];
    for (;;) {
        const ssize_t count = recv(connection.socket, bytes, sizeof bytes, MSG_DONTWAIT);
        // Zero is the peer's end of the stream. With nothing left in outgoing, the next Flush
        // closes the socket without trying to send.
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            // Gone without a close frame.
            connection.outgoing.clear();
            connection.farewell = WireFarewell::Silence;
            connection.phase = Connection::Phase::Closing;
            return;
        }
        if (count < 0) {
            break;
        }
        // Whatever bytes come count as a sign of life, not just a pong.
        connection.lastHeard = Now();
        connection.isPinged = false;
        if (connection.phase == Connection::Phase::Upgrading) {
            connection.head.append(bytes, static_cast<std::size_t>(count));
            Upgrade(peer, connection, events);
        } else {
            connection.reader.Add(std::string_view(bytes, static_cast<std::size_t>(count)));
        }
        if (connection.phase != Connection::Phase::Open) {
            return;
        }
    }
    // An open connection goes on even when nothing was received now: frames that came right behind
    // the upgrade's request may be waiting in the reader.
    if (connection.phase != Connection::Phase::Open) {
        return;
    }
    Frame frame;
    for (;;) {
        switch (connection.reader.Next(frame)) {
            case FrameReader::Result::NeedMore:
                return;
            case FrameReader::Result::Malformed:
                connection.farewell = WireFarewell::Closed;
                Close(connection, CloseCode::ProtocolError);
                return;
            case FrameReader::Result::TooLarge:
                connection.farewell = WireFarewell::Closed;
                Close(connection, CloseCode::TooLarge);
                return;
            case FrameReader::Result::Frame:
                break;
        }
        switch (frame.op) {
            case FrameOp::Binary:
                // The payload is copied, so the event does not depend on the frame, which the next
                // turn fills again.
                events.push_back({.type = WireEvent::Type::Received,
                                  .peer = peer,
                                  .packet = std::vector<uint8_t>(frame.payload.begin(), frame.payload.end())});
                break;
            case FrameOp::Ping:
                AppendFrame(connection.outgoing, FrameOp::Pong, frame.payload);
                break;
            // Its arrival has already renewed lastHeard and isPinged above.
            case FrameOp::Pong:
                break;
            case FrameOp::Close:
                connection.farewell = WireFarewell::Leaving;
                Close(connection, CloseCode::Normal);
                return;
            default:
                // The protocol's packets are binary.
                connection.farewell = WireFarewell::Closed;
                Close(connection, CloseCode::UnsupportedData);
                return;
        }
    }
}

// Queues the close frame and no more. The Closing phase stops Read and Send, so no packet follows
// that frame, and Flush ends the connection once it is sent.
void RoomSockets::Close(Connection& connection, int code) {
    AppendFrame(connection.outgoing, FrameOp::Close, ClosePayload(code));
    connection.phase = Connection::Phase::Closing;
}

void RoomSockets::Write(Connection& connection) {
    while (!connection.outgoing.empty()) {
        // MSG_NOSIGNAL makes a broken connection an error here; otherwise a SIGPIPE could end the
        // whole process.
        const ssize_t count = send(connection.socket, connection.outgoing.data(), connection.outgoing.size(),
                                   MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            break;
        }
        // The farewell stays as it is, so one given by an earlier Disconnect is still reported.
        if (count <= 0) {
            connection.outgoing.clear();
            connection.phase = Connection::Phase::Closing;
            return;
        }
        connection.outgoing.erase(0, static_cast<std::size_t>(count));
    }
    // Measured after sending, so a large burst that the system takes at once cuts nobody.
    if (connection.outgoing.size() > LargestBacklog) {
        // A peer that reads nothing holds no more of the service's memory.
        connection.outgoing.clear();
        connection.farewell = WireFarewell::Silence;
        connection.phase = Connection::Phase::Closing;
    }
}

void RoomSockets::Send(int peer, WireChannel channel, std::span<const uint8_t> packet) {
    const auto found = connections.find(peer);
    // A packet for a peer that is gone or closing is dropped silently. With 70 KiB queued, a
    // Sequenced packet is skipped, while one of another channel is still appended, up to the
    // backlog that Write allows.
    if (found == connections.end() || found->second.phase != Connection::Phase::Open ||
        (channel == WireChannel::Sequenced && found->second.outgoing.size() > StreamBacklog)) {
        return;
    }
    AppendFrame(found->second.outgoing, FrameOp::Binary,
                std::string_view(reinterpret_cast<const char*>(packet.data()), packet.size()));
}

void RoomSockets::Disconnect(int peer, WireFarewell farewell) {
    const auto found = connections.find(peer);
    // A connection that is already closing keeps its first farewell and gets no second close
    // frame.
    if (found != connections.end() && found->second.phase == Connection::Phase::Open) {
        found->second.farewell = farewell;
        Close(found->second, CloseCodeOf(farewell));
    }
}

}  // namespace tavrik::server
