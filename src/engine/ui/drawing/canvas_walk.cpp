#include "engine/ui/drawing/canvas_walk.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/mask.h"

namespace tavrik {
namespace {

class CanvasWalker {
public:
    using Visitor = std::function<void(Graphic&, const InheritedLook&)>;

    CanvasWalker(const Canvas& start, const Visitor& visit) : start(start), visit(visit) {}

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
        if (Inherit(object, canvas)) {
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
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic && graphic->IsEnabled()) {
                visit(*graphic, look);
            }
        }
    }

    void WalkChildren(const SceneObject& object) {
        Mask* mask = object.GetComponent<Mask>();
        const bool isMasked = mask && mask->IsEnabled();
        if (isMasked) {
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
    InheritedLook look;
};

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<void(Graphic&, const InheritedLook&)>& visit) {
    CanvasWalker walker(canvas, visit);
    if (walker.InheritFrom(canvas.transform->Parent())) {
        walker.Walk(*canvas.sceneObject);
    }
}

}  // namespace tavrik
