/*
 * Holds WireWriter and WireReader against bytes written out by hand, so that a mistake made alike
 * in both cannot hide in a round trip. One test covers a whole message with its values, the other
 * the integers that ids, counts and lengths are made of. Such an integer is zigzagged, so that
 * small negative numbers stay short, and then cut into groups of seven bits, lowest first, with
 * the high bit set while more follow.
 */
#include <gtest/gtest.h>

#include "hosted/rooms/wire/codec.h"

namespace tavrik {
namespace {

using Bytes = std::vector<uint8_t>;

// The bytes are spelled out by hand from the format that peers and the service speak: a writer that is kept from one
// packet to the next must give them as a fresh one does.
TEST(WireCodec, AStreamMessageOfEveryKindOfValueHasTheBytesOfTheFormatAndReadsBack) {
    // Each field after the kind has a value that can be told from its neighbours in the bytes, and
    // the negative time shows that the sign survives.
    const RoomMessage message{.kind = RoomMessage::Kind::Stream,
                              .viewId = 1'000'001,
                              .values = {true, -3, 1.5f, 0.25, std::string("hé"), Vector2{1, -2}, Vector3{0.5f, 0, -1},
                                         Quaternion{0, 0, 0, 1}, RoomPlayer{3}, std::vector<int>{64, -65}},
                              .target = RpcTarget::AllViaServer,
                              .receiver = RoomPlayer{2},
                              .sentTime = -2.0};
    // One row for each field, in the order of the wire. A value starts with a plain byte for its
    // type, and floats follow in little-endian order: 1.5f is 0x3FC00000 and so becomes 00 00 C0
    // 3F. Counts are zigzagged like other integers, which makes ten values 20 and a text of three
    // bytes 6.
    const std::vector<Bytes> fields = {
        {static_cast<uint8_t>(WireOp::Send)},
        {8},                                                        // Stream
        {0x82, 0x89, 0x7A},                                         // 1,000,001 zigzagged: 2,000,002 in sevens
        {0},                                                        // no name
        {20},                                                       // ten values
        {0, 1},                                                     // true
        {1, 5},                                                     // -3
        {2, 0x00, 0x00, 0xC0, 0x3F},                                // 1.5f
        {3, 0, 0, 0, 0, 0, 0, 0xD0, 0x3F},                          // 0.25
        {4, 6, 'h', 0xC3, 0xA9},                                    // "hé": three bytes of UTF-8
        {5, 0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0},                       // (1, -2)
        {6, 0, 0, 0, 0x3F, 0, 0, 0, 0, 0, 0, 0x80, 0xBF},           // (0.5, 0, -1)
        {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F},  // identity
        {8, 6},                                                     // player 3
        {9, 4, 0x80, 0x01, 0x81, 0x01},                             // two numbers, 64 and -65
        {8},                                                        // AllViaServer
        {4},                                                        // player 2
        {0, 0, 0, 0, 0, 0, 0, 0xC0},                                // -2.0
    };
    Bytes expected;
    for (const Bytes& field : fields) {
        expected.insert(expected.end(), field.begin(), field.end());
    }

    EXPECT_EQ(WireWriter(WireOp::Send).Message(message).bytes, expected);
    // Filled with another packet first, so a byte that Restart left behind would make the
    // comparison fail.
    WireWriter kept(WireOp::Ping);
    kept.Double(12345).Text("an earlier packet");
    EXPECT_EQ(kept.Restart(WireOp::Send).Message(message).bytes, expected);

    WireReader reader(expected);
    const RoomMessage read = reader.Message();
    // Equal values alone would not show that bytes were left over at the end.
    EXPECT_TRUE(reader.Finished());
    EXPECT_EQ(read.viewId, message.viewId);
    EXPECT_EQ(read.values, message.values);
    EXPECT_EQ(read.target, message.target);
    EXPECT_EQ(read.receiver, message.receiver);
    EXPECT_EQ(read.sentTime, message.sentTime);
}

TEST(WireCodec, NumbersTakeSevenBitsAByteZigzagged) {
    // Zero and above become 2n, and below zero -2n - 1. So 63 gives 126 and fits in one byte,
    // while 64 gives 128 and needs two. 300 gives 600, which is 4 * 128 + 88: 88 with the high bit
    // is D8, then 04. The two extremes fill 64 bits, nine groups of seven and one bit more, hence
    // ten bytes.
    const std::vector<std::pair<int64_t, Bytes>> cases = {
        {0, {0}},
        {-1, {1}},
        {63, {0x7E}},
        {-64, {0x7F}},
        {64, {0x80, 0x01}},
        {300, {0xD8, 0x04}},
        {INT64_MAX, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {INT64_MIN, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
    };
    for (const auto& [number, encoded] : cases) {
        // The writer puts the op in front of the number, so the expected bytes start with it too.
        Bytes expected = {static_cast<uint8_t>(WireOp::Ping)};
        expected.insert(expected.end(), encoded.begin(), encoded.end());
        EXPECT_EQ(WireWriter(WireOp::Ping).Int(number).bytes, expected) << number;
        WireReader reader(expected);
        // The reader was given the op byte as well, yet the first Int is already the number behind
        // it.
        EXPECT_EQ(reader.Int(), number);
        EXPECT_TRUE(reader.Finished()) << number;
    }
}

}  // namespace
}  // namespace tavrik
