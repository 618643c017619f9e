#include <cmath>
#include <numeric>
#include <vector>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/model/x_assets.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_mount.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"
#include "game/scenes/scene_snapshot.h"
#include "world/assets_culling.h"

namespace tavrik {
namespace {

/// Places them evenly on a ring about the origin, each turned along it.
void PutRing(BenchGame& bench, const char* slug, int count, float radius, float from, float arc) {
    for (int index = 0; index < count; ++index) {
        const float degrees = from + arc * static_cast<float>(index) / static_cast<float>(count);
        const Quaternion turn = Quaternion::Euler(0, degrees, 0);
        bench.Put(slug, turn * Vector3::Forward * radius).rotation = turn * Quaternion::Euler(0, 90, 0);
    }
}

/// Has the assets' culling pass, every second frame, fall on the frames without a fixed step, one in six, as the frames
/// are a sixtieth of a second and the steps a fiftieth: where it falls is otherwise drawn by how a process's opening
/// went, and where it falls on three of the five frames that step rather than two, the frames in which the car's
/// contacts are solved as well came out slower, and processes of the two kinds stood some 15% apart.
void CullWithoutAStep(BenchGame& bench) {
    float fraction = Clock::FixedStepFraction();
    for (bool stepped = true; stepped;) {
        bench.app.Step();
        // Without a step the frame only takes the fraction on towards the next one.
        stepped = Clock::FixedStepFraction() <= fraction;
        fraction = Clock::FixedStepFraction();
    }
    for (int frame = 1; frame < 6; ++frame) {
        bench.app.Step();
    }
    // The next frame is the next without a step: the pass falls on it, and from there on every second frame.
    AssetsCulling& culling = *X_Assets::instance->GetComponent<AssetsCulling>();
    const float interval = culling.updateInterval;
    culling.updateInterval = 0;
    bench.app.Step();
    culling.updateInterval = interval;
}

/// 2,000 assets, of which 20 cars, 6 boats, 6 planes and 6 tanks stand on a ring beyond the village. The player rides
/// one more car round and round in the clearing with the gas and the wheel held; the 99th percentile of each of the
/// seven of 14 runs of 300 frames whose median frame is least, of the frames that other programs disturbed least, not
/// drawn. The draft's rotating screenshots are drawing, and stop first.
Rounds DriveFrames() {
    BenchGame bench;
    // Slow enough to keep to its circle in the clearing.
    const int ridden = bench.Put("x_buggy", {4, 0, 0}, {{"CustomMaxSpeed", "35"}}).id;
    PutRing(bench, "x_buggy", 19, 125, 0, 120);
    PutRing(bench, "x_speedboat", 6, 125, 120, 40);
    PutRing(bench, "x_propplane", 6, 125, 160, 80);
    PutRing(bench, "x_tank", 6, 125, 240, 120);
    bench.Furnish(2000 - static_cast<int>(bench.game.assetsInScene.size()));
    bench.Run();
    SceneSnapshot::StopScreenshotRoutine();
    X_Asset* car = X_Assets::GetAssetById(ridden);
    X_Assets::CurrentPlayerAsset->CharacterAsset->Mount->RequestMount(car);
    bench.app.Wait(2);
    if (X_Assets::CurrentPlayerAsset != car) {
        throw std::runtime_error("the player is not in the car");
    }
    InputFeed::Press(KeyCode::W);
    InputFeed::Press(KeyCode::D);
    bench.app.Wait(2);
    CullWithoutAStep(bench);
    constexpr int Runs = 14;
    constexpr int Frames = 300;
    Rounds figures = PercentileOfQuietestRuns(bench.UndisturbedFrames(Runs * Frames, 2 * Runs * Frames), Runs, 7, 0.99);
    if (car->VehicleAsset->CarController->CurrentSpeedKmh() < 10) {
        throw std::runtime_error("the car is not driving");
    }
    InputFeed::Release(KeyCode::W);
    InputFeed::Release(KeyCode::D);
    return figures;
}

/// The median of the 56 runs of eight processes, four side by side at a time, as a whole process's frames stand apart
/// from the next one's. A run's percentile, the third slowest of its 300 frames, is one of the frames with the assets'
/// culling pass over the third of each lap of the car's circle where those frames are heaviest; the pass reads 50 of
/// the 2,000 assets' objects afresh each time, and now and then a process runs on a processor that serves those reads
/// several times faster for seconds (a pass that switched nothing took 0.002-0.004 ms rather than 0.008-0.010, over the
/// same assets switched on and off in all, and in one process 0.004 on one processor and 0.009 on another), its runs a
/// fifth below the other three's. The run a tenth of the way up from the least then came from that one process: in 40
/// runs by name at load 31-45 it read 0.161-0.239 ms (9.4% from run to run, 9 of 39 pairs more than a tenth apart)
/// where the median of the same rounds read 0.200-0.259 (4.7%, 3 of 39). Each process has its culling pass where
/// `CullWithoutAStep` puts it, so that its frames are of the same kinds as the others'. The four processes of one
/// moment rise and fall together as the machine's pace holds a level for tens of seconds (0.16 ms in one minute and
/// 0.22 in another at the same load), so the figure takes two parts of two processes each: in 15 turns each by name
/// at load 50-75, with a figure of 10-14 s between its parts, it read 0.177-0.213 ms (5.4% from run to run, 3 of 14
/// pairs more than a tenth apart) where the median of four at one moment, of the build before's rounds in the same
/// turns, read 0.150-0.237 (11.3%, 8 of 14), in about a second longer. Each part took four, and now the eight take
/// four parts spread over the run, two in each. On a machine whose frames ran at under half the pace, where they read
/// 0.421-0.438 ms in five quiet runs in a row, the bench had outgrown its five minutes: now six take three parts.
/// There, as the gallery's frames do, a process's runs stand at one of two paces as a whole, about 0.30 ms or 0.36, and
/// the median of the 42 followed how many of the six drew the quicker: over 24 quiet runs in eight series it stood more
/// than a tenth apart in 3 of the 16 pairs in a row, where the slowest process's median, of the same rounds, did in
/// none. So each process gives its median, and the figure was the greatest of the six. Then the host drew the quicker
/// pace for most processes: over the next 24 quiet runs, in 22 pairs in a row, all six drew it in three runs and the
/// greatest stood more than a tenth apart in three pairs, where the mean of the three fastest of the same processes
/// read 0.296-0.325 ms and stood apart in none, nor in the eight pairs of the twelve runs before. So the figure is that
/// mean (`Summary::LeastThree`): the quicker pace unless at most two of the six drew it.
Rounds DriveFrame() {
    return InProcessesAtOnce(6, 2, [] { return Rounds{Median(DriveFrames())}; });
}

/// The mean of whole frames of one fixed step each, with 200 of that asset parked in a grid beside the player once it
/// has come to rest: of the 300 of at most 900 that other programs disturbed least, as the mean of 300 steps in a row,
/// some 50 ms in all, moved by a third between processes when another program shared the processor's core for a part
/// of them.
double ParkedStep(const char* slug) {
    constexpr int Count = 200;
    constexpr int Steps = 300;
    BenchGame bench;
    for (int index = 0; index < Count; ++index) {
        bench.Put(slug, {10.f + 3.f * static_cast<float>(index % 20), 0, 5.f * static_cast<float>(index / 20)});
    }
    bench.Run();
    // The draft's rotating screenshots are drawing, which a step here does not time: one to four fell among each
    // process's timed steps, each a step of 0.8-1.2 ms that drew and waited for the renderer's threads among steps of
    // 0.02, and the mean followed how many.
    SceneSnapshot::StopScreenshotRoutine();
    bench.app.Wait(4);
    std::vector<double> steps;
    OneAtATime([&] {
        steps =
            Undisturbed(Steps, 3 * Steps, [] { return MillisecondsOf([] { FrameLoop::Step(Clock::FixedStep()); }); });
    });
    return std::accumulate(steps.begin(), steps.end(), 0.0) / static_cast<double>(steps.size());
}

/// A fixed step among 200 parked cars over one among 200 resting crates, each side in a process of its own, seven of
/// each: the fastest of each side, one over the other. Whole processes of either side stood apart by more than the
/// ratio tells (a mean step of 0.050-0.065 ms among cars and 0.043-0.051 among crates in one run), and the median of
/// nine rounds' ratios read 1.24 and 1.01 in two quiet runs in a row, with rounds of 0.73-2.01; the fastest of each
/// read 1.20-1.24 in four runs in a row at load 31-35. Four processes at a time, each stepping while the others wait
/// (`OneAtATime`): in 14 runs taking turns with runs of one at a time, at load 8-22, they read 1.14-1.30 and once
/// 1.46, against 1.15-1.28 and once 1.82 in 23 runs, in 6-9 s rather than 12-19.
///
/// All that a parked car's step did beyond a crate's was its mount note looking for the player: each of the 200 hidden
/// notes waited in a routine of its own for a third of a second at a time, and the frame's waits, which went over the
/// 200 and resumed a dozen of them in every step, each reading its note, its asset and their parts far apart in
/// memory, took 12,600-13,100 processor cycles a frame against 610-670 among crates. The hidden notes are now checked
/// in one pass that reads only when their checks are due and asks memory for what those due read before checking
/// them: 6,200-6,500 cycles (a car's step of 0.064-0.066 ms in runs of 2,000 rather than 0.068-0.069, a crate's
/// 0.050-0.058). In 21 runs of each build in turn at load 2-30 the figure's median went from 1.24 to 1.20 (1.19-1.30,
/// over 1.2 in 20 of them, against 1.10-1.27, over it in 9). The rest is the same work for each asset, the sync of its
/// pose above all, reading a car's parts, which lie further apart in memory, more slowly: the measuring processes' heap
/// was not on huge pages (it grew 132 KB at a time, and none of it was huge in their memory maps), and with it moved
/// onto them by hand before the timed steps the figure read 1.09-1.16 in four runs at load 9-11, against 1.15-1.23 in
/// four without. With the heap's growth advised (`AdviseHeapGrowth`), in four runs by name taking turns with the build
/// before, 1.155-1.175 against 1.236-1.287.
Rounds ParkedCarsOverCrates() {
    return AlternateProcessesFastest(
        7, [] { return ParkedStep("x_buggy"); }, [] { return ParkedStep("x_crate"); },
        BenchGame::PlayedBefore({"x_knight", "x_crate"}), 4);
}

const Figure vehicleFigures[] = {{"drive_frame_ms", &DriveFrame, Summary::LeastThree, Order::Usual, Scratch::Memory, 3},
                                 {"parked_cars_vs_crates", &ParkedCarsOverCrates, Summary::Least}};

}  // namespace
}  // namespace tavrik
