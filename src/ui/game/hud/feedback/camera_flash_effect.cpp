/*
 * Plays the shutter sound and fades a white image out over FlashEffectDuration, then calls back.
 */
#include "ui/game/hud/feedback/camera_flash_effect.h"

#include "engine/animation/tween.h"
#include "engine/audio/sound_source.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(CameraFlashEffect);

void CameraFlashEffect::Describe(Fields<CameraFlashEffect>& fields) {
    fields.Required("whiteFlash", &CameraFlashEffect::whiteFlash);
    fields.Required("cameraShutter", &CameraFlashEffect::cameraShutter);
}

void CameraFlashEffect::Flash(Handler<> onFaded) {
    cameraShutter->Play();
    // Without this the earlier fade would go on and switch the image off under the new one.
    flashTween.Stop();
    flashTween = Fade(std::move(onFaded));
}

Task<> CameraFlashEffect::Fade(Handler<> onFaded) {
    whiteFlash->SetEnabled(true);
    // Runs on real time, so the game's own time scale doesn't stretch it.
    co_await Tween(this, {.seconds = FlashEffectDuration, .ease = Ease::InOutQuad, .time = TimeBase::Real},
                   [this](float t) { whiteFlash->color = Color::White.WithAlpha(1 - t); });
    // Comes before the callback, which therefore runs with the flash already gone.
    whiteFlash->SetEnabled(false);
    onFaded();
}

}  // namespace tavrik
