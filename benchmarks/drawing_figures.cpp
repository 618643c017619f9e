#include <fmt/core.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <map>
#include <ranges>
#include <set>

#include "app/start_up.h"
#include "benchmarks/bare_drawing.h"
#include "benchmarks/figure.h"
#include "benchmarks/sample_frames.h"
#include "controls/cameras/cameras.h"
#include "engine/io/files.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/instantiate.h"
#include "game/play/game_manager.h"
#include "tools/drive/driver.h"
#include "tools/drive/returning_user.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "world/effects/post/ios_post_effects.h"

namespace tavrik {
namespace {

constexpr int DrawnWidth = 1280;
constexpr int DrawnHeight = 720;
constexpr int DrawingRounds = 16;

/// By the wall clock, since the drawing is spread over threads.
double MillisecondsPerFrame(const std::function<void()>& drawFrame, int frames = 10) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        drawFrame();
    }
    Graphics::Finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

void StepAndDraw() {
    FrameLoop::Step();
    Graphics::DrawOffScreen(DrawnWidth, DrawnHeight);
}

/// A ring of 192 triangles.
std::shared_ptr<Mesh> MakeRing() {
    constexpr std::uint32_t Around = 12;
    constexpr std::uint32_t Through = 8;
    auto mesh = std::make_shared<Mesh>();
    const auto vertex = [](std::uint32_t around, std::uint32_t through) {
        return around % Around * Through + through % Through;
    };
    for (std::uint32_t around = 0; around < Around; ++around) {
        for (std::uint32_t through = 0; through < Through; ++through) {
            const Vector3 offset = Quaternion::Euler(0, 0, 360.f * through / Through) * Vector3{0.25f};
            mesh->positions.push_back(Quaternion::Euler(0, 360.f * around / Around, 0) * (Vector3{0.5f} + offset));
            const std::uint32_t here = vertex(around, through);
            const std::uint32_t opposite = vertex(around + 1, through + 1);
            mesh->indices.insert(mesh->indices.end(), {here, vertex(around + 1, through), opposite, here, opposite,
                                                       vertex(around, through + 1)});
        }
    }
    mesh->CalculateNormals();
    mesh->Commit();
    return mesh;
}

/// The engine's side is a whole frame with the usual settings, sky and anti-aliasing included, but without shadows. All
/// the objects are in view. The bare side's main thread works on the vertices and never sleeps; the engine's sleeps in
/// its smoothing draw (0.5-2.3 ms a frame at load 17-28), as the renderer samples a picture that was drawn into only
/// once it has finished all the drawing queued, this frame's too. Most of the spread is the engine's own time in its
/// draws of the field: 21-26 ms a frame by process against the bare side's 18-20 while the engine flushed its drawing
/// every 300,000 indices, 20.7-21.9 against 18.5-19.3 in one call.
Rounds DrawingOverBareGlInProcess(int rounds) {
    Screen::SetWindowSize(DrawnWidth, DrawnHeight);
    Graphics::Settings().shadows = false;
    const std::shared_ptr<Mesh> ring = MakeRing();
    const Ref<SceneObject> field = SceneObject::Create("Field");
    std::vector<Vector3> places;
    for (int index = 0; index < 2000; ++index) {
        places.push_back({index % 50 * 2.f, 0, std::floor(index / 50.f) * 2});
        const Ref<SceneObject> object = SceneObject::Create("Ring", field->transform);
        object->transform->SetPosition(places.back());
        object->AddComponent<MeshRenderer>()->mesh = ring;
    }
    SceneObject::Create("Sun")->AddComponent<Light>()->transform->SetEulerAngles({50, 30, 0});
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->transform->SetEulerAngles({50, 0, 0});
    camera->Frame(Graphics::MeasureMeshes(*field), 1);

    StepAndDraw();
    // Otherwise the bare side, whose one call needs more memory at once, would pay for paging it in at every frame.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    const auto drawBare = PrepareBareDrawing(*ring, places, camera->WorldToClip(), DrawnWidth, DrawnHeight);
    // Each side's wall clock is nearly all its main thread's processor time (96% of the bare side's 11-25 ms a frame
    // and 93% of the engine's 14-28, at load 31-42), which follows the memory's pace of the moment, and that changes
    // within a tenth of a second: one run's rounds of six frames a side read 0.71-1.82. So a round is three frames a
    // side, gauged before, between and after, and a process keeps those of at most twice as many whose memory ran
    // quickest (`AtQuickPace`).
    constexpr int Frames = 3;
    const int mostRounds = 2 * rounds;
    const auto drawEngine = [] { return MillisecondsPerFrame(&StepAndDraw, Frames); };
    const auto drawBareFrames = [&] { return MillisecondsPerFrame(drawBare, Frames); };
    // Warmed alone, as the other drawing ratio is, until a turn in each order pages in nothing new.
    AlternateSettled(0, drawEngine, drawBareFrames);
    int round = 0;
    return AtQuickPace(rounds, mostRounds, [&](const PaceGauge& gauge) {
        const bool isEngineFirst = round++ % 2 == 0;
        gauge();
        const double first = isEngineFirst ? drawEngine() : drawBareFrames();
        gauge();
        const double second = isEngineFirst ? drawBareFrames() : drawEngine();
        gauge();
        return isEngineFirst ? first / second : second / first;
    });
}

/// A process's rounds may stand apart from the next one's as a whole: one run's 24 rounds read 0.80-1.10 but for one,
/// where the runs before and after read 0.96-1.45 and 0.81-1.79, with medians of 1.035 against 1.163 and 1.168. So the
/// figure is taken in three processes, in three parts of the run, each the median of its own twelve rounds. The three
/// stand at one of two levels, about 1.05 and 1.16, with the share at each moving from run to run, so that their median
/// jumped between the two: over 27 pairs of quiet runs in a row it stood more than a tenth apart in four (three of them
/// in one series, reading 1.16, 1.05, 1.16 and 1.05), and the mean of the same three in none; over the eight pairs of
/// the twelve runs before, each stood apart in one. So the figure is their mean (`Summary::Mean`).
Rounds DrawingOverBareGl() {
    constexpr int Processes = 3;
    constexpr int RoundsEach = 12;
    return InProcesses(Processes, [] { return Rounds{Median(DrawingOverBareGlInProcess(RoundsEach))}; });
}

/// Half the rounds in each of two processes, as the sample games' are: one run's 16 rounds were all within 4% of 11.2
/// ms and the next one's within 8% of 13.5. A frame is 101-113 ms of the process's processor time, the main thread's
/// 5 of it and the rest its pixel threads', in every process and round at load 18-35, so the wall clock follows how
/// much of the machine's 15 processors other programs leave it: the figure read 12.7-41.3 ms at those loads. Eight
/// rounds go untimed before the one of `AfterWarmUp`, as a process's first few rounds after its setup went quicker
/// than the rest: on a quiet machine, in 20 runs, its first three timed rounds read 3.2%, 1.2% and 1.1% under the
/// process's median, and the fastest of the 16, the figure, was a process's first round in 10 of them, so that it
/// followed whether one was quick (9.33-11.86 ms, 6.2% from run to run, 8 of 19 pairs in a row more than a tenth
/// apart). With the eight first, in 20 runs taking turns with those, the first read 0.7% under, the fastest was a first
/// round in 2, and the figure read 9.60-11.03 (2.8%, two pairs out, both by the 9.60), in 4.1-4.4 s rather than
/// 2.4-2.8.
/// Now four processes take a quarter of the rounds each, two in each of two parts of the run, as the processes of one
/// moment rise and fall together and the machine's pace holds a level for tens of seconds (`parts`). The fastest of
/// the 16 then followed one lucky round: over nine pairs of quiet runs in a row it stood more than a tenth apart in
/// four, and the mean of the three fastest of the same rounds in two, as over 21 pairs of the builds before in five
/// against four (6.2% from run to run against 5.4%), so the figure is that mean.
/// Since a mesh's instances are drawn in one call, the gallery's frames stand at one of two paces for seconds at a
/// time, about 9.6 ms or 10.9, now and then changing within a process: by name, 22 of 32 processes drew the quicker,
/// and in the bench's runs, 10 of 48, 0 to 9 of a run's 16 rounds. The mean of the three fastest then read 9.5-9.7 or
/// 10.5-10.9 by whether any round drew it, more than a tenth apart in two of eight pairs of quiet runs in a row, and
/// their median too (in three), while the round three quarters of the way up of the same rounds read 10.8-11.4 ms, 4.4%
/// apart at most. So that is the figure, and each of the four processes takes a part of its own, as more moments bring
/// a run's share of the quicker pace nearer to its usual one. It still moves with the host: over the next nine runs it
/// read 9.7-9.9 ms in four (in three of them all four processes drew the quicker pace) and 10.8-11.1 in five.
/// Over 21 quiet runs in seven series, the upper quarter read the quicker pace in five, in each of which three or four
/// of the processes had drawn it, and stood more than a tenth apart in six of the 14 pairs in a row. The slowest
/// process's median read 10.8-11.5 ms in every run but the three where all four drew the quicker pace (four pairs
/// apart). So now eight processes, one in each of eight parts, each give the mean of two rounds, and the figure is the
/// greatest of them: the slower pace unless all eight drew the quicker. A frame is most of the time a process takes,
/// so the eight take two rounds each where the four took four, in about 10 s. Over the next 15 quiet runs the slower
/// pace read 10.6-11.6 ms, and one process stood past it, at 12.28 ms between runs of 11.17 and 10.71, where the other
/// seven drew the quicker: so the figure is the mean of the two slowest (`Summary::GreatestTwo`), which read
/// 10.22-11.39 over the same runs, no two in a row more than 8.5% apart, where the slowest stood more than a tenth
/// apart in one pair. Then the host drew the quicker pace for most processes: over the next 24 quiet runs, in 22 pairs
/// in a row, all eight drew it in two runs and the two slowest stood more than a tenth apart in three pairs, where the
/// mean of the three fastest of the same rounds read 9.44-9.87 ms and stood apart in none; over the twelve runs before,
/// with the slower pace the commoner, in two of eight pairs against none. So the figure is the mean of the three
/// fastest (`Summary::LeastThree`), the quicker pace unless at most two of the eight drew it, as it stood apart in two
/// of all 30 pairs against three.
Rounds GalleryFrameMilliseconds() {
    constexpr int Processes = 8;
    constexpr int RoundsEach = 2;
    constexpr int SettlingRounds = 8;
    return InProcesses(Processes, [] {
        Screen::SetWindowSize(DrawnWidth, DrawnHeight);
        Instantiate("gallery/world");
        for (int round = 0; round < SettlingRounds; ++round) {
            MillisecondsPerFrame(&StepAndDraw);
        }
        return Rounds{Median(AfterWarmUp(RoundsEach, [] { return MillisecondsPerFrame(&StepAndDraw); }))};
    });
}

}  // namespace

