#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/tasks/workers.h"
#include "hosted/rooms/room_link.h"
#include "hosted/rooms/wire/transport.h"

namespace tavrik {

/// One connection to the room service, over one of its transports.
class RoomConnection {
public:
    virtual ~RoomConnection() = default;

    /// What has happened since, an event a call, never waiting; Disconnected ends it.
    virtual WireEvent Poll() = 0;
    virtual void Send(WireChannel channel, std::span<const uint8_t> packet) = 0;
    /// Sends what is queued now.
    virtual void Flush() {}
    /// Ends it at once, without an event.
    virtual void Drop() = 0;
    /// As the transport measures it; below zero when it does not.
    virtual int RoundTripMilliseconds() const { return -1; }
};

/// The link to the room service of a server, whichever way it goes: the protocol, the clock and the deadlines.
class ServiceRoomLink : public RoomLink {
public:
    static constexpr double ConnectSeconds = 5;

    /// Without a host, every connection fails.
    ServiceRoomLink(std::string host, int port, int silenceMilliseconds);
    ~ServiceRoomLink() override;

    void Connect(const std::string& gameVersion) override;
    void Disconnect() override;
    void JoinLobby(const std::string& lobby) override;
    void CreateRoom(const std::string& name, const RoomOptions& options) override;
    void JoinRoom(const std::string& name) override;
    void LeaveRoom() override;
    void SetNickName(const std::string& nickName, const std::string& idToken) override;
    void SetMasterClient(RoomPlayer player) override;
    void SetRoomOpen(bool isOpen) override;
    void RequestRooms(const std::string& filter) override;
    void Send(const RoomMessage& message) override;
    void Service() override;
    void Flush() override;
    double Time() const override;
    int Ping() const override { return roundTrip; }

protected:
    /// A connection under way; null when it cannot start.
    virtual std::unique_ptr<RoomConnection> Open(const std::string& host, int port, int silenceMilliseconds) = 0;

private:
    enum class Phase { Idle, Failing, Connecting, Greeting, Connected };

    /// False when what it reported ended the connection.
    bool Handle(const std::vector<uint8_t>& packet);
    void Fail(bool wasConnected, DisconnectCause cause);
    void SendToService(const class WireWriter& writer);
    void TakeClockSample(double sentAt, double serviceTime);

    std::string host;
    int port;
    int silenceMilliseconds;
    std::unique_ptr<RoomConnection> wire;
    /// Writes each room message in turn, its memory kept from one to the next.
    WireWriter outgoing{WireOp::Send};
    Phase phase = Phase::Idle;
    /// Counts connections, so that Service notices one ended by what it reported.
    int generation = 0;
    std::string gameVersion;
    std::string idToken;
    bool wasRefused = false;
    double deadline = 0;
    double greetedAt = 0;
    double lastPing = 0;
    double lastServiced = 0;  ///< By the wall clock.
    int roundTrip = 0;
    int lastTrip = 0;  ///< Of the last ping, for a transport that measures none.

    // The service's clock, as the local clock plus an offset taken from the sample of the shortest round trip.
    double clockOffset = 0;
    double bestSampleTrip = 0;
    double bestSampleAge = 0;
    bool hasClock = false;
    mutable double lastTime = 0;
    /// Held from connecting to reaching the lobby, on the way into a room and while in one, so that a stepped clock, as
    /// the driver's, keeps to the service's real one there.
    std::optional<RealTimeHold> realTime;
};

}  // namespace tavrik
