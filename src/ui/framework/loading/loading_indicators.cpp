/*
 * Animates two waiting indicators frame by frame: one scales its dots along a sine wave, the other
 * rotates a spinner. The dots run on unscaled time and the spinner on the ordinary delta time.
 */
#include "ui/framework/loading/loading_indicators.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(CreatorLoadingIndicator);
TAVRIK_REGISTER(StartupLoadingIndicator);

void CreatorLoadingIndicator::Describe(Fields<CreatorLoadingIndicator>& fields) {
    fields.Add("rectTransform", &CreatorLoadingIndicator::rectTransform);
    fields.Add("speed", &CreatorLoadingIndicator::speed);
}

void CreatorLoadingIndicator::Update() {
    sinusCounter += Clock::UnscaledDeltaTime() * speed;
    float phase = sinusCounter;
    for (const Ref<Transform>& dot : rectTransform) {
        // Moves the sine from -1..1 to 0..1, so a dot shrinks to nothing but is never mirrored by
        // a negative scale.
        const float scale = (std::sin(phase) + 1) / 2;
        dot->SetLocalScale({scale, scale, 1});
        // Each dot is one radian ahead of the one before it, which makes the pulse travel along
        // the row.
        phase += 1;
    }
}

void StartupLoadingIndicator::Describe(Fields<StartupLoadingIndicator>& fields) {
    fields.Required("spinnerRectTransform", &StartupLoadingIndicator::spinnerRectTransform);
    fields.Add("rotateSpeed", &StartupLoadingIndicator::rotateSpeed);
}

void StartupLoadingIndicator::Update() {
    spinnerRectTransform->Rotate(Quaternion::Euler(Vector3{0, 0, -rotateSpeed * Clock::DeltaTime()}));
}

}  // namespace tavrik
