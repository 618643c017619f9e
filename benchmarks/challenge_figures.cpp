#include <chrono>

#include "app/start_up.h"
#include "benchmarks/figure.h"
#include "challenges/challenges_service.h"
#include "engine/io/files.h"
#include "tests/challenges/held_challenges.h"
#include "tools/drive/driver.h"
#include "tools/drive/returning_user.h"

namespace tavrik {

namespace {

/// `challenge_count_us`: one count of a goal that a daily, a weekly and a seasonal challenge all hold, in the store of
/// a signed-in app. Each round is the 99th percentile of 2,000 counts; before each, untimed, the three go back to 0,
/// so that no count crosses a tier. A count takes under half a microsecond, and half as long again in stretches of
/// milliseconds to tenths of a second in which its reads of memory are slower (an arithmetic gauge between the counts
/// keeps its pace): a round's median count read 0.45 µs in one round and 0.70 in the next, and in many rounds of 10,000
/// counts (6 ms) a slow stretch decided the percentile of an otherwise fast round. So each process takes twenty short
/// rounds after one untimed, and the rounds are taken in twelve processes, six at a time, as whole processes stand
/// apart too (a process's fastest round 0.46-0.55 in some, 0.65-0.95 in others), each counting while the others wait
/// (`OneAtATime`): counting alone, the figure read 0.441-0.491 in 21 runs at load 7-50, and beside the others' starts
/// 0.431-0.532 in 17 (fast processes 57 of 84 against 39 in one set of turns, 9 of 48 against 16 in another, when
/// most were slow). The figure is the round that other programs disturbed least. The steady clock may advance in steps
/// of several nanoseconds (10 ns on a machine whose counter moved 26 cycles at a time), and a count takes about 300, so
/// each count reads on those steps, rounded to the nanosecond either way, and so does each percentile (0.291, 0.301,
/// 0.311 or 0.321 µs): the figure moves by a whole step as the fastest process's count, which the mean of its readings
/// put at 297-307 ns, crosses one. Spreading each step's counts evenly over it moved the figure as much (2.6% and 3.2%
/// from run to run against 2.9% and 2.9% in two sets of 16 turns each by name at load 16-28), as did the fastest of
/// four processes' least rounds (3.5% against 3.4% in 16 turns at load 56-61).
/// The twelve take their turns in six parts spread over the run, two side by side in each, as the processes of one
/// moment rise and fall together and the machine's pace holds a level for tens of seconds (`parts`), and the figure is
/// the round a tenth of the way up of their 240 (`Summary::LowTenth`): on a machine whose frames ran at under half the
/// pace, their median followed how many processes the host slowed, 0.45-0.78 µs over eighteen quiet runs and more
/// than a tenth apart in four of twelve pairs in a row, where the round a tenth of the way up read 0.42-0.47 and moved
/// 0.7% from run to run, none apart.
Rounds ChallengeCount() {
    return InProcessesAtOnce(12, 2, []() -> Rounds {
        constexpr int Counts = 2'000;
        constexpr int Taken = 20;
        const std::string folder = CreateAppFolder();
        SetDataFolder(folder);
        PassFirstRun();
        StartApplication({.dataFolder = folder});
        Driver app;
        app.Until([] { return ChallengesService::Instance != nullptr; }, 60);
        ChallengesSeasonDataWriter& writer = ChallengesService::Instance->Writer();
        // The first login's tier, granted, is the only one of this run.
        app.Until([&] { return ChallengeUtils::SeasonXp() > 0 && writer.Pending().empty(); }, 60);
        const std::vector<ChallengeId> held{{"daily_playgames"}, {"weekly_playgames"}, {"season1_playgames"}};
        HoldChallenges(writer, held);
        const auto round = [&] {
            std::vector<double> counts;
            counts.reserve(Counts);
            for (int count = 0; count < Counts; ++count) {
                for (const ChallengeId& id : held) {
                    writer.Storage().Find(id)->Progress = 0;
                }
                const auto start = std::chrono::steady_clock::now();
                writer.UpdateChallengeProgress(ChallengeGoalType::PlayGames, 1);
                counts.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
            if (!writer.Pending().empty()) {
                throw std::runtime_error("a count crossed a tier");
            }
            for (const ChallengeId& id : held) {
                if (writer.Storage().Find(id)->Progress != 1) {
                    throw std::runtime_error("a count missed " + id.challengeId);
                }
            }
            return Percentile(counts, 0.99);
        };
        Rounds rounds;
        OneAtATime([&] { rounds = AfterWarmUp(Taken, round); });
        return rounds;
    });
}

const Figure challengeFigures[] = {
    {"challenge_count_us", &ChallengeCount, Summary::LowTenth, Order::Usual, Scratch::Memory, 6}};

}  // namespace
}  // namespace tavrik
