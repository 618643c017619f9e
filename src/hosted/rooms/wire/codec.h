#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosted/rooms/wire/room_values.h"

namespace tavrik {

/// What a packet between a room client and the room service says: its first byte. docs/rooms.md tells what follows.
enum class WireOp : uint8_t {
    // From a client.
    Hello = 1,  ///< The game's version.
    NickName,   ///< The ID token; the service finds the name in it.
    JoinLobby,
    ListRooms,  ///< A filter of `KEY = INTEGER` joined by AND.
    CreateRoom,
    JoinRoom,
    LeaveRoom,
    SetMaster,
    SetOpen,
    Send,
    Ping,  ///< The client's clock.

    // From the service.
    Welcome = 64,  ///< The service's clock.
    Refused,       ///< Another version; the connection ends.
    JoinedLobby,
    Rooms,
    JoinedRoom,
    CreateFailed,
    JoinFailed,
    LeftRoom,
    PlayerEntered,
    PlayerLeft,
    MasterChanged,
    Message,  ///< A room message and its sender.
    Pong,     ///< The client's clock as it came, and the service's.
};

/// The channels of a connection.
enum class WireChannel : uint8_t {
    Ordered = 0,    ///< Reliable, in order.
    Sequenced = 1,  ///< Unreliable; an older packet that comes after a newer one is dropped. For streams.
};

/// The game's version that the service speaks; a client of another is refused.
constexpr std::string_view RoomGameVersion = "2.81.0";

/// The largest packet either side sends or accepts.
constexpr std::size_t LargestWirePacket = 64 * 1024;

/// Writes one packet.
class WireWriter {
public:
    explicit WireWriter(WireOp op) { bytes.push_back(static_cast<uint8_t>(op)); }

    /// Begins another packet in the same memory, for a writer that is kept to write one after another.
    WireWriter& Restart(WireOp op) {
        bytes.clear();
        bytes.push_back(static_cast<uint8_t>(op));
        return *this;
    }

    WireWriter& Int(int64_t value);
    WireWriter& Bool(bool value);
    WireWriter& Double(double value);
    WireWriter& Text(std::string_view text);
    WireWriter& Value(const RoomValue& value);
    WireWriter& Values(const std::vector<RoomValue>& values);
    WireWriter& Properties(const RoomProperties& properties);
    WireWriter& Texts(const std::vector<std::string>& texts);
    WireWriter& Message(const RoomMessage& message);
    WireWriter& Options(const RoomOptions& options);
    WireWriter& Listing(const RoomListing& listing);
    WireWriter& Member(const RoomMember& member);

    std::vector<uint8_t> bytes;

private:
    /// Each little-endian, one after another.
    void Floats(std::initializer_list<float> values);
    void Raw(const void* data, std::size_t size);
    /// Room for that many more bytes at the end, to be written.
    uint8_t* Extend(std::size_t size);
};

/// Reads one packet from a peer, who may send anything. A reader that fails gives zeros and empties from then on;
/// act on what it read only when Finished.
class WireReader {
public:
    explicit WireReader(std::span<const uint8_t> packet);

    WireOp Op() const { return op; }
    /// Nothing went wrong, and nothing is left over.
    bool Finished() const { return !failed && next == packet.size(); }
    bool Failed() const { return failed; }

    int64_t Int();
    /// An Int that must fit an int.
    int Int32();
    bool Bool();
    double Double();
    /// Fails on bytes that are not UTF-8.
    std::string Text();
    RoomValue Value();
    std::vector<RoomValue> Values();
    RoomProperties Properties();
    std::vector<std::string> Texts();
    RoomMessage Message();
    RoomOptions Options();
    RoomListing Listing();
    RoomMember Member();

private:
    float Float();
    bool Raw(void* data, std::size_t size);
    /// A count of items, each at least one byte long.
    std::size_t Count();
    void Fail() { failed = true; }

    std::span<const uint8_t> packet;
    std::size_t next = 1;
    WireOp op{};
    bool failed = false;
};

/// As much of the text as fits that many UTF-16 code units, never splitting a character; bytes that are not UTF-8
/// end it.
std::string FirstUtf16Units(std::string_view text, int count);

}  // namespace tavrik
