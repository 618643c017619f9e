#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/date_time.h"

namespace tavrik {

/// Downloaded bytes on disk, by key. Each entry is a JSON header and a data file in the folder "cache", both named by a
/// GUID. To stay within its size it drops invalid entries first and then those used longest ago. It refuses everything
/// until it is enabled and initialised, and logs its failures instead of throwing. Main thread only.
class FileCache {
public:
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
    /// Reads the index, if the cache is enabled by then. A second call for the same folder does nothing.
    static void Initialize(const std::string& storagePath, std::int64_t maximumSizeBytes);

    static std::int64_t MaximumSizeBytes();
    static std::int64_t UsedSizeBytes();
    /// Negative when an earlier run had a larger maximum.
    static std::int64_t FreeSpaceBytes() { return MaximumSizeBytes() - UsedSizeBytes(); }
    static std::int64_t AvailableSpaceBytes() { return FreeSpaceBytes() > 0 ? FreeSpaceBytes() : 0; }
    static int EntryCount();
    static int HitCount();
    static int MissCount();

    /// Valid or not.
    static bool ContainsKey(const std::string& key);
    /// Neither invalidated nor expired.
    static bool IsValid(const std::string& key);
    /// What expires within five minutes is not worth storing.
    static bool IsValidExpirationTime(DateTime time);

    static bool Store(const std::string& key, std::string_view bytes, int version = 0,
                      DateTime expirationTime = DateTime::Latest());
    /// Only a valid entry of that very version.
    static std::optional<std::string> Fetch(const std::string& key, int version = 0);
    static void Invalidate(const std::string& key);
    static bool Delete(const std::string& key);
    /// Deletes every file in the folder.
    static void Clear();
};

}  // namespace tavrik
