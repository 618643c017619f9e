/*
 * Turns room values, messages and room descriptions into packet bytes and back. WireWriter appends
 * to one buffer, and its larger methods are chains of the small ones; WireReader has a counterpart
 * for each that must read the same fields in the same order, as nothing in the packet names them.
 * Only a RoomValue carries a tag for its type. The reader never throws on bad input: the first
 * failure sticks, later reads give zeros or empties, and the caller checks Finished at the end.
 */
#include "hosted/rooms/wire/codec.h"

#include <bit>
#include <cstring>
#include <limits>

#include "engine/io/text.h"

namespace tavrik {

namespace {

/// The tags of RoomValue, in the order of its alternatives.
constexpr uint8_t ValueTags = std::variant_size_v<RoomValue>;

/// The bits' lowest byte first, whatever the order of this machine.
template <class Bits>
void StoreLittleEndian(uint8_t* to, Bits bits) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, &bits, sizeof bits);
    } else {
        for (std::size_t index = 0; index < sizeof bits; ++index) {
            to[index] = static_cast<uint8_t>(bits >> (8 * index));
        }
    }
}

}  // namespace

// Zigzag puts the sign in the lowest bit: 5 becomes 10 and -3 becomes 5, each one byte. 100
// becomes 200, too large for seven bits, and goes out as 0xC8 0x01, the low group first.
WireWriter& WireWriter::Int(int64_t value) {
    // Zigzag, then seven bits a byte, so that small numbers of either sign take one byte.
    auto bits = (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
    if (bits < 0x80) {
        bytes.push_back(static_cast<uint8_t>(bits));
        return *this;
    }
    // Ten groups of seven bits are enough for all 64.
    uint8_t encoded[10];
    std::size_t size = 0;
    while (bits >= 0x80) {
        // The set top bit says that another byte follows; the cast drops everything above the low
        // eight bits.
        encoded[size++] = static_cast<uint8_t>(bits | 0x80);
        bits >>= 7;
    }
    encoded[size++] = static_cast<uint8_t>(bits);
    Raw(encoded, size);
    return *this;
}

WireWriter& WireWriter::Bool(bool value) {
    bytes.push_back(value ? 1 : 0);
    return *this;
}

// The pointer holds only until the buffer grows again, so callers fill it before writing anything
// else.
uint8_t* WireWriter::Extend(std::size_t size) {
    const std::size_t end = bytes.size();
    bytes.resize(end + size);
    return bytes.data() + end;
}

void WireWriter::Raw(const void* data, std::size_t size) {
    // An empty string_view may have a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0) {
        std::memcpy(Extend(size), data, size);
    }
}

void WireWriter::Floats(std::initializer_list<float> values) {
    uint8_t* to = Extend(values.size() * sizeof(float));
    for (const float value : values) {
        StoreLittleEndian(to, std::bit_cast<uint32_t>(value));
        to += sizeof(float);
    }
}

WireWriter& WireWriter::Double(double value) {
    StoreLittleEndian(Extend(sizeof value), std::bit_cast<uint64_t>(value));
    return *this;
}

// The length counts bytes, not characters, and there is no terminator.
WireWriter& WireWriter::Text(std::string_view text) {
    Int(static_cast<int64_t>(text.size()));
    Raw(text.data(), text.size());
    return *this;
}

WireWriter& WireWriter::Value(const RoomValue& value) {
    // The tag is the alternative's position in RoomValue. Reordering the alternatives changes the
    // wire format and breaks the numbered cases in WireReader::Value.
    bytes.push_back(static_cast<uint8_t>(value.index()));
    std::visit(
        [this](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>) {
                Bool(held);
            } else if constexpr (std::is_same_v<T, int>) {
                Int(held);
            } else if constexpr (std::is_same_v<T, float>) {
                Floats({held});
            } else if constexpr (std::is_same_v<T, double>) {
                Double(held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                Text(held);
            } else if constexpr (std::is_same_v<T, Vector2>) {
                Floats({held.x, held.y});
            } else if constexpr (std::is_same_v<T, Vector3>) {
                Floats({held.x, held.y, held.z});
            } else if constexpr (std::is_same_v<T, Quaternion>) {
                Floats({held.x, held.y, held.z, held.w});
            } else if constexpr (std::is_same_v<T, RoomPlayer>) {
                Int(held.ActorNumber);
            } else {
                // What remains is the list of ints: its count, then each number.
                Int(static_cast<int64_t>(held.size()));
                for (const int number : held) {
                    Int(number);
                }
            }
        },
        value);
    return *this;
}

