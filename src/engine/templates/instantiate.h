#pragma once

#include "engine/scene/scene_object.h"

namespace tavrik {

/// Where a clone goes. Without a pose it keeps the original's local one.
struct Placement {
    Transform* parent = nullptr;  ///< Without one it is a root of the active scene.
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<bool> active;
};

namespace detail {
/// Clones the element's whole object, and gives the element's own copy.
Ref<SceneElement> Clone(const SceneElement* original, const Placement& placement);
/// Makes an empty, unwoken object a clone of the original.
void CopyInto(const SceneObject& original, SceneObject& copy);
}  // namespace detail

/// Clones a template or a live object with its descendants: the declared fields are copied, and references inside the
/// tree point into the clone. It is placed first and then wakes, inside the call. Given a component, this clones its
/// object and gives that component's copy.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Placement& placement) {
    return static_cast<T*>(detail::Clone(&*original, placement).Get());
}

template <class T>
Ref<T> Instantiate(const Ref<T>& original, Transform* parent = nullptr) {
    return Instantiate(original, Placement{.parent = parent});
}

/// From one of the app's own templates, by name: `Instantiate("ui/toast", canvas)`.
Ref<SceneObject> Instantiate(std::string_view templateName, Transform* parent = nullptr);

/// Each declared field with its value, as "name = value".
std::vector<std::string> InspectFields(const Component& component);

}  // namespace tavrik
