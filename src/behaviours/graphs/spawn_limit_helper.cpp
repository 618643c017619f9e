#include "behaviours/graphs/spawn_limit_helper.h"

#include <string>

#include "behaviours/graphs/tavrik_nodes.h"
#include "engine/tasks/clock.h"

namespace tavrik {
namespace {

/// The app's own time since start-up, which the device's clock does not move; never 0, which stands for no window.
double Seconds() {
    return 1 + Clock::UnscaledNow();
}

}  // namespace

bool SpawnLimitHelper::HasHitSpawnLimit() {
    const double now = Seconds();
    if (lastDateTimeSeconds == 0 || now - lastDateTimeSeconds > SpawnLimitOverSecondsTimeFrame) {
        lastDateTimeSeconds = now;
        SpawnCount = 0;
    }
    if (SpawnCount >= SpawnLimit) {
        BehavioursErrorToastHelper::ShowErrorMessage(
            "You exceeded the maximum spawn limit of " + std::to_string(SpawnLimit) + " objects over a " +
            std::to_string(SpawnLimitOverSecondsTimeFrame) +
            " second time frame. Spawn less objects, or wait longer before spawning more.");
        return true;
    }
    return false;
}

}  // namespace tavrik
