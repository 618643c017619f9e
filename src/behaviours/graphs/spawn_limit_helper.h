#pragma once

namespace tavrik {

/// How many copies all graphs together may spawn: 50 in a window of 5 seconds that opens at the first attempt after
/// the last one ran out. The window runs on a clock that nobody can set back.
class SpawnLimitHelper {
public:
    static constexpr int SpawnLimit = 50;
    static constexpr int SpawnLimitOverSecondsTimeFrame = 5;
    static inline double lastDateTimeSeconds = 0;  ///< Start of the window; 0 for none.
    static inline int SpawnCount = 0;

    /// Whether another spawn would go over the limit; then it tells the creator.
    static bool HasHitSpawnLimit();
    static void IncrementSpawnCount() { ++SpawnCount; }
    static void Reset() {
        SpawnCount = 0;
        lastDateTimeSeconds = 0;
    }
};

}  // namespace tavrik
