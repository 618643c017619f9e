/*
 * Moves the object from start to target over a given time, one part per update, and then calls
 * back once.
 */
#include "assets/gameplay/movement/x_lerp_move.h"

#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_LerpMove);

void X_LerpMove::StartLerpToPos(Vector3 startPosition, Vector3 targetPosition, float duration,
                                std::function<void(SceneObject&)> onEnd) {
    start = startPosition;
    target = targetPosition;
    lerp = 0;
    seconds = duration;
    // A slide that is still under way is replaced, and its callback is dropped without being
    // called.
    onLerpEnd = std::move(onEnd);
    transform->SetPosition(start);
}

void X_LerpMove::UpdateMe() {
    if (lerp >= 1) {
        return;
    }
    // A duration of 0 arrives at once. With 2 seconds and updates of 0.5, lerp goes 0.25, 0.5,
    // 0.75, 1; the clamp makes the end exactly 1, which the test below relies on.
    lerp = seconds > 0 ? Clamp01(lerp + Clock::DeltaTime() / seconds) : 1;
    transform->SetPosition(Lerp(start, target, lerp));
    if (lerp == 1 && onLerpEnd) {
        // The callback may start the next slide.
        std::exchange(onLerpEnd, {})(*sceneObject);
    }
}

}  // namespace tavrik
