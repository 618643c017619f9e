#include <chrono>

#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/hash.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "tests/server/server_fixture.h"

namespace tavrik::server {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string ResizePath(const std::string& key, int width, int height) {
    const Json description{{"bucket", "uploads"},
                           {"key", key},
                           {"edits", {{"resize", {{"width", width}, {"height", height}, {"fit", "cover"}}}}}};
    return "/" + ToBase64(description.dump());
}

}  // namespace

class ServerShared : public ServerTest {};

TEST_F(ServerShared, APictureOfTooManyPixelsIsRefusedByItsHeaderAlone) {
    limits.pictureSide = 64;
    Restart();
    const Session user = Anonymous();
    const std::string huge = EncodePng(Picture(65, 8));
    EXPECT_EQ(Upload(user, "POST", "game-draft/", GameForm("a", {{"coverPicture", huge}})).status, 400);
    EXPECT_EQ(Upload(user, "POST", "game-draft/", GameForm("b", {{"heightmap", huge}})).status, 422);
    EXPECT_EQ(Upload(user, "PATCH", "user/" + user.id, {{"profilePicture", huge}}).status, 422);
    EXPECT_EQ(StoredFileCount(), 0u);
    EXPECT_EQ(
        Upload(user, "POST", "game-draft/", GameForm("a", {{"coverPicture", EncodeJpeg(Picture(64, 64))}})).status,
        201);
}

TEST_F(ServerShared, AResizeIsKeptAndOneOfTooLargeASourceIsRefusedBeforeDecoding) {
    const Session user = Anonymous();
    const Reply draft =
        Upload(user, "POST", "game-draft/", GameForm("a", {{"coverPicture", EncodeJpeg(Picture(64, 64))}}));
    ASSERT_EQ(draft.status, 201) << draft.body;
    const std::string key = "uploads/games-drafts/" + draft.At("coverPicture").get<std::string>();
    const size_t stored = StoredFileCount();

    const Reply first = Send("GET", ResizePath(key, 16, 8));
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(PictureSizeOf(first.body).width, 16);
    EXPECT_EQ(StoredFileCount(), stored + 1);
    EXPECT_EQ(Send("GET", ResizePath(key, 16, 8)).body, first.body);
    EXPECT_EQ(StoredFileCount(), stored + 1);

    // The kept copies go with their source.
    ASSERT_EQ(Upload(user, "POST", "game-draft/", GameForm("a")).status, 201);
    EXPECT_EQ(StoredFileCount(), stored);

    const Reply again =
        Upload(user, "POST", "game-draft/", GameForm("a", {{"coverPicture", EncodeJpeg(Picture(64, 64))}}));
    limits.pictureSide = 32;
    Restart();
    const Reply refused =
        Send("GET", ResizePath("uploads/games-drafts/" + again.At("coverPicture").get<std::string>(), 16, 8));
    EXPECT_EQ(refused.status, 422) << refused.body;
}

TEST_F(ServerShared, MadeUpResetLinksAreRefusedBeforeAnyHash) {
    const auto start = Clock::now();
    for (int index = 0; index < 20; ++index) {
        const Reply reply =
            PostForm("/auth/reset?token=made-up" + std::to_string(index), {{"password", "a new password"}});
        ASSERT_EQ(reply.status, 401);
    }
    // Each hash takes tens of milliseconds and 64 MB.
    EXPECT_LT(MillisecondsSince(start), 300);
}

TEST_F(ServerShared, FailedSignInsWaitLongerAndLongerAndAreAnsweredAtOnce) {
    WithEmail("ada@example.org", "Ada");
    const Json wrong{{"email", "ada@example.org"}, {"password", "wrong password"}};
    const Json right{{"email", "ada@example.org"}, {"password", "correct horse"}};
    for (int index = 0; index < limits.freeSignInFailures + 1; ++index) {
        ASSERT_EQ(Post("/auth/v1/password", wrong).status, 401) << index;
    }
    const auto start = Clock::now();
    const Reply slowed = Post("/auth/v1/password", right);
    EXPECT_LT(MillisecondsSince(start), 500);
    EXPECT_EQ(slowed.status, 429);
    EXPECT_EQ(slowed.retryAfter, "1");
    EXPECT_EQ(slowed.At("message"), "Too many tries. Try again in 1 s.");

    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(Post("/auth/v1/password", wrong).status, 401);
    EXPECT_EQ(Post("/auth/v1/password", right).retryAfter, "2");
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(Post("/auth/v1/password", right).status, 200);
}

}  // namespace tavrik::server
