#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavrik {

/// A figure's measurements, one a round of the same work after a warm-up. It is printed with their range beside it.
using Rounds = std::vector<double>;

enum class Summary {
    /// The usual figure.
    Median,
    /// The mean, for a few rounds that are processes each of which stands at one of two levels as a whole: it moves
    /// with the share at each, where the median of three jumps from one level to the other.
    Mean,
    /// For a time by the wall clock, which other programs only ever lengthen: the round that they disturbed least.
    Least,
    /// The mean of the three least rounds, for a least that one lucky round decides: a percentile of a few hundred
    /// requests, which chance moves, or of a quarter second that the machine happened to leave quicker than the rest;
    /// and for rounds that are processes each of which draws one of two paces as a whole: the quicker pace unless at
    /// most two processes drew it.
    LeastThree,
    /// The fastest of four rounds, on average over every choice of four (`FastestOfAsMany`), for rounds that are
    /// processes which each draw their pace as a whole: the fastest of four processes, which more of them decide.
    FastestOfFour,
    /// The round a tenth of the way from the least to the greatest (`Percentile`), for rounds taken in several
    /// processes each of which may draw a slow pace as a whole: the third least of 28, which a process in a slow
    /// stretch for all its runs moves less than it moves their median, and chance less than the least.
    LowTenth,
};

enum class Order {
    Usual,
    /// After all the usual ones, for work whose effects outlast it, as a crowd of clients and its files do.
    Last,
};

/// Where a measurement's data and temporary folders lie.
enum class Scratch {
    /// In memory, where the machine has a file system there: the app syncs each file that it writes, and on a disk that
    /// other programs keep busy the syncs and removals lengthened the setup, which no figure times (a tenth over six
    /// turns of each at loads of 15-66), and the disk's write-back slowed the fight's frames.
    Memory,
    /// On the disk, for a figure whose timed work writes files and is timed by the wall clock or includes the writing
    /// (the start, a link's handoff, a late join, the web player's page, the autosave's frames, the avatar creator's
    /// closing save), and for the server's crowds, whose files are part of their work.
    Disk,
};

/// One line of tavrik-bench: `const Figure start{"start_ms", &MeasureStart};` at file level. Each is measured in a
/// process of its own, by their names within an order, once what the one before wrote is on the disk.
///
/// A figure in `parts` takes its rounds at that many moments of the run, each a process of its own, spread evenly over
/// the figures of its order: one in its own place, and each of the others as many figures further on as there are of
/// that order over its parts, wrapping round to the first of them (so that those of a figure that comes after the usual
/// ones stay after them all). Each part starts its share of the processes that its measure asks `InProcesses` and the
/// like for (the second of two parts the later half), or takes its share of the rounds (`ShareOfRounds`), and the
/// figure is printed once, after its last part, from all their rounds: the machine's pace moves over tens of seconds,
/// so that a figure of a few seconds, taken in one stretch, followed whichever stretch it fell in.
class Figure {
public:
    Figure(const char* name, Rounds (*measure)(), Summary summary = Summary::Median, Order order = Order::Usual,
           Scratch scratch = Scratch::Memory, int parts = 1);
};

/// The rounds of each figure of a group, by name.
using GroupRounds = std::map<std::string, Rounds>;

/// Figures that the same processes of the app measure, as a 2,000-asset game's opening serves the opening figures and
/// its test play then the frame figures: `const FigureGroup openings{{{"open_2000_ms"}, ...}, &MeasureOpenings};`. The
/// measure is given those of its names that were asked for and gives each its rounds, running only the work that they
/// need. The group is measured in a process of its own when the first of them comes, and they print together, each with
/// the time of them all.
class FigureGroup {
public:
    struct Member {
        const char* name;
        Summary summary = Summary::Median;
    };

    /// `unavailable` says why the group cannot be measured here, or nothing; its figures are then skipped with that.
    /// In `parts`, as a figure alone may be (`Figure`).
    FigureGroup(std::initializer_list<Member> members, GroupRounds (*measure)(const std::set<std::string>& asked),
                Order order = Order::Usual, const char* (*unavailable)() = nullptr, Scratch scratch = Scratch::Memory,
                int parts = 1);
};

/// For a figure that compares two runs of the app, which a process starts only once, or that takes each round from a
/// fresh start.
Rounds InOwnProcess(const std::function<Rounds()>& measure);
double InOwnProcess(const std::function<double()>& measure);
/// The same for a measure that gives several figures' rounds, at most eight of 256 each; a figure may have none.
std::vector<Rounds> FiguresInOwnProcess(const std::function<std::vector<Rounds>()>& measure);

/// Whether this process is one of a measurement, which ends as soon as its measure gives its rounds: what the app
/// leaves then (its threads, its scenes, its files) goes with the process, unmeasured, and the bench removes the
/// temporary folders that it made.
bool& EndsWithMeasurement();
/// Shuts the app down and removes its data folder, unless the process ends with its measurement, which takes both.
void CloseApp(const std::string& dataFolder);

