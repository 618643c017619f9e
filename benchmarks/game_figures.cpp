#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <numeric>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "benchmarks/bare_physics.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "challenges/challenges_service.h"
#include "engagement/analytics/performance_diagnostics.h"
#include "engine/graphs/flow_nodes.h"
#include "engine/physics/physics_body.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/workers.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/save_game_controller.h"
#include "tests/behaviours/graph_draft.h"
#include "tests/challenges/held_challenges.h"

namespace tavrik {
namespace {

/// The rounds of a ratio, and of a figure measured in processes of its own.
constexpr int RatioRounds = 7;
/// Fewer for a growth, whose large side takes seconds to start: three large processes side by side in each.
constexpr int GrowthRounds = 4;
constexpr int LargeAtOnce = 3;
/// `open_growth`, `frame_growth` and `graph_frame_vs_plain` are the fastest of this many processes of their side over
/// the fastest of as many plain ones.
constexpr std::size_t GrowthFastestOf = 4;
/// The most processes of the openings side by side: two rounds' with the large game, or three later rounds' without
/// it. A round's with the large game and a later one's (batches of 9, 9, 9 and 6) took 23-30 s of a bench that had
/// outgrown its five minutes, on a machine whose frames ran at under half the pace.
constexpr std::size_t MostAtOnce = 12;

/// Each round starts the crates falling again from the same places, at rest. The draft's rotating screenshots, which a
/// test play draws now and then, are drawing, and stop first.
Rounds GameFrameOverBarePhysics() {
    constexpr int Steps = 150;
    const CubeField field = CubeField::Usual();
    const Vector3 corner{-75.f + 1.5f, 0, -60.f + 1.5f};
    BenchGame bench;
    for (const Vector3 position : field.fixed) {
        SaveGameSceneAsset& block = bench.Put("x_block", corner + position);
        block.scale = block.targetScale = Vector3::One / 2;
    }
    std::vector<int> crates;
    for (const Vector3 position : field.falling) {
        crates.push_back(bench.Put("x_crate", corner + position).id);
    }
    bench.Run();
    SceneSnapshot::StopScreenshotRoutine();
    const auto game = [&] {
        for (std::size_t index = 0; index < crates.size(); ++index) {
            const Ref<X_Asset> crate = X_Assets::GetAssetById(crates[index]);
            crate->transform->SetPose(corner + field.falling[index], {});
            const Ref<PhysicsBody> body = crate->GetComponent<PhysicsBody>();
            body->SetVelocity({});
            body->SetAngularVelocity({});
            body->WakeUp();
        }
        return MillisecondsOf([] {
            for (int step = 0; step < Steps; ++step) {
                FrameLoop::Step(Clock::FixedStep());
            }
        });
    };
    return Alternate(RatioRounds, game, [&] { return BarePhysicsMilliseconds(field, Steps); });
}

/// Fifty enemies in two rings around the player, among 2000 assets, running.
void RunFight(BenchGame& bench) {
    constexpr int Enemies = 50;
    bench.PutEnemies(Enemies);
    bench.Furnish(2000 - Enemies - 1);
    bench.Run();
}

/// `fight_challenges_ratio`: `fight_frame_ms` while the player lands a hit every frame, far more often than in a real
/// fight, and the season counts each towards a weekly challenge of damage, over the same with the season deaf to hits.
/// The two kinds of frame take turns in blocks of ten within each run, so that the machine's load weighs on both alike;
/// the frame after each turn goes untimed, as turning the season's ear on and off slows it. Each run counts from 0, so
/// that none crosses the challenge's tier.
Rounds FightWithChallenges(BenchGame& bench, int frames, int runs) {
    ChallengesService* service = ChallengesService::Instance;
    if (!service) {
        throw std::runtime_error("the app made no season");
    }
    const ChallengeId damage{"weekly_dealdamage"};
    HoldChallenges(service->Writer(), {damage});
    ChallengesEventSubscriptionController& subscriptions = service->Subscriptions();
    subscriptions.UnsubscribeFromEvents();
    constexpr int Block = 10;
    const auto run = [&](int timed) {
        service->Writer().Storage().Find(damage)->Progress = 0;
        std::vector<double> counted;
        std::vector<double> deaf;
        for (int block = 0; block < 2 * timed / Block; ++block) {
            // Which goes first changes every pair of blocks.
            const bool counts = (block % 2 == 0) == (block / 2 % 2 == 0);
            if (counts) {
                subscriptions.SubscribeToEvents();
            }
            // The frame after the change goes untimed on both sides, as it bears the change's own cost.
            MessageBroker::Instance().Publish(DealDamageEvent{.DamageCount = 1});
            bench.app.Step();
            for (int frame = 0; frame < Block; ++frame) {
                (counts ? counted : deaf).push_back(MillisecondsOf([&] {
                    MessageBroker::Instance().Publish(DealDamageEvent{.DamageCount = 1});
                    bench.app.Step();
                }));
            }
            if (counts) {
                subscriptions.UnsubscribeFromEvents();
            }
        }
        if (service->Writer().Storage().Find(damage)->Progress != timed + timed / Block) {
            throw std::runtime_error("the season did not count each hit once");
        }
        return Percentile(counted, 0.99) / Percentile(deaf, 0.99);
    };
    // Once untimed, in four blocks of each kind: the fight has run for thousands of frames already, and what is new
    // here is the counting.
    run(4 * Block);
    Rounds rounds;
    for (int round = 0; round < runs; ++round) {
        rounds.push_back(run(frames));
    }
    subscriptions.SubscribeToEvents();
    return rounds;
}

/// One process of `fight_frame_ms`, the 99th percentile of each of the seven of 14 runs of 150 frames whose median
/// frame is least, of the frames that other programs disturbed least, so that neither a few slow frames nor one run
/// decides it; and `sampler_share`, the sampler's own work a frame, as at 60 frames a second with a window closing
/// every 3 seconds, over the median frame of the same runs. The sampler is timed after all the runs, after once
/// untimed, in rounds of four whole windows, so that each closes as many: its clock runs ahead of the game's, and the
/// game's own frames would otherwise find their windows closed. The draft's rotating screenshots, which a test play
/// draws now and then, are drawing, and stop first.
GroupRounds FightFramesOfOneProcess(const std::set<std::string>& asked) {
    constexpr int Runs = 14;
    constexpr int Kept = 7;
    constexpr int Frames = 150;
    BenchGame bench;
    RunFight(bench);
    SceneSnapshot::StopScreenshotRoutine();
    GroupRounds rounds;
    const std::vector<double> frames = bench.UndisturbedFrames(Runs * Frames, 2 * Runs * Frames);
    rounds["fight_frame_ms"] = PercentileOfQuietestRuns(frames, Runs, Kept, 0.99);
    const Rounds medians = PercentileOfQuietestRuns(frames, Runs, Kept, 0.5);
    if (asked.contains("fight_challenges_ratio")) {
        // Fewer frames than the fight's own, to keep the group short: one run in each process, all side by side once
        // every one has timed its fight, so that beside each lies the same work, which weighs on both sides alike.
        WaitForTheOthers();
        rounds["fight_challenges_ratio"] = FightWithChallenges(bench, 400, 1);
    }
    if (asked.contains("sampler_share")) {
        constexpr int WindowFrames = 3 * 60;
        constexpr int Steps = 4 * WindowFrames;
        double now = Clock::UnscaledNow();
        const auto sampler = [&] {
            return MillisecondsOf([&] {
                       for (int step = 0; step < Steps; ++step) {
                           now += FrameLoop::UsualFrame;
                           PerformanceDiagnostics::SampleFrame(now, static_cast<float>(FrameLoop::UsualFrame));
                       }
                   }) /
                   Steps;
        };
        sampler();
        const std::vector<double> samplers = Undisturbed(Kept, 4 * Kept, sampler);
        for (int run = 0; run < Kept; ++run) {
            rounds["sampler_share"].push_back(samplers[run] / medians[run]);
        }
    }
    return rounds;
}

/// The fight's frames, the season's counting and the sampler in eight processes, four side by side at a time, each
/// figure the median of all their rounds but the fight's frame, the run a tenth of the way up of the 56
/// (`Summary::LowTenth`): a whole process's runs stood apart from the next one's, so that the median of one process's
/// seven read 0.971-1.164 ms in 28 runs (a deviation of 4.5% of their mean), against 1.026-1.112 (2.8%) for the 28 runs
/// of four processes in 16, at load 17-45. On a slower machine, over eight whole runs in a row at load 4-30, the median
/// of the 28 still followed the processes that fell into a slow stretch for all their runs: 1.68-2.75 ms, 24.6% apart
/// on average over every pair of runs and 23 of the 28 pairs more than a tenth, where the third least read 1.51-1.76
/// (7.1%, 10 pairs, none among the last four runs) and the least 1.36-1.71 (10.6%, 14). Each process plays a fight of
/// its own: the enemies' chances differ, and the player had lost 230-340 hitpoints by the first timed frame in the four
/// processes of one run, so that the runs' slowest frames, the few in which the player is hit (about one frame in 33,
/// 0.10-0.14 ms longer in the animation, the late update and the layout), weigh differently in each, and four
/// processes were four draws of that. So eight take their turns, four at a time, as eight side by side would share the
/// caches: in 34 turns each by name with four, in three series at load 18-59, the figure moved 3.6-6.7% from run to run
/// within a series against 4.8-9.9%, one pair in a row of 33 more than a tenth apart against three, in 6.2 s for the
/// three figures rather than 3.2.
/// The eight take their turns in two parts of the run, four side by side in each, as the processes of one moment rise
/// and fall together and the machine's pace holds a level for tens of seconds (`parts`).
GroupRounds FightFrames(const std::set<std::string>& asked) {
    constexpr int Processes = 8;
    constexpr int AtOnce = 4;
    const std::vector<std::string> names{"fight_frame_ms", "fight_challenges_ratio", "sampler_share"};
    const std::vector<Rounds> all = FiguresInProcessesAtOnce(Processes, AtOnce, [&] {
        GroupRounds figures = FightFramesOfOneProcess(asked);
        std::vector<Rounds> ordered;
        for (const std::string& name : names) {
            ordered.push_back(std::move(figures[name]));
        }
        return ordered;
    });
    GroupRounds rounds;
    for (std::size_t index = 0; index < names.size() && index < all.size(); ++index) {
        if (!all[index].empty()) {
            rounds[names[index]] = all[index];
        }
    }
    return rounds;
}

/// Gives that many of the game's assets, after the player, a graph of 20 nodes that keeps them busy: it waits, turns
/// them, reads a stat and computes with it, for ever.
void GiveGraphs(BenchGame& bench, int count) {
    GraphDraft draft;
    const Guid number = draft.Variable("Number", {GraphValueType::Float, {}}, 1.f);
    const Guid sum = draft.Variable("Sum", {GraphValueType::Float, {}});
    const Guid repeat = draft.Add(FlowNodes::Repeat, draft.graph->root);
    const Guid sequence = draft.Add(FlowNodes::Sequence, repeat);
    draft.Add("0d783cab60fd446bb4d768334502687a", sequence, {{"SecondsToWait", 0.2f}});
    draft.LinkSelf(draft.Add("b004473832973b0d2fd864e5f3735066", sequence,
                             {{"Specific", true}, {"Action", 1}, {"Rotation", Vector3{0, 15, 0}}, {"Seconds", 0.5f}}));
    for (int i = 0; i < 7; ++i) {
        draft.Link(draft.Add("d362dd155da38d0e5c62e1adc65331c8", sequence, {{"Operator", i % 3}, {"B", 1.5f}}), "A",
                   number);
        const Guid set = draft.Add(FlowNodes::SetVariable, sequence);
        draft.Link(set, "Variable", sum);
        draft.Link(set, "Value", number);
    }
    // Last, since scenery without the stat's part fails the sequence, which the repeat then begins again.
    const Guid stat = draft.Add("18451d6320c14acb75510ffde89sc08e", sequence, {{"Stat", 7}});
    draft.LinkSelf(stat, "Agent");
    draft.Link(stat, "Float", number);
    for (int i = 1; i <= count && i < static_cast<int>(bench.game.assetsInScene.size()); ++i) {
        draft.GiveTo(bench.game, bench.game.assetsInScene[static_cast<std::size_t>(i)]);
    }
}

/// One process of the opening and frame figures, for a game of that many assets of which that many run a graph: the
/// processor time of opening it, and then, if it plays, the mean and median of the 300 frames of its test play, of at
/// most 900, that other programs disturbed least, not drawn: the draft's rotating screenshots, which a test play draws
/// now and then, are drawing, and stop first.
///
/// The opening's time is that of the app's own threads, as the file is read and the bundles are unpacked on workers:
/// from asking for the draft until all its assets exist, less the frames' usual work, measured on frames of the menu.
/// The save and the cover that entering the editor makes come after, and the local server's threads stand for another
/// machine. Beside other processes, it opens and plays its frames alone, and plays once they have all opened, with
/// theirs.
Rounds OpenAndPlay(int assets, int withGraphs, bool plays) {
    constexpr int UsualFrames = 60;
    BenchGame bench;
    bench.Furnish(assets - 1);
    GiveGraphs(bench, withGraphs);
    bench.Store();
    bench.app.Until([] { return PendingWork::Count() == 0; });
    double opening = 0;
    OneAtATime([&] {
        const double usualFrame =
            MillisecondsOf([&] { bench.app.Wait(UsualFrames * FrameLoop::UsualFrame); }) / UsualFrames;
        int frames = 0;
        bool isCreating = false;
        const double start = AppProcessorMilliseconds();
        bench.StartOpening();
        bench.app.Until(
            [&] {
                ++frames;
                isCreating |= SceneController::IsLoadingAssets;
                return isCreating && !SceneController::IsLoadingAssets;
            },
            120);
        SceneController::FinishAsyncInstantiation();
        opening = AppProcessorMilliseconds() - start - usualFrame * (frames - 1);
    });
    if (X_Assets::Assets.Count() < assets) {
        throw std::runtime_error("not all the assets were made");
    }
    if (!plays) {
        return {opening};
    }
    WaitForTheOthers();
    bench.FinishOpening();
    bench.Play();
    // A screenshot took 6-7 ms of the main thread, about every 220 frames: one or two of them fell among the 300, and
    // moved the 2,000-asset game's mean frame of 0.09 ms by a quarter.
    SceneSnapshot::StopScreenshotRoutine();
    std::vector<double> times;
    OneAtATime([&] { times = bench.UndisturbedFrames(300, 900); });
    return {opening, std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size()),
            Median(times)};
}

/// `open_2000_ms`, and 8,000 assets (`*_growth`) and 500 graphs (`graph_*_vs_plain`) over the same 2,000-asset game, by
/// its opening and by its frames. A process of each game serves every figure that the game's side is in: each round
/// has a process of each game that the figures asked for need, side by side with the round's others and with those of
/// another round where there is room (below), after one untimed process of the plain game that brings the files they
/// all read into memory, unless earlier test plays of the run read them; and the plain game once more a round, opening
/// only. Each process opens and times its frames alone, and plays with the others once
/// all have opened (`WaitForTheOthers`), as one after another the group took about 30% longer for the same figures.
/// Each figure is the fastest of its processes, and each round of a ratio its side's process over the plain game's
/// fastest of as many processes (`FastestOfAsMany`): a whole process of any of the games ran up to half as slow again
/// as the others at the same work, its opening or every one of its frames: in three runs in a row the median of the
/// plain game's 14 openings read 263-308 ms, and in three more their fastest 237-245; and a round over the plain
/// process beside it carried that process's fortune as well as its own. Each game has a process of its own: a second
/// game opened in the same app found 22 MB that the first had made and took 1-2 thousand page faults against 9-10, and
/// its frames drew a pace of their own (two plays of the plain game in one process read 0.098 and 0.177 ms a median
/// frame).
///
/// The growths take three large processes side by side a round, 12 in all, each opening and timing its frames alone:
/// a large opening spread by 7-10% from process to process, and the fastest of four large processes, one a round,
/// moved by 4.5-5.6% from run to run, the fastest of four of 12 (`Summary::FastestOfFour`) by 2.1-2.5% at load 14-51
/// and 3.7% at load 1-2. The large game's processes also fall into a quick pace and a usual one at random (in one run
/// five of 12 read 0.097-0.101 ms a mean frame, the others 0.106-0.121), and on the same processes the median over the
/// plain game's median moved by 2.0-2.7% from run to run, the fastest of four by 3.4-3.8%; yet on a slower machine,
/// over eight whole runs in a row at load 4-30, the median of 12 over the median of 7 read 1.147-1.434 (a mean of 9.3%
/// over every pair, 12 of 28 pairs more than a tenth apart), and the fastest of four over the fastest of four, as
/// `open_growth` is taken, 1.171-1.329 (5.8%, 5 of 28), so `frame_growth` is taken so too, and so is
/// `graph_frame_vs_plain`: 1.378-1.487 (3.3%) against 1.370-1.504 (3.9%) for its fastest of 7 over the fastest of as
/// many.
GroupRounds OpeningsAndFrames(const std::set<std::string>& asked) {
    enum Side { Large, Plain, Graphs, PlainOpening };
    const bool plays = asked.contains("frame_growth") || asked.contains("graph_frame_vs_plain");
    const bool grows = asked.contains("open_growth") || asked.contains("frame_growth");
    const bool graphs = asked.contains("graph_open_vs_plain") || asked.contains("graph_frame_vs_plain");
    const bool opens =
        asked.contains("open_2000_ms") || asked.contains("open_growth") || asked.contains("graph_open_vs_plain");
    const auto game = [plays](Side side) {
        return [side, plays] {
            return OpenAndPlay(side == Large ? 8000 : 2000, side == Graphs ? 500 : 0, plays && side != PlainOpening);
        };
    };
    const auto measure = [&](Side side) { return InOwnProcess(game(side)); };
    if (!BenchGame::PlayedBefore(BenchGame::Kinds(0, 1999))) {
        measure(Plain);
    }
    // Each batch's processes run side by side, each opening and timing its frames alone; each round's go to the first
    // batch with room for them, so that the rounds after the large game's join those with it (batches of 12, 12 and 9
    // rather than seven of 6 and 3), as each batch waits on its slowest setup: on a slower machine, in six runs by
    // name taking turns with six of main's at load 19-39, the group took 40-51 s against 46-55, its figures alike.
    std::vector<std::vector<Side>> batches;
    for (int round = 0; round < RatioRounds; ++round) {
        std::vector<Side> sides;
        if (grows && round < GrowthRounds) {
            sides.insert(sides.end(), LargeAtOnce, Large);
        }
        sides.push_back(Plain);
        if (graphs) {
            sides.push_back(Graphs);
        }
        if (opens) {
            sides.push_back(PlainOpening);
        }
        if (round % 2 == 1) {
            std::ranges::reverse(sides);
        }
        auto batch = std::ranges::find_if(
            batches, [&](const std::vector<Side>& each) { return each.size() + sides.size() <= MostAtOnce; });
        if (batch == batches.end()) {
            batch = batches.emplace(batches.end());
        }
        batch->insert(batch->end(), sides.begin(), sides.end());
    }
    std::map<Side, std::vector<Rounds>> taken;
    for (const std::vector<Side>& batch : batches) {
        std::vector<std::function<Rounds()>> games;
        for (const Side side : batch) {
            games.emplace_back(game(side));
        }
        std::vector<Rounds> processes = InProcessesSideBySide(games);
        for (std::size_t process = 0; process < processes.size(); ++process) {
            taken[batch[process]].push_back(std::move(processes[process]));
        }
    }
    // The plain game's value of each kind: its openings, its mean frame and its median frame.
    const auto plain = [&](std::size_t figure) {
        std::vector<double> values;
        for (const Side side : {Plain, PlainOpening}) {
            for (const Rounds& process : taken[side]) {
                if (figure < process.size()) {
                    values.push_back(process[figure]);
                }
            }
        }
        return values;
    };
    GroupRounds rounds;
    rounds["open_2000_ms"] = plain(0);
    // Each round of a ratio is its side's process over `reference` of the plain game's values of the same kind.
    const auto over = [&](const char* name, Side side, std::size_t figure,
                          const std::function<double(const std::vector<double>&, std::size_t)>& reference) {
        Rounds ratios;
        for (const Rounds& process : taken[side]) {
            if (figure < process.size()) {
                ratios.push_back(process[figure]);
            }
        }
        // Openings alone give no frames.
        if (ratios.empty()) {
            return;
        }
        const double base = reference(plain(figure), ratios.size());
        for (double& ratio : ratios) {
            ratio /= base;
        }
        rounds[name] = std::move(ratios);
    };
    // The plain game's fastest of as many as the growths take, whatever the count of the other side.
    const auto fastestOfGrowths = [](const std::vector<double>& values, std::size_t) {
        return FastestOfAsMany(values, GrowthFastestOf);
    };
    if (grows) {
        over("open_growth", Large, 0, fastestOfGrowths);
        over("frame_growth", Large, 1, fastestOfGrowths);
    }
    if (graphs) {
        over("graph_open_vs_plain", Graphs, 0, &FastestOfAsMany);
        over("graph_frame_vs_plain", Graphs, 2, fastestOfGrowths);
    }
    return rounds;
}

/// Each round is a save and the two seconds after it, after one untimed, in each of three processes: the save's frame
/// walks the whole scene, and one process of a run had every save a tenth slower than the others' (7.7-9.7 ms against
/// 7.1-7.9), so that one of four quiet runs stood 10% apart; the figure is the median of all 27. The three run side by
/// side, saving at once: in nine runs taking turns with nine whose processes saved in turns (`OneAtATime`), at load
/// 15-30, the figure read 9.28-11.66 ms against 9.74-12.11 (a mean of 11.03 against 10.95), in 3.8-6.0 s rather than
/// 8.4-11.9. A save's frame runs at the memory's pace of the moment, save by save: its snapshot took 3.1-3.7 ms or
/// 4.6-5.6 and its cover's draw 1.9-2.4 or 2.8-3.6, the two slow together, and of 8 slow saves in 30 at load 11, 7 had
/// the memory's gauge around them over 10.5 ns, of 22 quick ones 6. So each process keeps the nine of at most 27 saves
/// whose memory ran quickest (`AtQuickPace`), gauged before the usual frame that comes before a save and right after
/// the save's frame.
/// On a machine whose frames ran at under half the pace, a save's frame read 6.2-8.0 ms or 8.6-11.5, save by save, in
/// one process alone as in three, and the share of slow saves moved from a few to nearly all over minutes, so that the
/// median of the 27 stood more than a tenth apart in eight of twelve pairs of quiet runs in a row. The memory's
/// quickest nine of 27 kept as many slow ones as all 27 held (12-18 of 27, in three runs of each taking turns), while
/// the arithmetic gauge of `GaugedWork` read 1.6-2.7 times its pace around every one of 11 slow saves in 81, and under
/// 1.5 around most quick ones. So each process takes 18 saves after the untimed one and keeps the six that the
/// arithmetic gauge found least disturbed: in runs taking turns with the memory's nine of 27, the least disturbed nine
/// of 27 read 6.99-7.62 ms against 7.48-8.75 (five each at load 4-5), and the six of 18 6.72-6.93 against 6.84-7.30
/// (four each at load 3, in 3.9 s rather than 2.7).
/// The median of the 18 kept still followed how many of them the host slowed: over nine pairs of quiet runs in a row
/// it stood more than a tenth apart in four (13.2% from run to run, 6.89-10.27 ms), where the mean of the three fastest
/// of the same rounds stood so in three (7.1%, 6.62-8.13), as over 21 pairs of the builds before, whose rounds were
/// taken as the memory's quickest nine of 27, in 13 against 7 (17.7% against 9.7%). A save's frame is timed by the
/// wall clock, which other programs only lengthen, so the figure is that mean.
Rounds AutosaveFrame() {
    constexpr int Processes = 3;
    constexpr int Saves = 6;
    constexpr int MostSaves = 3 * Saves;
    constexpr int FramesAfter = 120;
    return InProcessesAtOnce(Processes, Processes, [] {
        BenchGame bench;
        bench.Furnish(1999);
        bench.Store();
        bench.Open();
        bench.app.Wait(3);
        GaugedWork gauged;
        const auto save = [&] {
            // A player's save follows a usual frame.
            bench.app.Step();
            const double first = gauged.Time([&] {
                // With the draft's cover, as a save that comes due in the editor takes one.
                SaveGameController::ForceSave(true);
                bench.app.Step();
            });
            return GaugedWork::Round{std::max(first, std::ranges::max(bench.Frames(FramesAfter))), gauged.Count() - 1};
        };
        return gauged.LeastDisturbed(Saves, MostSaves, save);
    });
}

/// The process's peak resident memory, in a process of its own: none goes untimed, as the files that the first reads
/// and the later find cached count alike in it. One, as the processes of a run agreed within ±2% and four runs in a row
/// of two each within 267-279 MB.
double PeakMemory() {
    BenchGame bench;
    Screen::SetWindowSize(1280, 720);
    bench.Furnish(1999);
    bench.Run();
    for (int frame = 0; frame < 60; ++frame) {
        FrameLoop::Step(FrameLoop::UsualFrame, Drawing::Draw);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

const Figure gameFigures[] = {{"frame_vs_bare_physics", &GameFrameOverBarePhysics},
                              {"autosave_frame_ms", &AutosaveFrame, Summary::LeastThree, Order::Usual, Scratch::Disk},
                              {"peak_memory_mb", [] { return Rounds{PeakMemory()}; }}};

const FigureGroup fightFrames{{{"fight_frame_ms", Summary::LowTenth}, {"sampler_share"}, {"fight_challenges_ratio"}},
                              &FightFrames,
                              Order::Usual,
                              nullptr,
                              Scratch::Memory,
                              2};

const FigureGroup openingsAndFrames{{{"open_2000_ms", Summary::Least},
                                     {"open_growth", Summary::FastestOfFour},
                                     {"frame_growth", Summary::FastestOfFour},
                                     {"graph_open_vs_plain", Summary::Least},
                                     {"graph_frame_vs_plain", Summary::FastestOfFour}},
                                    &OpeningsAndFrames};

}  // namespace
}  // namespace tavrik
