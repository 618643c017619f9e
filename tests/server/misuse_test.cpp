#include <fcntl.h>
#include <fmt/format.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/io/base64.h"
#include "engine/io/date_time.h"
#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/io/text.h"
#include "server/auth/secrets.h"
#include "server/store/sql_connection.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {
namespace {

// What one user, or one address, might do to a server that strangers share.
class ServerMisuse : public ServerTest {
protected:
    /// A token with these claims, signed with the server's own secret.
    std::string SignedToken(const std::string& claims) const {
        SqlConnection sql(folder + "/data/server.db");
        const std::string secret = sql.Value("SELECT value FROM settings WHERE name = 'signingSecret'");
        const std::string content = ToBase64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + ToBase64Url(claims);
        return content + "." + ToBase64Url(Mac(secret, content));
    }
};

/// A small disk of this process's own, on which the next temporary folders are made. It needs the right to mount, and
/// must come before anything that starts a thread.
class SmallDisk {
public:
    static constexpr const char* Size = "size=8m";

    SmallDisk() {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return;
        }
        path = CreateTemporaryFolder();
        if (mount("tavrik-small-disk", path.c_str(), "tmpfs", 0, Size) != 0) {
            RemoveFolder(path);
            path.clear();
            return;
        }
        const char* given = std::getenv("TMPDIR");
        previousTemporaryFolder = given ? given : "";
        setenv("TMPDIR", path.c_str(), 1);
    }

    ~SmallDisk() {
        if (!path.empty()) {
            previousTemporaryFolder.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", previousTemporaryFolder.c_str(), 1);
            umount2(path.c_str(), MNT_DETACH);
            RemoveFolder(path);
        }
    }

    bool IsMounted() const { return !path.empty(); }

