#pragma once

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/sprite.h"

namespace tavrik {

/// How a texture meets a rectangle of another shape.
enum class ImageFit { Stretch, Contain, Cover };

/// The way in which an image is uncovered as its fill amount rises. The radial ones start at `fillAngle`.
enum class ImageFill { None, Rightwards, Leftwards, Upwards, Downwards, Clockwise, Anticlockwise };

/// A box with smooth corners, in a colour, a gradient or a texture, with a border and a shadow; or an icon.
class Image : public Graphic {
public:
    static void Describe(Fields<Image>& fields);

    Sprite sprite;
    std::optional<Color> emptyColor;  ///< In place of `color` while it has no sprite.
    ImageFit fit = ImageFit::Stretch;
    Rect region{0, 0, 1, 1};  ///< The part of the texture that is shown.
    Insets slices;            ///< The texture's edges that do not stretch, in its pixels.
    float sliceScale = 1;     ///< Points to one of those pixels.
    float grayOut = 0;        ///< 1 takes all colour away.

    float radius = 0;  ///< Of the corners; `inf` makes a pill or a disc.
    float border = 0;  ///< Its width, inside the rectangle.
    Color borderColor = Color::White;
    bool hollow = false;  ///< Only a band as wide as the border, in the image's own colour: a ring or a frame.

    std::optional<Color> gradient;  ///< The colour that `color` runs to.
    float gradientAngle = 180;      ///< Where it runs, clockwise from upwards.

    float shadow = 0;  ///< How far it blurs.
    Vector2 shadowOffset;
    Color shadowColor{0, 0, 0, 0.4f};

    ImageFill fill = ImageFill::None;
    float fillAmount = 1;
    float fillAngle = 0;  ///< Clockwise from the top.

    void Paint(UiPainter& painter) override;
    /// Paints it as if its rectangle were that one, in its own space.
    void PaintIn(UiPainter& painter, Rect rect);
    float Overhang() override;
};

}  // namespace tavrik
