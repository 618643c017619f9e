#include "benchmarks/figure.h"
#include "server/administration.h"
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

/// One round, as a crowd takes seconds and disturbs the next.
template <double (*measure)(const load::StartServer&, load::Scale)>
Rounds Crowd() {
    return {measure(StartServer, load::Scale::Full)};
}

/// Those whose one crowd gives several rounds.
template <double (*measure)(const load::StartServer&, load::Scale, std::vector<double>*)>
Rounds CrowdInRounds() {
    Rounds rounds;
    measure(StartServer, load::Scale::Full, &rounds);
    return rounds;
}

/// Those whose one crowd gives several rounds, in parts of the run: this part's share of the full form's rounds (its
/// stretches, or the uploads' rounds), in a server of its own, as a crowd's rounds all stood at the level of their few
/// seconds.
template <double (*measure)(const load::StartServer&, load::Scale, std::vector<double>*, int),
          int roundCount = load::CrowdStretches>
Rounds CrowdInParts() {
    Rounds rounds;
    const auto [first, end] = ShareOfRounds(roundCount);
    measure(StartServer, load::Scale::Full, &rounds, end - first);
    return rounds;
}

void GrantCoins(const std::string& dataFolder, const std::string& userId, int coins) {
    server::Administration(dataFolder).GrantCoins(userId, coins, false);
}

/// In two parts of the run, among the crowds, as whole runs in a row moved it by 6% with its rounds in one moment.
Rounds CoinPurchaseOverLike() {
    Rounds rounds;
    const auto [first, end] = ShareOfRounds(load::CoinPurchaseRounds);
    load::CoinPurchaseOverLike(StartServer, GrantCoins, load::Scale::Full, &rounds, end - first);
    return rounds;
}

const Figure serverFigures[] = {
    {"coin_purchase_vs_like", &CoinPurchaseOverLike, Summary::Median, Order::Last, Scratch::Disk, 2},
    {"server_peak_mb", &Crowd<load::ServerPeakMegabytes>, Summary::Median, Order::Last, Scratch::Disk},
    // The least stretch was the one quarter second that the machine left quickest, though chance moves a stretch's
    // percentile of about 800 requests by under 1%: in 18 runs by name on a quiet machine the least moved by 4.0% (sd),
    // two pairs in a row more than a tenth apart, and the mean of the three least by 2.9%, none, reading 0-5% higher.
    // In four parts of the run, over 18 quiet runs in a row of the whole bench, it moved 6.0% from run to run, where
    // drawing its parts afresh from each run's own moved it by 3.5%, so it takes eight.
    {"slow_clients_wait_ms", &CrowdInParts<load::SlowClientsWaitMilliseconds>, Summary::LeastThree, Order::Last,
     Scratch::Disk, 8},
    {"costly_query_vs_list", &CrowdInRounds<load::CostlyQueryOverList>, Summary::Median, Order::Last, Scratch::Disk},
    // Each stretch's percentile is about the 15th slowest of 300 requests, so chance alone moves the least: drawn again
    // from five runs' own requests at load 13-17, the least of 28 moved by 3.8% (sd) and the mean of the three least by
    // 2.7%. It read 1.5-7.5% above the least in 16 runs at load 4-20, and in eleven turns each there 5.13-5.89 ms (sd
    // 4.7%) against 4.91-5.90 (6.2%) for the least; in the 18 quiet runs, 4.79-5.27 (2.8%) against 3.2%.
    {"reset_crowd_wait_ms", &CrowdInParts<load::ResetCrowdWaitMilliseconds>, Summary::LeastThree, Order::Last,
     Scratch::Disk, 4},
    // Among the usual figures, so that it never follows mixed_load_rps, which removes about 18,000 files as it ends: on
    // this machine's file system, which keeps no journal, each new file then passed over the inodes freed in the minute
    // before, while the uploads making theirs in the same folder spun on its lock. In quiet runs right after such a
    // removal, nine of ten had an upload take 16-18.5 ms of the server's processor time, most of it the kernel's, and
    // read 1.72-1.91; thirteen a minute or more after any took 7.0-9.1 ms and read 1.10-1.36. Its rounds lie in four
    // parts of the run, as six in one stretch, just before the crowds, moved 7.0% from run to run in 18 runs; now in
    // three, two in each (`load::ReadUnderUploadsRounds`). A round read 0.97-1.64 in 22 quiet runs, above
    // 1.3 in one of six, as what disturbs the uploads' quarter seconds lifts it more often than what disturbs the
    // lists alone lowers it; the median of the six then moved 4.8% (sd) from run to run, as chance among the rounds
    // alone would, and the mean of the three least of the same rounds 3.6%. Over 33 later quiet runs the mean of the
    // three parts stood 8.9% (sd) apart from one run to the next, of which chance among the parts and their rounds made
    // 7.9% (a round 9.2% from the other of its part, a part's moment 4.6% from the others'), and in three of six pairs
    // in a row the figure stood more than a tenth apart: now twelve, three in each of four parts.
    {"read_under_uploads", &CrowdInParts<load::ReadUnderUploads, load::ReadUnderUploadsRounds>, Summary::LeastThree,
     Order::Usual, Scratch::Disk, 4},
    // Its disk has spells of seconds to tens of seconds at a lower pace, and ten seconds in one stretch stood at that
    // stretch's level: in quiet runs in a row the median read 2,000 after 2,388, every second of the one below 2,320,
    // while the other crowds read as in the run before. So its seconds lie in two parts among the crowds, five in each,
    // each part with a server and a crowd of its own.
    {"mixed_load_rps", &CrowdInParts<load::MixedLoadRequestsPerSecond, load::MixedLoadSeconds>, Summary::Median,
     Order::Last, Scratch::Disk, 2},
};

}  // namespace
}  // namespace tavrik
