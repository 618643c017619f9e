#include <gtest/gtest.h>

#include "server/local_server.h"
#include "tools/load/crowd.h"

namespace tavrik::server {
namespace {

std::shared_ptr<void> StartServer(const std::string& dataFolder, const std::string& bakedFolder, int& port) {
    auto server = std::make_shared<LocalServer>(ServerSettings{.dataFolder = dataFolder, .bakedFolder = bakedFolder});
    port = server->Port();
    return server;
}

}  // namespace

// The short forms of the server's benchmark figures, within the same limits.
TEST(ServerCrowds, UploadsAndResizesOfHugePicturesKeepTheServerSmall) {
    EXPECT_LT(load::ServerPeakMegabytes(StartServer, load::Scale::Short), 400);
}

TEST(ServerCrowds, ClientsSendingAByteEveryFiveSecondsKeepNobodyWaiting) {
    EXPECT_LT(load::SlowClientsWaitMilliseconds(StartServer, load::Scale::Short), 50);
}

TEST(ServerCrowds, CostlyQueriesTakeNoLongerThanTwentyLists) {
    EXPECT_LT(load::CostlyQueryOverList(StartServer, load::Scale::Short), 20);
}

TEST(ServerCrowds, ACrowdPostingMadeUpResetLinksKeepsNobodyWaiting) {
    EXPECT_LT(load::ResetCrowdWaitMilliseconds(StartServer, load::Scale::Short), 50);
}

TEST(ServerCrowds, UploadersSlowAListToAtMostThreeTimesItsTime) {
    EXPECT_LT(load::ReadUnderUploads(StartServer, load::Scale::Short), 3);
}

TEST(ServerCrowds, AMixedCrowdIsAnsweredAndEveryAcknowledgedUploadComesBackWhole) {
    EXPECT_GT(load::MixedLoadRequestsPerSecond(StartServer, load::Scale::Short), 0);
}

}  // namespace tavrik::server
