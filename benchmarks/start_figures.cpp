#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "app/start_up.h"
#include "benchmarks/figure.h"
#include "core/config/launch_options.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/links.h"
#include "engine/tasks/workers.h"
#include "tools/drive/driver.h"
#include "tools/drive/returning_user.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

/// Real time from the start to the menu, with its feeds filled. The clock is stepped, so the splash and the
/// transitions cost only the frames that they draw, not their fixed waits.
double ReachMenu(const std::string& folder) {
    const auto start = std::chrono::steady_clock::now();
    SetDataFolder(folder);
    StartApplication({.dataFolder = folder});
    Driver app;
    app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible(); }, 60);
    app.Until("Spotlight");
    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    Lifecycle::ShutDown();
    return taken.count();
}

/// The starts after the first, which find the server seeded, the bundles cached and the user signed in: each round one,
/// after one untimed, and the figure the fastest of 35. A start is some 205 frames of the main thread's work (80-120 ms
/// of it), its waits for the workers, and the main thread's 32 syncs of the files that it writes, each file's and its
/// folder's (6.5-7 ms in all at the least, up to 63 ms while other programs wrote), so the fastest of seven follows the
/// second that they take: at load 24-42, the fastest of each seven in a row of one run read 103-294 ms, and in eight
/// runs by name taking turns with eight of seven, at load 32-39, the fastest of 35 read 116.8-139.8 ms, each within 10%
/// of the one before, against 109.9-172.3, in six or seven seconds. It still follows another program's writes that keep
/// the disk busy for all of them: in eight runs at load 27-30 it read 103.7-133.1, and in six more it read 102.6 ms
/// where a start found the disk idle (its syncs 6 ms in all) and 110-119 where the fastest found it busy (11-21 ms).
/// The starts are taken in two parts of the run, minutes apart, each after two untimed starts on a folder of its own:
/// in 24 runs by name taking turns with 24 of the 35 in a row, at load 8-55, they read 143.1-175.1 ms (4.9% from run
/// to run) against 144.5-227.0 (7.5%), in 0.6 s more. Now the figure is the median of 36 starts, six in each of six
/// parts spread over the run, which follows the parts' levels less than the fastest of them does.
Rounds LaterStart() {
    constexpr int Starts = 36;
    const std::string folder = CreateTemporaryFolder();
    SetDataFolder(folder);
    PassFirstRun();
    InOwnProcess([&] { return ReachMenu(folder); });
    InOwnProcess([&] { return ReachMenu(folder); });
    const Rounds starts = InProcesses(Starts, [&] { return Rounds{ReachMenu(folder)}; });
    RemoveFolder(folder);
    return starts;
}

/// A second `tavrik LINK` on the folder of a running app, from its start to its exit once the link was taken: each
/// round the fastest of 20 starts, after one untimed, and the figure the mean of the three fastest of 32 rounds, two
/// in each of sixteen parts of the run, by the wall clock. A start is its own processor time, nearly all the kernel
/// mapping the program and its libraries and the loader binding them, and then the kernel taking them down at its exit:
/// 8 to 14 ms of processor time, all but a few hundredths of it its own work. The processor that it falls on decides
/// much of it: in a run of twenty starts in a row, every other one often took 2 ms longer, and in a trace the starts
/// alternated between two processors, 8.7-9.0 ms on one and 11.6 on the other; such a pace moves from processor to
/// processor over minutes. The slowest of each round's starts then followed whichever processors the run drew: the 99th
/// percentile of each round, the second fastest of the sixteen, read 7.3-13.2 ms over nine quiet runs in a row, two
/// levels some 4 ms apart. Of the same starts of four quiet runs in a row, the fastest of them all read 7.98-8.44 ms
/// (2.1% from run to run) where that figure read 9.05-11.93 (10.1%), their median 8.74-10.78 (8.0%) and their tenth
/// percentile 8.17-9.33 (5.0%); of the same starts of twelve turns by name on an idle machine, 9.01-11.18 (5.1%, 3 of
/// 11 turns in a row more than a tenth apart) against 11.45-16.03 (9.6%, 7 of 11). Where the host slows the whole
/// machine for minutes, the fastest follows it: 7.58-10.83 over eight quiet runs in a row in which the median figure of
/// the bench moved 5.1% from run to run. A part's rounds stood together and the parts apart (7.3-8.1 ms in one part of
/// a run, 9.6-11.9 in the other), so the sixteen rounds were two in each of eight parts spread over the run, and the
/// figure was their median. Over 18 quiet runs that moved 5.6% from run to run, where drawing its parts afresh from
/// each run's own moved it by 3.9%, so there are 32 rounds, two in each of sixteen parts. Their median then followed
/// how much of a run the machine held at its slower level, as a run's parts stood at two levels for a minute or so at a
/// time (7.3-7.9 ms for six parts in a row, then 9.2-11.4 for five): over 22 pairs of quiet runs in a row the median
/// stood more than a tenth apart in seven and the mean of the three fastest of the same rounds in one, so the figure is
/// that mean.
Rounds LinkHandoff() {
    constexpr int RoundCount = 32;
    constexpr int Starts = 20;
    const std::string folder = CreateTemporaryFolder();
    if (!Links::Listen(folder)) {
        throw std::runtime_error("could not listen for links");
    }
    static int received = 0;
    received = 0;
    Links::Activated().Add([](const std::string&) { ++received; });
    const std::string program = JoinPath(ExecutableFolder(), "tavrik");
    int started = 0;
    const auto handOff = [&] {
        const std::string link = "tavrik://game/sky-steps-" + std::to_string(started++);
        std::vector<char*> arguments{const_cast<char*>(program.c_str()),
                                     const_cast<char*>("--edition"),
                                     const_cast<char*>("phone"),
                                     const_cast<char*>("--data"),
                                     const_cast<char*>(folder.c_str()),
                                     const_cast<char*>(link.c_str()),
                                     nullptr};
        const auto began = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
            throw std::runtime_error("could not start " + program);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - began;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error("the second start did not end well");
        }
        return taken.count();
    };
    handOff();
    Rounds rounds;
    const auto [first, end] = ShareOfRounds(RoundCount);
    for (int round = first; round < end; ++round) {
        std::vector<double> times;
        for (int start = 0; start < Starts; ++start) {
            times.push_back(handOff());
        }
        rounds.push_back(*std::ranges::min_element(times));
    }
    Workers::RunPosted();
    Links::StopListening();
    RemoveFolder(folder);
    if (received != started) {
        throw std::runtime_error("the running app did not get every link");
    }
    return rounds;
}

const Figure startFigures[] = {{"start_ms", &LaterStart, Summary::Median, Order::Usual, Scratch::Disk, 6},
                               {"link_handoff_ms", &LinkHandoff, Summary::LeastThree, Order::Usual, Scratch::Disk, 16}};

}  // namespace
}  // namespace tavrik