/// Takes the rounds in that many processes of their own, one after another, and gives them all (in a part of a figure
/// in parts, those of its share of the processes, as the three below do too): a process may stand apart from the next
/// as a whole (where its heap and code landed, which processors it ran on, whether another program shared their cores
/// for the length of it).
Rounds InProcesses(int processes, const std::function<Rounds()>& measure);
/// The same with `atOnce` of the processes running side by side: each draws its speed as a whole apart from the
/// others, as processes one after another do, so that the fastest of them is as fast, in a fraction of the time. For
/// work timed by its processor time rather than by the wall clock.
///
/// With `takenAgain`, each process gauges the memory's pace right before its first timed work and right after its last
/// (`Undisturbed`, `OneAtATime`): a chase through 1 MB, 2-4 ms. Once all have ended, as many of those whose quicker
/// gauge read more than 1.3 times the quickest process's as there are, up to `takenAgain` (in each part of a figure in
/// parts), are taken again, and the figure keeps the processes, as many as it asked for, whose memory read
/// quickest, in the order taken; its line says how many were taken again. On some machines a whole process runs its
/// memory-bound work at one of two paces, and a figure whose processes' spread is that pace otherwise follows how many
/// drew the slow one.
Rounds InProcessesAtOnce(int processes, int atOnce, const std::function<Rounds()>& measure, int takenAgain = 0);
/// The same with each process started afresh from the program rather than forked from this one, for a figure alone
/// whose measure gives what this gives: a forked process shares what the bench's own process set up before it (its
/// code's copy on huge pages, its relocated tables, where the libraries lie), which one run of the bench sets up once
/// for all its figures, while a process started afresh sets up its own. It measures the figure again up to here, where
/// it takes its rounds.
Rounds InFreshProcessesAtOnce(int processes, int atOnce, const std::function<Rounds()>& measure);
/// The same for a measure that gives several figures' rounds, as `FiguresInOwnProcess` does: each figure's of all the
/// processes, those taken again for their pace as a whole.
std::vector<Rounds> FiguresInProcessesAtOnce(int processes, int atOnce,
                                             const std::function<std::vector<Rounds>()>& measure, int takenAgain = 0);

/// Takes each measure's rounds in a process of its own, all of them side by side, as `InProcessesAtOnce` does with one:
/// for different work whose setups may run together while each times its own work alone (`OneAtATime`).
std::vector<Rounds> InProcessesSideBySide(const std::vector<std::function<Rounds()>>& measures);

/// Does the timed work of a process side by side with others (`InProcessesAtOnce`) once none of them sets up or times
/// anything, as they have come to their timed work too or ended, and holds them until it is done; in a process alone,
/// at once. Timed work beside another's setup or timing came out slower and less steady where it pages in memory (a
/// 2,000-asset game's opening, by a third).
void OneAtATime(const std::function<void()>& work);

/// Waits, holding up none of the others' timed work, until each process beside this one (`InProcessesAtOnce`) has come
/// here as often or ended, so that the untimed work after it runs side by side: a process's long untimed work between
/// two timed parts otherwise holds up the others' timed work, one process after another. Not within `OneAtATime`; in a
/// process alone, at once.
void WaitForTheOthers();

/// For a figure in parts that takes its rounds in the process of each part itself: the first and the end of this
/// part's share of them, as `InProcesses` takes its share of processes; all of them for a figure in one part.
std::pair<int, int> ShareOfRounds(int rounds);

/// The fastest of `count` of the values, on average over every choice of `count` of them. Where whole processes draw
/// their speeds, the fastest of more processes is likelier to be a fast one: a side of `count` processes over the
/// fastest of more leans up, and over the fastest of `count` of them alone carries those few processes' fortune.
double FastestOfAsMany(std::vector<double> values, std::size_t count);

/// Measures once untimed, and then that many rounds.
Rounds AfterWarmUp(int rounds, const std::function<double()>& measure);

/// Measures each side once untimed, and then both sides `rounds` times, taking turns at which goes first so that a
/// change in the machine's load weighs on both alike: each round's ratio of the first side to the second.
Rounds Alternate(int rounds, const std::function<double()>& first, const std::function<double()>& second);
/// The same, warmed by turns of both sides in the rounds' alternating order until two in a row, one of each order, take
/// no more than `fewPages` new pages of memory (at most eight), as a software renderer's memory grows over its first
/// frames and paging it in lengthens the rounds that do.
Rounds AlternateSettled(int rounds, const std::function<double()>& first, const std::function<double()>& second,
                        long fewPages = 0);
/// The same for sides that each take a process of their own, each round's from a fresh start: one untimed process of
/// the second side brings the files that both read into memory, unless they are there already, as when earlier figures
/// of the same run read them.
Rounds AlternateProcesses(int rounds, const std::function<double()>& first, const std::function<double()>& second,
                          bool isRead = false);
