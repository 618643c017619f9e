/*
 * Plays a video from the local server, waits for its copy to reach the cache, and checks that the
 * next request plays that copy.
 */
#include "core/components/cached_video_player.h"

#include "app/local_server_host.h"
#include "core/config/web_constants.h"
#include "engine/render/video/video_player.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(CachedVideoPlayerTest, PlaysTheCopyOfThatVeryAddressOnceItHasArrived) {
    LocalServerHost::Start();
    const auto player = InstantiateXml("<CachedVideoPlayer/>")->GetComponent<CachedVideoPlayer>();
    const std::string served = WebConstants::RootURL() + "robots.txt";
    // Both addresses end in the same file name, so a cache keyed by that name alone would mix them
    // up.
    const std::string missing = WebConstants::RootURL() + "uploads/games/robots.txt";

    player->PrepareVideo(served);
    EXPECT_EQ(player->GetVideoPlayer()->url, served);
    // The first request plays from the server; the second can switch to the copy only once this
    // wait has succeeded.
    ASSERT_TRUE(StepUntil([&] { return CachedVideoPlayer::IsVideoCached(served); }));
    player->PrepareVideo(served);
    EXPECT_EQ(player->GetVideoPlayer()->url, CachedVideoPlayer::GetLocalCacheUrl(served));

    Await(CachedVideoPlayer::CacheVideo(missing));
    EXPECT_FALSE(CachedVideoPlayer::IsVideoCached(missing));
}

}  // namespace
}  // namespace tavrik
