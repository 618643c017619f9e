/*
 * Tints an image by multiplying its original colour with a second one, blended in by a counter
 * from 0 to 1. Fading in and out move that same counter, so a reversal continues from the current
 * tint.
 */
#include "ui/framework/widgets/new_ui_image.h"

#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(NewUIImage);

void NewUIImage::Describe(Fields<NewUIImage>& fields) {
    fields.Base<NewUICanvasGroup>();
    fields.Add("image", &NewUIImage::image);
}

void NewUIImage::OnWake() {
    if (!image) {
        image = GetComponent<Image>();
    }
    if (image) {
        // Remembered before any tint is applied, as every later colour is computed from it.
        normalColor = image->color;
    }
    NewUICanvasGroup::OnWake();
}

void NewUIImage::ColorFadeIn(Color color, float time) {
    targetColor = color;
    StartColorFade(1, time);
}

void NewUIImage::ColorFadeOut(float time) {
    // The target colour stays as it was, so the tint recedes from the same hue.
    StartColorFade(0, time);
}

void NewUIImage::SetImage(Sprite sprite) {
    (image ? image : GetComponent<Image>())->sprite = std::move(sprite);
}

void NewUIImage::StartColorFade(float end, float seconds) {
    colorFade.Stop();
    // Without an image or on an inactive object no fade starts, and the counter keeps its value.
    if (image && sceneObject->IsActiveInHierarchy()) {
        colorFade = StartRoutine(FadeColor(end, seconds));
    }
}

Task<> NewUIImage::FadeColor(float end, float seconds) {
    while (true) {
        // For 0.1 seconds and a frame of 0.02 the step is 0.2; a time of 0 jumps to the end.
        // MoveTowards doesn't overshoot, so the exact comparison below is reached.
        counter = seconds > 0 ? MoveTowards(counter, end, Clock::SmoothDeltaTime() / seconds) : end;
        image->color = normalColor * Lerp(Color::White, targetColor, counter);
        if (counter == end) {
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace tavrik
