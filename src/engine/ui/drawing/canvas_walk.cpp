#include "engine/ui/drawing/canvas_walk.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/mask.h"

namespace tavrik {
namespace {

class CanvasWalker {
public:
    using Visitor = std::function<void(Graphic&, const InheritedLook&)>;

    CanvasWalker(const Canvas& start, const Visitor& visit, const Vector2* pointer)
        : start(start), visit(visit), pointer(pointer) {}

    /// Takes over what the object and its ancestors hand down. False when one of them hides the rest.
    bool InheritFrom(const Transform* transform) {
        return !transform || (InheritFrom(transform->Parent()) &&
                              Inherit(*transform->sceneObject, transform->sceneObject->GetComponent<Canvas>().Get()));
    }

    void Walk(const SceneObject& object) {
        const Canvas* canvas = object.GetComponent<Canvas>();
        if (!object.IsActiveSelf() || (canvas && canvas != &start && canvas->overridesSorting)) {
            return;
        }
        const auto outer = std::tuple(look.alpha, look.groupsBlockPointer, look.canvasesReceivePointer);
        // What a canvas that takes no pointer holds takes none, whatever lies between.
        if (Inherit(object, canvas) && (!pointer || look.canvasesReceivePointer)) {
            VisitGraphics(object);
            WalkChildren(object);
        }
        std::tie(look.alpha, look.groupsBlockPointer, look.canvasesReceivePointer) = outer;
    }

private:
    /// With the object's canvas, if it has one.
    bool Inherit(const SceneObject& object, const Canvas* canvas) {
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
            look.alpha = Clamp01(group->alpha) * (group->ignoresParents ? 1 : look.alpha);
            look.groupsBlockPointer = group->blocksPointer && (group->ignoresParents || look.groupsBlockPointer);
        }
        look.canvasesReceivePointer &= !canvas || canvas->receivesPointer;
        return !canvas || canvas->IsEnabled();
    }

    void VisitGraphics(const SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* graphic = component->As<Graphic>();
            if (graphic && graphic->IsEnabled()) {
                visit(*graphic, look);
            }
        }
    }

    void WalkChildren(const SceneObject& object) {
        Mask* mask = object.GetComponent<Mask>();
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
