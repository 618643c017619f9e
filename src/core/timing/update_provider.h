#pragma once

#include <array>

#include "engine/object/event.h"

namespace tavrik {

/// Gives the frame's beats to objects that are no components, and slower beats to anyone. Handlers run newest first.
class UpdateProvider {
public:
    /// A handler gets the seconds that its beat stands for.
    enum class UpdateType {
        OncePerFrame,
        OncePerFixedUpdate,
        OncePerLateUpdate,
        OncePer200MS,   ///< Real time, so it goes on in a pause.
        OncePerSecond,  ///< Game time.
        OncePerFrameUnscaledTime
    };

    static constexpr float SlowUpdateTime = 0.2f;
    static constexpr float OncePerSecondUpdateTime = 1;

    static UpdateProvider& Instance();

    /// A handler subscribed twice runs twice.
    void Subscribe(const Handler<float>& handler, UpdateType updateType);
    void Unsubscribe(const Handler<float>& handler, UpdateType updateType);
    /// Ends every subscription.
    void Dispose() { *this = {}; }

private:
    struct Beats;

    Event<float>& Subscribers(UpdateType updateType);
    void Update();
    /// A long frame gives one beat, and leaves the rest in the timer.
    void Accumulate(float& timer, float elapsed, float period, UpdateType updateType);

    static const Beats beats;

    std::array<Event<float>, 6> subscribers;
    float slowUpdateTimer = 0;
    float oncePerSecondTimer = 0;
};

}  // namespace tavrik
