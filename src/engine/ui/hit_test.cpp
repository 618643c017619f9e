/*
 * Finds the graphics under a screen point, and those that can be seen at all. Both searches flush
 * the waiting layouts first, so that they test up-to-date rectangles, and then walk the canvases
 * from back to front. GraphicsAt reverses its list at the end to put the front one first, while
 * VisibleGraphics keeps the order of the walk.
 */
#include "engine/ui/hit_test.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/ui/drawing/canvas_walk.h"
#include "engine/ui/layout/layout_queue.h"
#include "engine/ui/mask.h"
#include "engine/ui/walked_canvas.h"

namespace tavrik {
namespace {

/// Every point would map to the origin of an object that is scaled to nothing.
bool HasArea(const Transform& transform) {
    const auto& columns = transform.LocalToWorld().columns;
    // The cross product of the object's x and y axes is zero as soon as one of them is scaled to
    // nothing.
    return Cross(columns[0].XYZ(), columns[1].XYZ()).LengthSquared() > 0;
}

bool IsUnderPoint(Graphic& graphic, const InheritedLook& look, Vector2 screenPoint) {
    if (!look.groupsBlockPointer || !look.canvasesReceivePointer || !HasArea(*graphic.transform)) {
        return false;
    }
    const auto point = graphic.GetRect().ScreenToLocal(screenPoint);
    // No local point counts as a miss, and a single mask that does not show the point is enough to
    // rule the graphic out.
    return point && graphic.IsHitAt(*point) &&
           std::ranges::all_of(look.masks, [&](const Mask* mask) { return mask->Shows(screenPoint); });
}

/// Those in the world are ordered by their distance as well.
std::vector<Canvas*> CanvasesBackToFront() {
    LayoutQueue::Flush();
    std::vector<Canvas*> canvases = Canvas::Sorted();
    const auto firstOnScreen =
        std::ranges::find_if(canvases, [](const Canvas* canvas) { return canvas->Space() == CanvasSpace::Screen; });
    // Only the canvases before the first one on the screen are sorted again, which relies on
    // Sorted() putting those in the world first.
    std::ranges::sort(canvases.begin(), firstOnScreen, {}, [](const Canvas* canvas) {
        const Vector3 eye = canvas->ScreenRay(Screen::Size() / 2).origin;
        // The distance is negated so that the farther canvas comes first: with equal sort orders,
        // distances of 10 and 3 give -10 and -3.
        return std::pair(canvas->sortOrder, -Distance(eye, Canvas::RootOf(*canvas)->transform->Position()));
    });
    return canvases;
}

}  // namespace

std::vector<Ref<Graphic>> GraphicsAt(Vector2 screenPoint) {
    std::vector<Ref<Graphic>> hits;
    for (Canvas* canvas : CanvasesBackToFront()) {
        const WalkedCanvas walked(*canvas);
        WalkCanvasForPointer(*canvas, screenPoint, [&](Graphic& graphic, const InheritedLook& look) {
            if (IsUnderPoint(graphic, look, screenPoint)) {
                hits.emplace_back(&graphic);
            }
        });
    }
    std::ranges::reverse(hits);
    return hits;
}

std::vector<VisibleGraphic> VisibleGraphics() {
    std::vector<VisibleGraphic> visible;
    for (Canvas* canvas : CanvasesBackToFront()) {
        WalkCanvas(*canvas, [&](Graphic& graphic, const InheritedLook& look) {
            Rect shown = graphic.GetRect().ScreenRect().Intersection(Rect::FromCorners({}, Screen::Size()));
            for (const Mask* mask : look.masks) {
                // Masks count here by their bounds on the screen, not by Shows as in IsUnderPoint,
                // so the result is always a plain rectangle.
                shown = shown.Intersection(mask->GetRect().ScreenRect());
            }
            if (look.alpha > 0 && !shown.IsEmpty()) {
                visible.push_back({&graphic, shown});
            }
        });
    }
    return visible;
}

}  // namespace tavrik
