#include "catalogue/bundles/bundle_caching.h"

#include <algorithm>
#include <mutex>

#include "engine/io/files.h"
#include "engine/io/hash.h"

namespace tavrik {
namespace {

/// Keeps a store from counting another's file while that is half written.
std::mutex cacheFolderMutex;

std::int64_t SizeOfFiles(const std::vector<std::string>& files) {
    std::int64_t bytes = 0;
    for (const std::string& file : files) {
        bytes += FileSize(file);
    }
    return bytes;
}

}  // namespace

std::int64_t IAssetBundleCaching::BytesFree() const {
    return std::max<std::int64_t>(MaximumSizeBytes - BytesUsed(), 0);
}

std::string CachingDefault::PathOf(const std::string& key) const {
    return JoinPath(folder, ToHex(Sha256(key)));
}

std::int64_t CachingDefault::BytesUsed() const {
    const std::scoped_lock lock(cacheFolderMutex);
    return SizeOfFiles(ListFiles(folder));
}

void CachingDefault::ClearCache() {
    const std::scoped_lock lock(cacheFolderMutex);
    bytesStored.reset();
    RemoveFolder(folder);
}

std::optional<std::string> CachingDefault::Read(const std::string& key) const {
    try {
        auto archive = ReadFileIfExists(PathOf(key));
        if (archive) {
            SetFileWriteTime(PathOf(key), DateTime::Now());
        }
        return archive;
    } catch (const IoError&) {
        return std::nullopt;
    }
}

void CachingDefault::Store(const std::string& key, const std::string& archive) const {
    const std::scoped_lock lock(cacheFolderMutex);
    try {
        if (std::ssize(archive) <= MaximumSizeBytes) {
            const std::string path = PathOf(key);
            const std::int64_t replaced = FileExists(path) ? FileSize(path) : 0;
            MakeRoom(std::ssize(archive) - replaced);
            // A copy cut short by a crash fails to unpack and is downloaded again, so it needs no flushing.
            WriteDispensableFile(path, archive);
            *bytesStored += std::ssize(archive) - replaced;
        }
    } catch (const IoError&) {
        // With a full disk the bundle is still used, and downloaded again next time.
        bytesStored.reset();
    }
}

void CachingDefault::MakeRoom(std::int64_t bytes) const {
    if (!bytesStored) {
        bytesStored = SizeOfFiles(ListFiles(folder));
    }
    if (*bytesStored + bytes <= MaximumSizeBytes) {
        return;
    }
    // Files may have come or gone beside the count, so it is taken again before anything is removed.
    std::vector<std::string> files = ListFiles(folder);
    bytesStored = SizeOfFiles(files);
    std::int64_t excess = *bytesStored + bytes - MaximumSizeBytes;
    if (excess <= 0) {
        return;
    }
    std::vector<std::pair<DateTime, std::string>> byAge;
    for (std::string& file : files) {
        byAge.emplace_back(FileWriteTime(file), std::move(file));
    }
    std::ranges::sort(byAge);
    for (auto oldest = byAge.begin(); oldest != byAge.end() && excess > 0; ++oldest) {
        excess -= FileSize(oldest->second);
        RemoveFile(oldest->second);
    }
    bytesStored = SizeOfFiles(ListFiles(folder));
}

}  // namespace tavrik
