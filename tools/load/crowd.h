#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrik::load {

/// Starts a server on a free loopback port over these folders, and gives its port. It stops when the holder goes.
using StartServer =
    std::function<std::shared_ptr<void>(const std::string& dataFolder, const std::string& bakedFolder, int& port)>;

/// The size of each crowd: the full figures of `./run bench`, or the short forms that the tests run.
enum class Scale { Full, Short };

/// Each figure starts a server in a process of its own, leans on it from threads of this one over loopback, and ends
/// by itself. docs/backend.md gives the limits that each must keep within. Those that take `rounds` measure the full
/// form in several rounds, which they give there, and return the rounds' median; the short form is one round.

/// The server's peak memory in MB while clients upload forms near the size limit and ask resizes of a cover of
/// 8192 by 8192.
double ServerPeakMegabytes(const StartServer& start, Scale scale);
/// The full form's stretches of a quarter second in `SlowClientsWaitMilliseconds` and `ResetCrowdWaitMilliseconds`.
constexpr int CrowdStretches = 32;
/// The 95th percentile in ms of an ordinary request while many clients each send a byte every 5 s: a round is one of
/// consecutive stretches of the same length, as many as asked in the full form.
double SlowClientsWaitMilliseconds(const StartServer& start, Scale scale, std::vector<double>* rounds = nullptr,
                                   int stretches = CrowdStretches);
/// The mean time of a query of many aliased fields over that of a plain list, as many of each at once: a round is one
/// such burst, after one untimed.
double CostlyQueryOverList(const StartServer& start, Scale scale, std::vector<double>* rounds = nullptr);
/// The 95th percentile in ms of an ordinary request while many clients post the reset form with made-up links: a
/// round is one of consecutive stretches of the same length, as many as asked in the full form.
double ResetCrowdWaitMilliseconds(const StartServer& start, Scale scale, std::vector<double>* rounds = nullptr,
                                  int stretches = CrowdStretches);
/// The full form's rounds of `ReadUnderUploads`.
constexpr int ReadUnderUploadsRounds = 12;
/// A list's 99th percentile while many clients upload drafts, over the same while nobody does: a round is a stretch of
/// each side, taken in turns, and the full form takes `roundCount` rounds.
double ReadUnderUploads(const StartServer& start, Scale scale, std::vector<double>* rounds = nullptr,
                        int roundCount = ReadUnderUploadsRounds);
/// Gives a user coins in the server's data folder, as whoever runs it does.
using GrantCoins = std::function<void(const std::string& dataFolder, const std::string& userId, int coins)>;
/// The full form's rounds of `CoinPurchaseOverLike`.
constexpr int CoinPurchaseRounds = 9;
/// The 99th percentile of a purchase inside a game while 8 clients buy at once, over that of a like under the same
/// load: a round is five such crowds together, after one untimed, in the full form, which takes `roundCount` rounds.
double CoinPurchaseOverLike(const StartServer& start, const GrantCoins& grant, Scale scale,
                            std::vector<double>* rounds = nullptr, int roundCount = CoinPurchaseRounds);
/// The full form's rounds of `MixedLoadRequestsPerSecond`.
constexpr int MixedLoadSeconds = 10;
/// The requests a second that a crowd of anonymous users makes of lists, uploads, downloads and covers: a round is a
/// second of it, after some untimed, and the full form takes `seconds` rounds. Fails when an acknowledged upload does
/// not come back whole.
double MixedLoadRequestsPerSecond(const StartServer& start, Scale scale, std::vector<double>* rounds = nullptr,
                                  int seconds = MixedLoadSeconds);

}  // namespace tavrik::load