std::string PlaySampleInWindow(const std::string& slug) {
    const std::string folder = CreateAppFolder();
    SetDataFolder(folder);
    PassFirstRun();
    Screen::SetWindowSize(DrawnWidth, DrawnHeight);
    StartApplication({.edition = Edition::Web, .dataFolder = folder, .gameSlug = slug});
    Driver app;
    app.Until("by Tavrik");
    app.Tap("Play");
    app.Until([] { return GameManager::IsRunning() && !LoadingScreen::IsVisible(); });
    app.Wait(2);
    return folder;
}

double SampleFrameInWindow() {
    return MillisecondsPerFrame(&StepAndDraw);
}

namespace {

/// A sample game drawn in a process of its own: its frames, as a player sees it from where it starts in the web player
/// with the settings that a new user has, and the triangles of its last frame.
struct SampleDrawn {
    Rounds frames;
    long triangles = 0;
};

SampleDrawn DrawSample(const std::string& slug, int rounds) {
    const std::vector<Rounds> taken = FiguresInOwnProcess([&] {
        const std::string folder = PlaySampleInWindow(slug);
        Rounds frames = AfterWarmUp(rounds, &SampleFrameInWindow);
        const auto triangles = static_cast<double>(Graphics::Statistics().triangles);
        CloseApp(folder);
        return std::vector<Rounds>{std::move(frames), {triangles}};
    });
    return {taken.at(0), static_cast<long>(taken.at(1).at(0))};
}

/// The sample game that the figures after `sample_frame_ms` play.
constexpr const char* PlayedSampleKey = "heaviest_sample";

constexpr const char* Samples[] = {"sky-steps",     "frost-dash",   "starfish-cove",
                                   "harvest-siege", "crater-clash", "ember-keep"};

double Fastest(const SampleDrawn& drawn) {
    return std::ranges::min(drawn.frames);
}

/// The sample that the later figures play as the heaviest: of the games whose fastest frame is within 15% of the
/// slowest game's, the one that draws the most triangles. On a quiet machine four of the six stand within 6% of each
/// other, about as far as one process stands apart from the next, so the slowest by the clock changed from run to run,
/// and with it the web player's ratio, which differs by game (1.59, 1.48 and 1.66 in three runs in a row); the
/// triangles are the same every time.
std::string PlayedSample(const std::map<std::string, SampleDrawn>& drawn) {
    constexpr double Tie = 0.85;
    double slowest = 0;
    for (const auto& [slug, each] : drawn) {
        slowest = std::max(slowest, Fastest(each));
    }
    std::string played;
    for (const char* slug : Samples) {
        const SampleDrawn& each = drawn.at(slug);
        if (Fastest(each) >= Tie * slowest && (played.empty() || each.triangles > drawn.at(played).triangles)) {
            played = slug;
        }
    }
    for (const char* slug : Samples) {
        fmt::print(stderr, "  {} {:.1f} ms, {} triangles{}\n", slug, Fastest(drawn.at(slug)), drawn.at(slug).triangles,
                   slug == played ? ", played" : "");
    }
    Remember(PlayedSampleKey, played);
    return played;
}

/// The heaviest of the shipped sample games, the one that the later figures play, and its rounds in two processes.
/// Each is drawn in a process of its own, and the slowest then in a second, as one process may stand apart from the
/// next as a whole (where its threads run, what the game did first); the rounds of both count. A second process can
/// only make a game faster, so while another game that had one process is now the slowest, it has its second too: the
/// slowest is the same as if every game within a quarter of it had had two. The rounds are the played game's, given its
/// second process if it had none, rather than the slowest game's: four of the six stand within 6% of each other, and
/// the slowest of those four fastest rounds took whichever game's processes the machine had slowed most, 8.95 ms then
/// 10.32 in two quiet runs in a row (Sky Steps, then Frost Dash, which read 8.6 in the first), while the played game,
/// Sky Steps in the last five quiet runs, read 8.9-9.5 in them, with one process in three. The figure is the median
/// of those rounds: of the rounds of eighteen quiet runs in a row, it moved 5.0% from run to run, 2 of 17 pairs more
/// than a tenth apart, where their fastest moved 6.2%, 5 of 17.
struct Heaviest {
    Rounds frames;
    std::string played;
};

Heaviest HeaviestSampleFrame() {
    constexpr int Processes = 2;
    constexpr double Near = 0.75;
    std::map<std::string, SampleDrawn> drawn;
    for (const char* slug : Samples) {
        drawn[slug] = DrawSample(slug, DrawingRounds / Processes);
    }
    const double slowest = Fastest(std::ranges::max(drawn | std::views::values, {}, &Fastest));
    std::set<std::string> twice;
    for (;;) {
        std::string heaviest;
        for (const char* slug : Samples) {
            if (heaviest.empty() || Fastest(drawn[slug]) > Fastest(drawn[heaviest])) {
                heaviest = slug;
            }
        }
        if (twice.contains(heaviest) || Fastest(drawn[heaviest]) < Near * slowest) {
            std::string played = PlayedSample(drawn);
            if (!twice.contains(played)) {
                const SampleDrawn second = DrawSample(played, DrawingRounds / Processes);
                drawn[played].frames.insert(drawn[played].frames.end(), second.frames.begin(), second.frames.end());
            }
            return {drawn[played].frames, std::move(played)};
        }
        const SampleDrawn second = DrawSample(heaviest, DrawingRounds / Processes);
        drawn[heaviest].frames.insert(drawn[heaviest].frames.end(), second.frames.begin(), second.frames.end());
        twice.insert(heaviest);
    }
}

}  // namespace

