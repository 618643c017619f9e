#include "engine/io/socket_frames.h"

#include <algorithm>

#include "engine/io/base64.h"
#include "engine/io/hash.h"

namespace tavrik {

namespace {

constexpr std::string_view AcceptSuffix = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

bool IsControl(FrameOp op) {
    return static_cast<uint8_t>(op) >= 8;
}

bool IsKnown(uint8_t op) {
    return op <= 2 || (op >= 8 && op <= 10);
}

char LowerCase(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

bool EqualInAnyCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerCase(x) == LowerCase(y); });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::string SocketAcceptKey(std::string_view clientKey) {
    return ToBase64(Sha1(std::string(clientKey) + std::string(AcceptSuffix)));
}

void AppendFrame(std::string& to, FrameOp op, std::string_view payload, std::optional<uint32_t> mask) {
    to += static_cast<char>(0x80 | static_cast<uint8_t>(op));
    const uint8_t maskBit = mask ? 0x80 : 0;
    const uint64_t size = payload.size();
    if (size < 126) {
        to += static_cast<char>(maskBit | size);
    } else if (size <= 0xffff) {
        to += static_cast<char>(maskBit | 126);
        to += static_cast<char>(size >> 8);
        to += static_cast<char>(size & 0xff);
    } else {
        to += static_cast<char>(maskBit | 127);
        for (int shift = 56; shift >= 0; shift -= 8) {
            to += static_cast<char>((size >> shift) & 0xff);
        }
    }
    if (!mask) {
        to.append(payload);
        return;
    }
    const char key[4] = {static_cast<char>(*mask >> 24), static_cast<char>((*mask >> 16) & 0xff),
                         static_cast<char>((*mask >> 8) & 0xff), static_cast<char>(*mask & 0xff)};
    to.append(key, 4);
    const std::size_t start = to.size();
    to.append(payload);
    for (std::size_t index = 0; index < payload.size(); ++index) {
        to[start + index] = static_cast<char>(to[start + index] ^ key[index % 4]);
    }
}

std::string ClosePayload(int code, std::string_view reason) {
    std::string payload{static_cast<char>((code >> 8) & 0xff), static_cast<char>(code & 0xff)};
    payload.append(reason.substr(0, 123));
    return payload;
}

int CloseCodeOf(std::string_view payload) {
    if (payload.size() < 2) {
        return CloseCode::NoStatus;
    }
    return (static_cast<unsigned char>(payload[0]) << 8) | static_cast<unsigned char>(payload[1]);
}

FrameReader::Result FrameReader::Next(Frame& frame) {
    for (;;) {
        const auto byte = [this](std::size_t offset) { return static_cast<uint8_t>(buffer[at + offset]); };
        const std::size_t waiting = buffer.size() - at;
        if (waiting < 2) {
            return Result::NeedMore;
        }
        const bool isFinal = (byte(0) & 0x80) != 0;
        const uint8_t opBits = byte(0) & 0x0f;
        const bool isMasked = (byte(1) & 0x80) != 0;
        if ((byte(0) & 0x70) != 0 || !IsKnown(opBits) || isMasked != expectsMasks) {
            return Result::Malformed;
        }
        const auto op = static_cast<FrameOp>(opBits);
        uint64_t size = byte(1) & 0x7f;
        std::size_t headerSize = 2;
        if (size == 126) {
            if (waiting < 4) {
                return Result::NeedMore;
            }
            size = (uint64_t{byte(2)} << 8) | byte(3);
            headerSize = 4;
        } else if (size == 127) {
            if (waiting < 10) {
                return Result::NeedMore;
            }
            size = 0;
            for (std::size_t index = 2; index < 10; ++index) {
                size = (size << 8) | byte(index);
            }
            headerSize = 10;
            if (size >> 63) {
                return Result::Malformed;
            }
        }
        if (IsControl(op) && (!isFinal || size > 125)) {
            return Result::Malformed;
        }
        // A fragment continues a message, and only a fragment does.
        if (!IsControl(op) && (op == FrameOp::Continuation) != fragmentsOp.has_value()) {
            return Result::Malformed;
        }
        const std::size_t sizeSoFar = op == FrameOp::Continuation ? fragments.size() : 0;
        if (!IsControl(op) && size > largest - std::min(largest, sizeSoFar)) {
            return Result::TooLarge;
        }
        const std::size_t maskSize = isMasked ? 4 : 0;
        if (waiting < headerSize + maskSize + size) {
            return Result::NeedMore;
        }
        std::string payload = buffer.substr(at + headerSize + maskSize, static_cast<std::size_t>(size));
        if (isMasked) {
            const std::size_t key = at + headerSize;
            for (std::size_t index = 0; index < payload.size(); ++index) {
                payload[index] = static_cast<char>(payload[index] ^ buffer[key + index % 4]);
            }
        }
        at += headerSize + maskSize + static_cast<std::size_t>(size);
        if (at > 64 * 1024 && at * 2 > buffer.size()) {
            buffer.erase(0, at);
            at = 0;
        }
        if (IsControl(op)) {
            frame = {op, std::move(payload)};
            return Result::Frame;
        }
        if (op != FrameOp::Continuation) {
            fragmentsOp = op;
            fragments.clear();
        }
        fragments += payload;
        if (isFinal) {
            frame = {*fragmentsOp, std::move(fragments)};
            fragments.clear();
            fragmentsOp.reset();
            return Result::Frame;
        }
    }
}

std::optional<std::string> HeaderValue(std::string_view head, std::string_view name) {
    std::size_t start = head.find("\r\n");
    while (start != std::string_view::npos && start + 2 < head.size()) {
        start += 2;
        const std::size_t end = std::min(head.find("\r\n", start), head.size());
        const std::string_view line = head.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && EqualInAnyCase(Trimmed(line.substr(0, colon)), name)) {
            return std::string(Trimmed(line.substr(colon + 1)));
        }
        start = end;
    }
    return std::nullopt;
}

bool HasToken(std::string_view value, std::string_view token) {
    while (!value.empty()) {
        const std::size_t comma = std::min(value.find(','), value.size());
        if (EqualInAnyCase(Trimmed(value.substr(0, comma)), token)) {
            return true;
        }
        value.remove_prefix(std::min(comma + 1, value.size()));
    }
    return false;
}

}  // namespace tavrik
