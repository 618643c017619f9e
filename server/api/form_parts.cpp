/*
 * Reads one part of a form, from memory or from a temporary file, and hashes it, stores it or
 * checks its contents. ForEachPiece hides from Digest and CopyInPieces where the bytes lie, and
 * PlaceAt gives them a lasting name, by a hard link where it can and otherwise by a copy.
 * CheckGzippedJsonObject works as a chain of pulls: JsonChecker asks for a character,
 * InflatingBuffer unpacks another piece when it has none left, and that draws compressed bytes
 * from the part.
 */
#include "server/api/form_parts.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <streambuf>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/hash.h"
#include "engine/io/io_error.h"
#include "engine/io/text.h"

namespace tavrik::server {
namespace {

// InflatingBuffer holds two arrays of this size inside itself, so a local one takes 128 KiB of
// stack.
constexpr size_t PieceBytes = 64 << 10;
// The 16 added to the largest window makes zlib take gzip framing only; bare deflate data fails as
// damaged.
constexpr int GzipWindowBits = 15 + 16;

// Owns its descriptor and closes it once, hence no copies. A failed open throws from the
// constructor, so an object that exists has an open file.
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

    // May give fewer bytes than asked for before the end of the file; 0 means the end.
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
    // The name is kept as a view, so its text must outlive the buffer. `stream` is zeroed before
    // this body runs, which makes zlib use its default allocator.
    InflatingBuffer(std::function<size_t(char*, size_t)> source, std::string_view name, size_t maxBytes)
        : source(std::move(source)), name(name), maxBytes(maxBytes) {
        if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
            throw IoError(name, "cannot be unpacked");
        }
    }
    ~InflatingBuffer() override { inflateEnd(&stream); }

protected:
    // Runs when the reader has used up `output`. It loops because inflate can take input, such as
    // the gzip header, without producing a byte to return.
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
            // Counted before the piece is handed on. With a limit of 100000, a first full piece of
            // 65536 passes and a second makes 131072 and throws.
            if ((unpacked += produced) > maxBytes) {
                throw IoError(name, "unpacks to too many bytes");
            }
            if (produced > 0) {
                setg(output, output, output + produced);
                // The conversion keeps a byte 0xFF (255) apart from eof (-1).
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

/// Checks that a text is one JSON value as it streams past, holding one bit for each open array or object and
/// nothing of its strings, which in a savegame can be as large as the whole.
class JsonChecker {
public:
    explicit JsonChecker(std::streambuf& text) : text(text) {}

    /// True when the text is one JSON object and nothing after it but white space.
    bool IsObject() {
        SkipSpace();
        if (Peek() != '{' || !Value()) {
            return false;
        }
        // Asking for the end makes the buffer unpack as far as Z_STREAM_END, where zlib has
        // compared the gzip checksum, so damage after the closing brace is found too.
        SkipSpace();
        return Peek() == End;
    }

private:
    static constexpr int End = std::char_traits<char>::eof();

    int Peek() { return text.sgetc(); }
    int Take() { return text.sbumpc(); }

    void SkipSpace() {
        for (int next = Peek(); next == ' ' || next == '\t' || next == '\n' || next == '\r'; next = Peek()) {
            Take();
        }
    }

    bool Expect(std::string_view word) {
        for (const char letter : word) {
            if (Take() != letter) {
                return false;
            }
        }
        return true;
    }

    // Containers are followed on a stack of bits, so that nesting costs no recursion.
    bool Value() {
        // For {"a":[1,2]} the brace pushes true and Key takes "a":, the bracket pushes false, 1
        // and 2 are scalars parted by a comma, then ] and } each pop one bit and the empty stack
        // ends the value.
        std::vector<bool> isObject;
        for (;;) {
            SkipSpace();
            const int first = Peek();
            if (first == '{' || first == '[') {
                Take();
                SkipSpace();
                const char close = first == '{' ? '}' : ']';
                // An empty container is a finished value and is never pushed. It is handled here
                // because a key or value must follow a push or a comma, which is also why [1,]
                // fails.
                if (Peek() == close) {
                    Take();
                } else {
                    isObject.push_back(first == '{');
                    if (first == '{' && !Key()) {
                        return false;
                    }
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            // After a value: a comma, the close of its container, or the end of the text.
            for (;;) {
                if (isObject.empty()) {
                    return true;
                }
                SkipSpace();
                const int next = Take();
                if (next == ',') {
                    if (isObject.back() && !Key()) {
                        return false;
                    }
                    break;
                }
                // This also refuses a text that stops inside a container, as End equals neither
                // bracket.
                if (next != (isObject.back() ? '}' : ']')) {
                    return false;
                }
                isObject.pop_back();
            }
        }
    }

    // Takes a name and its colon, leaving the reader before the value. Names are not kept, so a
    // repeated one passes.
    bool Key() {
        SkipSpace();
        if (Peek() != '"' || !String()) {
            return false;
        }
        SkipSpace();
        return Take() == ':';
    }

    bool Scalar() {
        switch (Peek()) {
            case '"':
                return String();
            case 't':
                return Expect("true");
            case 'f':
                return Expect("false");
            case 'n':
                return Expect("null");
            default:
                return Number();
        }
    }

    bool Digits() {
        if (!std::isdigit(Peek())) {
            return false;
        }
        while (std::isdigit(Peek())) {
            Take();
        }
        return true;
    }

    bool Number() {
        if (Peek() == '-') {
            Take();
        }
        // A leading 0 stands alone. In 01 the number ends after the 0, and Value then refuses the
        // 1, which is neither a comma nor a bracket.
        if (Peek() == '0') {
            Take();
        } else if (!Digits()) {
            return false;
        }
        if (Peek() == '.') {
            Take();
            if (!Digits()) {
                return false;
            }
        }
        if (Peek() == 'e' || Peek() == 'E') {
            Take();
            if (Peek() == '+' || Peek() == '-') {
                Take();
            }
            return Digits();
        }
        return true;
    }

    // UTF-8 as the standard has it: no overlong forms, surrogates or code points beyond U+10FFFF.
    bool String() {
        // Callers have only peeked at the opening quote.
        Take();
        for (;;) {
            const int byte = Take();
            if (byte == '"') {
                return true;
            }
            if (byte == End || byte < 0x20) {
                return false;
            }
            if (byte == '\\') {
                const int escaped = Take();
                if (escaped == 'u') {
                    for (int digit = 0; digit < 4; ++digit) {
                        if (!std::isxdigit(Take())) {
                            return false;
                        }
                    }
                } else if (std::string_view("\"\\/bfnrt").find(static_cast<char>(escaped)) == std::string_view::npos ||
                           escaped == End) {
                    return false;
                }
            } else if (byte >= 0x80 && !RestOfCharacter(byte)) {
                return false;
            }
        }
    }

    bool RestOfCharacter(int first) {
        const Utf8Lead lead = Utf8LeadOf(static_cast<unsigned char>(first));
        // ASCII does not get here, so a lead with nothing following is a byte that cannot begin a
        // character, such as a stray 0x80.
        if (lead.following == 0) {
            return false;
        }
        for (int place = 1; place <= lead.following; ++place) {
            if (!lead.Allows(place, Take())) {
                return false;
            }
        }
        return true;
    }

    std::streambuf& text;
};

void FlushFile(const std::string& path) {
    const ReadOnlyFile file(path);
    if (fsync(file.descriptor) != 0) {
        ThrowSystemError(path, errno);
    }
}

}  // namespace

// Keeps pointers into the request, which must outlive the part. Just one of `file` and `bytes` is
// set, and the other methods choose by `file`.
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
    // One read may stop short, so it repeats until the string is full. If the file ends early, the
    // resize below cuts off the unfilled zeros.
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

// The view is good only during the call, as the pieces of a file share one buffer. A part in
// memory comes as one piece even when empty, while an empty file gives none.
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

bool FormPart::PlaceAt(const std::string& path, FolderFlush flush) const {
    CreateFolder(FolderOf(path));
    bool isNew = true;
    if (!file) {
        // Written again, it would free its inode and flush twice more for the same bytes, as each new upload of a
        // draft with an unchanged cover did.
        isNew = !FileExists(path);
        if (isNew) {
            CopyInPieces(path);
        }
    } else {
        // Flushed before it is linked, so that after a crash the new name cannot lead to bytes
        // that never reached the disk.
        FlushFile(file->path);
        // link does not replace a name: EEXIST means that the file is there already, EXDEV that
        // the file systems differ and the bytes must be copied. After a link both names share one
        // inode, so neither may be written in place.
        if (link(file->path.c_str(), path.c_str()) != 0) {
            isNew = errno != EEXIST;
            if (isNew && errno != EXDEV) {
                ThrowSystemError(path, errno);
            }
            if (isNew) {
                CopyInPieces(path);
            }
        }
    }
    if (isNew || flush == FolderFlush::Always) {
        FlushFolder(FolderOf(path));
    }
    return isNew;
}

// As a temporary file like those of WriteFile, flushed before it takes its name: for a part held in memory, or when the
// incoming folder lies on another file system than the storage.
void FormPart::CopyInPieces(const std::string& path) const {
    // Lies in the target's own folder, so that rename stays within one file system. The random
    // name and O_EXCL keep two copies made at once apart.
    const std::string temporary = JoinPath(FolderOf(path), "." + ToHex(RandomBytes(8)) + ".tmp");
    const int copy = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (copy < 0) {
        ThrowSystemError(temporary, errno);
    }
    int error = 0;
    ForEachPiece([&](std::string_view piece) {
        while (!piece.empty() && error == 0) {
            // A write may take only part of the piece: if 4096 of 65536 bytes are written, the
            // next round offers the other 61440. After an error the rest is skipped.
            const ssize_t written = write(copy, piece.data(), piece.size());
            error = written > 0 ? 0 : errno;
            piece.remove_prefix(written > 0 ? static_cast<size_t>(written) : piece.size());
        }
    });
    if (error == 0 && fsync(copy) != 0) {
        error = errno;
    }
    close(copy);
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        // The cause was saved in `error` because close and unlink may change errno.
        unlink(temporary.c_str());
        ThrowSystemError(path, error);
    }
}

void FormPart::CheckGzippedJsonObject(std::string_view source, size_t maxBytes) const {
    std::optional<ReadOnlyFile> reading;
    size_t offset = 0;
    if (file) {
        reading.emplace(file->path);
    }
    // The source lambda holds `reading` and `offset` by reference, so both are declared before the
    // buffer. For a part in memory it gives 0 once `offset` reaches the end, which the buffer
    // takes as a stream cut short.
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
    if (!JsonChecker(buffer).IsObject()) {
        throw IoError(source, "not a JSON object");
    }
}

}  // namespace tavrik::server
