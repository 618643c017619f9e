#pragma once

#include <vector>

#include "engagement/analytics/performance_summary.h"
#include "engine/object/ref.h"

namespace tavrik {

class PerformanceDiagnosticsBehaviour;

/// The frame rate and memory of a play session, for the play events: every frame is sampled, and every 3 seconds a
/// window of samples is folded into running figures, each new window weighing half.
class PerformanceDiagnostics {
public:
    using Behaviour = PerformanceDiagnosticsBehaviour;
    using Summary = PerformanceSummary;

    static constexpr float sampleIntervalSeconds = 3;

    /// Creates the hidden object whose hook samples the frames. Once, at start-up.
    static void Initialize();
    /// Does nothing while running.
    static void Start();
    /// Does nothing when stopped.
    static void Stop();
    /// Copies of both figures; while running a new window opens.
    static Summary GetSummary();
    static Summary GetSummaryAndStop();
    static bool IsRunning() { return isRunning; }

    static float GetUsedMemoryMegabytes();

    // The steps of a frame and a window, for tests.
    static void SampleFrame(double now, float unscaledDuration);
    static void OpenSampleWindow(double now);
    static void CloseSampleWindow();

    // Helpers of ValueSummary.
    static void SetAll(ValueSummary& summary, float value);
    static void Reset(ValueSummary& summary) { summary = {}; }
    static bool HasValidMinimumValue(const ValueSummary& summary);
    static bool HasValidMaximumValue(const ValueSummary& summary);
    static bool HasValidMeanValue(const ValueSummary& summary);
    static bool HasValidMedianValue(const ValueSummary& summary);

private:
    static inline bool isRunning = false;
    static inline Ref<Behaviour> behaviour;
    static inline double nextSampleWindowStartTime = 0;
    static inline bool isInSampleWindow = false;
    static inline ValueSummary fpsSummary;
    static inline ValueSummary memorySummary;
    static inline std::vector<float> fpsSamples;
};

}  // namespace tavrik
