/*
 * Draws an image as an icon glyph, as a texture in nine slices, or as a rounded box with optional
 * border, gradient and shadow. PaintIn builds an ImagePainting, whose constructor fits the texture
 * and settles the final rectangle, and then paints it whole, as a sector or as a bar. Boxes and
 * shadows are made of contours at different insets of one outline, with bands of quads between
 * them. The painter keeps the texture and the cut-offs as state, so these are set before the
 * polygons that they apply to.
 */
#include "engine/ui/graphics/image.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/templates/fields.h"
#include "engine/ui/drawing/rounded_box.h"
#include "engine/ui/drawing/ui_painter.h"
#include "engine/ui/text/font.h"

namespace tavrik {
namespace {

// Degrees run clockwise from the top: 0 gives (0, 1) and 90 gives (1, 0).
Vector2 ClockDirection(float degrees) {
    return {std::sin(degrees * DegreesToRadians), std::cos(degrees * DegreesToRadians)};
}

Rect ScaledAboutCenter(Rect rect, Vector2 factors) {
    const Vector2 reach = rect.Size() * factors / 2;
    return Rect::FromCorners(rect.Center() - reach, rect.Center() + reach);
}

/// Draws one image. Every part of a box is a band between two of its outlines; an edge is smoothed by a band one pixel
/// wide in which the colour changes.
class ImagePainting {
public:
    ImagePainting(const Image& image, UiPainter& painter, Rect rect)
        : image(image), painter(painter), rect(rect), region(image.region), pixel(painter.PixelLength()) {
        // Fitting comes before snapping, because it moves the edges off the pixels again. Both
        // work on the member, which the parameter hides here.
        if (image.sprite.texture && image.fit != ImageFit::Stretch) {
            FitTexture();
        }
        this->rect = painter.Snapped(this->rect);
    }

    // After fitting and snapping, so sectors and bars are measured on what is really drawn.
    Rect Area() const { return rect; }

    void Paint() {
        // An icon ignores shadow, slices and box settings. Otherwise the shadow goes first, to lie
        // beneath the rest.
        if (!image.sprite.icon.empty()) {
            PaintIcon();
            return;
        }
        if (image.shadow > 0) {
            PaintShadow();
        }
        if (image.sprite.texture && image.slices != Insets{}) {
            PaintSliced();
        } else {
            PaintBox();
        }
    }

private:
    /// An outline with the colour along it: the image's own times a factor, or another.
    struct Contour {
        // Positive is inwards; a negative inset lies outside the box.
        float inset = 0;
        float opacity = 1;
        // When set, it replaces the image's colour and gradient.
        std::optional<Color> color;
    };

    void FitTexture() {
        const Vector2 picture = image.sprite.texture->Size() * Vector2{std::abs(region.width), std::abs(region.height)};
        // The picture's proportions over the rectangle's: 200 by 100 in a square gives 2, twice
        // too wide.
        const float excessWidth = picture.x / picture.y / (rect.width / rect.height);
        // Empty sizes lead to zero, infinity or NaN here, and then nothing is fitted.
        if (!std::isnormal(excessWidth)) {
            return;
        }
        // With an excess of 2, Contain halves the rectangle's height, so the whole picture shows.
        // The other way keeps the rectangle and halves the region's width, so only the middle of
        // the picture shows.
        if (image.fit == ImageFit::Contain) {
            rect = ScaledAboutCenter(rect, {std::min(excessWidth, 1.f), std::min(1 / excessWidth, 1.f)});
        } else {
            region = ScaledAboutCenter(region, {std::min(1 / excessWidth, 1.f), std::min(excessWidth, 1.f)});
        }
    }

    Color Grayed(Color color) const {
        // The weights add up to 1, so white stays white, while pure green turns into a gray of
        // 0.587. Alpha is kept.
        const float light = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        return image.grayOut > 0 ? Lerp(color, {light, light, light, color.a}, image.grayOut) : color;
    }

    Color ColorAt(Vector2 point) const {
        // Without a sprite, this colour also wins over the gradient.
        if (image.emptyColor && !image.sprite) {
            return *image.emptyColor;
        }
        if (!image.gradient) {
            return image.color;
        }
        const Vector2 direction = ClockDirection(image.gradientAngle);
        // The rectangle's extent along the direction, so the gradient spans it exactly. At 90
        // degrees and 200 wide, the left edge gets 0.5 - 100 / 200 = 0 and the right edge 1.
        const float length = std::abs(direction.x) * rect.width + std::abs(direction.y) * rect.height;
        return Lerp(image.color, *image.gradient, 0.5f + Dot(point - rect.Center(), direction) / length);
    }

