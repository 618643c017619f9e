/*
 * Runs an eased progress value over time as a coroutine that steps once per frame.
 */
#include "engine/animation/tween.h"

#include "engine/tasks/clock.h"

namespace tavrik {

float DeltaTimeOf(TimeBase base) {
    return base == TimeBase::Game ? Clock::DeltaTime() : Clock::UnscaledDeltaTime();
}

Task<> Tween(Ref<const Object> owner, TweenSettings settings, std::function<void(float)> apply) {
    constexpr double Tolerance = 1e-5;
    for (double elapsed = 0; owner; elapsed += DeltaTimeOf(settings.time)) {
        // The tolerance absorbs rounding in the summed frame times: 0.299999 of 0.3 seconds ends
        // now, not a frame later. A length of zero never reaches the division.
        if (settings.seconds <= 0 ||
            (settings.repeat == TweenRepeat::Once && elapsed + Tolerance >= settings.seconds)) {
            apply(1);
            co_return;
        }
        const auto rounds = static_cast<float>(elapsed / settings.seconds);
        apply(Eased(settings.ease, settings.repeat == TweenRepeat::PingPong ? PingPong(rounds, 1) : Repeat(rounds, 1)));
        co_await NextFrame();
    }
    throw TaskCancelled();
}

}  // namespace tavrik
