/*
 * Holds game, unscaled and fixed time in one shared state. BeginFrame moves the first two;
 * BeginFixedStep is then called until it returns false, and each true result moves fixed time one
 * step towards game time. While a step is open, Now and DeltaTime answer for the step instead of
 * the frame.
 */
#include "engine/tasks/clock.h"

#include <algorithm>

namespace tavrik::Clock {
namespace {

constexpr double Smoothing = 0.2;
/// Keeps rounding from postponing a fixed step that is exactly due.
constexpr double StepTolerance = 1e-7;

struct ClockState {
    double now = 0;
    double unscaledNow = 0;
    double fixedNow = 0;
    double sceneLoadTime = 0;
    double delta = 0;
    double unscaledDelta = 0;
    double smoothDelta = 0;
    double longestFrame = 1.0 / 3;
    double fixedStep = 0.02;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

constinit ClockState state;

}  // namespace

float DeltaTime() {
    return static_cast<float>(state.inFixedStep ? state.fixedStep : state.delta);
}

float UnscaledDeltaTime() {
    return static_cast<float>(state.unscaledDelta);
}

float SmoothDeltaTime() {
    return static_cast<float>(state.smoothDelta);
}

double Now() {
    return state.inFixedStep ? state.fixedNow : state.now;
}

double UnscaledNow() {
    return state.unscaledNow;
}

double SinceSceneLoad() {
    return state.now - state.sceneLoadTime;
}

std::int64_t FrameCount() {
    return state.frameCount;
}

float TimeScale() {
    return state.timeScale;
}

void SetTimeScale(float scale) {
    state.timeScale = scale > 0 ? scale : 0;
}

float LongestFrame() {
    return static_cast<float>(state.longestFrame);
}

void SetLongestFrame(float seconds) {
    state.longestFrame = seconds;
}

float FixedStep() {
    return static_cast<float>(state.fixedStep);
}

void SetFixedStep(float seconds) {
    // A step of 0 would never let fixed time catch up, and FixedStepFraction divides by it.
    state.fixedStep = seconds > 1e-4f ? seconds : 1e-4f;
}

bool InFixedStep() {
    return state.inFixedStep;
}

float FixedStepFraction() {
    return static_cast<float>(std::clamp((state.now - state.fixedNow) / state.fixedStep, 0.0, 1.0));
}

void BeginFrame(double seconds) {
    state.unscaledDelta = seconds;
    state.unscaledNow += seconds;
    // Capped before scaling: a frame of 0.5 at a cap of 0.25 and a scale of 2 adds 0.5 to game
    // time.
    state.delta = std::min(seconds, state.longestFrame) * state.timeScale;
    state.now += state.delta;
    // The first frame sets the average outright; later ones move it by a fifth of the difference,
    // so 0.02 followed by a frame of 0.03 gives 0.022.
    state.smoothDelta += (state.delta - state.smoothDelta) * (state.frameCount == 0 ? 1 : Smoothing);
    ++state.frameCount;
}

bool BeginFixedStep() {
    // From 0 with a step of 0.02 and game time at 0.05, this opens steps at 0.02 and 0.04, then
    // returns false, and the fraction is 0.5.
    state.inFixedStep = state.fixedNow + state.fixedStep <= state.now + StepTolerance;
    if (state.inFixedStep) {
        state.fixedNow += state.fixedStep;
    }
    return state.inFixedStep;
}

void EndFixedStep() {
    state.inFixedStep = false;
}

void MarkSceneLoad() {
    state.sceneLoadTime = state.now;
}

}  // namespace tavrik::Clock
