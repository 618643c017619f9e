#pragma once

#include <string_view>

#include "core/config/camera_settings.h"
#include "engine/math/quaternion.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Moves the editor's camera by fingers, or by mouse and keys, within the bounds of the world.
class CameraTouchController : public Component {
public:
    static void Describe(Fields<CameraTouchController>& fields);

    // This frame's two-finger gesture.
    Vector3 moveValue;      ///< In pixels.
    float zoomValue = 0;    ///< Its change of scale, less 1.
    float rotateValue = 0;  ///< In degrees.

    void Initialization();
    void SetupZoomMinMax();
    /// One step of "move", "rotate" or "zoom" by the mouse's movement.
    void CameraControlsButtons(std::string_view action);

private:
    void Update() override;

    void TouchStep();
    void OrbitStep();
    void FlightStep();
    void KeepInBounds();

    float DistanceFactor(Vector2 limits) const;
    void ProbeWidely();
    void Pan(Vector3 input, float factor);
    void Zoom(float input);
    void Fly(float input);
    void EaseTurnTowards(Quaternion turn);
    Quaternion MouseTurn() const;
    Vector3 KeyboardMove() const;
    void Straighten();

    Ref<Transform> editorCamera;
    Ref<Transform> tiltTransform;
    Ref<Transform> mainCamera;

    bool isInitialized = false;
    CameraSettings settings;
    CameraPlatformSettings platformSettings;
    Vector3 moveValueSmoothedLocal;
    Vector3 moveValueSmoothedWorld;
    float zoomValueSmoothed = 0;
    Quaternion rotationSmoothed;
    Vector2 zoomMinMax;
    Vector3 hitPoint;
    bool pointerStartedOverGround = true;
};

}  // namespace tavrik
