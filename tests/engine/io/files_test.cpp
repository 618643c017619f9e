/*
 * Checks the file helpers and Preferences against a real folder on disk. Each test works below its
 * own temporary folder, so listing that folder shows exactly what a write left behind. The tests
 * cover reading during a write, failed writes, the check of relative paths, and settings that are
 * saved and loaded again.
 */
#include "engine/io/files.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/io/preferences.h"

namespace tavrik {
namespace {

class Files : public testing::Test {
protected:
    // Runs after a failed assertion too, so no test leaves its folder behind.
    ~Files() override { RemoveFolder(folder); }

    const std::string folder = CreateTemporaryFolder();
};

TEST_F(Files, AReaderNeverSeesAHalfWrittenFile) {
    const std::string path = JoinPath(folder, "new/draft.json");
    // Different letters and lengths, so a cut or mixed file equals neither text.
    const std::string first(300'000, 'a'), second(200'000, 'b');
    // Written before the thread starts, so the first read finds a file.
    WriteFile(path, first);
    // Declared after the texts and the path it uses: if an assertion leaves the test early, the
    // thread is joined before they are destroyed.
    std::jthread writer([&] {
        for (int i = 0; i < 20; ++i) {
            WriteFile(path, i % 2 ? first : second);
        }
    });
    for (int i = 0; i < 200; ++i) {
        const std::string seen = ReadFile(path);
        ASSERT_TRUE(seen == first || seen == second);
    }
    writer.join();
    // Listed after the join, when no write is under way: nothing but the target may remain.
    EXPECT_THAT(ListFiles(folder, Listing::Recursive), testing::ElementsAre(path));
}

TEST_F(Files, AFailedWriteNamesThePathAndLeavesNothing) {
    const std::string path = JoinPath(folder, "taken");
    // A folder in the place of the file makes the write fail. The listing below is empty although
    // this folder exists, as it holds files only.
    CreateFolder(path);
    EXPECT_THAT([&] { WriteFile(path, "x"); }, testing::ThrowsMessage<IoError>(testing::StartsWith(path)));
    EXPECT_THAT(ListFiles(folder), testing::IsEmpty());
    EXPECT_FALSE(ReadFileIfExists(JoinPath(folder, "missing")));
    EXPECT_THROW(ReadFile(path), IoError);
}

TEST_F(Files, NamesThatLeaveTheirFolderAreNotPlain) {
    // The last name needs its length given, or it would end at the zero byte and become a plain
    // "a".
    for (const std::string& bad : {std::string(), {".."}, {"/etc"}, {"a/../b"}, {"a\\b"}, {"a//b"}, {"a\0b", 3}}) {
        EXPECT_FALSE(IsPlainRelativePath(bad)) << bad;
    }
    EXPECT_TRUE(IsPlainRelativePath("a/b..c.png"));
    EXPECT_FALSE(IsPlainFileName("a/b"));
}

TEST_F(Files, PreferencesSurviveARestartAndADamagedFile) {
    SetDataFolder(folder);
    Preferences::SetInt("level", 3);
    Preferences::SetFloat("volume", 0.3f);
    Preferences::Save();
    EXPECT_FALSE(Preferences::HasUnsavedChanges());
    // Reads the saved file again, as a new start would.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("level"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.3f);
    EXPECT_EQ(Preferences::GetString("level", "none"), "none");

    WriteFile(JoinPath(folder, "preferences.json"), "{\"level\":");
    // Damaged text must not throw here; the preferences simply come up without the key.
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("level"));
}

}  // namespace
}  // namespace tavrik
