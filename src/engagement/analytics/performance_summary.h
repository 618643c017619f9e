#pragma once

#include <limits>

namespace tavrik {

/// Figures of a sampled value. The defaults mean that there was no sample.
struct ValueSummary {
    float Minimum = std::numeric_limits<float>::max();
    float Maximum = std::numeric_limits<float>::lowest();
    float Median = std::numeric_limits<float>::infinity();
    float Mean = std::numeric_limits<float>::infinity();
};

struct PerformanceSummary {
    ValueSummary FramesPerSecond;
    ValueSummary MemoryUsageMegabytes;
};

}  // namespace tavrik
