/*
 * Passes time steps to subscribers, held in one event per update type. Three frame systems drive
 * it: two call a single event each, and the third runs Update, which serves the per-frame events
 * first and then the two periodic ones.
 */
#include "core/timing/update_provider.h"

#include <stdexcept>

#include "engine/object/immortal.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"

namespace tavrik {

struct UpdateProvider::Beats {
    static constexpr int BeforeTheEngine = -100;
    static constexpr int AfterTheEngine = 100;

    template <UpdateType Type>
    static void Trigger() {
        Instance().Subscribers(Type).CallNewestFirst(Clock::DeltaTime());
    }

    FrameSystem fixed{FramePhase::Physics, "UpdateProvider", &Trigger<UpdateType::OncePerFixedUpdate>, BeforeTheEngine};
    FrameSystem frame{FramePhase::BeforeUpdate, "UpdateProvider", [] { Instance().Update(); }, AfterTheEngine};
    FrameSystem late{FramePhase::AfterLateUpdate, "UpdateProvider", &Trigger<UpdateType::OncePerLateUpdate>,
                     BeforeTheEngine};
};

// The callbacks look up Instance() only when they run, so building this at start-up does not touch
// the provider.
const UpdateProvider::Beats UpdateProvider::beats;

UpdateProvider& UpdateProvider::Instance() {
    return Immortal<UpdateProvider>();
}

void UpdateProvider::Subscribe(const Handler<float>& handler, UpdateType updateType) {
    Subscribers(updateType).Add(handler);
}

void UpdateProvider::Unsubscribe(const Handler<float>& handler, UpdateType updateType) {
    Subscribers(updateType).Remove(handler);
}

Event<float>& UpdateProvider::Subscribers(UpdateType updateType) {
    const auto index = static_cast<std::size_t>(updateType);
    // Stops a number cast to UpdateType from reaching past the array.
    return index < subscribers.size() ? subscribers[index] : throw std::out_of_range("updateType");
}

void UpdateProvider::Update() {
    Subscribers(UpdateType::OncePerFrame).CallNewestFirst(Clock::DeltaTime());
    Subscribers(UpdateType::OncePerFrameUnscaledTime).CallNewestFirst(Clock::UnscaledDeltaTime());
    // This timer runs on unscaled time and the next on scaled time, so a change of time scale
    // affects only the latter.
    Accumulate(slowUpdateTimer, Clock::UnscaledDeltaTime(), SlowUpdateTime, UpdateType::OncePer200MS);
    Accumulate(oncePerSecondTimer, Clock::DeltaTime(), OncePerSecondUpdateTime, UpdateType::OncePerSecond);
}

void UpdateProvider::Accumulate(float& timer, float elapsed, float period, UpdateType updateType) {
    timer += elapsed;
    if (timer >= period) {
        // Keeps the remainder so that the average rate holds: with a period of 0.2, a timer at
        // 0.15 and a frame of 0.12 give one call and leave 0.07. A long frame still makes one
        // call, and the following frames work off the rest one by one.
        timer -= period;
        Subscribers(updateType).CallNewestFirst(period);
    }
}

}  // namespace tavrik
