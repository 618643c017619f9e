/*
 * Works an app without a window, one frame at a time. The input methods put events into InputFeed
 * and call Step, which runs the frame that takes them in; waits are built on Step too and count
 * frames. Targets are resolved through FindTargets and ReachFor, and PointOn turns one into a
 * point for TapAt. Points come in as screenshot pixels and are flipped for the engine. Step keeps
 * lastStep and wasHeld from one call to the next, to tell how long a frame held to real time
 * lasted.
 */
#include "tools/drive/driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/input/input_feed.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "engine/platform/host.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/workers.h"
#include "tools/drive/listings.h"
#include "tools/drive/targets.h"

namespace tavrik {
namespace {

constexpr double SettlingSeconds = 1;
/// A target that moves less than this in a frame, in pixels, stands still.
constexpr float StillPixels = 0.5f;

// Rounds to the nearest frame: half a second is 30 frames, and less than half a frame is none.
int FramesIn(double seconds) {
    return RoundToInt(seconds / FrameLoop::UsualFrame);
}

}  // namespace

void Driver::Step() {
    const auto start = std::chrono::steady_clock::now();
    const bool held = keepsToRealTime && RealTimeHold::Count() > 0;
    double seconds = FrameLoop::UsualFrame;
    // Real time is used only if the last step was held as well; on the first held frame the
    // interval began outside the hold. From then on, 40 ms between steps gives a frame of 40 ms,
    // while 2 ms is raised to the usual frame and a long stall is cut to the longest.
    if (held && wasHeld) {
        const std::chrono::duration<double> since = start - lastStep;
        seconds = std::clamp(since.count(), FrameLoop::UsualFrame, static_cast<double>(Clock::LongestFrame()));
    }
    lastStep = start;
    wasHeld = held;
    // The start was read before this wait, so the time spent here counts as part of the step
    // below.
    if (waitsForWork && PendingWork::Count() > 0) {
        Workers::WaitForPosted(FrameLoop::UsualFrame);
    }
    FrameLoop::Step(seconds);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    // Adds only what the step's real time left over of a usual frame: about 11.7 ms after 5 ms of
    // work, and nothing after a longer step, so the clock is never set back.
    DateTime::AdvanceClock(std::max(FrameLoop::UsualFrame - taken.count(), 0.0));
}

void Driver::Wait(double seconds) {
    for (int frame = FramesIn(seconds); frame > 0; --frame) {
        Step();
    }
}

// The condition is tested before the first step and again after the last, so one that already
// holds costs no frame, and a limit of zero still tests once. The limit counts frames: 30 seconds
// are 1800 steps, however long they really take.
bool Driver::StepUntil(const std::function<bool()>& condition, double mostSeconds, bool atRealPace) {
    for (int framesLeft = FramesIn(mostSeconds); !condition(); --framesLeft) {
        if (framesLeft <= 0) {
            return false;
        }
        const auto start = std::chrono::steady_clock::now();
        Step();
        if (atRealPace) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>(FrameLoop::UsualFrame));
        }
    }
    return true;
}

void Driver::Until(const std::string& target, double mostSeconds) {
    if (!StepUntil([&] { return IsVisible(target); }, mostSeconds)) {
        throw DriverError(fmt::format("\"{}\" did not show within {} s. Visible:\n{}", target, mostSeconds, List()));
    }
}

// A target that is not showing at the start counts as gone at once.
void Driver::UntilGone(const std::string& target, double mostSeconds) {
    if (!StepUntil([&] { return !IsVisible(target); }, mostSeconds)) {
        throw DriverError(fmt::format("\"{}\" still shows after {} s.", target, mostSeconds));
    }
}

void Driver::Until(const std::function<bool()>& condition, double mostSeconds) {
    if (!StepUntil(condition, mostSeconds)) {
        throw DriverError(fmt::format("The condition did not hold within {} s. Visible:\n{}", mostSeconds, List()));
    }
}

void Driver::UntilAtRealPace(const std::function<bool()>& condition, double mostSeconds) {
    if (!StepUntil(condition, mostSeconds, true)) {
        throw DriverError(fmt::format("The condition did not hold within {} s. Visible:\n{}", mostSeconds, List()));
    }
}

bool Driver::IsVisible(const std::string& target) const {
    return !FindTargets(target).empty();
}

