#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Image;
class SoundSource;

/// The white flash and the click that confirm a picture.
class CameraFlashEffect : public Component {
public:
    static void Describe(Fields<CameraFlashEffect>& fields);

    static constexpr float FlashEffectDuration = 0.5f;

    /// A second flash takes over from one that is running, whose callback is then not called.
    void Flash(Handler<> onFaded = {});

private:
    Task<> Fade(Handler<> onFaded);

    Ref<Image> whiteFlash;
    Ref<SoundSource> cameraShutter;
    TaskHandle flashTween;
};

}  // namespace tavrik