    /// Takes all the room that is left.
    void Fill() const {
        const int file = open((path + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const std::string block(4096, 'x');
        while (write(file, block.data(), block.size()) > 0) {
        }
        close(file);
    }

    void MakeRoom() const { unlink((path + "/filler").c_str()); }

private:
    std::string path;
    std::string previousTemporaryFolder;
};

class ServerOnAFullDisk : public SmallDisk, public ServerMisuse {};

}  // namespace

TEST_F(ServerOnAFullDisk, AFullDiskIsAnsweredWith507AndLeavesNothingBehind) {
    if (!IsMounted()) {
        GTEST_SKIP() << "This process may not mount a disk of its own.";
    }
    const Session ada = Anonymous();
    const std::string game = Publish(ada, "Kept");
    const size_t storedBefore = StoredFileCount();
    Fill();

    testing::internal::CaptureStderr();
    const Form form = GameForm("new");
    const Reply upload = Upload(ada, "POST", "game-draft/", form);
    EXPECT_EQ(upload.status, 507) << upload.body;
    EXPECT_EQ(upload.At("message"), "The server is out of space. Try again later.");
    EXPECT_EQ(StoredFileCount(), storedBefore);

    // The database's own writes fail in the same way once its log has no room to grow.
    Reply comment;
    for (int tries = 0; tries < 2000 && comment.status != 507; ++tries) {
        comment =
            Try(ada, "mutation { createGameComment(comment: $, gameId: $) { id } }", {std::string(1000, 'c'), game});
        ASSERT_TRUE(comment.status == 200 || comment.status == 507) << comment.status << " " << comment.body;
    }
    EXPECT_EQ(comment.status, 507);
    EXPECT_EQ(comment.At("errors").at(0).at("message"), "The server is out of space. Try again later.");
    testing::internal::GetCapturedStderr();

    MakeRoom();
    EXPECT_EQ(Upload(ada, "POST", "game-draft/", form).status, 201);
    EXPECT_EQ(Ask(ada, "{ getGame(id: $) { title } }", {game}).at("title"), "Kept");
    for (const std::string& file : ListFiles(folder, Listing::Recursive)) {
        EXPECT_FALSE(file.ends_with(".tmp")) << file;
    }
}

TEST(ServerDatabase, ADatabaseThatCannotGrowSaysItIsOutOfSpace) {
    const std::string folder = CreateTemporaryFolder();
    {
        SqlConnection sql(folder + "/full.db");
        sql.RunScript("CREATE TABLE notes (text TEXT); PRAGMA max_page_count = 8");
        EXPECT_THROW(
            for (int row = 0; row < 100; ++row) { sql.Run("INSERT INTO notes VALUES (?)", {std::string(4000, 'n')}); },
            OutOfSpaceError);
    }
    RemoveFolder(folder);
}

TEST_F(ServerMisuse, NeitherRepeatsNorABurstOfNewAccountsPutAGameFirstInTrending) {
    const Session creator = Anonymous();
    const std::string loved = Publish(creator, "Loved");
    const std::string pushed = Publish(creator, "Pushed");
    for (int fan = 0; fan < 3; ++fan) {
        DateTime::AdvanceClock(61);
        const Session one = Anonymous();
        Ask(one, "mutation { createGamePlayed(id: $) { id } }", {loved});
        Ask(one, "mutation { createGameLiked(id: $) { id } }", {loved});
    }
    const auto trending = [&] { return Column(Ask(creator, "{ listGamesTrending { title } }"), "title"); };
    ASSERT_THAT(trending(), testing::ElementsAre("Loved", "Pushed"));

    DateTime::AdvanceClock(61);
    const Session pusher = Anonymous();
    for (int call = 0; call < 300; ++call) {
        Ask(pusher, "mutation { createGamePlayed(id: $) { id } }", {pushed});
    }
    for (int call = 0; call < 50; ++call) {
        Ask(pusher, "mutation { createGameLiked(id: $) { id } }", {pushed});
        Ask(pusher, "mutation { deleteGameLiked(id: $) { id } }", {pushed});
    }
    for (int account = 0; account < 30; ++account) {
        const Session fake = Anonymous();
        Ask(fake, "mutation { createGamePlayed(id: $) { id } }", {pushed});
        Ask(fake, "mutation { createGameLiked(id: $) { id } }", {pushed});
    }
    EXPECT_THAT(trending(), testing::ElementsAre("Loved", "Pushed"));
    // The counts still say what happened, once a day for each user.
    EXPECT_EQ(Ask(creator, "{ getGame(id: $) { numberOfPlays numberOfLikes } }", {pushed}),
              ParseJson(R"({"numberOfPlays": 31, "numberOfLikes": 30})"));

    DateTime::AdvanceClock(SecondsPerDay);
    const Session refreshed = SessionOf(Post("/auth/v1/refresh", {{"refreshToken", pusher.refreshToken}}));
    Ask(refreshed, "mutation { createGamePlayed(id: $) { id } }", {pushed});
    EXPECT_EQ(Ask(refreshed, "{ getGame(id: $) { numberOfPlays } }", {pushed}).at("numberOfPlays"), 32);
}

TEST_F(ServerMisuse, AStartRemovesWhatAStopInTheMiddleOfAWriteLeftInStorage) {
    const Session ada = Anonymous();
    const Reply draft = Upload(ada, "POST", "game-draft/", GameForm("kept"));
    ASSERT_EQ(draft.status, 201) << draft.body;
    const size_t stored = StoredFileCount();
    const std::string storage = folder + "/data/storage/";
    const std::string leftovers[] = {
        "uploads/games-drafts/.3f2a9c01d4e5b6a7.tmp",
        "uploads/games/savegame-0123456789abcdef0123456789abcdef",
        "resized/0123456789abcdef0123456789abcdef",
        ".0011223344556677.tmp",
    };
    server.reset();
    for (const std::string& leftover : leftovers) {
        WriteFile(storage + leftover, "left by a stop");
    }
    testing::internal::CaptureStderr();
    Restart();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("removed 4 stored files"));
    for (const std::string& leftover : leftovers) {
        EXPECT_FALSE(FileExists(storage + leftover)) << leftover;
    }
    EXPECT_EQ(StoredFileCount(), stored);
    for (const char* file : {"savegame", "coverPicture", "heightmap"}) {
        EXPECT_EQ(Send("GET", "/uploads/games-drafts/" + draft.At(file).get<std::string>()).status, 200) << file;
    }
}