    UiVertex VertexOn(const RoundedBox& box, int index, const Contour& contour) const {
        const Vector2 point = box.Point(index, contour.inset);
        const Color color = Grayed(contour.color ? *contour.color : ColorAt(point));
        // The point's place within the rectangle, as a share of each side, picks the same place
        // within the texture's region.
        const Vector2 share{InverseLerp(rect.x, rect.Max().x, point.x), InverseLerp(rect.y, rect.Max().y, point.y)};
        return {point, color.WithAlpha(color.a * contour.opacity), region.Min() + region.Size() * share};
    }

    void FillBand(const RoundedBox& box, const Contour& outer, const Contour& inner) {
        // The last two corners hold the newest pair of points and move to the front at each step.
        // Starting with point 0 and counting down to it again closes the ring.
        UiVertex quad[4] = {{}, {}, VertexOn(box, 0, inner), VertexOn(box, 0, outer)};
        // A band without width draws nothing, so callers need not check for a blur of 0 or a thin
        // border.
        for (int index = box.PointCount() - 1; index >= 0 && outer.inset < inner.inset; --index) {
            quad[0] = std::exchange(quad[3], VertexOn(box, index, outer));
            quad[1] = std::exchange(quad[2], VertexOn(box, index, inner));
            // Where neighbouring points coincide there is no side to fill.
            if (quad[0].position != quad[3].position) {
                painter.FillPolygon(quad);
            }
        }
    }

    /// Level strips, each between a point on the right and its mirror image; they are quick to fill.
    void FillInside(const RoundedBox& box, const Contour& contour) {
        const int count = box.PointCount();
        // With 16 points, the right side runs from 12 through 15 and on from 0 to 3. Point 12
        // pairs with 11, 13 with 10 and 3 with 4, which makes seven strips.
        const auto mirrored = [&](int index) { return (count + count / 2 - 1 - index) % count; };
        for (int step = 0; step < count / 2 - 1; ++step) {
            const int lower = (count * 3 / 4 + step) % count;
            const int upper = (lower + 1) % count;
            const UiVertex quad[] = {VertexOn(box, lower, contour), VertexOn(box, upper, contour),
                                     VertexOn(box, mirrored(upper), contour), VertexOn(box, mirrored(lower), contour)};
            // Leaves out strips with no height.
            if (quad[1].position.y > quad[0].position.y) {
                painter.FillPolygon(quad);
            }
        }
    }

    void PaintBox() {
        const RoundedBox box(rect, image.radius, pixel);
        // An edge fades over one pixel, half of it inside and half outside. Square corners on the
        // pixel grid need no fade.
        const float blur = box.Radius() == 0 && painter.IsOnPixelGrid() ? 0 : pixel / 2;
        // Whole pixels, and at least one: with pixels 0.5 long, a border of 1.3 becomes three of
        // them, 1.5.
        const float border = image.border > 0 ? std::max(std::round(image.border / pixel), 1.f) * pixel : 0;
        painter.UseTexture(image.sprite.texture, image.grayOut);
        // Only the rim is drawn, with the image's own colour and texture.
        if (image.hollow) {
            PaintRim(box, border, blur, std::nullopt);
            return;
        }
        FillInside(box, {blur});
        // An opaque border covers the edge of the filling, so that edge needs its own fade only
        // without one.
        if (border == 0 || image.borderColor.a < 1) {
            FillBand(box, {-blur, 0}, {blur});
        }
        if (border > 0) {
            // The border is plain colour, even around a picture.
            painter.UseTexture(nullptr);
            PaintRim(box, border, blur, image.borderColor);
        }
    }

    // Fades in, stays solid, fades out. With a pixel of 1, a width of 1 and a blur of 0.5, the
    // bands run from -0.5 to 0.5 and from 0.5 to 1.5, and the solid one between them vanishes.
    void PaintRim(const RoundedBox& box, float width, float blur, std::optional<Color> color) {
        FillBand(box, {-blur, 0, color}, {blur, 1, color});
        FillBand(box, {blur, 1, color}, {width - blur, 1, color});
        FillBand(box, {width - blur, 1, color}, {width + blur, 0, color});
    }

