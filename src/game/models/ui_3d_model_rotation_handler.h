#pragma once

#include <memory>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class MasterUi3DRenderConfig;

/// Turns the pivot that carries the UI's model: by drag, on after a flick, and slowly by itself.
class Ui3DModelRotationHandler : public Component {
public:
    static void Describe(Fields<Ui3DModelRotationHandler>& fields);

    Transform& Rotator() const { return *rotator; }
    void SetAutoRotatingActive(bool active) { isAutoRotating = isRotating = active; }
    void StopRotating() { isRotating = false; }
    void Reset();
    void SetPointerDownRotation();
    /// A drag of so many pixels.
    void RotateObject(Vector2 drag);
    /// The finger has left with that speed, in degrees a frame. Without any, the speed of the last drag stays.
    void RotateInertia(Vector2 velocity);
    /// The finger has left without a drag.
    void ReleasePointer() { isFingerDown = false; }

private:
    void OnEnable() override { isRotating = isAutoRotating; }
    void Update() override;
    void Turn(Vector2 degrees);

    Ref<Transform> rotator;
    std::shared_ptr<MasterUi3DRenderConfig> ui3DRenderConfig;
    Vector2 currentRotationVelocity;  ///< About the pivot's own y axis, and about the world's z axis.
    float flickSign = 1;
    bool isRotating = false;
    bool isAutoRotating = false;
    bool isFingerDown = false;
};

/// Shows the model's picture in the image on its object, and passes drags on to the rotation handler. Its layout is
/// `ModelView`.
class Ui3DRenderPlayerInput : public Component,
                              public PointerDownListener,
                              public PointerUpListener,
                              public DragListener,
                              public EndDragListener {
public:
    static void Describe(Fields<Ui3DRenderPlayerInput>& fields);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    void LateUpdate() override;
    Vector2 Movement(const PointerEvent& event) const;

    bool rotateX = true;
    bool rotateY = false;
};

}  // namespace tavrik