TEST_F(ServerMisuse, UsernamesAreVisibleAndNoneCanPassForAnother) {
    const Session ada = Anonymous();
    const auto name = [this](const Session& user, const std::string& username) {
        return Try(user, "mutation { createUserMe(input: {username: $}) { user { username } } }", {username});
    };
    ASSERT_EQ(name(ada, "Ada").status, 200);
    const Session other = Anonymous();
    const std::pair<std::string, int> refused[] = {
        {"ada", 409},
        {"ADA", 409},
        {"\u0410da", 409},            // A Cyrillic capital A.
        {"\uff21\uff44\uff41", 409},  // Full-width letters.
        {"Ada\u200b", 422},           // A zero-width space at the end.
        {"\u200b\u200b\u200b", 422},  // Nothing to see.
        {"\u202enimda", 422},         // Text that turns itself around.
        {"Ad\u0007a", 422},
        {"Ada\u00a0\u2060", 422},
        {"   ", 422},
        {std::string(200, 'a'), 422},
    };
    for (const auto& [username, status] : refused) {
        const Reply reply = name(other, username);
        EXPECT_EQ(reply.status, status) << username << ": " << reply.body;
        if (status == 409) {
            EXPECT_EQ(reply.At("errors").at(0).at("message"), "This username is not available.") << username;
            EXPECT_EQ(Ask(other, "{ getUserByUsername(username: $) { id } }", {username}).at("id"), ada.id);
        }
    }
    // A name is stored in its normal form, and its own user may give it another case.
    EXPECT_EQ(Ask(other, "mutation { createUserMe(input: {username: $}) { user { username } } }",
                  {std::string("\uff2d\uff49\uff41")}),
              ParseJson(R"({"user": {"username": "Mia"}})"));
    EXPECT_EQ(name(other, "MIA").status, 200);
    EXPECT_EQ(name(ada, "Ada Lovelace").status, 200);

    // A name stored before names were folded keeps its key, and is folded at the next start.
    const Session zoe = Anonymous();
    server.reset();
    {
        SqlConnection sql(folder + "/data/server.db");
        sql.Run("UPDATE users SET username = ?, usernameKey = ?, usernameFold = NULL WHERE id = ?",
                {std::string("Bob\u200b"), std::string("bob\u200b"), zoe.id});
    }
    Restart();
    EXPECT_EQ(name(Anonymous(), "B0b").status, 409);
    SqlConnection sql(folder + "/data/server.db");
    EXPECT_EQ(sql.Value("SELECT usernameKey FROM users WHERE id = ?", {zoe.id}), "bob\u200b");
}

TEST_F(ServerMisuse, TokensOfOurSignatureWithClaimsNeverIssuedAreRefusedAsUnauthorised) {
    const Session ada = Anonymous();
    const int64_t later = DateTime::Now().UnixMilliseconds() / 1000 + 600;
    const std::string cases[] = {
        fmt::format(R"({{"aud":"Id","exp":{}}})", later),
        fmt::format(R"({{"uid":42,"aud":"Id","exp":{}}})", later),
        fmt::format(R"({{"uid":"","aud":"Id","exp":{}}})", later),
        fmt::format(R"({{"uid":"{}","exp":{}}})", ada.id, later),
        fmt::format(R"({{"uid":"{}","aud":7,"exp":{}}})", ada.id, later),
        fmt::format(R"({{"uid":"{}","aud":"Id"}})", ada.id),
        fmt::format(R"({{"uid":"{}","aud":"Id","exp":"{}"}})", ada.id, later),
        fmt::format(R"({{"uid":"{}","aud":"Id","exp":"never"}})", ada.id),
        fmt::format(R"({{"uid":"{}","aud":"Id","exp":1e300}})", ada.id),
        fmt::format(R"(["{}"])", ada.id),
        "not JSON",
    };
    for (const std::string& claims : cases) {
        const Reply reply = Try({.token = SignedToken(claims)}, "{ getUserMe { id } }");
        EXPECT_EQ(reply.status, 401) << claims << ": " << reply.body;
    }
    // The same signature over what the server issues is good.
    const std::string issued = fmt::format(R"({{"uid":"{}","aud":"Id","exp":{}}})", ada.id, later);
    EXPECT_EQ(Ask({.token = SignedToken(issued)}, "{ getUserMe { id } }").at("id"), ada.id);
}

}  // namespace tavrik::server
