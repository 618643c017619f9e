#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/net/curl_library.h"
#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/platform/huge_pages.h"
#include "engine/platform/lifecycle.h"
#include "server/http/listener.h"

namespace tavrik {
namespace {

struct Group {
    std::vector<std::string> names;
    GroupRounds (*measure)(const std::set<std::string>& asked);
    const char* (*unavailable)();
};

struct Measure {
    /// Either its own measure or the group's.
    Rounds (*rounds)();
    const Group* group;
    Summary summary;
    Order order;
    Scratch scratch;
    /// The moments of the run that its rounds are taken at (`Figure`).
    int parts;
};

using Figures = std::map<std::string, Measure>;

/// Where the figures of this run of the bench leave what they remember, one file a key: its processes are children of
/// the bench's, and what a child keeps in its memory ends with it.
std::string& RememberedFolder() {
    static std::string folder;
    return folder;
}

/// Which part of its figure this measuring process takes, of how many (`Figure`), and whether its measure has shared
/// out its processes by it yet.
struct Part {
    int index = 0;
    int count = 1;
    bool sharedOut = false;
};

Part& ThisPart() {
    static Part part;
    return part;
}

/// The first and the end of this part's share of a measure's processes: all of them, but in a part of a figure in
/// parts.
std::pair<int, int> ShareOfProcesses(int processes) {
    Part& part = ThisPart();
    if (part.count == 1) {
        return {0, processes};
    }
    if (processes < part.count) {
        throw std::logic_error("a figure in parts takes its rounds in fewer processes than it has parts");
    }
    part.sharedOut = true;
    return {processes * part.index / part.count, processes * (part.index + 1) / part.count};
}

/// The figure that this process measures, when it is one alone, for a process started afresh to measure again.
std::string& MeasuredFigure() {
    static std::string name;
    return name;
}

/// Whether the memory file system is there for the bench's folders, with room to spare: a container's may have only
/// tens of megabytes, and a 2,000-asset game's process alone wrote 5 MB.
bool HasRoomInMemory(const char* folder) {
    constexpr double LeastRoom = 1 << 30;
    struct statvfs system{};
    return access(folder, W_OK | X_OK) == 0 && statvfs(folder, &system) == 0 &&
           static_cast<double>(system.f_bavail) * static_cast<double>(system.f_frsize) >= LeastRoom;
}

/// Points the temporary folder of the measurements that follow, and so their apps' data folders, where the figure wants
/// them: the machine's memory file system, if it has room, or the temporary folder that the bench was given.
void UseScratch(Scratch scratch) {
    static const std::optional<std::string> given = [] {
        const char* folder = std::getenv("TMPDIR");
        return folder ? std::optional<std::string>(folder) : std::nullopt;
    }();
    constexpr const char* InMemory = "/dev/shm";
    if (scratch == Scratch::Memory && HasRoomInMemory(InMemory)) {
        setenv("TMPDIR", InMemory, 1);
    } else if (given) {
        setenv("TMPDIR", given->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

/// The most figures that a process can hand back, and the most rounds of each.
constexpr std::size_t MostFigures = 8;
constexpr std::size_t MostRounds = 256;

/// Where the pace's chase ended, so that the compiler keeps it.
volatile std::uint32_t paceEnd = 0;

/// The memory's pace for this process: a read's processor time, in nanoseconds, in a chase through 1 MB in which each
/// read's line is the value that the one before read, the least of five stretches of 32,768 reads (2-4 ms in all). A
/// whole process runs its memory-bound work at one of two paces on some machines, which no program here controls: on
/// one of 15 processors of a newer kind this read 8.5-10.5 ns or 13-19 ns (and now and then 40-300, its lines gone
/// from the caches), and the processes' frames followed it.
double PaceNanoseconds() {
    constexpr std::size_t Bytes = std::size_t{1} << 20;
    constexpr std::uint32_t Lines = Bytes / 64;
    constexpr std::uint32_t Step = 64 / sizeof(std::uint32_t);
    constexpr int Stretches = 5;
    constexpr int Reads = 32'768;
    // Apart from the heap, whose layout the timed work after it would otherwise find changed.
    static auto* const lines = [] {
        void* memory = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            return static_cast<std::uint32_t*>(nullptr);
        }
        auto* words = static_cast<std::uint32_t*>(memory);
        // One cycle through every line in an order that no processor could foresee.
        std::vector<std::uint32_t> order(Lines);
        std::iota(order.begin(), order.end(), 0U);
        std::uint64_t state = 88'172'645'463'325'252ULL;
        for (std::uint32_t index = Lines - 1; index > 0; --index) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            std::swap(order[index], order[state % index]);
        }
        for (std::uint32_t index = 0; index < Lines; ++index) {
            words[order[index] * Step] = order[(index + 1) % Lines] * Step;
        }
        return words;
    }();
    if (!lines) {
        return 0;
    }
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e9 + static_cast<double>(time.tv_nsec);
    };
    std::uint32_t word = 0;
    for (int read = 0; read < Reads; ++read) {
        word = lines[word];
    }
    double least = std::numeric_limits<double>::infinity();
    for (int stretch = 0; stretch < Stretches; ++stretch) {
        const double start = now();
        for (int read = 0; read < Reads; ++read) {
            word = lines[word];
        }
        least = std::min(least, (now() - start) / Reads);
    }
    paceEnd = word;
    return least;
}

/// The memory's pace around this measuring process's timed work (`Undisturbed`, `OneAtATime`), when the processes
/// that it is one of may be taken again: right before the first and right after the last.
struct PaceAround {
    bool gauged = false;
    double before = 0;
    double after = 0;
};

PaceAround& ThisPace() {
    static PaceAround pace;
    return pace;
}

/// Gauges the pace before this process's first timed work, if it is gauged.
void GaugePaceBefore() {
    PaceAround& pace = ThisPace();
    if (pace.gauged && pace.before == 0) {
        pace.before = PaceNanoseconds();
    }
}

/// Gauges the pace after this process's timed work so far, if it is gauged.
void GaugePaceAfter() {
    PaceAround& pace = ThisPace();
    if (pace.gauged) {
        pace.after = PaceNanoseconds();
    }
}

/// How much slower than the quickest of a figure's processes a process's pace may read for it to count as quick: the
/// two paces stood 1.5-2 times apart, and the quick one's readings within a quarter of each other.
constexpr double SlowPace = 1.3;

/// Whether the processes that this one starts next gauge their pace.
bool& NextGaugesPace() {
    static bool gauges = false;
    return gauges;
}

/// How many processes this one and those it started took again for their pace.
int& TakenAgain() {
    static int taken = 0;
    return taken;
}

/// What else the machine was doing while a figure was measured, from the kernel's counts since it started.
struct MachineTimes {
    static MachineTimes Now() {
        MachineTimes times;
        std::ifstream("/proc/loadavg") >> times.load;
        std::ifstream stat("/proc/stat");
        std::string cpu;
        stat >> cpu;
        // user, nice, system, idle, iowait, irq, softirq, steal: the time that another machine took comes last.
        for (int field = 0; field < 8 && stat; ++field) {
            double ticks = 0;
            stat >> ticks;
            times.all += ticks;
            times.stolen = ticks;
        }
        return times;
    }

