#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

/// The frames of a WebSocket connection, as both its ends write and read them.
enum class FrameOp : uint8_t { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

/// Close codes that both ends use.
namespace CloseCode {
constexpr int Normal = 1000;
constexpr int GoingAway = 1001;
constexpr int ProtocolError = 1002;
constexpr int UnsupportedData = 1003;
constexpr int NoStatus = 1005;
constexpr int PolicyViolation = 1008;
constexpr int TooLarge = 1009;
}  // namespace CloseCode

/// What the server answers to a client's Sec-WebSocket-Key.
std::string SocketAcceptKey(std::string_view clientKey);

/// Appends one whole frame. A client masks what it sends with four bytes; a server never masks.
void AppendFrame(std::string& to, FrameOp op, std::string_view payload, std::optional<uint32_t> mask = std::nullopt);
/// A close frame's payload: the code, big-endian, then the reason.
std::string ClosePayload(int code, std::string_view reason = {});
/// The code of a close frame's payload; NoStatus for an empty one.
int CloseCodeOf(std::string_view payload);

struct Frame {
    FrameOp op = FrameOp::Binary;
    /// Unmasked. A data frame's is the whole message, its fragments joined.
    std::string payload;
};

/// Takes a connection's bytes as they come and gives its frames, whole.
class FrameReader {
public:
    enum class Result {
        Frame,      ///< One is out.
        NeedMore,   ///< What has come ends inside a frame.
        Malformed,  ///< Reserved bits, an unknown op, a bad fragment, a long control frame, or the wrong masking.
        TooLarge,   ///< A message longer than the limit; known from its header, before its payload comes.
    };

    /// A server reads masked frames, a client unmasked ones.
    FrameReader(bool expectsMasks, std::size_t largestMessage) : expectsMasks(expectsMasks), largest(largestMessage) {}

    void Add(std::string_view bytes) { buffer.append(bytes); }
    Result Next(Frame& frame);
    /// Bytes taken but not yet read out as a frame.
    std::size_t Waiting() const { return buffer.size() - at; }

private:
    std::string buffer;
    std::size_t at = 0;
    bool expectsMasks;
    std::size_t largest;
    std::optional<FrameOp> fragmentsOp;  ///< The op of the message whose fragments are coming.
    std::string fragments;
};

/// The value of a header in an HTTP head, by its name in any case; nullopt when it has none.
std::optional<std::string> HeaderValue(std::string_view head, std::string_view name);
/// Whether a comma-separated header value holds that token, in any case.
bool HasToken(std::string_view value, std::string_view token);

}  // namespace tavrik