WireWriter& WireWriter::Values(const std::vector<RoomValue>& values) {
    Int(static_cast<int64_t>(values.size()));
    for (const RoomValue& value : values) {
        Value(value);
    }
    return *this;
}

WireWriter& WireWriter::Properties(const RoomProperties& properties) {
    Int(static_cast<int64_t>(properties.size()));
    for (const auto& [key, value] : properties) {
        Text(key).Value(value);
    }
    return *this;
}

WireWriter& WireWriter::Texts(const std::vector<std::string>& texts) {
    Int(static_cast<int64_t>(texts.size()));
    for (const std::string& text : texts) {
        Text(text);
    }
    return *this;
}

// The order here is the format; WireReader::Message must change along with it.
WireWriter& WireWriter::Message(const RoomMessage& message) {
    Int(static_cast<int>(message.kind)).Int(message.viewId).Text(message.name).Values(message.values);
    Int(static_cast<int>(message.target)).Int(message.receiver.ActorNumber).Double(message.sentTime);
    return *this;
}

WireWriter& WireWriter::Options(const RoomOptions& options) {
    return Int(options.maxPlayers).Properties(options.properties).Texts(options.lobbyProperties);
}

WireWriter& WireWriter::Listing(const RoomListing& listing) {
    Text(listing.name).Int(listing.playerCount).Int(listing.maxPlayers).Properties(listing.properties);
    return Bool(listing.isOpen);
}

WireWriter& WireWriter::Member(const RoomMember& member) {
    return Int(member.player.ActorNumber).Text(member.nickName);
}

// An empty or oversized packet fails at once and leaves the operation at zero, which is no WireOp.
// Otherwise reading goes on from the second byte.
WireReader::WireReader(std::span<const uint8_t> packet) : packet(packet) {
    if (packet.empty() || packet.size() > LargestWirePacket) {
        Fail();
    } else {
        op = static_cast<WireOp>(packet[0]);
    }
}

bool WireReader::Raw(void* data, std::size_t size) {
    // The failed test must come first: in an empty packet next is already past the end, and the
    // subtraction would wrap round to a huge number.
    if (failed || packet.size() - next < size) {
        Fail();
        // Callers use the data without checking, so it has to hold zeros rather than leftovers.
        std::memset(data, 0, size);
        return false;
    }
    std::memcpy(data, packet.data() + next, size);
    next += size;
    return true;
}

int64_t WireReader::Int() {
    uint64_t bits = 0;
    for (int shift = 0; !failed; shift += 7) {
        uint8_t byte = 0;
        // Shifts from 0 to 63 allow ten bytes; an eleventh fails, so an endless run of
        // continuation bytes can't shift beyond the 64 bits.
        if (shift > 63 || !Raw(&byte, 1)) {
            Fail();
            break;
        }
        bits |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            // Undoes the zigzag: 10 gives 5 ^ 0 = 5, and 5 gives 2 ^ -1 = -3.
            return static_cast<int64_t>(bits >> 1) ^ -static_cast<int64_t>(bits & 1);
        }
    }
    return 0;
}

int WireReader::Int32() {
    const int64_t value = Int();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail();
        return 0;
    }
    return static_cast<int>(value);
}

bool WireReader::Bool() {
    uint8_t byte = 0;
    Raw(&byte, 1);
    // Only 0 and 1 are accepted, so each bool has a single encoding.
    if (byte > 1) {
        Fail();
    }
    return byte == 1;
}

float WireReader::Float() {
    uint8_t bytes[4]{};
    Raw(bytes, sizeof bytes);
    uint32_t bits = 0;
    // Starting from the last byte puts the first one lowest, whatever the byte order of the
    // machine.
    for (int index = 3; index >= 0; --index) {
        bits = bits << 8 | bytes[index];
    }
    return std::bit_cast<float>(bits);
}

double WireReader::Double() {
    uint8_t bytes[8]{};
    Raw(bytes, sizeof bytes);
    uint64_t bits = 0;
    for (int index = 7; index >= 0; --index) {
        bits = bits << 8 | bytes[index];
    }
    return std::bit_cast<double>(bits);
}

// Checked before the caller allocates: with 15 bytes left, a count of 16 can't be true and fails.
// The min covers an empty packet, where next lies past the end.
std::size_t WireReader::Count() {
    const int64_t count = Int();
    if (count < 0 || static_cast<uint64_t>(count) > packet.size() - std::min(next, packet.size())) {
        Fail();
        return 0;
    }
    return static_cast<std::size_t>(count);
}

