#pragma once

#include "engine/math/color.h"
#include "engine/ui/graphics/sprite.h"
#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class Image;

/// A widget that tints one image.
class NewUIImage : public NewUICanvasGroup {
public:
    static void Describe(Fields<NewUIImage>& fields);

    Ref<Image> image;  ///< Its own object's when none is bound.

    /// Towards the normal colour times this one, in that many seconds.
    void ColorFadeIn(Color color, float time);
    void ColorFadeOut(float time);
    void SetImage(Sprite sprite);

protected:
    void OnWake() override;

    Color normalColor = Color::White;
    Color targetColor = Color::White;

private:
    void StartColorFade(float end, float seconds);
    Task<> FadeColor(float end, float seconds);

    float counter = 0;
    TaskHandle colorFade;
};

}  // namespace tavrik
