#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include "benchmarks/figure.h"
#include "benchmarks/sample_frames.h"
#include "engine/io/files.h"
#include "engine/platform/lifecycle.h"
#include "engine/render/graphics.h"
#include "server/local_server.h"
#include "tools/web/player_page.h"

// The web player against the same app in a window: its frame, and how soon it shows its start.
namespace tavrik {
namespace {

/// A quiet run's rounds spread by 4-19% either way, so the median of six moved by 4.8% from run to run (17 runs at load
/// 1-5, one pair 18.6% apart) and that of ten by 3.1% (17 runs taking turns with them, every pair within 6.6%), for
/// 1.2 s more. Yet whole runs of the bench in a row, where the figure falls in one moment of the run, moved 6-8% from
/// run to run, four pairs in nine more than a tenth apart: so the rounds were taken in two parts of the run, eight in
/// each. Over five quiet runs in a row on a machine whose frames ran at under half the pace, where the two parts took
/// 39 s of a bench that had outgrown its five minutes, that read 1.472-1.663, one pair more than a tenth apart; the
/// rounds are now taken in one moment again.
constexpr int RoundCount = 16;
/// The first frame varies by well under 1% between rounds (3.955-3.990 s and 4.053-4.072 s in two quiet runs), so one
/// is enough, and each takes four seconds or more of the bench.
constexpr int FirstFrameRounds = 1;

const char* WebPlayerMissing() {
    if (PlayerPage::BuiltFolder().empty()) {
        return "the web player is not built here (./run web builds it)";
    }
    return HeadlessBrowser::Executable().empty() ? "there is no chromium to run the web player in" : nullptr;
}

std::unique_ptr<server::LocalServer> PlayerServer(const std::string& folder) {
    return std::make_unique<server::LocalServer>(
        server::ServerSettings{.dataFolder = JoinPath(folder, "server"), .playerFolder = PlayerPage::BuiltFolder()});
}

/// Opens the game's start in the page as a new visitor, who first says how old they are.
void OpenAsNewVisitor(PlayerPage& page, const std::string& url, const std::string& slug) {
    page.Open(url, slug);
    if (!page.Until("ConfirmAge", 120)) {
        throw std::runtime_error("the web player did not start:\n" + page.List());
    }
    page.Tap("AgeSlider");
    page.Tap("ConfirmAge");
    if (!page.Until("by Tavrik", 60)) {
        throw std::runtime_error("the web player did not show its start:\n" + page.List());
    }
    // The page's next save of its files, which it makes every few seconds, so that the answer is kept.
    page.browser.Evaluate(
        "new Promise((done) => { Module.ccall('KeepTavrikSettings', null, [], []); "
        "FS.syncfs(false, () => done(true)); })");
}

/// Seconds from opening the page again, with what the browser keeps of it from before, to the first frame of its
/// start, as the page's own clock tells them.
Rounds FirstFrames(const std::string& url, int count) {
    auto browsing = std::make_unique<PlayerPage>();
    PlayerPage& page = *browsing;
    OpenAsNewVisitor(page, url, "sky-steps");
    // Each new page of the tab looks for the start at every frame, from the first on.
    page.browser.Call("Page.addScriptToEvaluateOnNewDocument",
                      {{"source",
                        "const look = () => { try { if (typeof Module === 'object' && Module.calledRun && "
                        "Module.ccall('TavrikList', 'string', [], []).includes('\"by Tavrik\"')) { "
                        "window.tavrikStartShown = performance.now(); return; } } catch (error) {} "
                        "requestAnimationFrame(look); }; requestAnimationFrame(look);"}});
    const auto reopen = [&] {
        const double before = page.browser.Evaluate("performance.timeOrigin").get<double>();
        page.Open(url, "sky-steps");
        const std::string shown = fmt::format("performance.timeOrigin !== {} && window.tavrikStartShown", before);
        if (!page.browser.WaitFor(shown, 60)) {
            throw std::runtime_error("the web player did not show its start again");
        }
        return page.browser.Evaluate("window.tavrikStartShown").get<double>() / 1000;
    };
    // The page waits with its main loop paused while the web player's other process sets up or times its frames, and
    // reopens alone, closing the browser before the other's turn. The first reopening read as the next ones
    // (4.12-4.35 s against 4.19-4.32 in quiet runs), so none goes untimed: an untimed one took 4 s of each part.
    page.browser.Evaluate("Module.pauseMainLoop()");
    Rounds firsts;
    OneAtATime([&] {
        for (int round = 0; round < count; ++round) {
            firsts.push_back(reopen());
        }
        browsing.reset();
    });
    return firsts;
}

/// Milliseconds a frame in the page, over ten of its frames once three have gone, until the browser has drawn them, as
/// the window's are timed. Each steps a 60th of a second of play, as the window's do, rather than what the clock says
/// (which would have the page's game run ahead of the window's by as much as its frames are the slower); its own
/// frames, which follow the clock, stay paused. Its browser draws a frame as soon as the page asks for one rather than
/// at the display's 60 Hz, as the window steps its frames: held to 60 Hz, a page frame read at least 16.7 ms and 20 on
/// average on a quiet machine, one frame slipping to the next 60th now and then, so that the ratio measured that
/// cadence. At load 22 the call into the app took 2-12 ms of each frame, the rest being the browser's drawing. The
/// page's calls run ahead of the
/// browser's drawing by a few frames, so the clock starts only once the untimed frames are drawn, as the window's
/// starts with nothing left to draw: otherwise their drawing counts among the ten.
double PageFrame(PlayerPage& page) {
    return page.browser
        .Evaluate(
            "new Promise((done) => { let frames = 0; let start = 0; const step = () => { "
            "if (frames === 3) { start = performance.now(); } "
            "Module.ccall('TavrikStepFrame', null, [], []); frames += 1; "
            "if (frames === 3) { Module.ccall('TavrikFinishDrawing', null, [], []); } "
            "if (frames === 13) { Module.ccall('TavrikFinishDrawing', null, [], []); "
            "done((performance.now() - start) / 10); } else { requestAnimationFrame(step); } }; "
            "requestAnimationFrame(step); })")
        .get<double>();
}

/// The triangles of the page's last frame. Throws when the browser has taken the page's WebGL context away, as it may
/// where memory runs short: its frames then draw nothing and take next to no time.
long DrawnByPage(PlayerPage& page) {
    const Json drawn =
        Json::parse(page.browser.Evaluate("Module.ccall('TavrikLastFrame', 'string', [], [])").get<std::string>());
    if (drawn["lost"].get<bool>()) {
        throw std::runtime_error("the browser took the page's WebGL context away: its frames drew nothing");
    }
    return drawn["triangles"].get<long>();
}

/// The page's frame over the window's, of the same game from its start, in turns.
Rounds FrameInPageOverWindow(const std::string& slug, int count) {
    const std::string folder = CreateTemporaryFolder();
    const std::unique_ptr<server::LocalServer> server = PlayerServer(folder);
    auto browsing = std::make_unique<PlayerPage>(HeadlessBrowser::Options{.unpaced = true});
    PlayerPage& page = *browsing;
    OpenAsNewVisitor(page, server->Url(), slug);
    page.Tap("Play");
    if (!page.browser.WaitFor("typeof Module === 'object' && Module.ccall('TavrikPlayer', 'string', [], [])", 120)) {
        throw std::runtime_error("the game did not start in the web player");
    }
    // Two seconds of play, as the window plays them: in 60ths, whatever the clock says. A game sets some of its world
    // up a little each frame (Frost Dash's far trees), so two seconds of the page's slower frames left it with less
    // to draw than the window.
    page.browser.Evaluate("Module.pauseMainLoop()");
    page.browser.Evaluate("Module.ccall('TavrikPlay', null, ['number'], [2])");

    const std::string appFolder = PlaySampleInWindow(slug);
    long pageLeast = std::numeric_limits<long>::max();
    long windowMost = 0;
    const auto pageRound = [&] {
        const double frame = PageFrame(page);
        pageLeast = std::min(pageLeast, DrawnByPage(page));
        return frame;
    };
    const auto windowRound = [&] {
        const double frame = SampleFrameInWindow();
        windowMost = std::max(windowMost, Graphics::Statistics().triangles);
        return frame;
    };
    // Its turns alone, closing the browser before the other process's turn.
    Rounds ratios;
    OneAtATime([&] {
        ratios = Alternate(count, pageRound, windowRound);
        browsing.reset();
    });
    // A frame that draws less, or nothing, is cheaper and must not pass for a faster one.
    if (pageLeast < windowMost * 3 / 4) {
        throw std::runtime_error(fmt::format("the page drew {} triangles a frame, the window {}: not the same picture",
                                             pageLeast, windowMost));
    }
    Lifecycle::ShutDown();
    RemoveFolder(appFolder);
    RemoveFolder(folder);
    return ratios;
}

/// The two figures' processes run side by side: each sets up its server, browser and page while the other does, and
/// times its work alone (`OneAtATime`) while the other's page waits paused. In five runs of each taking turns at load
/// 30-52, the first frame read 4.14-4.91 s and the ratio 1.36-1.71 so, against 4.17-5.26 s and 1.51-1.67 one after the
/// other, in 24-29 s rather than 32-42.
GroupRounds MeasureWebPlayer(const std::set<std::string>& asked) {
    std::vector<std::string> names;
    std::vector<std::function<Rounds()>> measures;
    if (asked.contains("web_first_frame_s")) {
        names.emplace_back("web_first_frame_s");
        const auto [first, end] = ShareOfRounds(FirstFrameRounds);
        measures.emplace_back([count = end - first] {
            const std::string folder = CreateTemporaryFolder();
            const std::unique_ptr<server::LocalServer> server = PlayerServer(folder);
            Rounds firsts = FirstFrames(server->Url(), count);
            RemoveFolder(folder);
            return firsts;
        });
    }
    if (asked.contains("web_frame_vs_window")) {
        names.emplace_back("web_frame_vs_window");
        const auto [first, end] = ShareOfRounds(RoundCount);
        measures.emplace_back(
            [heaviest = HeaviestSample(), count = end - first] { return FrameInPageOverWindow(heaviest, count); });
    }
    GroupRounds rounds;
    std::vector<Rounds> taken = InProcessesSideBySide(measures);
    for (std::size_t figure = 0; figure < names.size(); ++figure) {
        rounds[names[figure]] = std::move(taken[figure]);
    }
    return rounds;
}

const FigureGroup webPlayer{{{"web_frame_vs_window"}, {"web_first_frame_s", Summary::Least}},
                            &MeasureWebPlayer,
                            Order::Usual,
                            &WebPlayerMissing,
                            Scratch::Disk};

}  // namespace
}  // namespace tavrik