std::string HeaviestSample() {
    constexpr int ShortRounds = 4;
    if (std::string found = Recalled(PlayedSampleKey); !found.empty()) {
        fmt::print(stderr, "  {}, as sample_frame_ms chose\n", found);
        return found;
    }
    std::map<std::string, SampleDrawn> drawn;
    for (const char* slug : Samples) {
        drawn[slug] = DrawSample(slug, ShortRounds);
    }
    return PlayedSample(drawn);
}

namespace {

std::vector<Ref<IOSPostEffects>> CamerasPostEffects() {
    return Cameras::instance ? Cameras::instance->GetComponentsInChildren<IOSPostEffects>(Include::Inactive)
                             : std::vector<Ref<IOSPostEffects>>{};
}

void SwitchPostEffects(bool isOn) {
    for (const Ref<IOSPostEffects>& effects : CamerasPostEffects()) {
        effects->SetEnabled(isOn);
    }
}

constexpr long PostEffectsFewPages = 8;

/// The phone's post effects over the same frames without, in turns, in the phone edition's play of that game.
Rounds PostEffectsRatio(const std::string& slug, int rounds) {
    const std::string folder = CreateAppFolder();
    SetDataFolder(folder);
    PassFirstRun();
    Screen::SetWindowSize(DrawnWidth, DrawnHeight);
    StartApplication({.edition = Edition::Phone, .dataFolder = folder});
    Driver app;
    app.Until("PlayTab");
    // As a user would, once the start's loading screen has gone and the menu has started, which takes long on a busy
    // machine.
    app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible(); }, 120);
    Links::Activate("tavrik://game/" + slug);
    app.Tap("PlayGame");
    app.Until([] { return GameManager::IsRunning() && !LoadingScreen::IsVisible(); });
    app.Wait(2);
    if (CamerasPostEffects().empty()) {
        throw std::runtime_error("the phone's cameras have no post effects");
    }
    const auto framesWith = [](bool isOn) {
        return [isOn] {
            SwitchPostEffects(isOn);
            StepAndDraw();
            return MillisecondsPerFrame(&StepAndDraw);
        };
    };
    // After the first turn's thousands of pages, a turn of both sides goes on taking 0-7 now and then, which left half
    // of the runs unsettled through all eight turns, 0.5-1.2 s each.
    Rounds ratios = AlternateSettled(rounds, framesWith(true), framesWith(false), PostEffectsFewPages);
    CloseApp(folder);
    return ratios;
}

