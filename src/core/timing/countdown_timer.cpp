/*
 * Takes frame time off a countdown and raises the end event in the one update that crosses zero.
 */
#include "core/timing/countdown_timer.h"

#include "core/facades/tavrik_network.h"
#include "engine/tasks/clock.h"

namespace tavrik {

void CountdownTimer::StartCountdown(float duration) {
    timeLeft = duration;
    onCountdownStart();
}

void CountdownTimer::StartNetworkCountdown(float duration, double startNetTime) {
    const auto elapsed = static_cast<float>(TavrikNetwork::Time() - startNetTime);
    // With a duration of 10, a start 4 seconds ago leaves 6, and a start still ahead leaves 10.
    StartCountdown(Clamp(duration - elapsed, 0, duration));
}

void CountdownTimer::UpdateMe() {
    if (!IsActive()) {
        return;
    }
    timeLeft -= Clock::DeltaTime();
    if (!IsActive()) {
        onCountdownEnd();
    }
}

}  // namespace tavrik
