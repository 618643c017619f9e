/*
 * Walks the objects of one canvas depth first and hands its enabled graphics to a visitor, along
 * with the alpha, pointer flags and masks they inherit. The walker first gathers what the
 * ancestors hand down and then descends from the canvas, changing one shared InheritedLook on the
 * way in and restoring it on the way out. Painting and pointer walks take the same path; the
 * latter also carries a point by which it leaves out whole branches.
 */
#include "engine/ui/drawing/canvas_walk.h"

#include <cstdint>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/mask.h"

namespace tavrik {
namespace {

/// What of an object's components a walk reads, found in one look at each.
struct Parts {
    const Canvas* canvas = nullptr;
    const CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    bool hasGraphics = false;
};

// The bits follow the order of the types given to TypesOf below, so the two have to change
// together.
enum PartBit : std::uint64_t { CanvasBit = 1, GroupBit = 2, MaskBit = 4, GraphicBit = 8 };

std::uint64_t PartBits(Component& component) {
    return TypesOf<Canvas, CanvasGroup, Mask, Graphic>(component);
}

/// The first of each kind, as GetComponent finds it.
Parts PartsOf(const SceneObject& object) {
    Parts parts;
    for (const auto& component : object.Components()) {
        const std::uint64_t bits = PartBits(*component);
        if ((bits & CanvasBit) && !parts.canvas) {
            parts.canvas = component->As<Canvas>();
        }
        if ((bits & GroupBit) && !parts.group) {
            parts.group = component->As<CanvasGroup>();
        }
        if ((bits & MaskBit) && !parts.mask) {
            parts.mask = component->As<Mask>();
        }
        parts.hasGraphics |= (bits & GraphicBit) != 0;
    }
    return parts;
}

class CanvasWalker {
public:
    using Visitor = std::function<void(Graphic&, const InheritedLook&)>;

    CanvasWalker(const Canvas& start, const Visitor& visit, const Vector2* pointer)
        : start(start), visit(visit), pointer(pointer) {}

    /// Takes over what the object and its ancestors hand down. False when one of them hides the rest.
    bool InheritFrom(const Transform* transform) {
        // The recursion climbs to the root first and applies the objects on the way back,
        // outermost first. A group of alpha 0.8 that ignores its parents, below one of 0.5, thus
        // gives 0.8; the other order would give 0.4. Masks above the canvas are not taken over.
        return !transform || (InheritFrom(transform->Parent()) && Inherit(PartsOf(*transform->sceneObject)));
    }

    void Walk(const SceneObject& object) {
        if (!object.IsActiveSelf()) {
            return;
        }
        const Parts parts = PartsOf(object);
        // A nested canvas that sorts by itself is not part of this walk. The start is exempt, or
        // such a canvas could not be walked at all.
        if (parts.canvas && parts.canvas != &start && parts.canvas->overridesSorting) {
            return;
        }
        // These are copies, put back even when Inherit fails, because it may have changed them by
        // then. The masks need no copy, as WalkChildren removes what it adds.
        const auto outer = std::tuple(look.alpha, look.groupsBlockPointer, look.canvasesReceivePointer);
        // What a canvas that takes no pointer holds takes none, whatever lies between.
        if (Inherit(parts) && (!pointer || look.canvasesReceivePointer)) {
            if (parts.hasGraphics) {
                VisitGraphics(object);
            }
            WalkChildren(object, parts.mask);
        }
        std::tie(look.alpha, look.groupsBlockPointer, look.canvasesReceivePointer) = outer;
    }

private:
    /// With the object's canvas, if it has one.
    bool Inherit(const Parts& parts) {
        if (const CanvasGroup* group = parts.group; group && group->IsEnabled()) {
            look.alpha = Clamp01(group->alpha) * (group->ignoresParents ? 1 : look.alpha);
            look.groupsBlockPointer = group->blocksPointer && (group->ignoresParents || look.groupsBlockPointer);
        }
        const Canvas* canvas = parts.canvas;
        // Unlike a group, a canvas cannot lift this again: once false, it stays false for
        // everything below.
        look.canvasesReceivePointer &= !canvas || canvas->receivesPointer;
        return !canvas || canvas->IsEnabled();
    }

    void VisitGraphics(const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (PartBits(*component) & GraphicBit) {
                if (auto* graphic = component->As<Graphic>(); graphic->IsEnabled()) {
                    visit(*graphic, look);
                }
            }
        }
    }

    void WalkChildren(const SceneObject& object, Mask* mask) {
        // A mask cuts only the children; the graphics on its own object have been visited by now.
        const bool isMasked = mask && mask->IsEnabled();
        if (isMasked) {
            if (pointer && !mask->Shows(*pointer)) {
                return;
            }
            look.masks.push_back(mask);
        }
        for (const Transform* child : object.transform->ChildrenInPlace()) {
            Walk(*child->sceneObject);
        }
        if (isMasked) {
            look.masks.pop_back();
        }
    }

    const Canvas& start;
    const Visitor& visit;
    /// Where the pointer is, for a walk of what may take it there.
    const Vector2* pointer;
    InheritedLook look;
};

void Walk(Canvas& canvas, const CanvasWalker::Visitor& visit, const Vector2* pointer) {
    CanvasWalker walker(canvas, visit, pointer);
    // It starts at the parent because the walk reads the canvas's own object itself. Otherwise a
    // group there with alpha 0.5 would count twice and give 0.25.
    if (walker.InheritFrom(canvas.transform->Parent())) {
        walker.Walk(*canvas.sceneObject);
    }
}

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<void(Graphic&, const InheritedLook&)>& visit) {
    Walk(canvas, visit, nullptr);
}

void WalkCanvasForPointer(Canvas& canvas, const Vector2 screenPoint,
                          const std::function<void(Graphic&, const InheritedLook&)>& visit) {
    Walk(canvas, visit, &screenPoint);
}

}  // namespace tavrik
