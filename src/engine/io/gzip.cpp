/*
 * Packs bytes into gzip and back through zlib, wholly in memory. Each direction opens a stream
 * over the caller's bytes and hands it to a guard, so that a throw frees zlib's state too. Packing
 * takes one step into a buffer sized for the worst case, while unpacking goes piece by piece
 * against a limit.
 */
#include "engine/io/gzip.h"

#include <zlib.h>

#include <memory>

namespace tavrik {
namespace {

// Adding 16 makes zlib write and expect gzip's header and trailer instead of its own.
constexpr int GzipWindowBits = 16 + MAX_WBITS;

z_stream StreamReading(std::string_view bytes) {
    return {.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data())),
            .avail_in = static_cast<uInt>(bytes.size())};
}

}  // namespace

bool IsGzip(std::string_view bytes) {
    return bytes.starts_with("\x1f\x8b");
}

std::string Gzip(std::string_view bytes, int level) {
    z_stream stream = StreamReading(bytes);
    if (deflateInit2(&stream, level, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw IoError("gzip", "cannot start compressing");
    }
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> cleanup(&stream, deflateEnd);
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = packed.size();
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        throw IoError("gzip", "cannot compress");
    }
    packed.resize(stream.total_out);
    return packed;
}

std::string Gunzip(std::string_view bytes, std::string_view source, std::size_t maxBytes) {
    z_stream stream = StreamReading(bytes);
    int status = inflateInit2(&stream, GzipWindowBits);
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanup(&stream, inflateEnd);
    std::string unpacked;
    // Input that ends early gives Z_BUF_ERROR, which leaves the loop as damage does.
    while (status == Z_OK) {
        char buffer[65536];
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        // Checked before the piece is kept, so the result never outgrows the limit; exactly
        // `maxBytes` still passes.
        if (stream.total_out > maxBytes) {
            throw IoError(source, "unpacks to more than " + std::to_string(maxBytes) + " bytes");
        }
        unpacked.append(buffer, sizeof buffer - stream.avail_out);
    }
    if (status != Z_STREAM_END) {
        throw IoError(source, "the gzip stream is damaged or cut short");
    }
    return unpacked;
}

}  // namespace tavrik
