/*
 * Turns the graphics of a canvas into triangles in a UiMesh, placed on the surface in pixels and
 * already cut. Paint sets the tint, cuts and placement as shared state, which the drawing calls of
 * one graphic then read. Those calls end in Submit, which places the corners and drops what lies
 * outside the masks' bounds. CutAndEmit then cuts the polygon along the masks' edges and the
 * graphic's own, and Emit appends the pieces to a fitting batch.
 */
#include "engine/ui/drawing/ui_painter.h"

#include <algorithm>

#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/ui/drawing/canvas_walk.h"
#include "engine/ui/drawing/glyph_atlas.h"
#include "engine/ui/drawing/rounded_box.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/mask.h"

namespace tavrik {
namespace {

using Shading = UiMesh::Shading;

/// A plain shape of more pixels than this is worth a draw of its own, without a texture.
constexpr float LargeArea = 24'000;

/// A polygon of more corners than this is divided before it is cut.
constexpr std::size_t MostCornersToCut = 8;

/// A convex polygon with room for the corners that a cut adds.
class SmallPolygon {
public:
    void Add(const UiVertex& corner) {
        if (count < MostCorners) {
            corners[count++] = corner;
        }
    }
    std::span<UiVertex> Corners() { return {corners, count}; }

private:
    // A cut adds at most one corner to a convex polygon, and a fringe is cut twice, so 8 corners
    // become at most 10. Corners past the twelfth are ignored.
    static constexpr std::size_t MostCorners = MostCornersToCut + 4;

