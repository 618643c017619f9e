#pragma once

#include "core/timing/update_roles.h"
#include "engine/object/event.h"

namespace tavrik {

/// Counts down in game time, for as long as its owner calls UpdateMe every frame.
class CountdownTimer : public IUpdate {
public:
    float timeLeft = 0;  ///< Below 0 after it has run out.
    Event<> onCountdownStart;
    Event<> onCountdownEnd;

    bool IsActive() const { return timeLeft > 0; }
    int TimeLeftInt() const { return static_cast<int>(timeLeft); }

    void StartCountdown(float duration);
    /// For a countdown that began at that time of the room's clock.
    void StartNetworkCountdown(float duration, double startNetTime);
    /// Raises nothing.
    void CancelCountdown() { timeLeft = 0; }
    void UpdateMe() override;
};

}  // namespace tavrik