    void PaintShadow() {
        constexpr int Rings = 4;
        const float reach = image.shadow;
        const Rect cast = Rect::FromCorners(rect.Min() + image.shadowOffset, rect.Max() + image.shadowOffset);
        const RoundedBox box(cast, std::max(image.radius, reach), pixel * Rings * Rings);
        const auto ring = [&](int index) {
            const float depth = static_cast<float>(index) / Rings;
            // With a shadow of 8 on a large box, the rings lie at -8, -4, 0, 4 and 8. On a small
            // box, the deepest possible inset limits the inner ones.
            const float inset = Lerp(-reach, std::min(reach, box.DeepestInset()), depth);
            return Contour{inset, SmoothStep(0, image.color.a, depth), image.shadowColor};
        };
        for (int index = 0; index < Rings; ++index) {
            FillBand(box, ring(index), ring(index + 1));
        }
        // The middle is the largest area, so it is filled only under a translucent colour or when
        // the offset exceeds the reach.
        if (image.color.a < 1 || image.shadowOffset.Length() > reach) {
            FillInside(box, ring(Rings));
        }
    }

    void PaintSliced() {
        const Insets& edges = image.slices;
        const Vector2 texels = image.sprite.texture->Size();
        // Shrinks the slices when they do not fit: 40 of left and right together in a width of 30
        // give 0.75, and the middle column closes up. An axis without slices gives infinity, which
        // the minimum passes over.
        const float scale = std::min({image.sliceScale, rect.width / edges.Sum(AxisX), rect.height / edges.Sum(AxisY)});
        const Rect middle =
            Insets{edges.top * scale, edges.right * scale, edges.bottom * scale, edges.left * scale}.Shrink(rect);
        // Slices are measured in the texture's pixels: 10 of 100 is 0.1 in texture coordinates,
        // whatever the scale on screen.
        const Rect middleUv =
            Insets{edges.top / texels.y, edges.right / texels.x, edges.bottom / texels.y, edges.left / texels.x}.Shrink(
                region);
        const Vector2 lines[] = {rect.Min(), middle.Min(), middle.Max(), rect.Max()};
        const Vector2 uvs[] = {region.Min(), middleUv.Min(), middleUv.Max(), region.Max()};
        const auto corner = [&](int column, int row) {
            const Vector2 point{lines[column].x, lines[row].y};
            return UiVertex{point, Grayed(ColorAt(point)), {uvs[column].x, uvs[row].y}};
        };
        painter.UseTexture(image.sprite.texture, image.grayOut);
        // Cells go row by row from the bottom left: cell 5 is column 2 of row 1, the middle of the
        // right side.
        for (int cell = 0; cell < 9; ++cell) {
            const int x = cell % 3;
            const int y = cell / 3;
            const UiVertex quad[] = {corner(x, y), corner(x, y + 1), corner(x + 1, y + 1), corner(x + 1, y)};
            painter.FillPolygon(quad);
        }
    }

    void PaintIcon() {
        // An unknown icon falls back to glyph 0.
        const auto glyph = Font::IconGlyph(image.sprite.icon);
        const float side = std::min(rect.width, rect.height);
        const Vector2 pen = rect.Center() - Vector2::One * (side / 2);
        // The outline is the same glyph made fatter, drawn first so that the icon covers its
        // middle.
        if (image.border > 0) {
            painter.DrawGlyph(Font::Icons(), glyph.value_or(0), side, pen, Grayed(image.borderColor), image.border);
        }
        painter.DrawGlyph(Font::Icons(), glyph.value_or(0), side, pen, Grayed(image.color));
    }