    double load = 0;
    double all = 0;
    double stolen = 0;
};

/// Where the memory's chase ended, so that the compiler keeps it.
volatile std::uint64_t chaseEnd = 0;

/// The machine's time for a read of memory at random on small pages, in nanoseconds: a chase through 64 MB in which
/// each read's address is the value that the one before read, on another page. On a virtual machine it depends on the
/// host's translation of the machine's memory, which no program here controls, and other programs' work lengthens it:
/// whole runs of the bench stood two to three times apart at like loads, and this says whether the memory did. It is
/// taken between figures, where it costs none of them anything but the bench's time: 25,000 reads, as 100,000 took
/// 30-50 ms twice a figure on a slower machine, and in twelve turns each there the two read within 8% of each other
/// (259-358 ns against 264-366), following the same changes.
double MemoryReadNanoseconds() {
    constexpr std::size_t Bytes = std::size_t{64} << 20;
    constexpr std::size_t Slots = Bytes / sizeof(std::uint64_t);
    constexpr int Reads = 25'000;
    static auto* const next = [] {
        void* memory = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            return static_cast<std::uint64_t*>(nullptr);
        }
        // Small pages, on which the host's translation weighs the most; and none of it in the measuring processes.
        madvise(memory, Bytes, MADV_NOHUGEPAGE);
        madvise(memory, Bytes, MADV_DONTFORK);
        auto* slots = static_cast<std::uint64_t*>(memory);
        // A congruential step whose period is every slot: one cycle through all of them, in no order that a processor
        // could foresee.
        for (std::size_t slot = 0; slot < Slots; ++slot) {
            slots[slot] = (slot * 1'103'515'245 + 12'345) & (Slots - 1);
        }
        return slots;
    }();
    if (!next) {
        return 0;
    }
    std::uint64_t slot = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int read = 0; read < Reads; ++read) {
        slot = next[slot];
    }
    const std::chrono::duration<double, std::nano> taken = std::chrono::steady_clock::now() - start;
    chaseEnd = slot;
    return taken.count() / Reads;
}

/// Three decimals, or as many as show three digits of a figure below a tenth, such as a share of a frame.
std::string Shown(double value) {
    const double size = std::abs(value);
    const int decimals = size >= 0.1 || size == 0 ? 3 : 2 - static_cast<int>(std::floor(std::log10(size)));
    return fmt::format("{:.{}f}", value, decimals);
}

