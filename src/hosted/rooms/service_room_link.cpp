/*
 * Speaks the room protocol with the service over a RoomConnection that the subclass opens. Connect
 * starts an attempt, and after that Service drives everything: it polls the wire, passes packets
 * to Handle, watches the deadlines, pings and flushes. Handle decodes a packet and passes the
 * result on through RoomReports, whose receivers may call back into this link and even end the
 * connection. The generation counter exists for that case: Service and Handle compare it after
 * reporting and stop when it has moved. Requests are packets sent without waiting; their answers
 * arrive in a later Service.
 */
#include "hosted/rooms/service_room_link.h"

#include <algorithm>
#include <chrono>

#include "engine/tasks/clock.h"

namespace tavrik {

namespace {

// Counted on the unscaled engine clock. The Pong to each ping also brings a clock sample.
constexpr double PingSeconds = 1;
/// A clock sample is taken over a better one once that is so old.
constexpr double SampleLifetimeSeconds = 10;

double Now() {
    return Clock::UnscaledNow();
}

/// The network's own time, for its deadlines: a stepped clock may run ahead of it.
double WallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Silence alone counts as a timeout; every other farewell is taken as the service closing the
// connection. Used only for a link that had reached Connected.
DisconnectCause CauseOf(WireFarewell farewell) {
    return farewell == WireFarewell::Silence ? DisconnectCause::TimedOut : DisconnectCause::ClosedByService;
}

}  // namespace

ServiceRoomLink::ServiceRoomLink(std::string host, int port, int silenceMilliseconds)
    : host(std::move(host)), port(port), silenceMilliseconds(silenceMilliseconds) {}

ServiceRoomLink::~ServiceRoomLink() {
    // Before the subclass that made the connection goes.
    Disconnect();
}

// Drops any earlier connection without a report, then clears what belonged to it. The outcome is
// never reported from here, only from a later Service, so the caller isn't called back while still
// inside Connect.
void ServiceRoomLink::Connect(const std::string& version) {
    Disconnect();
    gameVersion = version;
    wasRefused = false;
    hasClock = false;
    lastServiced = 0;
    // Failing stands until a connection is really under way. With no host, or when Open gives
    // null, the early return leaves it so, and the next Service reports ServiceUnreachable.
    phase = Phase::Failing;
    if (host.empty() || !(wire = Open(host, port, silenceMilliseconds))) {
        return;
    }
    phase = Phase::Connecting;
    realTime.emplace();
    // One deadline covers both opening the connection and waiting for Welcome, since Service
    // checks it in every phase before Connected.
    deadline = WallNow() + ConnectSeconds;
}

// Reports nothing, so it also serves Connect, Fail and the destructor. Raising the generation
// tells a Service or Handle further up the stack that its connection is gone.
void ServiceRoomLink::Disconnect() {
    ++generation;
    if (wire) {
        wire->Drop();
    }
    wire.reset();
    phase = Phase::Idle;
    realTime.reset();
}

// Outside Greeting and Connected the packet is dropped silently, not queued. Greeting must be let
// through because Hello itself is sent in it.
void ServiceRoomLink::SendToService(const WireWriter& writer) {
    if (wire && (phase == Phase::Connected || phase == Phase::Greeting)) {
        wire->Send(WireChannel::Ordered, writer.bytes);
    }
}

void ServiceRoomLink::JoinLobby(const std::string& lobby) {
    SendToService(WireWriter(WireOp::JoinLobby).Text(lobby));
}

void ServiceRoomLink::CreateRoom(const std::string& name, const RoomOptions& options) {
    // On its way into a room the app waits for the service, by the service's clock.
    realTime.emplace();
    SendToService(WireWriter(WireOp::CreateRoom).Text(name).Options(options));
}

void ServiceRoomLink::JoinRoom(const std::string& name) {
    realTime.emplace();
    SendToService(WireWriter(WireOp::JoinRoom).Text(name));
}

void ServiceRoomLink::LeaveRoom() {
    SendToService(WireWriter(WireOp::LeaveRoom));
}

// The name is ignored; only the token goes out. Set before the link is connected, it is kept, and
// Handle sends it on Welcome.
void ServiceRoomLink::SetNickName(const std::string&, const std::string& token) {
    idToken = token;
    if (phase == Phase::Connected) {
        SendToService(WireWriter(WireOp::NickName).Text(idToken));
    }
}

void ServiceRoomLink::SetMasterClient(RoomPlayer player) {
    SendToService(WireWriter(WireOp::SetMaster).Int(player.ActorNumber));
}

void ServiceRoomLink::SetRoomOpen(bool isOpen) {
    SendToService(WireWriter(WireOp::SetOpen).Bool(isOpen));
}

void ServiceRoomLink::RequestRooms(const std::string& filter) {
    SendToService(WireWriter(WireOp::ListRooms).Text(filter));
}

void ServiceRoomLink::Send(const RoomMessage& message) {
    if (wire && phase == Phase::Connected) {
        // Streams may lose packets, as a newer one replaces them; calls and other kinds must
        // arrive, and in order.
        const auto channel = message.kind == RoomMessage::Kind::Stream ? WireChannel::Sequenced : WireChannel::Ordered;
        // Restart reuses the writer's buffer, so frequent messages don't allocate a new one each
        // time.
        wire->Send(channel, outgoing.Restart(WireOp::Send).Message(message).bytes);
    }
}

void ServiceRoomLink::Flush() {
    if (wire) {
        wire->Flush();
    }
}

void ServiceRoomLink::Fail(bool wasConnected, DisconnectCause cause) {
    // Disconnect comes before the report: a receiver that calls Connect at once starts from a
    // clean state, and its new connection isn't torn down on return.
    Disconnect();
    if (wasConnected) {
        RoomReports::ConnectionLost(cause);
    } else {
        RoomReports::ConnectFailed(cause);
    }
}

void ServiceRoomLink::Service() {
    if (phase == Phase::Failing) {
        Fail(false, DisconnectCause::ServiceUnreachable);
        return;
    }
    if (!wire) {
        return;
    }
    // Only the frame loop services the link. After a longer gap, such as a minimised app's, the service has already
    // let this connection go, whatever is still waiting in the socket.
    const double wallNow = WallNow();
    // With a limit of 10000 ms, a gap of 12 s between two calls gives 12000 > 10000 and ends the
    // link. A lastServiced of zero means this connection has not been serviced yet, so there is no
    // gap to measure.
    const bool wasAway =
        phase == Phase::Connected && lastServiced > 0 && (wallNow - lastServiced) * 1000 > silenceMilliseconds;
    lastServiced = wallNow;
    if (wasAway) {
        Fail(true, DisconnectCause::TimedOut);
        return;
    }
    // Remembered before any event is handled, to notice a receiver that disconnects or reconnects
    // during the loop.
    const int serving = generation;
    for (WireEvent event = wire->Poll(); event.type != WireEvent::Type::None; event = wire->Poll()) {
        if (event.type == WireEvent::Type::Connected) {
            phase = Phase::Greeting;
            // Welcome is the answer to Hello, so this moment serves as the sending time of the
            // first clock sample.
            greetedAt = Now();
            SendToService(WireWriter(WireOp::Hello).Text(gameVersion));
        } else if (event.type == WireEvent::Type::Disconnected) {
            const bool wasConnected = phase == Phase::Connected;
            // Three cases: a link that was up gets the cause from the farewell, one that was
            // refused first counts as closed by the service, and any other never got through.
            Fail(wasConnected, wasConnected ? CauseOf(event.farewell)
                               : wasRefused ? DisconnectCause::ClosedByService
                                            : DisconnectCause::ServiceUnreachable);
            return;
        } else if (!Handle(event.packet) || serving != generation || !wire) {
            // The wire may by now be null or belong to a new connection, so neither the loop nor
            // the code after it may go on.
            return;
        }
    }
    const double now = Now();
    if (phase != Phase::Connected && WallNow() > deadline) {
        Fail(false, DisconnectCause::ServiceUnreachable);
        return;
    }
    if (phase == Phase::Connected && now - lastPing >= PingSeconds) {
        lastPing = now;
        SendToService(WireWriter(WireOp::Ping).Double(now));
        // Prefers the transport's own figure; a negative one means it measures none, and the time
        // of the last answered ping stands in.
        roundTrip = wire->RoundTripMilliseconds() >= 0 ? wire->RoundTripMilliseconds() : lastTrip;
    }
    wire->Flush();
}

// Assumes the service read its clock halfway through the round trip. Sent at 100.0 and answered at
// 100.2 with service time 500.0, the trip is 0.2 and the offset 500.0 + 0.1 - 100.2 = 399.9, so
// Time gives 500.1 at that moment. A shorter trip leaves less room for error, so it replaces a
// longer one.
void ServiceRoomLink::TakeClockSample(double sentAt, double serviceTime) {
    const double now = Now();
    const double trip = std::max(now - sentAt, 0.0);
    if (!hasClock || trip <= bestSampleTrip || now - bestSampleAge > SampleLifetimeSeconds) {
        hasClock = true;
        bestSampleTrip = trip;
        bestSampleAge = now;
        clockOffset = serviceTime + trip / 2 - now;
    }
}

double ServiceRoomLink::Time() const {
    // Never back, also when a better sample moves the offset.
    lastTime = std::max(lastTime, Now() + (hasClock ? clockOffset : 0));
    return lastTime;
}

// Packets with contents are acted on only once the reader has Finished, so a damaged or overlong
// one is ignored and the connection goes on. Unknown operations are ignored too.
bool ServiceRoomLink::Handle(const std::vector<uint8_t>& packet) {
    WireReader reader(packet);
    const int serving = generation;
    switch (reader.Op()) {
        case WireOp::Welcome: {
            const double serviceTime = reader.Double();
            // Only the first Welcome counts; in any later phase it is passed over.
            if (reader.Finished() && phase == Phase::Greeting) {
                TakeClockSample(greetedAt, serviceTime);
                phase = Phase::Connected;
                lastPing = Now();
                if (!idToken.empty()) {
                    SendToService(WireWriter(WireOp::NickName).Text(idToken));
                }
                // Last, because the receiver may send requests at once: the phase is already
                // Connected, and the token is ahead of them on the ordered channel.
                RoomReports::Connected();
            }
            break;
        }
        case WireOp::Refused:
            // Only noted here. The report follows when the connection ends or the deadline passes.
            wasRefused = true;
            break;
        case WireOp::Pong: {
            const double sentAt = reader.Double();
            const double serviceTime = reader.Double();
            if (reader.Finished()) {
                // Seconds to whole milliseconds: a trip of 0.0425 s becomes 42.
                lastTrip = static_cast<int>(std::max(Now() - sentAt, 0.0) * 1000);
                TakeClockSample(sentAt, serviceTime);
            }
            break;
        }
        case WireOp::JoinedLobby:
            if (reader.Finished()) {
                realTime.reset();
                RoomReports::JoinedLobby();
            }
            break;
        case WireOp::Rooms: {
            std::vector<RoomListing> rooms(static_cast<std::size_t>(std::max<int64_t>(reader.Int(), 0)));
            for (RoomListing& room : rooms) {
                room = reader.Listing();
            }
            if (reader.Finished()) {
                RoomReports::RoomsListed(std::move(rooms));
            }
            break;
        }
        case WireOp::JoinedRoom: {
            RoomEntry entry;
            entry.name = reader.Text();
            entry.options = reader.Options();
            const int64_t count = reader.Int();
            // Stops at the first failed read, so a huge count in a short packet can't keep the
            // loop running.
            for (int64_t index = 0; index < count && !reader.Failed(); ++index) {
                entry.members.push_back(reader.Member());
            }
            entry.localPlayer = RoomPlayer{reader.Int32()};
            entry.master = RoomPlayer{reader.Int32()};
            if (reader.Finished()) {
                realTime.emplace();
                RoomReports::JoinedRoom(std::move(entry));
            }
            break;
        }
        case WireOp::CreateFailed:
            realTime.reset();
            RoomReports::CreateRoomFailed();
            break;
        case WireOp::JoinFailed:
            realTime.reset();
            RoomReports::JoinRoomFailed();
            break;
        case WireOp::LeftRoom:
            realTime.reset();
            // Out of the room the client is where it was after Welcome, so the same report serves
            // both.
            RoomReports::Connected();
            break;
        case WireOp::PlayerEntered: {
            RoomMember member = reader.Member();
            if (reader.Finished()) {
                RoomReports::PlayerEntered(std::move(member));
            }
            break;
        }
        case WireOp::PlayerLeft: {
            const int actor = reader.Int32();
            if (reader.Finished()) {
                RoomReports::PlayerLeft(RoomPlayer{actor});
            }
            break;
        }
        case WireOp::MasterChanged: {
            const int actor = reader.Int32();
            const bool isOpen = reader.Bool();
            if (reader.Finished()) {
                RoomReports::MasterChanged(RoomPlayer{actor}, isOpen);
            }
            break;
        }
        case WireOp::Message: {
            RoomMessage message = reader.Message();
            const int sender = reader.Int32();
            if (reader.Finished()) {
                RoomReports::Received(std::move(message), RoomPlayer{sender});
            }
            break;
        }
        default:
            break;
    }
    // False when a receiver ended or replaced the connection during the report.
    return serving == generation;
}

}  // namespace tavrik
