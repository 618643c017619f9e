/*
 * Reads and writes whole zip archives in memory through libzip. Reading wraps the bytes in a
 * source, opens it and checks each entry before unpacking it; writing queues the entries and lets
 * zip_close build the archive in a memory source, which is then read back. libzip takes over a
 * source when a call succeeds, so a reference is added each time and the smart pointers here can
 * still drop their own. Failures are thrown as IoError.
 */
#include "engine/io/zip.h"

#include <zip.h>

#include <memory>

#include "engine/io/files.h"

namespace tavrik {
namespace {

using ZipArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ZipSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

// The 0 leaves the bytes with the caller and nothing is copied, so they must outlive every use of
// the source.
ZipSource ZipSourceOf(std::string_view bytes) {
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

ZipArchive OpenZip(const ZipSource& memory, int flags, std::string_view source) {
    ZipArchive archive(memory ? zip_open_from_source(memory.get(), flags, nullptr) : nullptr, zip_discard);
    if (!archive) {
        throw IoError(source, "not a zip archive");
    }
    // ReadZip passes a temporary source that is gone after the call; this extra reference leaves
    // the archive its own.
    zip_source_keep(memory.get());
    return archive;
}

std::string UnpackZipEntry(zip_t* archive, const zip_stat_t& entry, std::string_view source) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    std::string bytes(entry.size, '\0');
    // The checksum is only compared on reading past the end.
    char beyond = 0;
    // The last read gives 0 at a proper end, -1 on an error, and 1 when there is more data than
    // the entry declared.
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
        throw IoError(source, std::string(entry.name) + " is damaged");
    }
    return bytes;
}

void AddZipEntry(zip_t* archive, const ZipEntry& entry) {
    constexpr int FirstOfJanuary1980 = (1 << 5) | 1;
    if (!IsPlainRelativePath(entry.name)) {
        throw IoError(entry.name, "not a name for a file in an archive");
    }
    ZipSource content = ZipSourceOf(entry.bytes);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
    // Without ZIP_FL_OVERWRITE, a name that is already in the archive ends up here too.
    if (index < 0) {
        throw IoError(entry.name, zip_strerror(archive));
    }
    zip_source_keep(content.get());
    zip_set_file_compression(archive, index, entry.level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, entry.level);
    // A DOS date holds the day in its low 5 bits and the month above them, so (1 << 5) | 1 is
    // month 1, day 1. A fixed date keeps the clock out of the output.
    zip_file_set_dostime(archive, index, 0, FirstOfJanuary1980, 0);
}

}  // namespace

std::vector<ZipEntry> ReadZip(std::string_view bytes, std::string_view source, ZipLimits limits) {
    // libzip would open zero bytes as an archive without entries.
    if (bytes.empty()) {
        throw IoError(source, "not a zip archive");
    }
    const ZipArchive archive = OpenZip(ZipSourceOf(bytes), ZIP_RDONLY, source);
    const auto count = static_cast<std::size_t>(zip_get_num_entries(archive.get(), 0));
    if (count > limits.entries) {
        throw IoError(source, "too many files in the archive");
    }
    std::vector<ZipEntry> entries;
    for (std::size_t index = 0; index < count; ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0) {
            throw IoError(source, zip_strerror(archive.get()));
        }
        const std::string name = entry.name;
        if (name.ends_with('/')) {
            continue;
        }
        if (!IsPlainRelativePath(name)) {
            throw IoError(source, "unsafe file name " + name);
        }
        // `limits` is a copy whose totalBytes serves as the remaining budget: of 100 bytes, an
        // entry of 70 leaves 30, and a following one of 40 fails. Checking first also bounds the
        // buffer that UnpackZipEntry allocates.
        if (entry.size > limits.totalBytes) {
            throw IoError(source, "the archive unpacks to too much");
        }
        limits.totalBytes -= entry.size;
        entries.push_back({name, UnpackZipEntry(archive.get(), entry, source)});
    }
    return entries;
}

std::string WriteZip(const std::vector<ZipEntry>& entries) {
    if (entries.empty()) {
        // The library writes nothing at all for no entries; this is the bare end record.
        return std::string("PK\5\6") + std::string(18, '\0');
    }
    const ZipSource memory = ZipSourceOf({});
    ZipArchive archive = OpenZip(memory, ZIP_TRUNCATE, "zip");
    for (const ZipEntry& entry : entries) {
        AddZipEntry(archive.get(), entry);
    }
    // The entries' bytes are read only now, so `entries` must stay unchanged until here.
    if (zip_close(archive.get()) != 0) {
        throw IoError("zip", zip_strerror(archive.get()));
    }
    // A successful zip_close has already freed the archive; discarding it again would be a double
    // free.
    static_cast<void>(archive.release());

    zip_stat_t written;
    zip_source_stat(memory.get(), &written);
    std::string bytes(written.size, '\0');
    if (zip_source_open(memory.get()) != 0 ||
        zip_source_read(memory.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) {
        throw IoError("zip", "cannot read the finished archive");
    }
    return bytes;
}

}  // namespace tavrik
