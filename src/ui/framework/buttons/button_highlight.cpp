/*
 * Pulses an image over a target by means of a single task. StartHighlight sets the target before
 * it starts the task, and the task reads it anew each frame, so it can change midway. Once the
 * target is empty, the task ends and deactivates the object.
 */
#include "ui/framework/buttons/button_highlight.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(ButtonHighlight);

void ButtonHighlight::StartHighlight(Transform* newTarget, bool is3D) {
    target = newTarget;
    isTarget3D = is3D;
    if (!highlightRoutine.IsRunning()) {
        sceneObject->SetActive(true);
        highlightRoutine = Pulse();
    }
}

void ButtonHighlight::StopHighlight() {
    if (highlightRoutine.IsRunning()) {
        highlightRoutine.Stop();
        // A stopped task does not reach its last line, so the image is hidden by its alpha
        // instead.
        GetComponent<Image>()->color.a = 0;
    }
}

Task<> ButtonHighlight::Pulse() {
    for (float seconds = 0; target; seconds = Repeat(seconds + Clock::DeltaTime(), 1)) {
        const Ref<Camera> camera = isTarget3D ? Camera::Main() : nullptr;
        const Vector3 point = camera ? camera->WorldToScreen(target->Position()) : target->Position();
        // Rises from 0 to 1 within the second. At 0.5 it is about 0.71, which gives a scale of
        // 1.71 and an alpha of 0.29.
        const float swell = std::sin(seconds * Pi / 2);
        transform->SetPosition({point.x, point.y, 0});
        transform->SetLocalScale(Vector3::One * (1 + swell));
        GetComponent<Image>()->color.a = 1 - swell;
        co_await NextFrame();
    }
    sceneObject->SetActive(false);
}

}  // namespace tavrik