    const Image& image;
    UiPainter& painter;
    Rect rect;
    // A copy, since fitting may narrow it while the image stays as it is.
    Rect region;
    float pixel;
};

/// A sector of more than half a turn is not convex, so it is painted as two.
void PaintSector(ImagePainting& painting, UiPainter& painter, float from, float sweep) {
    const Vector2 center = painting.Area().Center();
    const int parts = sweep > 180 ? 2 : 1;
    for (int part = 0; part < parts; ++part) {
        // Otherwise the first half's cuts would also apply to the second.
        painter.EndCutOffs();
        // Each cut removes the half-plane beyond one side. From 0 with a sweep of 90, the left and
        // the lower half go and the top right quarter stays. The seam between two parts is not
        // smoothed, as two fading edges would show as a line.
        painter.CutOff(center, ClockDirection(from + sweep * part / parts - 90), part == 0);
        painter.CutOff(center, ClockDirection(from + sweep * (part + 1) / parts + 90), part == parts - 1);
        painting.Paint();
    }
}

/// A plain bar with round corners keeps them at its moving end, once it is long enough to have them.
void PaintBar(const Image& image, ImagePainting& painting, UiPainter& painter, Vector2 direction) {
    const Rect area = painting.Area();
    const Axis axis = direction.x != 0 ? AxisX : AxisY;
    const float length = area.Size()[axis] * image.fillAmount;
    const float corners = std::min({2 * image.radius, area.width, area.height});
    // The middle of the side where the bar begins.
    const Vector2 start = area.Center() - direction * area.Size() / 2;
    // With a width of 200 and a radius of 10, the corners take 20. At 5% the bar is 10 long, so
    // the full box is cut straight; at 50% a box 100 long is drawn with its own round end.
    if (length < corners || corners == 0 || image.sprite) {
        painter.CutOff(start + direction * length, direction);
        painting.Paint();
        return;
    }
    Vector2 size = area.Size();
    size[axis] = length;
    const Vector2 center = start + direction * (length / 2);
    // A gradient spans the shortened box here, as it follows the painting's own rectangle.
    ImagePainting(image, painter, Rect::FromCorners(center - size / 2, center + size / 2)).Paint();
}

}  // namespace

TAVRIK_REGISTER(Image);

void Image::Describe(Fields<Image>& fields) {
    fields.Base<Graphic>();
    fields.Add("sprite", &Image::sprite);
    // For an inactive part of a widget, which only shows when an instance gives it something to show.
    fields.Shorthand<Sprite>("optionalSprite", [](Image& image, Sprite sprite) {
        image.sprite = std::move(sprite);
        // Works both ways: an empty sprite switches the object off.
        image.sceneObject->SetActive(static_cast<bool>(image.sprite));
    });
    fields.Add("emptyColor", &Image::emptyColor);
    fields.Add("fit", &Image::fit);
    fields.Add("region", &Image::region);
    fields.Add("slices", &Image::slices);
    fields.Add("sliceScale", &Image::sliceScale);
    fields.Add("grayOut", &Image::grayOut);
    fields.Add("radius", &Image::radius);
    fields.Add("border", &Image::border);
    fields.Add("borderColor", &Image::borderColor);
    fields.Add("hollow", &Image::hollow);
    fields.Add("gradient", &Image::gradient);
    fields.Add("gradientAngle", &Image::gradientAngle);
    fields.Add("shadow", &Image::shadow);
    fields.Add("shadowOffset", &Image::shadowOffset);
    fields.Add("shadowColor", &Image::shadowColor);
    fields.Add("fill", &Image::fill);
    fields.Add("fillAmount", &Image::fillAmount);
    fields.Add("fillAngle", &Image::fillAngle);
}

void Image::Paint(UiPainter& painter) {
    PaintIn(painter, GetRect().LocalRect());
}

void Image::PaintIn(UiPainter& painter, Rect rect) {
    // Written as a negation so that NaN draws nothing either.
    if (rect.IsEmpty() || (fill != ImageFill::None && !(fillAmount > 0))) {
        return;
    }
    ImagePainting painting(*this, painter, rect);
    if (fill == ImageFill::None || fillAmount >= 1) {
        painting.Paint();
    } else if (fill == ImageFill::Clockwise || fill == ImageFill::Anticlockwise) {
        const float sweep = 360 * fillAmount;
        // Anticlockwise, the sector ends at the fill angle: a quarter from angle 0 covers -90 to
        // 0, the top left.
        PaintSector(painting, painter, fill == ImageFill::Clockwise ? fillAngle : fillAngle - sweep, sweep);
    } else {
        // Indexed by the fill's number, so the order has to match ImageFill.
        constexpr Vector2 Directions[] = {{}, Vector2::Right, Vector2::Left, Vector2::Up, Vector2::Down};
        PaintBar(*this, painting, painter, Directions[static_cast<int>(fill)]);
    }
}

float Image::Overhang() {
    // The offset's full length covers any direction: border 2, shadow 8 and offset (3, -4) give 2
    // + 8 + 5 = 15.
    return border + (shadow > 0 ? shadow + shadowOffset.Length() : 0);
}

}  // namespace tavrik