/// `sample_frame_ms`, and `post_effects_ratio` in the sample game that it finds slowest to draw; asked for alone, the
/// post effects find that game by a shorter measure of each.
GroupRounds SampleFramesAndPostEffects(const std::set<std::string>& asked) {
    GroupRounds rounds;
    std::string heaviest;
    if (asked.contains("sample_frame_ms")) {
        Heaviest found = HeaviestSampleFrame();
        rounds["sample_frame_ms"] = std::move(found.frames);
        heaviest = std::move(found.played);
    } else {
        heaviest = HeaviestSample();
    }
    if (asked.contains("post_effects_ratio")) {
        try {
            // As many as a drawing figure's rounds. Its rounds' ratios spread by a fifth either way, and the median of
            // sixteen read 1.08-1.22 in ten runs of the same game at load 12-25, of 32 1.08-1.12 in five between them,
            // so it took 24; in six turns at load 27-42, forty read 1.14-1.28 against 24's 1.11-1.17 and took 8-10 s
            // more, and two processes of twelve were no steadier (1.13-1.45): under load both sides' frames, drawn by
            // the pixel threads and timed by the clock, move by half within a second. Since its warm-up settles at a
            // few pages a turn, on a slower machine, in ten runs by name taking turns with ten of 24 at load 2-9,
            // sixteen read 1.115-1.197 (a mean of 1.166, 2.2% from run to run) against 1.144-1.196 (1.168, 2.9%), the
            // group in 22.8-32.6 s rather than 27.9-33.7.
            rounds["post_effects_ratio"] = InOwnProcess([&] { return PostEffectsRatio(heaviest, DrawingRounds); });
        } catch (const std::exception& error) {
            fmt::print(stderr, "post_effects_ratio: {}\n", error.what());
        }
    }
    return rounds;
}

const Figure drawingOverBareGl{"draw_vs_bare_gl", &DrawingOverBareGl, Summary::Mean, Order::Usual, Scratch::Memory, 3};
const Figure galleryFrame{"gallery_frame_ms", &GalleryFrameMilliseconds, Summary::LeastThree,
                          Order::Usual,       Scratch::Memory,           8};
const FigureGroup sampleFrames{{{"sample_frame_ms"}, {"post_effects_ratio"}}, &SampleFramesAndPostEffects};

}  // namespace
}  // namespace tavrik
