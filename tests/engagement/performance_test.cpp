/*
 * Feeds made-up frame rates to the performance diagnostics and compares the summaries they give.
 * Start opens a window, sampled frames fill it, and GetSummary folds it into the figures so far.
 * The diagnostics are static, so a run has to be stopped before the next Start can reset them.
 */
#include <limits>

#include "engagement/analytics/performance_diagnostics.h"
#include "engine/tasks/clock.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

using Diagnostics = PerformanceDiagnostics;

/// Frames of these rates within the window that Start opened.
void Frames(std::initializer_list<float> rates) {
    for (const float rate : rates) {
        // A rate becomes a frame length, 20 giving 0.05 s; rate 0 is passed as length 0 instead of
        // being divided by.
        Diagnostics::SampleFrame(Clock::UnscaledNow(), rate == 0 ? 0 : 1 / rate);
    }
}

TEST(PerformanceDiagnostics, ASummaryBeforeAnyFrameHasEmptyFrameFiguresAndTheMemoryAtStart) {
    Diagnostics::Start();
    const Diagnostics::Summary summary = Diagnostics::GetSummary();
    EXPECT_EQ(summary.FramesPerSecond.Minimum, std::numeric_limits<float>::max());
    EXPECT_EQ(summary.FramesPerSecond.Maximum, std::numeric_limits<float>::lowest());
    EXPECT_EQ(summary.FramesPerSecond.Mean, std::numeric_limits<float>::infinity());
    EXPECT_EQ(summary.FramesPerSecond.Median, std::numeric_limits<float>::infinity());
    EXPECT_GT(summary.MemoryUsageMegabytes.Minimum, 0);
    EXPECT_LE(summary.MemoryUsageMegabytes.Minimum, summary.MemoryUsageMegabytes.Maximum);
    Diagnostics::Stop();
}

TEST(PerformanceDiagnostics, WindowsGiveTheirFiguresAndEachNewOneWeighsHalf) {
    struct Case {
        std::initializer_list<float> rates;
        ValueSummary window;
    };
    // The mean is taken over the rates, not over total time. With an even count the median lies
    // midway between the two central rates, 20 and 30 giving 25. The frame of length 0 is left
    // out, so 10, 0, 30 averages 20.
    for (const Case& example : {Case{{40}, {40, 40, 40, 40}}, Case{{30, 10, 20}, {10, 30, 20, 20}},
                                Case{{10, 40, 20, 30}, {10, 40, 25, 25}}, Case{{10, 0, 30}, {10, 30, 20, 20}}}) {
        Diagnostics::Start();
        Frames(example.rates);
        const ValueSummary figures = Diagnostics::GetSummary().FramesPerSecond;
        EXPECT_FLOAT_EQ(figures.Minimum, example.window.Minimum);
        EXPECT_FLOAT_EQ(figures.Maximum, example.window.Maximum);
        EXPECT_FLOAT_EQ(figures.Median, example.window.Median);
        EXPECT_FLOAT_EQ(figures.Mean, example.window.Mean);
        Diagnostics::Stop();
    }

    Diagnostics::Start();
    Frames({10, 30});
    Diagnostics::GetSummary();
    EXPECT_FLOAT_EQ(Diagnostics::GetSummary().FramesPerSecond.Mean, 20) << "a second summary in the same frame";
    Frames({60});
    const ValueSummary folded = Diagnostics::GetSummary().FramesPerSecond;
    // The earlier figures and the new window each count half: mean (20 + 60) / 2 = 40, minimum (10
    // + 60) / 2 = 35, maximum (30 + 60) / 2 = 45.
    EXPECT_FLOAT_EQ(folded.Mean, 40);
    EXPECT_FLOAT_EQ(folded.Minimum, 35);
    EXPECT_FLOAT_EQ(folded.Maximum, 45);

    // Starting again while running, or stopping twice, changes nothing; only a new start resets.
    Diagnostics::Start();
    Diagnostics::Stop();
    Diagnostics::Stop();
    EXPECT_FLOAT_EQ(Diagnostics::GetSummary().FramesPerSecond.Mean, 40);
    EXPECT_FALSE(Diagnostics::IsRunning());
}

}  // namespace
}  // namespace tavrik