std::string WireReader::Text() {
    std::string text(Count(), '\0');
    Raw(text.data(), text.size());
    if (!IsValidUtf8(text)) {
        Fail();
    }
    // Text that failed its check is not handed on, even in part.
    return failed ? std::string() : text;
}

RoomValue WireReader::Value() {
    uint8_t tag = 0;
    Raw(&tag, 1);
    // A failed read leaves the tag at zero, which would pass for a bool; ValueTags lies past the
    // last tag and leads to default instead.
    switch (failed ? ValueTags : tag) {
        case 0:
            return Bool();
        case 1:
            return Int32();
        case 2:
            return Float();
        case 3:
            return Double();
        case 4:
            return Text();
        case 5: {
            const float x = Float();
            return Vector2{x, Float()};
        }
        case 6: {
            const float x = Float();
            const float y = Float();
            return Vector3{x, y, Float()};
        }
        case 7: {
            Quaternion rotation;
            // The comma operator fixes the order of the four reads.
            rotation.x = Float(), rotation.y = Float(), rotation.z = Float(), rotation.w = Float();
            return rotation;
        }
        case 8:
            return RoomPlayer{Int32()};
        case 9: {
            std::vector<int> numbers(Count());
            for (int& number : numbers) {
                number = Int32();
            }
            return numbers;
        }
        default:
            Fail();
            return false;
    }
}

std::vector<RoomValue> WireReader::Values() {
    std::vector<RoomValue> values(Count());
    for (RoomValue& value : values) {
        value = Value();
    }
    return values;
}

RoomProperties WireReader::Properties() {
    RoomProperties properties;
    for (std::size_t count = Count(); count > 0 && !failed; --count) {
        // The key needs its own statement. In an assignment the right side is evaluated first, so
        // a Text() inside the brackets would read the value's bytes as the key. When a key comes
        // twice, the later value stays.
        std::string key = Text();
        properties[std::move(key)] = Value();
    }
    return properties;
}

std::vector<std::string> WireReader::Texts() {
    std::vector<std::string> texts(Count());
    for (std::string& text : texts) {
        text = Text();
    }
    return texts;
}

RoomMessage WireReader::Message() {
    RoomMessage message;
    const int kind = Int32();
    // The range check only marks the reader as failed; the number is stored all the same, so the
    // message counts for nothing unless the reader Finished.
    if (kind < 0 || kind > static_cast<int>(RoomMessage::Kind::Stream)) {
        Fail();
    }
    message.kind = static_cast<RoomMessage::Kind>(kind);
    message.viewId = Int32();
    message.name = Text();
    message.values = Values();
    const int target = Int32();
    if (target < 0 || target > static_cast<int>(RpcTarget::Player)) {
        Fail();
    }
    message.target = static_cast<RpcTarget>(target);
    message.receiver = RoomPlayer{Int32()};
    message.sentTime = Double();
    return message;
}

RoomOptions WireReader::Options() {
    RoomOptions options;
    options.maxPlayers = Int32();
    options.properties = Properties();
    options.lobbyProperties = Texts();
    return options;
}

RoomListing WireReader::Listing() {
    RoomListing listing;
    listing.name = Text();
    listing.playerCount = Int32();
    listing.maxPlayers = Int32();
    listing.properties = Properties();
    listing.isOpen = Bool();
    return listing;
}

RoomMember WireReader::Member() {
    RoomMember member;
    member.player = RoomPlayer{Int32()};
    member.nickName = Text();
    return member;
}

std::string FirstUtf16Units(std::string_view text, int count) {
    std::size_t end = 0;
    // The end moves up only after a character has been accepted; both breaks skip that step and
    // leave it before the character that didn't fit or was malformed.
    for (std::size_t next = 0; next < text.size(); end = next) {
        const std::size_t before = next;
        const char32_t character = NextCharacter(text, next);
        // U+FFFD may truly stand in the text or may stand for bad bytes, so the bytes it came from
        // are checked to tell which.
        if (character == 0xFFFD && !IsValidUtf8(text.substr(before, next - before))) {
            break;
        }
        // Characters above 0xFFFF take a surrogate pair. With a count of 2, an "a" followed by an
        // emoji leaves 1, then -1, so only the "a" is kept; a count of 3 keeps both.
        count -= character > 0xFFFF ? 2 : 1;
        if (count < 0) {
            break;
        }
    }
    return std::string(text.substr(0, end));
}

}  // namespace tavrik
