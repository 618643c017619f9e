#pragma once

#include "engine/animation/curve.h"
#include "engine/tasks/task.h"

namespace tavrik {

enum class TimeBase { Game, Real };

/// The frame's length on that clock.
float DeltaTimeOf(TimeBase base);

enum class TweenRepeat { Once, Loop, PingPong };

struct TweenSettings {
    float seconds = 0.3f;
    Ease ease = Ease::OutQuad;
    TimeBase time = TimeBase::Game;
    TweenRepeat repeat = TweenRepeat::Once;
};

/// Calls `apply` at once and then every frame with the eased progress, and last with exactly 1. It ends early, as
/// cancelled, when the owner is destroyed, so `apply` may capture the owner.
///
///     slide = Tween(this, {.seconds = 0.5f}, [this, from, to](float t) { Place(LerpUnclamped(from, to, t)); });
Task<> Tween(Ref<const Object> owner, TweenSettings settings, std::function<void(float)> apply);

}  // namespace tavrik
