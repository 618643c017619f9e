/*
 * Measures frame rate and memory while a session runs. A component's per-frame hook passes each
 * frame to SampleFrame, which collects rates in a window; closing the window reduces them to four
 * figures, folds these into the running frame summary and takes one memory reading. Start must
 * come first, since it resets both summaries and opens the first window. The state is static and
 * has no lock, so there is one measurement at a time.
 */
#include "engagement/analytics/performance_diagnostics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/platform/device.h"
#include "engine/scene/component.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

/// The per-frame hook; enabled only while sampling, so that it costs nothing otherwise.
class PerformanceDiagnosticsBehaviour : public Component {
public:
    static void Describe(Fields<PerformanceDiagnosticsBehaviour>&) {}

protected:
    // Unscaled time keeps the rate true to real time when the game's clock is slowed or paused.
    void Update() override { PerformanceDiagnostics::SampleFrame(Clock::UnscaledNow(), Clock::UnscaledDeltaTime()); }
};

TAVRIK_REGISTER(PerformanceDiagnosticsBehaviour);

namespace {

constexpr size_t SampleRoom = 256;

/// The window's value where the summary has none yet, else the mean of the two.
void Fold(float& summary, float window, bool hasValue) {
    // Later windows weigh more: minima of 60, 30 and 60 give 60, then 45, then 52.5. A frame
    // minimum in the summary is thus a blend, not the lowest rate seen.
    summary = hasValue ? (summary + window) * 0.5f : window;
}

}  // namespace

void PerformanceDiagnostics::Initialize() {
    if (behaviour) {
        return;
    }
    const Ref<SceneObject> object = SceneObject::CreateIn(LoadedScene::Persistent(), "PerformanceDiagnostics");
    behaviour = object->AddComponent<Behaviour>();
    behaviour->SetEnabled(false);
    // A three-second window at 60 frames a second holds about 180 samples, so it fits without
    // growing the vector.
    fpsSamples.reserve(SampleRoom);
}

float PerformanceDiagnostics::GetUsedMemoryMegabytes() {
    return static_cast<float>(static_cast<double>(Device::HeldThroughNew()) / 1024 / 1024);
}

void PerformanceDiagnostics::Start() {
    if (isRunning) {
        return;
    }
    isRunning = true;
    if (behaviour) {
        behaviour->SetEnabled(true);
    }
    // Memory starts from a real reading because CloseSampleWindow averages it without asking
    // whether a value exists; from the default, the mean would stay infinite. The frame figures do
    // have that check and can start empty.
    SetAll(memorySummary, GetUsedMemoryMegabytes());
    Reset(fpsSummary);
    OpenSampleWindow(Clock::UnscaledNow());
}

void PerformanceDiagnostics::Stop() {
    if (!isRunning) {
        return;
    }
    isRunning = false;
    if (behaviour) {
        behaviour->SetEnabled(false);
    }
    // The last, partly filled window is counted too.
    if (isInSampleWindow) {
        CloseSampleWindow();
    }
}

// Closes the open window early so that the latest samples are included; that short window weighs
// as much as a full one. Reading often therefore shifts the averages.
PerformanceDiagnostics::Summary PerformanceDiagnostics::GetSummary() {
    if (isInSampleWindow) {
        CloseSampleWindow();
    }
    const Summary summary{fpsSummary, memorySummary};
    if (isRunning) {
        OpenSampleWindow(Clock::UnscaledNow());
    }
    return summary;
}

PerformanceDiagnostics::Summary PerformanceDiagnostics::GetSummaryAndStop() {
    // Stop has already closed the window, so GetSummary only copies the figures and opens no new
    // one.
    Stop();
    return GetSummary();
}

void PerformanceDiagnostics::SampleFrame(double now, float unscaledDuration) {
    // The frame that crosses the limit closes the old window first, so its own rate becomes the
    // first sample of the new one.
    if (now > nextSampleWindowStartTime) {
        OpenSampleWindow(now);
    }
    // A frame of no length has no rate: it would make every figure infinite.
    if (unscaledDuration > 0) {
        fpsSamples.push_back(1 / unscaledDuration);
    }
}

void PerformanceDiagnostics::OpenSampleWindow(double now) {
    if (isInSampleWindow) {
        CloseSampleWindow();
    }
    isInSampleWindow = true;
    nextSampleWindowStartTime = now + sampleIntervalSeconds;
}

void PerformanceDiagnostics::CloseSampleWindow() {
    isInSampleWindow = false;
    const float memory = GetUsedMemoryMegabytes();
    memorySummary.Minimum = std::min(memory, memorySummary.Minimum);
    memorySummary.Maximum = std::max(memory, memorySummary.Maximum);
    // One reading per window makes mean and median the same: 100 MB followed by 120 MB gives 110.
    // Minimum and maximum above stay true extremes.
    memorySummary.Mean = memorySummary.Median = (memory + memorySummary.Mean) * 0.5f;

    const size_t count = fpsSamples.size();
    if (count > 0) {
        ValueSummary window;
        if (count == 1) {
            SetAll(window, fpsSamples[0]);
        } else {
            // Sorting puts the extremes at the ends and the median in the middle. The lost frame
            // order does not matter, as the samples are cleared below.
            std::ranges::sort(fpsSamples);
            window.Minimum = fpsSamples.front();
            window.Maximum = fpsSamples.back();
            window.Mean = std::accumulate(fpsSamples.begin(), fpsSamples.end(), 0.0f) / static_cast<float>(count);
            // The middle sample of an odd count; the mean of the two middle ones of an even count.
            window.Median =
                count % 2 == 1 ? fpsSamples[count / 2] : (fpsSamples[count / 2 - 1] + fpsSamples[count / 2]) * 0.5f;
        }
        Fold(fpsSummary.Minimum, window.Minimum, HasValidMinimumValue(fpsSummary));
        Fold(fpsSummary.Maximum, window.Maximum, HasValidMaximumValue(fpsSummary));
        Fold(fpsSummary.Mean, window.Mean, HasValidMeanValue(fpsSummary));
        Fold(fpsSummary.Median, window.Median, HasValidMedianValue(fpsSummary));
    }
    fpsSamples.clear();
}

void PerformanceDiagnostics::SetAll(ValueSummary& summary, float value) {
    summary = {value, value, value, value};
}

bool PerformanceDiagnostics::HasValidMinimumValue(const ValueSummary& summary) {
    return summary.Minimum < std::numeric_limits<float>::max();
}

bool PerformanceDiagnostics::HasValidMaximumValue(const ValueSummary& summary) {
    return summary.Maximum > std::numeric_limits<float>::lowest();
}

bool PerformanceDiagnostics::HasValidMeanValue(const ValueSummary& summary) {
    return summary.Mean != std::numeric_limits<float>::infinity();
}

bool PerformanceDiagnostics::HasValidMedianValue(const ValueSummary& summary) {
    return summary.Median != std::numeric_limits<float>::infinity();
}

}  // namespace tavrik
