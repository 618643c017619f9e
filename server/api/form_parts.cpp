#include "server/api/form_parts.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>
#include <zlib.h>

#include <istream>

#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/io/json.h"

namespace tavrik::server {
namespace {

constexpr size_t PieceBytes = 64 << 10;
constexpr int GzipWindowBits = 15 + 16;

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (descriptor < 0) {
            throw IoError(path, "cannot be read");
        }
    }
    ~ReadOnlyFile() { close(descriptor); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    size_t Read(char* into, size_t size) const {
        const ssize_t count = read(descriptor, into, size);
        if (count < 0) {
            throw IoError("form", "cannot be read");
        }
        return static_cast<size_t>(count);
    }

    const int descriptor;
};

/// Unpacks gzip as it is read, refusing damage and more than a number of bytes.
class InflatingBuffer : public std::streambuf {
public:
    InflatingBuffer(std::function<size_t(char*, size_t)> source, std::string_view name, size_t maxBytes)
        : source(std::move(source)), name(name), maxBytes(maxBytes) {
        if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
            throw IoError(name, "cannot be unpacked");
        }
    }
    ~InflatingBuffer() override { inflateEnd(&stream); }

protected:
    int_type underflow() override {
        while (!isEnded) {
            if (stream.avail_in == 0) {
                stream.avail_in = static_cast<uInt>(source(input, sizeof input));
                stream.next_in = reinterpret_cast<Bytef*>(input);
                if (stream.avail_in == 0) {
                    throw IoError(name, "the gzip stream is cut short");
                }
            }
            stream.next_out = reinterpret_cast<Bytef*>(output);
            stream.avail_out = sizeof output;
            const int result = inflate(&stream, Z_NO_FLUSH);
            if (result == Z_STREAM_END) {
                isEnded = true;
            } else if (result != Z_OK) {
                throw IoError(name, "the gzip stream is damaged");
            }
            const size_t produced = sizeof output - stream.avail_out;
            if ((unpacked += produced) > maxBytes) {
                throw IoError(name, "unpacks to too many bytes");
            }
            if (produced > 0) {
                setg(output, output, output + produced);
                return traits_type::to_int_type(output[0]);
            }
        }
        return traits_type::eof();
    }

private:
    std::function<size_t(char*, size_t)> source;
    const std::string_view name;
    const size_t maxBytes;
    z_stream stream{};
    bool isEnded = false;
    size_t unpacked = 0;
    char input[PieceBytes];
    char output[PieceBytes];
};

void FlushFile(const std::string& path) {
    const ReadOnlyFile file(path);
    if (fsync(file.descriptor) != 0) {
        ThrowSystemError(path, errno);
    }
}

}  // namespace

FormPart::FormPart(const Request& request, const std::string& name) {
    const auto found = request.files.find(name);
    if (found != request.files.end()) {
        file = &found->second;
    } else {
        bytes = &request.Field(name);
    }
}

int64_t FormPart::Size() const {
    return file ? file->size : static_cast<int64_t>(bytes->size());
}

std::string FormPart::ReadStart(size_t count) const {
    if (!file) {
        return bytes->substr(0, count);
    }
    std::string start(std::min<size_t>(count, static_cast<size_t>(file->size)), '\0');
    const ReadOnlyFile reading(file->path);
    size_t filled = 0;
    while (filled < start.size()) {
        const size_t got = reading.Read(start.data() + filled, start.size() - filled);
        if (got == 0) {
            break;
        }
        filled += got;
    }
    start.resize(filled);
    return start;
}

void FormPart::ForEachPiece(const std::function<void(std::string_view)>& take) const {
    if (!file) {
        take(*bytes);
        return;
    }
    const ReadOnlyFile reading(file->path);
    std::string piece(PieceBytes, '\0');
    while (const size_t got = reading.Read(piece.data(), piece.size())) {
        take(std::string_view(piece).substr(0, got));
    }
}

std::string FormPart::Digest() const {
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    ForEachPiece([&](std::string_view piece) {
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
    });
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

void FormPart::PlaceAt(const std::string& path) const {
    if (!file) {
        WriteFile(path, *bytes);
        return;
    }
    FlushFile(file->path);
    CreateFolder(FolderOf(path));
    if (link(file->path.c_str(), path.c_str()) != 0 && errno != EEXIST) {
        ThrowSystemError(path, errno);
    }
    // Makes the new name durable. Some file systems cannot, and the file is whole either way.
    if (const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

void FormPart::CheckGzippedJsonObject(std::string_view source, size_t maxBytes) const {
    std::optional<ReadOnlyFile> reading;
    size_t offset = 0;
    if (file) {
        reading.emplace(file->path);
    }
    InflatingBuffer buffer(
        [&](char* into, size_t size) {
            if (reading) {
                return reading->Read(into, size);
            }
            const size_t count = std::min(size, bytes->size() - offset);
            std::copy_n(bytes->data() + offset, count, into);
            offset += count;
            return count;
        },
        source, maxBytes);
    std::istream text(&buffer);
    // The buffer's failures are the answer, not a state of the stream.
    text.exceptions(std::ios::badbit);
    text >> std::ws;
    if (text.peek() != '{' || !Json::accept(text)) {
        throw IoError(source, "not a JSON object");
    }
}

}  // namespace tavrik::server