/// Removes what a measurement's processes left, which may still be written for a moment after the last has ended (a
/// browser's helpers write their profile as they go); what stays after half a second is left, as the figures hold.
void RemoveLeftovers(const std::string& folder) {
    for (int tries = 1;; ++tries) {
        try {
            RemoveFolder(folder);
            return;
        } catch (const IoError& error) {
            if (tries == 5) {
                fmt::print(stderr, "left {}: {}\n", folder, error.what());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

}  // namespace

std::pair<int, int> ShareOfRounds(int rounds) {
    return ShareOfProcesses(rounds);
}

double FastestOfAsMany(std::vector<double> values, std::size_t count) {
    if (count == 0 || count > values.size()) {
        throw std::invalid_argument("the fastest of more values than there are");
    }
    std::ranges::sort(values);
    // The i-th fastest is the fastest of the choices that take it and `count - 1` of the slower ones after it. Their
    // shares of all the choices, from the slowest that can be the fastest of a choice (one choice) upwards.
    std::vector<double> choices(values.size() - count + 1);
    double ways = 1;
    for (std::size_t slower = count - 1, index = choices.size(); index-- > 0; ++slower) {
        choices[index] = ways;
        ways = ways * static_cast<double>(slower + 1) / static_cast<double>(slower + 2 - count);
    }
    double sum = 0;
    double all = 0;
    for (std::size_t index = 0; index < choices.size(); ++index) {
        sum += values[index] * choices[index];
        all += choices[index];
    }
    return sum / all;
}

namespace {

/// The mean of the `count` least values, or of them all if there are fewer.
double MeanOfLeast(std::vector<double> values, std::size_t count) {
    count = std::min(count, values.size());
    std::ranges::partial_sort(values, values.begin() + static_cast<std::ptrdiff_t>(count));
    return std::accumulate(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count), 0.0) /
           static_cast<double>(count);
}

/// The file that each figure's process adds its raw rounds to, if the environment names one in `TAVRIK_BENCH_ROUNDS`:
/// for each figure a line "F name part rounds...", and before them, for each process that it started, one line "P
/// names part batch place", then each of that process's figures' rounds after a tab, as a measure gave them back.
const char* RoundsFile() {
    static const char* file = std::getenv("TAVRIK_BENCH_ROUNDS");
    return file;
}

/// What the processes that this one started gave back, for the rounds' file: the batch side by side (numbered in the
/// order taken), the place in it, and each figure's rounds.
struct ProcessGave {
    int batch;
    std::size_t place;
    std::vector<Rounds> figures;
};

std::vector<ProcessGave>& ProcessesGave() {
    static std::vector<ProcessGave> gave;
    return gave;
}

/// Keeps what a batch of processes gave back, for the rounds' file.
void KeepGiven(const std::vector<std::vector<Rounds>>& batch) {
    if (!RoundsFile()) {
        return;
    }
    static int batches = 0;
    for (std::size_t place = 0; place < batch.size(); ++place) {
        ProcessesGave().push_back({batches, place, batch[place]});
    }
    ++batches;
}

/// The rounds as the file has them, apart by spaces.
std::string Joined(const Rounds& rounds) {
    std::string text;
    for (const double value : rounds) {
        text += fmt::format("{}{}", text.empty() ? "" : " ", value);
    }
    return text;
}

/// Adds the figures' rounds, and what this process's own processes gave back, to the rounds' file.
void WriteRounds(const std::vector<std::string>& names, int part, const std::vector<Rounds>& rounds) {
    std::FILE* file = RoundsFile() ? std::fopen(RoundsFile(), "a") : nullptr;
    if (!file) {
        return;
    }
    std::string together;
    for (const std::string& name : names) {
        together += (together.empty() ? "" : ",") + name;
    }
    for (const ProcessGave& process : ProcessesGave()) {
        std::string line = fmt::format("P {} {} {} {}", together, part, process.batch, process.place);
        for (const Rounds& figure : process.figures) {
            line += "\t" + Joined(figure);
        }
        fmt::print(file, "{}\n", line);
    }
    for (std::size_t index = 0; index < names.size() && index < rounds.size(); ++index) {
        fmt::print(file, "F {} {} {}\n", names[index], part, Joined(rounds[index]));
    }
    std::fclose(file);
}

/// What the machine did while a figure was measured, over all its parts.
struct Conditions {
    /// The load of the last minute at the start of each part.
    std::vector<double> loads;
    /// The processors' time that passed, and of it the time that the host gave to other machines.
    double passed = 0;
    double stolen = 0;
    /// The least and the most of the memory's reads before and after each part.
    double leastRead = std::numeric_limits<double>::infinity();
    double mostRead = 0;
    /// The processes taken again for their memory's pace (`InProcessesAtOnce`).
    int takenAgain = 0;
};

/// "name figure ±spread% (lowest-highest, N rounds in T s; load L, S% stolen, read R ns)": the spread is half the range
/// over the figure, T the seconds that the figure took (with "for N figures" when a group's took them together, and "in
/// P parts" for a figure in parts, whose loads are then each part's, and "N taken again" for the processes taken again
/// for their memory's pace), the load that of the last minute at the start,
/// the stolen share the processors' time that the host gave to other machines meanwhile, and R the memory's read before
/// and after (`MemoryReadNanoseconds`).
void PrintLine(const std::string& name, const Rounds& rounds, Summary summary, std::size_t together, double took,
               const Conditions& conditions) {
    const auto [lowest, highest] = std::ranges::minmax(rounds);
    const double value = summary == Summary::Least        ? lowest
                         : summary == Summary::LeastThree ? MeanOfLeast(rounds, 3)
                         : summary == Summary::FastestOfFour
                             ? FastestOfAsMany(rounds, std::min<std::size_t>(4, rounds.size()))
                         : summary == Summary::LowTenth ? Percentile(rounds, 0.1)
                         : summary == Summary::Mean
                             ? std::accumulate(rounds.begin(), rounds.end(), 0.0) / static_cast<double>(rounds.size())
                             : Median(rounds);
    const double spread = value > 0 ? 50 * (highest - lowest) / value : 0;
    std::string loads;
    for (const double load : conditions.loads) {
        loads += fmt::format("{}{:.1f}", loads.empty() ? "" : "/", load);
    }
    const std::size_t parts = conditions.loads.size();
    fmt::print("{} {} ±{:.1f}% ({}-{}, {} round{} in {:.1f} s{}{}{}; load {}, {:.1f}% stolen, read {:.0f}-{:.0f} ns)\n",
               name, Shown(value), spread, Shown(lowest), Shown(highest), rounds.size(), rounds.size() == 1 ? "" : "s",
               took, together > 1 ? fmt::format(" for {} figures", together) : "",
               parts > 1 ? fmt::format(" in {} parts", parts) : "",
               conditions.takenAgain > 0 ? fmt::format(", {} taken again", conditions.takenAgain) : "", loads,
               conditions.passed > 0 ? 100 * conditions.stolen / conditions.passed : 0, conditions.leastRead,
               conditions.mostRead);
    std::fflush(stdout);
}

/// A figure alone, or those asked for of one group, as the run takes them: what its parts have taken so far.
struct Taking {
    std::vector<std::string> names;
    const Measure* measure = nullptr;
    /// Each name's rounds, of all the parts taken.
    std::vector<Rounds> rounds;
    double took = 0;
    Conditions conditions;
    /// Whether the figures were printed, skipped or failed, so that no later part is taken.
    bool ended = false;
};

/// Takes that part of the figures (the first of them all for a figure not in parts), and prints a line for each after
/// the last: whether all went well.
bool TakePart(Taking& taking, int part) {
    if (taking.ended) {
        return true;
    }
    const std::vector<std::string>& names = taking.names;
    const Measure& measure = *taking.measure;
    if (const char* why = measure.group && measure.group->unavailable ? measure.group->unavailable() : nullptr) {
        for (const std::string& name : names) {
            fmt::print("{}: skipped, {}\n", name, why);
        }
        std::fflush(stdout);
        taking.ended = true;
        return true;
    }
    try {
        UseScratch(measure.scratch);
        MeasuredFigure() = measure.group ? "" : names.front();
        sync();
        const double readBefore = MemoryReadNanoseconds();
        const MachineTimes before = MachineTimes::Now();
        const auto start = std::chrono::steady_clock::now();
        const int takenAgain = TakenAgain();
        const std::vector<Rounds> rounds = FiguresInOwnProcess([&] {
            ThisPart() = {.index = part, .count = measure.parts};
            const auto checked = [&](std::vector<Rounds> taken) {
                if (measure.parts > 1 && !ThisPart().sharedOut) {
                    throw std::logic_error("a figure in parts took its rounds in no processes to share out");
                }
                WriteRounds(names, part, taken);
                return taken;
            };
            if (!measure.group) {
                std::vector<Rounds> alone{measure.rounds()};
                if (alone.front().empty()) {
                    throw std::length_error("the figure has no rounds");
                }
                return checked(std::move(alone));
            }
            // A figure of the group that its measure could not take has no rounds; the others still print.
            GroupRounds byName = measure.group->measure({names.begin(), names.end()});
            std::vector<Rounds> ordered;
            for (const std::string& name : names) {
                ordered.push_back(byName.contains(name) ? std::move(byName.at(name)) : Rounds{});
            }
            return checked(std::move(ordered));
        });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const MachineTimes after = MachineTimes::Now();
        const double readAfter = MemoryReadNanoseconds();
        Conditions& conditions = taking.conditions;
        conditions.loads.push_back(before.load);
        conditions.passed += after.all - before.all;
        conditions.stolen += after.stolen - before.stolen;
        conditions.leastRead = std::min({conditions.leastRead, readBefore, readAfter});
        conditions.mostRead = std::max({conditions.mostRead, readBefore, readAfter});
        conditions.takenAgain += TakenAgain() - takenAgain;
        taking.took += took.count();
        taking.rounds.resize(names.size());
        for (std::size_t index = 0; index < names.size(); ++index) {
            taking.rounds[index].insert(taking.rounds[index].end(), rounds[index].begin(), rounds[index].end());
        }
    } catch (const std::exception& error) {
        for (const std::string& name : names) {
            fmt::print(stderr, "{}: {}\n", name, error.what());
        }
        taking.ended = true;
        return false;
    }
    if (part + 1 < measure.parts) {
        return true;
    }
    taking.ended = true;
    bool isWhole = true;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (taking.rounds[index].empty()) {
            fmt::print(stderr, "{}: not measured\n", names[index]);
            isWhole = false;
            continue;
        }
        PrintLine(names[index], taking.rounds[index], Immortal<Figures>().at(names[index]).summary, names.size(),
                  taking.took, taking.conditions);
    }
    return isWhole;
}

/// The order in which the parts of one sequence of figures are taken: each figure's parts spread evenly over the
/// sequence, one in the figure's own place and each of the others as many places further on as the sequence's length
/// over the figure's parts, wrapping round to its beginning. At each place the figure whose own place it is comes
/// first, then the parts that fall there. A figure's parts are numbered in the order in which they are taken.
std::vector<std::pair<std::size_t, int>> Spread(const std::vector<Taking>& takings,
                                                const std::vector<std::size_t>& sequence) {
    struct Slot {
        std::size_t place;
        bool isOwnPlace;
        std::size_t taking;
    };
    const std::size_t length = sequence.size();
    std::vector<Slot> slots;
    for (std::size_t place = 0; place < length; ++place) {
        const auto parts = static_cast<std::size_t>(takings[sequence[place]].measure->parts);
        for (std::size_t part = 0; part < parts; ++part) {
            slots.push_back({(place + length * part / parts) % length, part == 0, sequence[place]});
        }
    }
    std::ranges::stable_sort(slots, {}, [](const Slot& slot) { return std::pair(slot.place, !slot.isOwnPlace); });
    std::map<std::size_t, int> taken;
    std::vector<std::pair<std::size_t, int>> order;
    for (const Slot& slot : slots) {
        order.emplace_back(slot.taking, taken[slot.taking]++);
    }
    return order;
}

/// Takes every part of the figures, in the run's order: the usual ones first, then the last, the parts of each spread
/// over its own sequence (`Spread`), so that a figure that comes after the usual ones keeps after them all: whether all
/// went well.
bool TakeAll(std::vector<Taking>& takings) {
    std::vector<std::pair<std::size_t, int>> order;
    for (const Order kind : {Order::Usual, Order::Last}) {
        std::vector<std::size_t> sequence;
        for (std::size_t index = 0; index < takings.size(); ++index) {
            if (takings[index].measure->order == kind) {
                sequence.push_back(index);
            }
        }
        const std::vector<std::pair<std::size_t, int>> spread = Spread(takings, sequence);
        order.insert(order.end(), spread.begin(), spread.end());
    }
    bool succeeded = true;
    for (const auto& [index, part] : order) {
        succeeded &= TakePart(takings[index], part);
    }
    return succeeded;
}

}  // namespace

Figure::Figure(const char* name, Rounds (*measure)(), Summary summary, Order order, Scratch scratch, int parts) {
    Immortal<Figures>()[name] = {measure, nullptr, summary, order, scratch, std::max(parts, 1)};
}

FigureGroup::FigureGroup(std::initializer_list<Member> members,
                         GroupRounds (*measure)(const std::set<std::string>& asked), Order order,
                         const char* (*unavailable)(), Scratch scratch, int parts) {
    Group& group = Immortal<std::list<Group>>().emplace_back(Group{{}, measure, unavailable});
    for (const Member& member : members) {
        group.names.emplace_back(member.name);
        Immortal<Figures>()[member.name] = {nullptr, &group, member.summary, order, scratch, std::max(parts, 1)};
    }
}

namespace {

/// The file whose lock the processes side by side hold shared while they set up and alone for their timed work
/// (`OneAtATime`), while they are started.
std::string& TurnFile() {
    static std::string file;
    return file;
}

/// This measuring process's hold on that file, if it runs beside others.
int& TurnDescriptor() {
    static int descriptor = -1;
    return descriptor;
}

/// How often each of the processes side by side has come to `WaitForTheOthers`, in memory that they share; an ended
/// one counts as having come for good.
struct Gathering {
    std::atomic<int>* reached = nullptr;
    /// Of the memory that `reached` lies in, for a process started afresh.
    int descriptor = -1;
    std::size_t processes = 0;
    std::size_t own = 0;
};

/// The gathering that the next process started side by side joins, as its `own`, while they are started.
Gathering& NextGathering() {
    static Gathering gathering;
    return gathering;
}

/// The gathering that this measuring process joined, if it runs beside others.
Gathering& JoinedGathering() {
    static Gathering gathering;
    return gathering;
}

/// What a measuring process hands back: each figure's rounds.
struct Shared {
    /// The lesser of the two gauges around the timed work (`PaceAround`), or 0 where none was taken.
    double pace;
    int takenAgain;
    std::size_t figures;
    std::size_t counts[MostFigures];
    double values[MostFigures][MostRounds];
};

/// Memory shared with the measuring processes that this one forks, and, `afresh`, in a memory file whose descriptor
/// a process started afresh from them is given, to map it too; otherwise `descriptor` is -1.
void* MapShared(std::size_t size, int& descriptor, bool afresh) {
    descriptor = afresh ? memfd_create("tavrik-bench", MFD_CLOEXEC) : -1;
    if (afresh && (descriptor < 0 || ftruncate(descriptor, static_cast<off_t>(size)) != 0)) {
        throw std::runtime_error("no memory to share with the measurements");
    }
    void* memory =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, afresh ? MAP_SHARED : MAP_SHARED | MAP_ANONYMOUS, descriptor, 0);
    if (memory == MAP_FAILED) {
        throw std::runtime_error("no memory to share with the measurements");
    }
    return memory;
}

/// The argument that starts a process afresh, before what it is told: its figure, and the descriptors and places of
/// what it shares.
constexpr std::string_view AfreshArgument = "--afresh";

/// Whether this process was started afresh to take its rounds in `InFreshProcessesAtOnce`.
bool& IsAfresh() {
    static bool afresh = false;
    return afresh;
}

/// The memory that this process, started afresh, hands its rounds back in.
Shared*& AfreshShared() {
    static Shared* shared = nullptr;
    return shared;
}

/// Takes the measurement's figures into the shared memory, and tells the processes beside it that it has ended:
/// whether it went well.
bool TakeFigures(Shared& shared, const std::function<std::vector<Rounds>()>& measure) {
    bool failed = false;
    {
        const FailureListener listener([&](const Failure&) { failed = true; });
        Guarded(nullptr, "the measurement", [&] {
            const std::vector<Rounds> figures = measure();
            if (figures.empty() || figures.size() > MostFigures) {
                throw std::length_error("a measurement gives between one and eight figures");
            }
            const PaceAround& pace = ThisPace();
            shared.pace = pace.before > 0 && pace.after > 0 ? std::min(pace.before, pace.after) : 0;
            shared.takenAgain = TakenAgain();
            shared.figures = figures.size();
            for (std::size_t figure = 0; figure < figures.size(); ++figure) {
                const Rounds& rounds = figures[figure];
                if (rounds.size() > MostRounds) {
                    throw std::length_error("a figure has at most 256 rounds");
                }
                shared.counts[figure] = rounds.size();
                std::ranges::copy(rounds, shared.values[figure]);
            }
        });
    }
    if (const Gathering& gathering = JoinedGathering(); gathering.reached) {
        gathering.reached[gathering.own].store(std::numeric_limits<int>::max());
    }
    return !failed;
}

/// A measurement in a process of its own, started at once and waited for when its figures are asked for, so that
/// several may run side by side. `afresh`, the process starts the program anew to measure this process's figure
/// again, up to `InFreshProcessesAtOnce`, where it takes its rounds.
class Measurement {
public:
    explicit Measurement(const std::function<std::vector<Rounds>()>& measure, bool afresh = false);
    Measurement(const Measurement&) = delete;
    Measurement& operator=(const Measurement&) = delete;
    ~Measurement();

    /// Waits for the process, and gives its figures; throws when it failed.
    std::vector<Rounds> Figures();
    /// The memory's pace around its timed work, once it has given its figures (`Shared`).
    double Pace() const { return shared->pace; }

private:
    /// Whether the process ended well; it is waited for only once.
    bool Wait();

    Shared* shared = nullptr;
    int sharedDescriptor = -1;
    std::string temporary;
    pid_t child = -1;
    std::optional<bool> succeeded;
};

/// Starts the program anew in this forked process, keeping what it shares with the one that forked it: its turn's
/// lock, the gathering and the memory that it hands its rounds back in pass as descriptors that the start keeps.
[[noreturn]] void StartAfresh(int sharedDescriptor) {
    const Gathering& gathering = JoinedGathering();
    const int shared = dup(sharedDescriptor);
    const int turn = TurnDescriptor() >= 0 ? dup(TurnDescriptor()) : -1;
    const int reached = gathering.reached ? dup(gathering.descriptor) : -1;
    const std::string told = fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}", MeasuredFigure(), shared, turn, reached,
                                         gathering.processes, gathering.own, RememberedFolder());
    std::string program = "tavrik-bench", afresh(AfreshArgument);
    char* arguments[] = {program.data(), afresh.data(), const_cast<char*>(told.c_str()), nullptr};
    std::fflush(nullptr);
    execv("/proc/self/exe", arguments);
    _exit(1);
}

