/*
 * Stores byte strings on disk under a key, each as a JSON header and a data file named after the
 * same Guid. One shared index in memory mirrors the headers; Initialize rebuilds it from the
 * folder, but only if the cache is already enabled, so SetEnabled comes first. Store makes room by
 * evicting entries, and Fetch returns data only if version, expiry and size all agree. File errors
 * are logged and end in false or a miss. While the cache is disabled or has no folder, storing,
 * fetching and deleting do nothing.
 */
#include "savegames/cache/file_cache.h"

#include <algorithm>
#include <map>

#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/guid.h"
#include "engine/io/record.h"
#include "engine/object/immortal.h"

namespace tavrik {
namespace {

constexpr const char* CacheFolderName = "cache";
constexpr const char* HeaderFileExtension = ".header";
constexpr const char* DataFileExtension = ".cache";
// Comes to 300 s.
constexpr double MinimumExpirationSeconds = 5 * SecondsPerMinute;

// Serves as the index entry in memory and, written as JSON, as the header file. SizeBytes counts
// the data file alone.
struct FileCacheEntry {
    std::string Key;
    tavrik::Guid Guid;
    int Version = 0;
    std::int64_t SizeBytes = 0;
    bool IsValid = false;
    DateTime LastAccessTime;
    DateTime ExpirationTime;

    TAVRIK_RECORD(Key, Guid, Version, SizeBytes, IsValid, LastAccessTime, ExpirationTime)

    bool IsUsable() const { return IsValid && ExpirationTime >= DateTime::Now(); }
};

/// Logs a failure of the action, and gives whether there was none.
template <class Action>
bool TryCacheFiles(const char* what, Action action) {
    // Only IoError is handled here; other exceptions reach the caller.
    try {
        action();
        return true;
    } catch (const IoError& error) {
        Logging::LogError(std::string("[FileCache]: Failed ") + what + "! " + error.what());
        return false;
    }
}

struct FileCacheIndex {
    bool isEnabled = false;
    std::string folder;
    std::int64_t maximumSizeBytes = 0;
    // The sum of SizeBytes over all entries. Add and Delete keep it so, and entries must not be
    // changed without it.
    std::int64_t usedSizeBytes = 0;
    std::map<std::string, FileCacheEntry> entries;
    int hits = 0;
    int misses = 0;

    bool IsWorking() const { return isEnabled && !folder.empty(); }
    std::string PathOf(Guid guid, const char* extension) const { return JoinPath(folder, guid.ToText() + extension); }

    FileCacheEntry* Find(const std::string& key) {
        const auto found = entries.find(key);
        // Gives null while the cache is not working, even if the key is in the map. The pointer is
        // good until that entry is erased.
        return IsWorking() && found != entries.end() ? &found->second : nullptr;
    }

    void Add(const FileCacheEntry& entry) {
        // Removes an older entry with the same key, or its size would be counted twice and its
        // files left behind. If two headers on disk share a key, the one listed later wins. The
        // argument must not refer into entries, since this may erase it.
        FileCache::Delete(entry.Key);
        entries[entry.Key] = entry;
        usedSizeBytes += entry.SizeBytes;
    }

    bool WriteHeader(const FileCacheEntry& entry) const {
        return TryCacheFiles("writing header file to cache",
                             [&] { WriteDispensableFile(PathOf(entry.Guid, HeaderFileExtension), ToJsonText(entry)); });
    }

    void DeleteFiles(Guid guid) const {
        // Two separate attempts, so a header that cannot be removed does not keep the data file
        // alive.
        TryCacheFiles("deleting header file from cache", [&] { RemoveFile(PathOf(guid, HeaderFileExtension)); });
        TryCacheFiles("deleting data file from cache", [&] { RemoveFile(PathOf(guid, DataFileExtension)); });
    }

