#include "benchmarks/figure.h"
#include "server/local_server.h"
#include "tools/load/crowd.h"

namespace tavrik {
namespace {

std::shared_ptr<void> StartServer(const std::string& dataFolder, const std::string& bakedFolder, int& port) {
    auto server = std::make_shared<server::LocalServer>(
        server::ServerSettings{.dataFolder = dataFolder, .bakedFolder = bakedFolder});
    port = server->Port();
    return server;
}

/// Each is one round, as a crowd takes seconds and disturbs the next.
template <double (*measure)(const load::StartServer&, load::Scale)>
Rounds Crowd() {
    return {measure(StartServer, load::Scale::Full)};
}

const Figure serverFigures[] = {
    {"server_peak_mb", &Crowd<load::ServerPeakMegabytes>, Summary::Median, Order::Last},
    {"slow_clients_wait_ms", &Crowd<load::SlowClientsWaitMilliseconds>, Summary::Median, Order::Last},
    {"costly_query_vs_list", &Crowd<load::CostlyQueryOverList>, Summary::Median, Order::Last},
    {"reset_crowd_wait_ms", &Crowd<load::ResetCrowdWaitMilliseconds>, Summary::Median, Order::Last},
    {"read_under_uploads", &Crowd<load::ReadUnderUploads>, Summary::Median, Order::Last},
    {"mixed_load_rps", &Crowd<load::MixedLoadRequestsPerSecond>, Summary::Median, Order::Last},
};

}  // namespace
}  // namespace tavrik