Measurement::Measurement(const std::function<std::vector<Rounds>()>& measure, bool afresh) {
    if (afresh && MeasuredFigure().empty()) {
        throw std::logic_error("only a figure alone is measured again in processes started afresh");
    }
    shared = static_cast<Shared*>(MapShared(sizeof(Shared), sharedDescriptor, afresh));
    // The child's temporary folders, which the app's threads may still be writing when it ends.
    temporary = CreateTemporaryFolder();
    std::fflush(nullptr);
    child = fork();
    if (child == 0) {
        // The app's own log stays out of the figures.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        setenv("TMPDIR", temporary.c_str(), 1);
        EndsWithMeasurement() = true;
        if (!TurnFile().empty()) {
            TurnDescriptor() = open(TurnFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (TurnDescriptor() < 0 || flock(TurnDescriptor(), LOCK_SH) != 0) {
                _exit(1);
            }
            // What this process measures in processes of its own takes turns of its own.
            TurnFile().clear();
        }
        JoinedGathering() = NextGathering();
        NextGathering() = {};
        ProcessesGave().clear();
        ThisPace() = {.gauged = NextGaugesPace()};
        NextGaugesPace() = false;
        TakenAgain() = 0;
        // What this process measures in processes of its own is its whole share.
        ThisPart() = {};
        if (afresh) {
            StartAfresh(sharedDescriptor);
        }
        const bool taken = TakeFigures(*shared, measure);
        // The app ends with the process, unmeasured: shutting it down took 0.05 to 0.27 s a process.
        std::fflush(nullptr);
        _exit(taken ? 0 : 1);
    }
}

bool Measurement::Wait() {
    if (!succeeded) {
        int status = 1;
        succeeded = child > 0 && waitpid(child, &status, 0) == child && status == 0;
        RemoveLeftovers(temporary);
    }
    return *succeeded;
}

Measurement::~Measurement() {
    Wait();
    munmap(shared, sizeof(Shared));
    if (sharedDescriptor >= 0) {
        close(sharedDescriptor);
    }
}

std::vector<Rounds> Measurement::Figures() {
    if (!Wait()) {
        throw std::runtime_error("the measurement failed");
    }
    TakenAgain() += shared->takenAgain;
    std::vector<Rounds> figures;
    for (std::size_t figure = 0; figure < shared->figures; ++figure) {
        figures.emplace_back(shared->values[figure], shared->values[figure] + shared->counts[figure]);
    }
    return figures;
}

}  // namespace

