#pragma once

#include <span>

#include "engine/math/geometry.h"
#include "engine/ui/drawing/ui_mesh.h"

namespace tavrik {

class Canvas;
class Font;
class Graphic;
class Mask;
class Transform;
struct InheritedLook;

/// A corner of something that a graphic draws, in the graphic's own space.
struct UiVertex {
    Vector2 position;
    Color color = Color::White;
    Vector2 uv;
};

/// Turns what graphics draw into a mesh. Masks cut the geometry itself, so they cost no draw and no work per pixel.
class UiPainter {
public:
    /// The flat surface that it paints on.
    struct Surface {
        Matrix4 fromWorld;         ///< Into pixels.
        float pixelsPerPoint = 1;  ///< For what is not scaled within its canvas.
        Rect area;                 ///< Nothing outside can be seen.
        bool isScreen = true;      ///< Its pixels are the real ones.
    };

    UiPainter(UiMesh& mesh, const Surface& surface) : mesh(mesh), surface(surface) {}

    void PaintCanvas(Canvas& canvas);

    // For Graphic::Paint. Everything is in the graphic's own space.

    /// How long a pixel is.
    float PixelLength() const { return 1 / scale; }
    /// Whether its edges can lie exactly between pixels, where they need no smoothing.
    bool IsOnPixelGrid() const { return isOnGrid; }
    /// Moves the edges there, if they can.
    Rect Snapped(Rect rect) const;
    /// False when nothing within the rectangle can be seen.
    bool Shows(Rect rect) const { return BoundsOf(rect).Overlaps(cuts.bounds); }

    /// For the polygons that follow; null for none.
    void UseTexture(std::shared_ptr<Texture> newTexture, float newGrayOut = 0);
    /// Leaves out, of what follows, all that lies beyond the point in that direction.
    void CutOff(Vector2 point, Vector2 outwards, bool smooth = true);
    void EndCutOffs() { ownEdges.clear(); }

    /// It must be convex, with eight corners at most.
    void FillPolygon(std::span<const UiVertex> corners);
    void FillRect(Rect rect, Color color);
    /// The pen is on the baseline. With a spread, it is drawn that much fatter.
    void DrawGlyph(const Font& font, unsigned glyph, float em, Vector2 pen, Color color, float spread = 0);

private:
    /// From a graphic's space to the surface.
    struct Placement {
        Vector2 x, y, origin;

        Vector2 operator()(Vector2 point) const { return origin + x * point.x + y * point.y; }
    };

    /// A line on the surface, beyond which nothing is drawn.
    struct Edge {
        Vector2 outwards;
        float distance = 0;
        bool isSmooth = false;
    };

    /// What the masks around a graphic come to.
    struct Cuts {
        std::vector<Mask*> masks;
        std::vector<Edge> edges;
        Rect bounds;
        Rect untouched;  ///< What lies within this needs no cutting.
    };

    void Place(const Transform& transform);
    void UseMasks(const std::vector<Mask*>& masks);
    void AddMask(const Mask& mask);
    Edge EdgeThrough(Vector2 point, Vector2 outwards, bool smooth) const;
    Rect BoundsOf(Rect rect) const;
    void Paint(Graphic& graphic, const InheritedLook& look);

    void Submit(std::span<const UiVertex> corners, UiMesh::Shading shading, const std::shared_ptr<Texture>& source);
    void CutAndEmit(std::span<const UiVertex> polygon, std::size_t firstEdge);
    void Emit(std::span<const UiVertex> polygon);
    bool HidesEverything(std::span<const UiVertex> polygon) const;
    void ChooseBatch(std::span<const UiVertex> polygon);

    UiMesh& mesh;
    Surface surface;
    Cuts cuts{.bounds = surface.area, .untouched = surface.area};
    std::vector<Edge> ownEdges;

    Placement placement;
    float scale = 1;
    bool isOnGrid = false;
    Color tint;
    std::shared_ptr<Texture> texture;
    float grayOut = 0;

    UiMesh::Shading wantedShading = UiMesh::Shading::Flat;
    const std::shared_ptr<Texture>* wantedTexture = nullptr;
};

/// The nearest of a few steps, so that something that grows smoothly is not redrawn at every size.
float CoarseScale(float scale);

}  // namespace tavrik
