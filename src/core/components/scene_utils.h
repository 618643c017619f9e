#pragma once

#include "engine/math/vector.h"
#include "engine/object/failure.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Where objects are parked that must vanish without being destroyed.
inline constexpr Vector3 OutOfViewPos{0, -600, 0};

void MoveOutOfView(const SceneElement& element);

namespace TransformUtility {
/// Later in this frame, as Destroy does.
void DestroyChildren(const Transform& parent);
}  // namespace TransformUtility

/// The base of a component of which the loaded scenes hold one.
template <class T>
class SceneSingleton : public Component {
public:
    /// Reports a failure when there is none.
    static Ref<T> Instance() {
        static Ref<T> instance;
        if (!instance) {
            instance = FindComponent<T>();
        }
        if (!instance) {
            ReportFailure(TypeName(typeid(T)), "RuntimeApp cannot be found in the scene, you need to add one.");
        }
        return instance;
    }
};

}  // namespace tavrik