std::vector<Rounds> FiguresInOwnProcess(const std::function<std::vector<Rounds>()>& measure) {
    std::vector<Rounds> figures = Measurement(measure).Figures();
    KeepGiven({figures});
    return figures;
}

bool& EndsWithMeasurement() {
    static bool ends = false;
    return ends;
}

void CloseApp(const std::string& dataFolder) {
    if (!EndsWithMeasurement()) {
        Lifecycle::ShutDown();
        RemoveFolder(dataFolder);
    }
}

Rounds InOwnProcess(const std::function<Rounds()>& measure) {
    return FiguresInOwnProcess([&] { return std::vector<Rounds>{measure()}; }).front();
}

double InOwnProcess(const std::function<double()>& measure) {
    return InOwnProcess([&] { return Rounds{measure()}; }).front();
}

Rounds InProcesses(int processes, const std::function<Rounds()>& measure) {
    Rounds all;
    const auto [first, end] = ShareOfProcesses(processes);
    for (int process = first; process < end; ++process) {
        const Rounds rounds = InOwnProcess(measure);
        all.insert(all.end(), rounds.begin(), rounds.end());
    }
    return all;
}

namespace {

/// Each measure in a process of its own, all of them side by side, taking turns at their timed work (`OneAtATime`):
/// each one's figures.
std::vector<std::vector<Rounds>> SideBySide(const std::vector<std::function<std::vector<Rounds>()>>& measures,
                                            bool afresh = false, std::vector<double>* paces = nullptr) {
    const std::string turns = CreateTemporaryFolder();
    const std::size_t size = measures.size() * sizeof(std::atomic<int>);
    int descriptor = -1;
    void* memory = MapShared(size, descriptor, afresh);
    const std::unique_ptr<void, std::function<void(void*)>> shared(memory, [size, descriptor](void* held) {
        munmap(held, size);
        if (descriptor >= 0) {
            close(descriptor);
        }
    });
    auto* reached = static_cast<std::atomic<int>*>(memory);
    for (std::size_t process = 0; process < measures.size(); ++process) {
        new (reached + process) std::atomic<int>(0);
    }
    std::list<Measurement> running;
    TurnFile() = JoinPath(turns, "turn");
    for (const auto& measure : measures) {
        NextGathering() = {reached, descriptor, measures.size(), running.size()};
        running.emplace_back(measure, afresh);
    }
    NextGathering() = {};
    TurnFile().clear();
    // Every process ends before any failure is told, so that none outlives the figure.
    std::vector<std::vector<Rounds>> taken;
    for (Measurement& measurement : running) {
        taken.push_back(measurement.Figures());
        if (paces) {
            paces->push_back(measurement.Pace());
        }
    }
    RemoveFolder(turns);
    KeepGiven(taken);
    return taken;
}

}  // namespace