Vector2 Driver::PointOn(const std::string& target) {
    // What a request in flight is about to show is waited for.
    StepUntil([&] { return PendingWork::Count() == 0 || IsVisible(target); }, UsualLimit);
    Reach reach = ReachFor(target);
    // Neither point nor obstacle means that nothing was found, which fails without waiting.
    // Otherwise at least one step passes, and the loop ends early once two frames in a row give
    // nearly the same point. If the target is still moving after the last frame, its latest point
    // is used.
    for (int frame = FramesIn(SettlingSeconds); frame > 0 && (reach.point || reach.obstacle); --frame) {
        Step();
        const Reach before = std::exchange(reach, ReachFor(target));
        if (before.point && reach.point && Distance(*before.point, *reach.point) < StillPixels) {
            break;
        }
    }
    if (reach.point) {
        // Back to screenshot pixels, as Press flips the point again.
        return Flipped(*reach.point);
    }
    throw DriverError(reach.obstacle ? fmt::format("\"{}\" is covered by {}.", target, reach.obstacle->Path())
                                     : fmt::format("\"{}\" is not visible. Visible:\n{}", target, List()));
}

void Driver::Tap(const std::string& target) {
    TapAt(PointOn(target));
}

// Four frames in all: Press runs one, this method one and Release two, so the button is down for
// the first two.
void Driver::TapAt(Vector2 point) {
    Press(point);
    Step();
    Release();
}

void Driver::Drag(Vector2 from, Vector2 to, double seconds) {
    Press(from);
    // At least one move, so a drag of zero seconds still arrives. The usual 0.3 seconds make 18
    // moves, the last with a fraction of exactly 1, which puts the pointer on the end before the
    // release.
    const int frames = std::max(FramesIn(seconds), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        Move(Lerp(from, to, static_cast<float>(frame) / frames));
    }
    Release();
}

void Driver::Press(Vector2 point) {
    if (!Screen::SafeArea().Contains(Flipped(point))) {
        throw DriverError(fmt::format("{} {} is off the screen, which is {}x{}.", point.x, point.y, Screen::Width(),
                                      Screen::Height()));
    }
    // The pointer moves before the button goes down, so the press lands at the new place.
    InputFeed::MoveMouse(Flipped(point));
    InputFeed::Press(KeyCode::MouseLeft);
    Step();
}

void Driver::Move(Vector2 point) {
    InputFeed::MoveMouse(Flipped(point));
    Step();
}

void Driver::Release() {
    InputFeed::Release(KeyCode::MouseLeft);
    Step();
    Step();
}

void Driver::TurnWheel(Vector2 point, float notches) {
    InputFeed::MoveMouse(Flipped(point));
    InputFeed::TurnWheel({0, notches});
    Step();
}

// Every name is looked up before any key goes down, so an unknown one throws without leaving a key
// pressed. The keys are held together for at least one frame, even when the seconds are zero.
void Driver::Key(const std::string& names, double seconds) {
    std::vector<KeyCode> keys;
    for (const std::string& name : Split(names, "+")) {
        const auto key = KeyCodeNamed(name);
        keys.push_back(key ? *key : throw DriverError("There is no key named \"" + name + "\"."));
    }
    std::ranges::for_each(keys, &InputFeed::Press);
    Wait(std::max(seconds, FrameLoop::UsualFrame));
    std::ranges::for_each(keys, &InputFeed::Release);
    Step();
}

void Driver::Type(const std::string& text) {
    if (!Input::IsTyping()) {
        throw DriverError("No text field has the keyboard; tap one first.");
    }
    // Goes by whole characters rather than bytes, so an accented letter arrives in one piece. The
    // entire text is fed before the single step.
    for (const char32_t character : DecodeUtf8(text)) {
        InputFeed::Type(EncodeUtf8({&character, 1}));
    }
    Step();
}

std::string Driver::List() const {
    return ListVisible();
}

std::string Driver::Assets() const {
    return ListAssets();
}

std::string Driver::Links() const {
    std::string lines;
    for (const std::string& link : HeadlessHost::Get().openedLinks) {
        lines += link + '\n';
    }
    return lines;
}

std::string Driver::Inspect(const std::string& target) const {
    const std::vector<Target> visible = FindTargets(target);
    // The first visible match wins; FindNamed is asked only when nothing visible matches.
    const Ref<SceneObject> object = visible.empty() ? FindNamed(target) : visible.front().object;
    return object ? DescribeObject(*object) : throw DriverError("Nothing is named \"" + target + "\".");
}

Picture Driver::TakePicture() const {
    // Lays out again, so that the picture shows changes made since the last frame without a whole
    // step.
    FrameLoop::Run(FramePhase::Layout);
    return Graphics::DrawToPicture(Screen::Width(), Screen::Height());
}

void Driver::Shot(const std::string& file) const {
    WriteFile(file, EncodePng(TakePicture()));
}

}  // namespace tavrik