/// The same for sides whose processes stand apart as wholes by more than what the ratio tells: each round is its
/// process of the first side over the fastest process of the second, so that with `Summary::Least` the figure is the
/// fastest of each side's processes, one over the other, and the rounds' range is the first side's. With `atOnce`, the
/// sides take their turns that many processes at a time, side by side (`InProcessesAtOnce`).
Rounds AlternateProcessesFastest(int rounds, const std::function<double()>& first,
                                 const std::function<double()>& second, bool isRead = false, int atOnce = 1);

/// The middle value; the mean of the two middle ones for an even count.
double Median(std::vector<double> values);

/// The measured value at that share of the way from the least to the greatest, rounding down.
double Percentile(std::vector<double> values, double share);

/// The percentile of each of that many consecutive, equal runs of frames.
Rounds PercentileOfBlocks(const std::vector<double>& frames, int blocks, double share);

/// The percentile of each of the `kept` of that many consecutive, equal runs of frames whose median frame is least:
/// what slows a whole run, as other programs that share the processor's memory do, is left out with it.
Rounds PercentileOfQuietestRuns(const std::vector<double>& frames, int runs, int kept, double share);

/// The processor time of this thread that the work takes, which other programs disturb least.
double MillisecondsOf(const std::function<void()>& work);

/// How much slower than the pace a piece's gauges may be for it to count as undisturbed.
constexpr double UndisturbedGauge = 1.1;

/// Measures again and again, each time between two short pieces of fixed work that gauge this processor's pace, and
/// gives the values of that many measurements that other programs disturbed least, in the order taken. Processor time
/// still grows when other programs share the processor's caches and cores: a measurement counts as undisturbed when
/// this thread never had to give way during it and the gauges on both sides of it took at most 10% longer than the one
/// that a twentieth of all the gauges beat. It goes on until that many were undisturbed or it has measured `most`
/// times, and then gives the least disturbed. `before`, if any, prepares each measurement, untimed and unjudged.
std::vector<double> Undisturbed(int count, int most, const std::function<double()>& measure,
                                const std::function<void()>& before = {});

/// Gauges the memory's pace for `AtQuickPace`, right around the work that a round's figure follows.
using PaceGauge = std::function<void()>;

/// Measures again and again, after one untimed, for work whose processor time follows the memory's pace moment by
/// moment: each measurement gauges it (a chase through 1 MB, 2-4 ms, as `InProcessesAtOnce` does with `takenAgain`)
/// where it chooses, at least once, and counts at the slowest of its gauges. It goes on until that many measurements
/// read at most 1.3 times the quickest gauge of them all or it has measured `most` times, and gives the values of that
/// many whose memory ran quickest, in the order taken.
Rounds AtQuickPace(int count, int most, const std::function<double(const PaceGauge&)>& measure);

/// Times pieces of work that differ, as a round's frames do, each between two gauges of this processor's pace as
/// `Undisturbed` judges them, and tells afterwards how far other programs disturbed each: for a figure that is one of a
/// round's pieces, as its longest frame, whose round is taken again when that piece was disturbed.
class GaugedWork {
public:
    /// The processor time of this thread that the work takes. The pieces are numbered from 0 in the order timed.
    double Time(const std::function<void()>& work);
    std::size_t Count() const { return gauges.size(); }
    /// The slower of the piece's two gauges over the one that a twentieth of all the gauges so far beat: at most 1.1
    /// for an undisturbed piece, and without end when its thread had to give way during it.
    double Disturbance(std::size_t piece) const;

    /// A round's value, and the piece that decided it.
    struct Round {
        double value = 0;
        std::size_t piece = 0;
    };
    /// Takes rounds after one untimed, each timing its pieces here, until `count` of them had an undisturbed piece or
    /// it has taken `most`, and gives the values of the `count` whose pieces were disturbed least, least first.
    Rounds LeastDisturbed(int count, int most, const std::function<Round()>& round);

private:
    struct Gauges {
        double before;
        double after;
        bool gaveWay;
    };
    std::vector<Gauges> gauges;
};

/// Keeps what a figure found for the later figures of the same run of the bench, as the heaviest sample game that
/// another figure then plays: it lasts until the bench ends.
void Remember(const std::string& key, const std::string& value);
/// What a figure before this one remembered by that key in this run of the bench, or nothing.
std::string Recalled(const std::string& key);

/// A new data folder for an app of a measurement, which the caller removes. In a run of the bench it holds, as a
/// returning user's does, a local server's folder that has seeded from the baked content and resized the covers that
/// the menu shows: a copy of one that the first app of the run to need it left when it closed, so that no other app's
/// server takes that first start's work. Each app is a new user of its copy all the same.
std::string CreateAppFolder();

/// The processor time of the whole process so far, less that of the local server's threads, which stand for another
/// machine.
double AppProcessorMilliseconds();

}  // namespace tavrik