std::vector<Rounds> FiguresInProcessesAtOnce(int processes, int atOnce,
                                             const std::function<std::vector<Rounds>()>& measure, int takenAgain) {
    struct Taken {
        std::vector<Rounds> figures;
        double pace;
    };
    std::vector<Taken> taken;
    const auto take = [&](int count) {
        for (int first = 0; first < count; first += atOnce) {
            const auto batch = static_cast<std::size_t>(std::min(count - first, atOnce));
            const std::vector<std::function<std::vector<Rounds>()>> measures(batch, measure);
            std::vector<double> paces;
            NextGaugesPace() = takenAgain > 0;
            std::vector<std::vector<Rounds>> figures = SideBySide(measures, false, &paces);
            NextGaugesPace() = false;
            for (std::size_t process = 0; process < figures.size(); ++process) {
                taken.push_back({std::move(figures[process]), paces[process]});
            }
        }
    };
    const auto [share, end] = ShareOfProcesses(processes);
    const auto kept = static_cast<std::size_t>(end - share);
    take(end - share);
    std::vector<double> gauged;
    for (const Taken& process : taken) {
        if (process.pace > 0) {
            gauged.push_back(process.pace);
        }
    }
    if (takenAgain > 0 && !gauged.empty()) {
        const double quickest = std::ranges::min(gauged);
        const auto slow =
            static_cast<int>(std::ranges::count_if(gauged, [&](double pace) { return pace > SlowPace * quickest; }));
        const int again = std::min(slow, takenAgain);
        take(again);
        TakenAgain() += again;
        // Those whose memory read quickest around their timed work, in the order taken; a process that took no gauge
        // counts as quick.
        std::vector<std::size_t> order(taken.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::stable_sort(order, {}, [&](std::size_t index) { return taken[index].pace; });
        order.resize(kept);
        std::ranges::sort(order);
        std::vector<Taken> quick;
        for (const std::size_t index : order) {
            quick.push_back(std::move(taken[index]));
        }
        taken = std::move(quick);
    }
    std::vector<Rounds> all;
    for (const Taken& process : taken) {
        all.resize(std::max(all.size(), process.figures.size()));
        for (std::size_t figure = 0; figure < process.figures.size(); ++figure) {
            all[figure].insert(all[figure].end(), process.figures[figure].begin(), process.figures[figure].end());
        }
    }
    return all;
}

Rounds InProcessesAtOnce(int processes, int atOnce, const std::function<Rounds()>& measure, int takenAgain) {
    return FiguresInProcessesAtOnce(
               processes, atOnce, [&] { return std::vector<Rounds>{measure()}; }, takenAgain)
        .front();
}

Rounds InFreshProcessesAtOnce(int processes, int atOnce, const std::function<Rounds()>& measure) {
    if (IsAfresh()) {
        // This process was started for one of them: it takes its rounds and ends.
        const bool taken = TakeFigures(*AfreshShared(), [&] { return std::vector<Rounds>{measure()}; });
        std::fflush(nullptr);
        _exit(taken ? 0 : 1);
    }
    Rounds all;
    const auto [share, end] = ShareOfProcesses(processes);
    for (int first = share; first < end; first += atOnce) {
        const auto batch = static_cast<std::size_t>(std::min(end - first, atOnce));
        const std::vector<std::function<std::vector<Rounds>()>> measures(batch, [] { return std::vector<Rounds>{}; });
        for (const std::vector<Rounds>& figures : SideBySide(measures, true)) {
            all.insert(all.end(), figures.front().begin(), figures.front().end());
        }
    }
    return all;
}

std::vector<Rounds> InProcessesSideBySide(const std::vector<std::function<Rounds()>>& measures) {
    std::vector<std::function<std::vector<Rounds>()>> each;
    for (const auto& measure : measures) {
        each.emplace_back([&measure] { return std::vector<Rounds>{measure()}; });
    }
    std::vector<Rounds> rounds;
    for (std::vector<Rounds>& figures : SideBySide(each)) {
        rounds.push_back(std::move(figures.front()));
    }
    return rounds;
}

void OneAtATime(const std::function<void()>& work) {
    const int turn = TurnDescriptor();
    if (turn < 0) {
        work();
        return;
    }
    // Once no other process beside it is setting up: the others have come to their timed work too, or ended.
    if (flock(turn, LOCK_EX) != 0) {
        throw std::runtime_error("cannot wait for a turn at the timed work");
    }
    struct Untimed {
        ~Untimed() { flock(descriptor, LOCK_SH); }
        int descriptor;
    };
    GaugePaceBefore();
    const Untimed after{turn};
    work();
    GaugePaceAfter();
}

void WaitForTheOthers() {
    const Gathering& gathering = JoinedGathering();
    if (!gathering.reached) {
        return;
    }
    constexpr auto Longest = std::chrono::minutes(2);
    const int times = gathering.reached[gathering.own].fetch_add(1) + 1;
    // Holding no turn meanwhile, so that the others' timed work goes on.
    const int turn = TurnDescriptor();
    if (flock(turn, LOCK_UN) != 0) {
        throw std::runtime_error("cannot let the others take their turns");
    }
    const auto given = std::chrono::steady_clock::now() + Longest;
    const auto allCame = [&] {
        for (std::size_t process = 0; process < gathering.processes; ++process) {
            if (gathering.reached[process].load() < times) {
                return false;
            }
        }
        return true;
    };
    while (!allCame()) {
        if (std::chrono::steady_clock::now() > given) {
            throw std::runtime_error("a process beside this one never came to wait for the others");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (flock(turn, LOCK_SH) != 0) {
        throw std::runtime_error("cannot take up the untimed work again");
    }
}

Rounds AfterWarmUp(int rounds, const std::function<double()>& measure) {
    measure();
    Rounds values;
    for (int round = 0; round < rounds; ++round) {
        values.push_back(measure());
    }
    return values;
}

namespace {

/// Both sides `rounds` times, taking turns at which goes first.
Rounds InTurns(int rounds, const std::function<double()>& first, const std::function<double()>& second) {
    Rounds ratios;
    for (int round = 0; round < rounds; ++round) {
        double a = 0;
        double b = 0;
        if (round % 2 == 0) {
            a = first();
            b = second();
        } else {
            b = second();
            a = first();
        }
        ratios.push_back(a / b);
    }
    return ratios;
}

}  // namespace

Rounds Alternate(int rounds, const std::function<double()>& first, const std::function<double()>& second) {
    first();
    second();
    return InTurns(rounds, first, second);
}

Rounds AlternateSettled(int rounds, const std::function<double()>& first, const std::function<double()>& second,
                        long fewPages) {
    constexpr int MostWarmUps = 8;
    const auto pagesTaken = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    };
    // In the rounds' own order, so that each side also comes after itself: a software renderer that first draws a
    // side twice in a row pages in memory of its own then.
    int settled = 0;
    for (int warmUp = 0; warmUp < MostWarmUps && settled < 2; ++warmUp) {
        const long before = pagesTaken();
        if (warmUp % 2 == 0) {
            first();
            second();
        } else {
            second();
            first();
        }
        settled = pagesTaken() - before <= fewPages ? settled + 1 : 0;
    }
    return InTurns(rounds, first, second);
}

Rounds AlternateProcesses(int rounds, const std::function<double()>& first, const std::function<double()>& second,
                          bool isRead) {
    if (!isRead) {
        InOwnProcess(second);
    }
    return InTurns(rounds, [&] { return InOwnProcess(first); }, [&] { return InOwnProcess(second); });
}

Rounds AlternateProcessesFastest(int rounds, const std::function<double()>& first,
                                 const std::function<double()>& second, bool isRead, int atOnce) {
    Rounds firsts;
    double fastest = std::numeric_limits<double>::infinity();
    if (!isRead) {
        InOwnProcess(second);
    }
    const auto side = [](int processes, const std::function<double()>& measure) {
        return InProcessesAtOnce(processes, processes, [&] { return Rounds{measure()}; });
    };
    for (int taken = 0, turn = 0; taken < rounds; taken += atOnce, ++turn) {
        const int processes = std::min(atOnce, rounds - taken);
        const auto takeFirst = [&] {
            const Rounds values = side(processes, first);
            firsts.insert(firsts.end(), values.begin(), values.end());
        };
        const auto takeSecond = [&] { fastest = std::min(fastest, std::ranges::min(side(processes, second))); };
        if (turn % 2 == 0) {
            takeFirst();
            takeSecond();
        } else {
            takeSecond();
            takeFirst();
        }
    }
    for (double& value : firsts) {
        value /= fastest;
    }
    return firsts;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        throw std::invalid_argument("no values");
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    if (values.size() % 2 == 1) {
        return *middle;
    }
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        throw std::invalid_argument("no values");
    }
    std::ranges::sort(values);
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

Rounds PercentileOfBlocks(const std::vector<double>& frames, int blocks, double share) {
    const std::size_t size = frames.size() / static_cast<std::size_t>(blocks);
    Rounds percentiles;
    for (std::size_t block = 0; block < static_cast<std::size_t>(blocks); ++block) {
        const auto start = frames.begin() + static_cast<std::ptrdiff_t>(block * size);
        percentiles.push_back(Percentile({start, start + static_cast<std::ptrdiff_t>(size)}, share));
    }
    return percentiles;
}

Rounds PercentileOfQuietestRuns(const std::vector<double>& frames, int runs, int kept, double share) {
    const std::size_t size = frames.size() / static_cast<std::size_t>(runs);
    std::vector<std::pair<double, double>> medianAndPercentile;
    for (std::size_t run = 0; run < static_cast<std::size_t>(runs); ++run) {
        const std::vector<double> ofRun(frames.begin() + static_cast<std::ptrdiff_t>(run * size),
                                        frames.begin() + static_cast<std::ptrdiff_t>((run + 1) * size));
        medianAndPercentile.emplace_back(Median(ofRun), Percentile(ofRun, share));
    }
    std::ranges::sort(medianAndPercentile);
    Rounds percentiles;
    for (int run = 0; run < std::min(kept, runs); ++run) {
        percentiles.push_back(medianAndPercentile[static_cast<std::size_t>(run)].second);
    }
    return percentiles;
}

namespace {

double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

/// The pace that judges a gauged piece of work: the gauge that a twentieth of all were quicker than, as the quickest
/// few are flukes.
constexpr double PaceShare = 0.05;

/// Where the gauge leaves its sum, so that the compiler keeps its work.
volatile unsigned gaugeSum = 0;

/// About 20 microseconds of arithmetic on 4 KB, which stays in the processor's nearest cache: it takes longer only when
/// the processor runs slower for this thread, as when another program shares its core.
[[gnu::noinline]] double Gauge() {
    static std::vector<unsigned> words(1024, 1);
    const double start = ThreadMilliseconds();
    unsigned sum = 0;
    for (int pass = 0; pass < 40; ++pass) {
        for (unsigned& word : words) {
            sum += word * 2654435761U;
            word = sum >> 7 | 1;
        }
    }
    const double taken = ThreadMilliseconds() - start;
    gaugeSum = sum;
    return taken;
}

long TimesGivenWay() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

/// The values of as many measurements as asked for whose key (the slowest of their gauges) is least, in the order
/// taken.
template <typename Taken>
Rounds LeastInTakenOrder(const std::vector<Taken>& taken, int count, double Taken::* key) {
    std::vector<std::size_t> order(taken.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](std::size_t index) { return taken[index].*key; });
    order.resize(std::min(order.size(), static_cast<std::size_t>(count)));
    std::ranges::sort(order);
    Rounds values;
    for (const std::size_t index : order) {
        values.push_back(taken[index].value);
    }
    return values;
}

}  // namespace

double MillisecondsOf(const std::function<void()>& work) {
    const double start = ThreadMilliseconds();
    work();
    return ThreadMilliseconds() - start;
}

std::vector<double> Undisturbed(int count, int most, const std::function<double()>& measure,
                                const std::function<void()>& before) {
    constexpr std::size_t JudgedEvery = 64;
    struct Taken {
        double value;
        /// The slower gauge of its two; without end when the thread had to give way.
        double gauge;
    };
    std::vector<Taken> taken;
    std::vector<double> gauges;
    const auto undisturbed = [&] {
        const double pace = Percentile(gauges, PaceShare);
        return std::ranges::count_if(taken, [&](const Taken& one) { return one.gauge <= UndisturbedGauge * pace; });
    };
    const std::size_t judgedEvery = std::min(JudgedEvery, static_cast<std::size_t>(count));
    GaugePaceBefore();
    Gauge();
    double previous = Gauge();
    while (static_cast<int>(taken.size()) < most &&
           (static_cast<int>(taken.size()) < count || taken.size() % judgedEvery != 0 || undisturbed() < count)) {
        if (before) {
            before();
            previous = Gauge();
        }
        const long givenWay = TimesGivenWay();
        const double value = measure();
        const bool gaveWay = TimesGivenWay() != givenWay;
        const double after = Gauge();
        gauges.push_back(after);
        taken.push_back({value, gaveWay ? std::numeric_limits<double>::infinity() : std::max(previous, after)});
        previous = after;
    }
    GaugePaceAfter();
    return LeastInTakenOrder(taken, count, &Taken::gauge);
}

Rounds AtQuickPace(int count, int most, const std::function<double(const PaceGauge&)>& measure) {
    struct Taken {
        double value;
        /// The slowest of its gauges.
        double pace;
    };
    std::vector<Taken> taken;
    double quickest = std::numeric_limits<double>::infinity();
    const auto measureOne = [&] {
        double slowest = 0;
        const double value = measure([&] {
            const double pace = PaceNanoseconds();
            slowest = std::max(slowest, pace);
            quickest = std::min(quickest, pace);
        });
        if (slowest == 0) {
            throw std::logic_error("a measurement at a quick pace gauged none");
        }
        return Taken{value, slowest};
    };
    const auto quick = [&] {
        return std::ranges::count_if(taken, [&](const Taken& one) { return one.pace <= SlowPace * quickest; });
    };
    GaugePaceBefore();
    measureOne();
    while (static_cast<int>(taken.size()) < most && (static_cast<int>(taken.size()) < count || quick() < count)) {
        taken.push_back(measureOne());
    }
    GaugePaceAfter();
    return LeastInTakenOrder(taken, count, &Taken::pace);
}

double GaugedWork::Time(const std::function<void()>& work) {
    Gauges& piece = gauges.emplace_back();
    piece.before = Gauge();
    const long givenWay = TimesGivenWay();
    const double taken = MillisecondsOf(work);
    piece.gaveWay = TimesGivenWay() != givenWay;
    piece.after = Gauge();
    return taken;
}

double GaugedWork::Disturbance(std::size_t piece) const {
    const Gauges& judged = gauges.at(piece);
    if (judged.gaveWay) {
        return std::numeric_limits<double>::infinity();
    }
    std::vector<double> all;
    for (const Gauges& each : gauges) {
        all.push_back(each.before);
        all.push_back(each.after);
    }
    return std::max(judged.before, judged.after) / Percentile(all, PaceShare);
}

Rounds GaugedWork::LeastDisturbed(int count, int most, const std::function<Round()>& round) {
    round();
    std::vector<Round> taken;
    const auto undisturbed = [&] {
        return std::ranges::count_if(taken,
                                     [&](const Round& one) { return Disturbance(one.piece) <= UndisturbedGauge; });
    };
    while (static_cast<int>(taken.size()) < most && (static_cast<int>(taken.size()) < count || undisturbed() < count)) {
        taken.push_back(round());
    }
    std::ranges::stable_sort(taken, {}, [&](const Round& one) { return Disturbance(one.piece); });
    Rounds values;
    for (int kept = 0; kept < count && kept < static_cast<int>(taken.size()); ++kept) {
        values.push_back(taken[static_cast<std::size_t>(kept)].value);
    }
    return values;
}

void Remember(const std::string& key, const std::string& value) {
    if (!RememberedFolder().empty()) {
        std::ofstream(std::filesystem::path(RememberedFolder()) / key) << value;
    }
}

std::string Recalled(const std::string& key) {
    if (RememberedFolder().empty()) {
        return "";
    }
    std::ifstream file(std::filesystem::path(RememberedFolder()) / key);
    std::string value;
    std::getline(file, value);
    return value;
}

namespace {

/// The argument that starts a process which starts the app once on a fresh data folder, given after it, and closes it.
constexpr std::string_view SeedArgument = "--seed";

/// The local server's folder that the apps of this run copy (`CreateAppFolder`), made by the first of them to need it,
/// while the others that need it wait: a process started afresh starts the app once on a fresh folder, seeding its
/// server and resizing the menu's covers, and closes it, so that its database is whole and closed before it is copied.
const std::string& SeededServerFolder() {
    static const std::string seeded = [] {
        const std::filesystem::path remembered(RememberedFolder());
        const std::string folder = remembered / "seeded-server";
        const int lock = open((remembered / "seeded-server.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock < 0 || flock(lock, LOCK_EX) != 0) {
            throw std::runtime_error("could not lock the seeded server's folder");
        }
        if (!FolderExists(folder)) {
            const std::string started = CreateTemporaryFolder();
            std::string program = "tavrik-bench", seed(SeedArgument);
            char* arguments[] = {program.data(), seed.data(), const_cast<char*>(started.c_str()), nullptr};
            pid_t process = -1;
            int status = 1;
            std::fflush(nullptr);
            // The program's own path rather than "/proc/self/exe": under valgrind that is valgrind's tool, which will
            // not start, while the link itself reads as the program.
            const std::string self = std::filesystem::read_symlink("/proc/self/exe");
            const bool closed = posix_spawn(&process, self.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
                                waitpid(process, &status, 0) == process && WIFEXITED(status) &&
                                WEXITSTATUS(status) == 0 && FolderExists(JoinPath(started, "server"));
            if (closed) {
                // Copied whole before it takes its name, so that no process finds a part of it.
                const std::string copying = folder + ".copying";
                RemoveFolder(copying);
                std::filesystem::copy(JoinPath(started, "server"), copying, std::filesystem::copy_options::recursive);
                std::filesystem::rename(copying, folder);
            }
            RemoveFolder(started);
            if (!closed) {
                close(lock);
                throw std::runtime_error("the app that seeds the server's folder failed");
            }
        }
        close(lock);
        return folder;
    }();
    return seeded;
}

}  // namespace

std::string CreateAppFolder() {
    const std::string folder = CreateTemporaryFolder();
    if (!RememberedFolder().empty()) {
        std::filesystem::copy(SeededServerFolder(), JoinPath(folder, "server"),
                              std::filesystem::copy_options::recursive);
    }
    return folder;
}

double AppProcessorMilliseconds() {
    const auto milliseconds = [](clockid_t clock) {
        timespec time{};
        clock_gettime(clock, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    double taken = milliseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream name(thread.path() / "comm");
        std::string line;
        if (std::getline(name, line) && line == server::ThreadName) {
            // The clock of another thread of this process, by its id, as the kernel numbers such clocks.
            const auto id = static_cast<clockid_t>(std::stoi(thread.path().filename().string()));
            taken -= milliseconds(static_cast<clockid_t>((~static_cast<unsigned>(id) << 3) | 6));
        }
    }
    return taken;
}

namespace {

/// The start of a process that `InFreshProcessesAtOnce` started afresh: it measures its figure again, up to where it
/// takes its own rounds and ends. Its exit status says whether it went well.
int MeasureAfresh(const std::string& told) {
    std::vector<std::string> fields(1);
    for (const char each : told) {
        if (each == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += each;
        }
    }
    if (fields.size() != 7) {
        return 1;
    }
    const int shared = std::stoi(fields[1]);
    const int turn = std::stoi(fields[2]);
    const int reached = std::stoi(fields[3]);
    const std::size_t processes = std::stoul(fields[4]);
    // What it shares goes no further than this process, as the app may start programs of its own.
    for (const int descriptor : {shared, turn, reached}) {
        if (descriptor >= 0) {
            fcntl(descriptor, F_SETFD, FD_CLOEXEC);
        }
    }
    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, shared, 0);
    if (memory == MAP_FAILED) {
        return 1;
    }
    AfreshShared() = static_cast<Shared*>(memory);
    if (reached >= 0) {
        void* counts =
            mmap(nullptr, processes * sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED, reached, 0);
        if (counts == MAP_FAILED) {
            return 1;
        }
        JoinedGathering() = {static_cast<std::atomic<int>*>(counts), reached, processes, std::stoul(fields[5])};
    }
    TurnDescriptor() = turn;
    RememberedFolder() = fields[6];
    EndsWithMeasurement() = true;
    IsAfresh() = true;
    const auto figure = Immortal<Figures>().find(fields[0]);
    if (figure == Immortal<Figures>().end() || figure->second.group) {
        return 1;
    }
    try {
        figure->second.rounds();
        fmt::print(stderr, "{}: its measure took no rounds in a process started afresh\n", fields[0]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", fields[0], error.what());
    }
    return 1;
}

/// Starts the bench again with the kernel's placing of its memory at random turned off, unless it is off already: the
/// kernel otherwise lays out the program's code, heap, libraries and stacks anew at each start, and the processes that
/// measure are forked from the bench or started afresh by it, keeping its layout, so that each run drew one layout for
/// all its figures. Where code and data lie decides which of them share the processor's caches and its cache of page
/// addresses, and a figure moved with its run's layout apart from the others. Over eight runs taking turns, four of
/// each, runs in a row of the bench stood 3, 18 and 17 of 49 figures more than a tenth apart at layouts drawn anew and
/// 4, 7 and 4 at the same layout, and the median figure's step from one run to the next was 4.9% against 3.9%. Other
/// programs keep their layouts drawn at random; under valgrind, whose start this would leave behind, the bench goes on
/// as it is.
void KeepOneLayout(char** arguments) {
    const int now = personality(0xffffffff);
    if (UnderValgrind() || now == -1 || (now & ADDR_NO_RANDOMIZE) != 0 || personality(now | ADDR_NO_RANDOMIZE) == -1) {
        return;
    }
    execv("/proc/self/exe", arguments);
    // Not started again: this start goes on as it is.
    personality(now);
}

}  // namespace

}  // namespace tavrik

/// Prints a line for each of the figures named, or for all.
int main(int count, char** arguments) {
    tavrik::KeepOneLayout(arguments);
    // Its measuring processes are its own children, and keep its heap.
    tavrik::KeepHeapOnHugePages(arguments);
    tavrik::KeepCodeOnHugePages();
    // The app loads the transfer library at its first transfer; here it is loaded once, before any measuring process
    // starts, as the loader did when the program linked it, so that no figure's work loads it again.
    tavrik::Curl();
    if (count == 3 && arguments[1] == tavrik::AfreshArgument) {
        return tavrik::MeasureAfresh(arguments[2]);
    }
    if (count == 3 && arguments[1] == tavrik::SeedArgument) {
        // The app's own log stays out of the figures.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        tavrik::StartAndClose(arguments[2]);
        return 0;
    }
    std::vector<std::string> names(arguments + 1, arguments + count);
    if (names.empty()) {
        for (const tavrik::Order order : {tavrik::Order::Usual, tavrik::Order::Last}) {
            for (const auto& [name, measure] : tavrik::Immortal<tavrik::Figures>()) {
                if (measure.order == order) {
                    names.push_back(name);
                }
            }
        }
    }
    const auto start = std::chrono::steady_clock::now();
    tavrik::RememberedFolder() = tavrik::CreateTemporaryFolder();
    bool succeeded = true;
    std::set<std::string> measured;
    std::vector<tavrik::Taking> takings;
    for (const std::string& name : names) {
        if (measured.contains(name)) {
            continue;
        }
        const auto figure = tavrik::Immortal<tavrik::Figures>().find(name);
        if (figure == tavrik::Immortal<tavrik::Figures>().end()) {
            fmt::print(stderr, "{}: no such figure\n", name);
            succeeded = false;
            continue;
        }
        // A group's figures that were asked for, in the order asked.
        std::vector<std::string> together{name};
        for (const std::string& other : names) {
            const auto found = tavrik::Immortal<tavrik::Figures>().find(other);
            if (figure->second.group && other != name && found != tavrik::Immortal<tavrik::Figures>().end() &&
                found->second.group == figure->second.group && std::ranges::find(together, other) == together.end()) {
                together.push_back(other);
            }
        }
        measured.insert(together.begin(), together.end());
        takings.push_back({.names = together, .measure = &figure->second});
    }
    succeeded &= tavrik::TakeAll(takings);
    tavrik::RemoveFolder(tavrik::RememberedFolder());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    fmt::print(stderr, "{} figure{} in {:.0f} s\n", names.size(), names.size() == 1 ? "" : "s", took.count());
    return succeeded ? 0 : 1;
}
