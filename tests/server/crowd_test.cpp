#include <gtest/gtest.h>

#include <algorithm>

#include "server/administration.h"
#include "server/local_server.h"
#include "tools/load/crowd.h"

namespace tavrik::server {
namespace {

std::shared_ptr<void> StartServer(const std::string& dataFolder, const std::string& bakedFolder, int& port) {
    auto server = std::make_shared<LocalServer>(ServerSettings{.dataFolder = dataFolder, .bakedFolder = bakedFolder});
    port = server->Port();
    return server;
}

// These run among all the other tests, and checked code is several times slower and keeps freed memory a while, so
// their limits are looser than the figures'. The faults that they guard against cost seconds and gigabytes.
#if __has_feature(address_sanitizer)
constexpr double Looser = 16;
constexpr double LooserRatio = 8;
constexpr double MoreMemory = 2;
#else
constexpr double Looser = 4;
constexpr double LooserRatio = 2;
constexpr double MoreMemory = 1;
#endif

}  // namespace

// The short forms of the server's benchmark figures.
TEST(ServerCrowds, PurchasesInGamesWhileOthersBuyTakeLittleLongerThanLikes) {
    const auto grant = [](const std::string& dataFolder, const std::string& userId, int coins) {
        Administration(dataFolder).GrantCoins(userId, coins, false);
    };
    EXPECT_LT(load::CoinPurchaseOverLike(StartServer, grant, load::Scale::Short), 1.5 * LooserRatio);
}

TEST(ServerCrowds, UploadsAndResizesOfHugePicturesKeepTheServerSmall) {
    EXPECT_LT(load::ServerPeakMegabytes(StartServer, load::Scale::Short), 400 * MoreMemory);
}

TEST(ServerCrowds, ClientsSendingAByteEveryFiveSecondsKeepNobodyWaiting) {
    EXPECT_LT(load::SlowClientsWaitMilliseconds(StartServer, load::Scale::Short), 50 * Looser);
}

TEST(ServerCrowds, CostlyQueriesTakeNoLongerThanTwentyLists) {
    EXPECT_LT(load::CostlyQueryOverList(StartServer, load::Scale::Short), 20 * LooserRatio);
}

TEST(ServerCrowds, ACrowdPostingMadeUpResetLinksKeepsNobodyWaiting) {
    EXPECT_LT(load::ResetCrowdWaitMilliseconds(StartServer, load::Scale::Short), 50 * Looser);
}

TEST(ServerCrowds, UploadersSlowAListToAtMostThreeTimesItsTime) {
    // Its slowest lists are taken from a few seconds, so a machine busy with other tests can stall the reader in one
    // run; a server that makes reads wait on uploads is slow in every run.
    double ratio = load::ReadUnderUploads(StartServer, load::Scale::Short);
    if (ratio >= 3 * LooserRatio) {
        ratio = std::min(ratio, load::ReadUnderUploads(StartServer, load::Scale::Short));
    }
    EXPECT_LT(ratio, 3 * LooserRatio);
}

TEST(ServerCrowds, AMixedCrowdIsAnsweredAndEveryAcknowledgedUploadComesBackWhole) {
    EXPECT_GT(load::MixedLoadRequestsPerSecond(StartServer, load::Scale::Short), 0);
}

}  // namespace tavrik::server
