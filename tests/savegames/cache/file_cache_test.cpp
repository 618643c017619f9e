/*
 * Checks a file cache limited to 100 bytes for eviction, refused stores, versions and damaged
 * files. Tests move the clock, store entries and restart the cache to see what its files preserve.
 * The cache is static, so the fixture sets it up again before each test.
 */
#include "savegames/cache/file_cache.h"

#include <gmock/gmock.h>

#include "engine/io/files.h"

namespace tavrik {
namespace {

class FileCacheTest : public testing::Test {
protected:
    FileCacheTest() {
        FileCache::SetEnabled(true);
        Restart();
    }

    static void Restart() {
        // Going to another folder first makes the second call read the real one afresh.
        FileCache::Initialize(JoinPath(DataFolder(), "elsewhere"), 100);
        FileCache::Initialize(DataFolder(), 100);
    }

    static void StoreLater(const std::string& key, int size, DateTime expiry = DateTime::Latest()) {
        // Distinct seconds let entries be ordered by use.
        DateTime::AdvanceClock(1);
        ASSERT_TRUE(FileCache::Store(key, std::string(size, 'x'), 0, expiry));
    }

    const std::string folder = JoinPath(DataFolder(), "cache");
};

TEST_F(FileCacheTest, EvictsWhatHasExpiredAndThenWhatWasUsedLongestAgo) {
    StoreLater("fetched", 30);
    StoreLater("idle", 30);
    StoreLater("brief", 30, DateTime::Now().AddSeconds(400));
    DateTime::AdvanceClock(500);
    EXPECT_FALSE(FileCache::Fetch("brief"));
    EXPECT_TRUE(FileCache::Fetch("fetched"));
    Restart();

    // 90 + 30 exceeds 100, so the expired entry goes; the next store must drop "idle", because the
    // fetch renewed "fetched".
    StoreLater("first", 30);
    EXPECT_FALSE(FileCache::ContainsKey("brief"));
    EXPECT_TRUE(FileCache::ContainsKey("idle"));
    StoreLater("second", 30);
    EXPECT_FALSE(FileCache::ContainsKey("idle"));
    EXPECT_TRUE(FileCache::ContainsKey("fetched"));
    EXPECT_EQ(FileCache::UsedSizeBytes(), 90);
    EXPECT_EQ(ListFiles(folder).size(), 6);
}

TEST_F(FileCacheTest, ARefusedStoreCostsNoEntry) {
    StoreLater("kept", 50);
    EXPECT_FALSE(FileCache::Store("kept", std::string(101, 'x')));
    // 240 seconds of life are too few, while the 400 above were accepted.
    EXPECT_FALSE(FileCache::Store("kept", "soon", 0, DateTime::Now().AddSeconds(240)));
    EXPECT_FALSE(FileCache::Store("kept", ""));
    EXPECT_EQ(FileCache::Fetch("kept"), std::string(50, 'x'));
}

TEST_F(FileCacheTest, OnlyTheStoredVersionOfAValidEntryIsFetched) {
    FileCache::Store("icon", "old", 1);
    FileCache::Store("icon", "newer", 2);
    EXPECT_FALSE(FileCache::Fetch("icon", 1));
    EXPECT_EQ(FileCache::Fetch("icon", 2), "newer");
    FileCache::Invalidate("icon");
    Restart();
    EXPECT_FALSE(FileCache::Fetch("icon", 2));
    // The invalidated entry still counts its 5 bytes; the 3 of "old" were given back.
    EXPECT_EQ(FileCache::UsedSizeBytes(), 5);
}

TEST_F(FileCacheTest, DamagedFilesCostOnlyTheirOwnEntries) {
    StoreLater("short", 10);
    // Only "short" is stored yet, so the file hit is its own.
    WriteFile(ListFiles(folder).front(), "xx");
    StoreLater("whole", 10);
    WriteFile(JoinPath(folder, "00000000-0000-0000-0000-000000000001.header"), "{\"Key\":");
    WriteFile(JoinPath(folder, "0-stray.header"), "{}");
    Restart();
    EXPECT_EQ(FileCache::EntryCount(), 2);
    EXPECT_TRUE(FileCache::Fetch("whole"));
    EXPECT_FALSE(FileCache::Fetch("short"));
}

}  // namespace
}  // namespace tavrik
