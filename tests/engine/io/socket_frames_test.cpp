/*
 * Builds WebSocket frames in memory with AppendFrame, bends single header bytes where a test needs
 * a broken frame, and reads the bytes back through a FrameReader. The reader is told whether to
 * expect masks and how large a message may be, takes bytes through Add and hands out whole
 * messages through Next. The last test leaves frames aside and checks the digest and the
 * handshake's accept key.
 */
#include <gtest/gtest.h>

#include "engine/io/hash.h"
#include "engine/io/socket_frames.h"

namespace tavrik {
namespace {

TEST(SocketFrames, AMessageInFragmentsComesWholeAroundAControlFrameHoweverTheBytesArrive) {
    std::string bytes;
    std::string first;
    AppendFrame(first, FrameOp::Binary, "abc", 0x01020304);
    first[0] = static_cast<char>(first[0] & 0x7f);  // Not the last fragment.
    bytes += first;
    AppendFrame(bytes, FrameOp::Ping, "p", 0x0a0b0c0d);
    // 300 bytes do not fit the 7-bit length, so this frame also takes the reader through the
    // 16-bit length that follows it.
    AppendFrame(bytes, FrameOp::Continuation, std::string(300, 'd'), 0x11223344);
    AppendFrame(bytes, FrameOp::Binary, "", 0x55667788);

    FrameReader reader(true, 1024);
    std::vector<Frame> frames;
    for (const char byte : bytes) {
        reader.Add(std::string_view(&byte, 1));
        Frame frame;
        while (reader.Next(frame) == FrameReader::Result::Frame) {
            frames.push_back(frame);
        }
    }
    // Four frames go in and three come out: the ping is complete before the message around it, and
    // the 3 and 300 bytes join under the first fragment's op.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].op, FrameOp::Ping);
    EXPECT_EQ(frames[0].payload, "p");
    EXPECT_EQ(frames[1].op, FrameOp::Binary);
    EXPECT_EQ(frames[1].payload, "abc" + std::string(300, 'd'));
    EXPECT_EQ(frames[2].payload, "");
    EXPECT_EQ(reader.Waiting(), 0u);
}

TEST(SocketFrames, BrokenFramesAndMessagesPastTheLimitAreRefused) {
    const auto read = [](const std::string& bytes, bool expectsMasks = true, std::size_t largest = 100) {
        FrameReader reader(expectsMasks, largest);
        reader.Add(bytes);
        Frame frame;
        return reader.Next(frame);
    };
    std::string masked;
    AppendFrame(masked, FrameOp::Binary, "x", 1);
    std::string plain;
    AppendFrame(plain, FrameOp::Binary, "x");
    EXPECT_EQ(read(masked), FrameReader::Result::Frame);
    EXPECT_EQ(read(plain), FrameReader::Result::Malformed);
    EXPECT_EQ(read(masked, false), FrameReader::Result::Malformed);
    EXPECT_EQ(read(plain, false), FrameReader::Result::Frame);

    std::string reserved = masked;
    reserved[0] = static_cast<char>(reserved[0] | 0x40);
    std::string unknownOp = masked;
    // 0x83 keeps the final bit and names opcode 3, which the protocol leaves undefined.
    unknownOp[0] = static_cast<char>(0x83);
    std::string orphan;
    AppendFrame(orphan, FrameOp::Continuation, "x", 1);
    std::string longPing;
    // A control frame may carry at most 125 bytes.
    AppendFrame(longPing, FrameOp::Ping, std::string(126, 'p'), 1);
    for (const std::string& bytes : {reserved, unknownOp, orphan, longPing}) {
        EXPECT_EQ(read(bytes), FrameReader::Result::Malformed);
    }
    std::string large;
    AppendFrame(large, FrameOp::Binary, std::string(101, 'x'), 1);
    // The second byte already holds the length of 101; the cut falls inside the mask, before any
    // payload.
    EXPECT_EQ(read(large.substr(0, 4)), FrameReader::Result::TooLarge) << "known from the header alone";
    EXPECT_EQ(read(large, true, 101), FrameReader::Result::Frame);
}

TEST(SocketFrames, TheDigestAndTheAcceptKeyAreTheStandardOnes) {
    EXPECT_EQ(ToHex(Sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Sha1(std::string(1'000, 'a'))), "291e9a6c66994949b57ba5e650361e98fc36b1ba");
    EXPECT_EQ(SocketAcceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

}  // namespace
}  // namespace tavrik