    void IndexHeader(const std::string& path, Guid guid) {
        FileCacheEntry entry;
        if (!TryCacheFiles("reading header file from cache",
                           [&] { ReadJsonText(ReadFile(path), entry, JsonMode::Standard, path); })) {
            // Its data could never be fetched, counted or evicted.
            DeleteFiles(guid);
            return;
        }
        if (entry.Guid != guid) {
            Logging::LogError("[FileCache]: Cache file GUID mismatch! Found GUID: " + entry.Guid.ToText() +
                              ", expected: " + guid.ToText());
            // Paths are built from the Guid, so the file name has to win or the data file would
            // not be found.
            entry.Guid = guid;
        }
        Add(entry);
    }

    void RebuildIndex() {
        std::vector<std::string> paths;
        if (TryCacheFiles("creating cache folder", [&] { CreateFolder(folder); })) {
            TryCacheFiles("reading data files from cache folder", [&] { paths = ListFiles(folder); });
        }
        for (const std::string& path : paths) {
            // Data files and files with foreign names are passed over; an entry exists only
            // through its header.
            if (const auto guid = Guid::Parse(StemOf(path)); guid && path.ends_with(HeaderFileExtension)) {
                IndexHeader(path, *guid);
            }
        }
    }

    void MakeRoomFor(std::int64_t size) {
        if (FileCache::FreeSpaceBytes() >= size) {
            return;
        }
        std::vector<FileCacheEntry> candidates;
        // Works on copies, because Delete erases from the map that this loop walks.
        for (const auto& [key, entry] : entries) {
            candidates.push_back(entry);
        }
        // The predicate deletes as it filters: every expired or invalidated entry goes first, even
        // if fewer would do.
        std::erase_if(candidates,
                      [](const FileCacheEntry& entry) { return !entry.IsUsable() && FileCache::Delete(entry.Key); });
        // Of the usable entries, those read longest ago go first, and only until there is room.
        // With 10 bytes free and 30 wanted, dropping entries of 15 and 10 leaves 35 free, and the
        // rest stay.
        std::ranges::sort(candidates, {}, &FileCacheEntry::LastAccessTime);
        for (auto oldest = candidates.begin(); oldest != candidates.end() && FileCache::FreeSpaceBytes() < size;
             ++oldest) {
            FileCache::Delete(oldest->Key);
        }
    }
};

FileCacheIndex& CacheIndex() {
    return Immortal<FileCacheIndex>();
}

}  // namespace

bool FileCache::IsEnabled() {
    return CacheIndex().isEnabled;
}

void FileCache::SetEnabled(bool enabled) {
    CacheIndex().isEnabled = enabled;
}

void FileCache::Initialize(const std::string& storagePath, std::int64_t maximumSizeBytes) {
    FileCacheIndex& index = CacheIndex();
    // A repeated call with the same folder changes nothing, not even the maximum size.
    if (const std::string folder = JoinPath(storagePath, CacheFolderName); folder != index.folder) {
        // Everything not listed falls back to its default, so entries, used size and hit counts
        // start afresh.
        index = {index.isEnabled, folder, maximumSizeBytes};
        if (index.isEnabled) {
            index.RebuildIndex();
        }
    }
}

std::int64_t FileCache::MaximumSizeBytes() {
    return CacheIndex().maximumSizeBytes;
}

std::int64_t FileCache::UsedSizeBytes() {
    return CacheIndex().usedSizeBytes;
}

int FileCache::EntryCount() {
    return static_cast<int>(CacheIndex().entries.size());
}

int FileCache::HitCount() {
    return CacheIndex().hits;
}

int FileCache::MissCount() {
    return CacheIndex().misses;
}

bool FileCache::ContainsKey(const std::string& key) {
    // Also true for entries that are expired or invalidated; IsValid tells whether one can still
    // be used.
    return CacheIndex().entries.contains(key);
}

bool FileCache::IsValid(const std::string& key) {
    const FileCacheEntry* entry = CacheIndex().Find(key);
    return entry && entry->IsUsable();
}

bool FileCache::IsValidExpirationTime(DateTime time) {
    // A time 299 s ahead is refused, one 300 s ahead accepted.
    return time - DateTime::Now() >= MinimumExpirationSeconds;
}

bool FileCache::Store(const std::string& key, std::string_view bytes, int version, DateTime expirationTime) {
    FileCacheIndex& index = CacheIndex();
    const std::int64_t size = std::ssize(bytes);
    // A refusal here leaves an entry already stored under the key untouched, unlike a failed write
    // further down, by which time it is gone.
    if (!index.IsWorking() || size == 0 || size > index.maximumSizeBytes || !IsValidExpirationTime(expirationTime)) {
        return false;
    }
    // The new bytes get new files, so no header can ever describe another version's data.
    Delete(key);
    // Runs after Delete, so the space of the replaced entry counts as free. As size is at most the
    // maximum, evicting can always make enough room.
    index.MakeRoomFor(size);
    const FileCacheEntry entry{key, Guid::New(), version, size, true, DateTime::Now(), expirationTime};
    const auto writeData = [&] { WriteDispensableFile(index.PathOf(entry.Guid, DataFileExtension), bytes); };
    // If the header fails, the data is not written at all. Either failure removes both files, and
    // the index learns of the entry only once both exist.
    if (!index.WriteHeader(entry) || !TryCacheFiles("writing data file to cache", writeData)) {
        index.DeleteFiles(entry.Guid);
        return false;
    }
    index.Add(entry);
    return true;
}

std::optional<std::string> FileCache::Fetch(const std::string& key, int version) {
    FileCacheIndex& index = CacheIndex();
    if (!index.IsWorking()) {
        return std::nullopt;
    }
    FileCacheEntry* entry = index.Find(key);
    std::string bytes;
    // Dereferences entry, so it may run only after the null check in the condition below.
    const auto readData = [&] { bytes = ReadFile(index.PathOf(entry->Guid, DataFileExtension)); };
    // A power cut can leave a data file short.
    if (!entry || entry->Version != version || !entry->IsUsable() ||
        !TryCacheFiles("reading data file from cache", readData) || std::ssize(bytes) != entry->SizeBytes) {
        // An entry of another version is a miss but stays stored. Calls made while the cache is
        // not working are not counted.
        ++index.misses;
        return std::nullopt;
    }
    ++index.hits;
    entry->LastAccessTime = DateTime::Now();
    // Saves the access time, so that the order of eviction survives a restart. If writing fails,
    // the bytes are still returned.
    index.WriteHeader(*entry);
    return bytes;
}

void FileCache::Invalidate(const std::string& key) {
    if (FileCacheEntry* entry = CacheIndex().Find(key)) {
        // The files stay and go on using space until the entry is replaced, deleted or evicted.
        // Writing the header keeps it invalid after a restart.
        entry->IsValid = false;
        CacheIndex().WriteHeader(*entry);
    }
}

bool FileCache::Delete(const std::string& key) {
    FileCacheIndex& index = CacheIndex();
    const FileCacheEntry* entry = index.Find(key);
    if (!entry) {
        return false;
    }
    index.usedSizeBytes -= entry->SizeBytes;
    index.DeleteFiles(entry->Guid);
    // Comes last because entry points into the map.
    index.entries.erase(key);
    return true;
}

void FileCache::Clear() {
    FileCacheIndex& index = CacheIndex();
    if (!index.IsWorking()) {
        return;
    }
    index.entries.clear();
    index.usedSizeBytes = 0;
    TryCacheFiles("deleting data file from cache", [&] {
        for (const std::string& path : ListFiles(index.folder)) {
            // Each file has its own attempt, so one that cannot be removed does not stop the rest;
            // the outer one covers listing the folder.
            TryCacheFiles("deleting data file from cache", [&] { RemoveFile(path); });
        }
    });
}

}  // namespace tavrik
