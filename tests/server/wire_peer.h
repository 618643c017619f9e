/*
 * Drives one WireHost client against a port on this machine, on the caller's own thread. Nothing
 * is received unless a call polls, so events wait until Next, Expect or Listings asks for them.
 * Most requests go through Expect, which waits for the connection, runs the sending lambda and
 * lets Next pick out the answer. A packet passed over while waiting for another kind is dropped,
 * so the order of calls decides what a test can still hear.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "hosted/rooms/wire/transport.h"

namespace tavrik {

/// One client of the service, speaking the protocol by hand.
class WirePeer {
public:
    // The Connected event is left for the first Expect to pick up.
    explicit WirePeer(int port) : wire(WireHost::Client()) { peer = wire->Connect("127.0.0.1", port); }

    /// True when welcome.
    bool Greet(std::string_view version = RoomGameVersion) {
        // The empty text keeps a missing welcome from failing the test, so a refusal can be tested
        // too; it shows in isGone, which Next sets.
        Expect(WireOp::Welcome, "", [&] { Say(WireWriter(WireOp::Hello).Text(version)); });
        return !isGone;
    }

    void Say(const WireWriter& writer, WireChannel channel = WireChannel::Ordered) {
        wire->Send(peer, channel, writer);
        wire->Flush();
    }

    /// The next packet of that kind, skipping others; nullopt after two seconds or when the connection ends.
    std::optional<std::vector<uint8_t>> Next(WireOp op) {
        // One deadline covers the whole search, so skipped packets do not extend it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline && !isGone) {
            WireEvent event = wire->Poll(10);
            if (event.type == WireEvent::Type::Disconnected) {
                // Stays set, so each later Next returns nullopt without polling.
                isGone = true;
                farewell = event.farewell;
            } else if (event.type == WireEvent::Type::Received && !event.packet.empty() &&
                       static_cast<WireOp>(event.packet[0]) == op) {
                return event.packet;
            }
        }
        return std::nullopt;
    }

    /// Runs `first` once connected, and waits for the answer.
    template <class First>
    std::vector<uint8_t> Expect(WireOp op, const char* what, First first) {
        // Passed at once on later calls, since isConnected is never reset.
        while (!isConnected && !isGone) {
            const WireEvent event = wire->Poll(10);
            isConnected = event.type == WireEvent::Type::Connected;
        }
        first();
        std::optional<std::vector<uint8_t>> packet = Next(op);
        EXPECT_TRUE(packet || *what == '\0') << what;
        return packet.value_or(std::vector<uint8_t>{0});
    }

    /// The last list to come, once the lists pushed on each change have come too.
    std::vector<RoomListing> Listings(const std::string& filter = "") {
        std::vector<uint8_t> last =
            Expect(WireOp::Rooms, "a list", [&] { Say(WireWriter(WireOp::ListRooms).Text(filter)); });
        // The window is fixed when the first list arrives and later lists do not restart it. With
        // further lists after 100 ms and 250 ms the second is returned; one after 350 ms is left
        // for a later call.
        for (auto quiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
             std::chrono::steady_clock::now() < quiet;) {
            if (WireEvent event = wire->Poll(10);
                event.type == WireEvent::Type::Received && static_cast<WireOp>(event.packet.at(0)) == WireOp::Rooms) {
                last = std::move(event.packet);
            }
        }
        WireReader reader(last);
        std::vector<RoomListing> rooms(reader.Int());
        for (RoomListing& room : rooms) {
            room = reader.Listing();
        }
        EXPECT_TRUE(reader.Finished());
        return rooms;
    }

    /// The local actor number.
    int Create(const RoomOptions& options, const std::string& name = "") {
        return Entered(Expect(WireOp::JoinedRoom, "the new room",
                              [&] { Say(WireWriter(WireOp::CreateRoom).Text(name).Options(options)); }));
    }
    int Join(const std::string& name) {
        return Entered(Expect(WireOp::JoinedRoom, "the room", [&] { Say(WireWriter(WireOp::JoinRoom).Text(name)); }));
    }

    void Tell(const RoomMessage& message) {
        Say(WireWriter(WireOp::Send).Message(message),
            message.kind == RoomMessage::Kind::Stream ? WireChannel::Sequenced : WireChannel::Ordered);
    }
    /// The next room message and its sender.
    std::optional<std::pair<RoomMessage, int>> Heard() {
        std::optional<std::vector<uint8_t>> packet = Next(WireOp::Message);
        if (!packet) {
            return std::nullopt;
        }
        WireReader reader(*packet);
        RoomMessage message = reader.Message();
        // The sender follows the message in the packet, so the message must be read first.
        const int sender = reader.Int32();
        return std::make_pair(message, sender);
    }

    // The room, members and master are as the last Create or Join reported them; packets heard
    // later do not update them.
    std::string room;
    std::vector<RoomMember> members;
    int master = 0;
    bool isGone = false;
    // Holds its first value until Next meets the disconnection.
    WireFarewell farewell = WireFarewell::Silence;

private:
    // Reads the fields in packet order and returns the local actor number, keeping the rest in the
    // public fields. The options are not kept, but must be read to bring the reader to the member
    // count.
    int Entered(const std::vector<uint8_t>& packet) {
        WireReader reader(packet);
        room = reader.Text();
        reader.Options();
        members.resize(reader.Int());
        for (RoomMember& member : members) {
            member = reader.Member();
        }
        const int local = reader.Int32();
        master = reader.Int32();
        EXPECT_TRUE(reader.Finished());
        return local;
    }

    std::unique_ptr<WireHost> wire;
    int peer = 0;
    bool isConnected = false;
};

}  // namespace tavrik