    UiVertex corners[MostCorners];
    std::size_t count = 0;
};

/// The part where the position along the direction is at most the limit.
SmallPolygon PartBefore(std::span<const UiVertex> polygon, Vector2 direction, float limit) {
    SmallPolygon part;
    for (std::size_t index = 0; index < polygon.size(); ++index) {
        const UiVertex& from = polygon[index];
        const UiVertex& to = polygon[(index + 1) % polygon.size()];
        const float fromBeyond = Dot(from.position, direction) - limit;
        const float toBeyond = Dot(to.position, direction) - limit;
        if (fromBeyond <= 0) {
            part.Add(from);
        }
        // For a corner exactly on the limit the product is 0, so it is not added a second time.
        // With distances of -2 and 6, t is -2 / -8 = 0.25.
        if (fromBeyond * toBeyond < 0) {
            const float t = fromBeyond / (fromBeyond - toBeyond);
            part.Add({Lerp(from.position, to.position, t), Lerp(from.color, to.color, t), Lerp(from.uv, to.uv, t)});
        }
    }
    return part;
}

Rect BoundsAround(std::span<const UiVertex> polygon) {
    Vector2 min = polygon[0].position;
    Vector2 max = min;
    for (const UiVertex& corner : polygon) {
        min = {std::min(min.x, corner.position.x), std::min(min.y, corner.position.y)};
        max = {std::max(max.x, corner.position.x), std::max(max.y, corner.position.y)};
    }
    return Rect::FromCorners(min, max);
}

float AreaOf(std::span<const UiVertex> polygon) {
    float twice = 0;
    // A fan of triangles from the first corner; the sign depends on the direction of the corners
    // and is dropped at the end.
    for (std::size_t index = 2; index < polygon.size(); ++index) {
        const Vector2 a = polygon[index - 1].position - polygon[0].position;
        const Vector2 b = polygon[index].position - polygon[0].position;
        twice += a.x * b.y - a.y * b.x;
    }
    return std::abs(twice) / 2;
}

bool IsOpaque(std::span<const UiVertex> polygon) {
    return std::ranges::all_of(polygon, [](const UiVertex& corner) { return corner.color.a >= 1; });
}

bool Encloses(Rect outer, Rect inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Max().x <= outer.Max().x && inner.Max().y <= outer.Max().y;
}

std::array<UiVertex, 4> QuadOf(Rect rect, Color color, Rect uv = {}) {
    return {{{rect.Min(), color, uv.Min()},
             {{rect.x, rect.Max().y}, color, {uv.x, uv.Max().y}},
             {rect.Max(), color, uv.Max()},
             {{rect.Max().x, rect.y}, color, {uv.Max().x, uv.y}}}};
}

}  // namespace

// Rounds to steps of half a doubling: 1, 1.41, 2, 2.83 and so on. For 1.3 the logarithm is 0.38,
// doubled 0.76, rounded 1, which gives 1.41. A gradual zoom thus asks the glyph atlas for few
// sizes. The scale has to be above zero.
float CoarseScale(float scale) {
    constexpr float StepsPerDoubling = 2;
    return std::exp2(std::round(std::log2(scale) * StepsPerDoubling) / StepsPerDoubling);
}

void UiPainter::PaintCanvas(Canvas& canvas) {
    WalkCanvas(canvas, [this](Graphic& graphic, const InheritedLook& look) {
        Guarded(&graphic, "painting", [&] { Paint(graphic, look); });
    });
}

void UiPainter::Paint(Graphic& graphic, const InheritedLook& look) {
    tint = graphic.tint.WithAlpha(graphic.tint.a * look.alpha);
    if (tint.a <= 0) {
        return;
    }
    // The masks come before the graphic's own placement, because AddMask overwrites placement,
    // scale and isOnGrid with those of the mask.
    UseMasks(look.masks);
    Place(*graphic.transform);
    if (scale > 0 && Shows(Insets::All(-graphic.Overhang()).Shrink(graphic.GetRect().LocalRect()))) {
        // The texture and cuts that the graphic before has set must not reach this one.
        UseTexture(nullptr);
        EndCutOffs();
        graphic.Paint(*this);
    }
}

void UiPainter::Place(const Transform& transform) {
    const Matrix4 toSurface = surface.fromWorld * transform.LocalToWorld();
    const auto& columns = toSurface.columns;
    placement = {{columns[0].x, columns[0].y}, {columns[1].x, columns[1].y}, {columns[3].x, columns[3].y}};
    // The root of the area's growth, so that stretching by 2 and 8 counts as 4. It is 0 for a
    // transform that is flattened or seen edge on.
    scale = std::sqrt(std::abs(placement.x.x * placement.y.y - placement.x.y * placement.y.x));
    const auto isUnscaled = [&](Vector2 axis, Vector2 unit) {
        return (axis / surface.pixelsPerPoint - unit).LengthSquared() < 1e-8f;
    };
    // Only an upright graphic at exactly the canvas's scale can have its edges moved onto whole
    // pixels.
    isOnGrid = surface.isScreen && isUnscaled(placement.x, Vector2::Right) && isUnscaled(placement.y, Vector2::Up);
}

void UiPainter::UseMasks(const std::vector<Mask*>& masks) {
    // The cuts are kept while the list of masks stays the same, so a mask over many neighbouring
    // graphics is worked out once. This relies on the masks staying put while the canvas is
    // painted.
    if (masks != cuts.masks) {
        cuts = {.masks = masks, .bounds = surface.area, .untouched = surface.area};
        for (const Mask* mask : masks) {
            AddMask(*mask);
        }
    }
}

void UiPainter::AddMask(const Mask& mask) {
    Place(*mask.transform);
    const Rect area = scale > 0 ? Snapped(mask.Area()) : Rect{};
    // Outside `bounds` nothing can show, while inside `untouched` no mask's edge has to be tested.
    cuts.bounds = cuts.bounds.Intersection(area.IsEmpty() ? Rect{} : BoundsOf(area));
    if (area.IsEmpty()) {
        return;
    }
    const RoundedBox box(area, mask.Radius(), PixelLength());
    for (int index = 0; index < box.PointCount(); ++index) {
        const int next = (index + 1) % box.PointCount();
        // The sum of two neighbouring directions stands at right angles to the chord between them.
        const Vector2 outwards = box.Outwards(index) + box.Outwards(next);
        // Equal directions mark the straight side between two corners. With a radius of 0 the
        // other pairs have both points on the same spot and give no edge. A straight side on the
        // grid is already on whole pixels and needs no fading.
        const bool isSide = box.Outwards(index) == box.Outwards(next);
        if (isSide || box.Radius() > 0) {
            cuts.edges.push_back(EdgeThrough(box.Point(index, 0), outwards, !isSide || !isOnGrid));
        }
    }
    // A corner's arc leaves its square by this part of the radius.
    constexpr float ArcInset = 0.3f;
    // At 45 degrees an arc lies 1 - 0.707 = 0.293 of the radius inside its square. A radius of 10
    // thus gives an inset of 3, and one more pixel leaves room for the fading.
    const Rect clear = Insets::All(box.Radius() > 0 ? box.Radius() * ArcInset + PixelLength() : 0).Shrink(area);
    // Off the grid the bounds of a turned mask reach beyond the mask itself, so nothing counts as
    // untouched there and the edges are tested.
    cuts.untouched = cuts.untouched.Intersection(isOnGrid && !clear.IsEmpty() ? BoundsOf(clear) : Rect{});
}

UiPainter::Edge UiPainter::EdgeThrough(Vector2 point, Vector2 outwards, bool smooth) const {
    // The edge itself is carried over and the normal is built from it, because uneven scaling does
    // not keep right angles. The sign then turns the normal to the outside, also when the
    // placement mirrors.
    const Vector2 along = placement.x * -outwards.y + placement.y * outwards.x;
    const Vector2 across = placement.x * outwards.x + placement.y * outwards.y;
    Vector2 normal = Vector2{along.y, -along.x}.Normalized();
    normal *= Sign(Dot(normal, across));
    return {normal, Dot(normal, placement(point)), smooth};
}

Rect UiPainter::BoundsOf(Rect rect) const {
    const Vector2 x = placement.x * (rect.width / 2);
    const Vector2 y = placement.y * (rect.height / 2);
    // A rectangle of 4 by 2 turned by a right angle has the half axes {0, 2} and {-1, 0}, so it
    // reaches 1 across and 2 up.
    const Vector2 reach{std::abs(x.x) + std::abs(y.x), std::abs(x.y) + std::abs(y.y)};
    const Vector2 center = placement(rect.Center());
    return Rect::FromCorners(center - reach, center + reach);
}

Rect UiPainter::Snapped(Rect rect) const {
    if (!isOnGrid) {
        return rect;
    }
    // The size is rounded by itself, so that a moving thing keeps it and a hairline never vanishes.
    const auto whole = [](float pixels) { return pixels > 0 ? std::max(1.f, std::ceil(pixels - 0.25f)) : 0; };
    // A width of 10.2 pixels becomes 10, 10.3 becomes 11 and 0.1 becomes 1, while 0 stays 0.
    const Vector2 size{whole(rect.width * scale), whole(rect.height * scale)};
    const Vector2 corner = placement(rect.Center()) - size / 2;
    // The corner goes to the nearest whole pixel: a size of 3 around 10 starts at 8.5 and moves to
    // 9. The extra 0.001 sends values just below a half the same way in spite of rounding errors.
    // The result is in local units again, so placing it lands on that pixel.
    const Vector2 min = Vector2{std::floor(corner.x + 0.501f), std::floor(corner.y + 0.501f)} - placement.origin;
    return Rect::FromCorners(min / scale, (min + size) / scale);
}

void UiPainter::UseTexture(std::shared_ptr<Texture> newTexture, float newGrayOut) {
    texture = std::move(newTexture);
    grayOut = newGrayOut;
}

void UiPainter::CutOff(Vector2 point, Vector2 outwards, bool smooth) {
    ownEdges.push_back(EdgeThrough(point, outwards, smooth));
}

void UiPainter::FillPolygon(std::span<const UiVertex> corners) {
    Submit(corners, texture ? Shading::Picture : Shading::Flat, texture);
}

void UiPainter::FillRect(Rect rect, Color color) {
    FillPolygon(QuadOf(Snapped(rect), color, {0, 0, 1, 1}));
}

void UiPainter::DrawGlyph(const Font& font, unsigned glyph, float em, Vector2 pen, Color color, float spread) {
    const float wantedScale = surface.pixelsPerPoint * (isOnGrid ? 1 : CoarseScale(scale / surface.pixelsPerPoint));
    // An em of 500 at a scale of 2 is rasterized at 0.64, which is 320 pixels, and the quad is
    // stretched to its full size below.
    const float glyphScale = std::min(wantedScale, GlyphAtlas::LargestEm / em);
    // The negation also turns away a NaN, along with glyphs smaller than a pixel.
    if (!(em * glyphScale >= 1)) {
        return;
    }
    int phase = 0;
    if (isOnGrid) {
        const Vector2 exact = placement(pen);
        // At 10.6 this gives 42 steps, so pixel 10 and phase 2, half a pixel further. At 10.9 it
        // gives 44, so pixel 11 and phase 0. The bitmap holds the phase, and the pen moves to the
        // whole pixel.
        const float steps = std::floor(exact.x * GlyphAtlas::Phases + 0.5f);
        const Vector2 pixel{std::floor(steps / GlyphAtlas::Phases), std::floor(exact.y + 0.501f)};
        phase = static_cast<int>(steps - pixel.x * GlyphAtlas::Phases);
        pen = (pixel - placement.origin) / scale;
    }
    auto& atlas = Immortal<GlyphAtlas>();
    const auto [quad, uv] = atlas.Find(font, glyph, em * glyphScale, phase, spread * glyphScale);
    if (!quad.IsEmpty()) {
        const Rect rect = Rect::FromCorners(pen + quad.Min() / glyphScale, pen + quad.Max() / glyphScale);
        Submit(QuadOf(rect, color, uv), Shading::Glyphs, atlas.Page());
    }
}

void UiPainter::Submit(std::span<const UiVertex> corners, Shading shading, const std::shared_ptr<Texture>& source) {
    if (corners.size() < 3 ||
        std::ranges::all_of(corners, [](const UiVertex& corner) { return corner.color.a <= 0; })) {
        return;
    }
    SmallPolygon placed;
    for (const UiVertex& corner : corners) {
        placed.Add({placement(corner.position), corner.color * tint, corner.uv});
    }
    const Rect bounds = BoundsAround(placed.Corners());
    if (bounds.Overlaps(cuts.bounds)) {
        wantedShading = shading;
        // Only the address is kept, so the source has to last until CutAndEmit returns.
        wantedTexture = &source;
        // A polygon wholly inside the untouched part skips the masks' edges and starts at the
        // graphic's own.
        CutAndEmit(placed.Corners(), Encloses(cuts.untouched, bounds) ? cuts.edges.size() : 0);
    }
}

/// The masks' edges count first, and then the graphic's own.
void UiPainter::CutAndEmit(std::span<const UiVertex> polygon, std::size_t firstEdge) {
    // A polygon that lies wholly beyond an edge comes back empty and ends here.
    if (polygon.size() < 3) {
        return;
    }
    if (polygon.size() > MostCornersToCut) {
        // The halves share a diagonal: of 10 corners, one gets 0 to 5 and the other 5 to 9 and 0.
        const std::size_t middle = polygon.size() / 2;
        SmallPolygon rest;
        for (std::size_t index = middle; index <= polygon.size(); ++index) {
            rest.Add(polygon[index % polygon.size()]);
        }
        CutAndEmit(polygon.first(middle + 1), firstEdge);
        CutAndEmit(rest.Corners(), firstEdge);
        return;
    }
    for (std::size_t index = firstEdge; index < cuts.edges.size() + ownEdges.size(); ++index) {
        const Edge& edge = index < cuts.edges.size() ? cuts.edges[index] : ownEdges[index - cuts.edges.size()];
        // A smooth edge starts to fade half a pixel inside, which centres the fading on the edge.
        const float inner = edge.distance - (edge.isSmooth ? 0.5f : 0);
        if (std::ranges::all_of(polygon,
                                [&](const UiVertex& at) { return Dot(at.position, edge.outwards) <= inner; })) {
            continue;
        }
        // The pieces go on with the next edge, since this one is settled for them.
        CutAndEmit(PartBefore(polygon, edge.outwards, inner).Corners(), index + 1);
        if (edge.isSmooth) {
            // It fades out over the pixel that the edge runs through.
            auto fringe = PartBefore(PartBefore(polygon, -edge.outwards, -inner).Corners(), edge.outwards, inner + 1);
            for (UiVertex& corner : fringe.Corners()) {
                // With the edge at 20, inner is 19.5: a corner there keeps its alpha, one at 20
                // keeps half and one at 20.5 none.
                corner.color.a *= Clamp01(inner + 1 - Dot(corner.position, edge.outwards));
            }
            CutAndEmit(fringe.Corners(), index + 1);
        }
        return;
    }
    Emit(polygon);
}

void UiPainter::ChooseBatch(std::span<const UiVertex> polygon) {
    Shading shading = wantedShading;
    const std::shared_ptr<Texture>* source = wantedTexture;
    const UiMesh::Batch* last = mesh.batches.empty() ? nullptr : &mesh.batches.back();
    if (shading == Shading::Flat) {
        const bool isOpaque = IsOpaque(polygon);
        const bool isLarge = AreaOf(polygon) > LargeArea;
        // A small plain shape can join glyphs on whichever page, since they are all solid at
        // SolidUv. An Opaque batch takes only opaque shapes, because it does not blend.
        if (last && (last->shading == Shading::Opaque ? isOpaque : last->shading != Shading::Picture && !isLarge)) {
            return;
        }
        // A small shape that finds no batch starts one for glyphs, which text after it can join.
        shading = isLarge ? (isOpaque ? Shading::Opaque : Shading::Flat) : Shading::Glyphs;
        source = isLarge ? source : &Immortal<GlyphAtlas>().Page();
    }
    // The gray matters only for pictures; for other shadings a difference would split batches
    // needlessly.
    const float gray = shading == Shading::Picture ? grayOut : 0;
    if (!last || last->shading != shading || last->texture != *source || last->grayOut != gray) {
        mesh.batches.push_back({shading, *source, gray, static_cast<int>(mesh.indices.size())});
    }
}

/// Pages that lie on top of each other then cost no more than the uppermost.
bool UiPainter::HidesEverything(std::span<const UiVertex> polygon) const {
    if (wantedShading != Shading::Flat || !IsOpaque(polygon)) {
        return false;
    }
    const Rect bounds = BoundsAround(polygon);
    // The bounds grow by a tenth of a pixel to allow for rounding. The area then has to fill them:
    // a diamond has the right bounds but covers half of them, so it hides nothing.
    return Encloses(Insets::All(-0.1f).Shrink(bounds), surface.area) &&
           AreaOf(polygon) >= bounds.width * bounds.height - 1;
}

void UiPainter::Emit(std::span<const UiVertex> polygon) {
    // This comes before the batch is chosen, because clearing the mesh removes the batches too.
    if (HidesEverything(polygon)) {
        mesh.Clear();
    }
    ChooseBatch(polygon);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const UiVertex& corner : polygon) {
        const Vector2 uv = wantedShading == Shading::Flat ? GlyphAtlas::SolidUv : corner.uv;
        mesh.vertices.push_back({corner.position, uv, corner.color.ToBytes()});
    }
    for (std::uint32_t index = 2; index < polygon.size(); ++index) {
        // A fan suffices because the polygon is convex: four corners give 0, 1, 2 and 0, 2, 3,
        // counted from `first`.
        mesh.indices.insert(mesh.indices.end(), {first, first + index - 1, first + index});
        mesh.batches.back().indexCount += 3;
    }
}

}  // namespace tavrik
