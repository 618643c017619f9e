/*
 * Parks elements out of view and clears a transform's children; since Destroy acts later, the
 * child list can be walked in place.
 */
#include "core/components/scene_utils.h"

#include "engine/scene/scene_object.h"

namespace tavrik {

void MoveOutOfView(const SceneElement& element) {
    element.transform->SetPosition(OutOfViewPos);
}

void TransformUtility::DestroyChildren(const Transform& parent) {
    for (const Transform* child : parent.ChildrenInPlace()) {
        Destroy(child->sceneObject);
    }
}

}  // namespace tavrik
