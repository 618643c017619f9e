#pragma once

#include "engine/math/vector.h"

namespace tavrik {

template <class T>
class Fields;

/// How the editor's camera answers one kind of input. The dampings are rates per second.
struct CameraPlatformSettings {
    static void Describe(Fields<CameraPlatformSettings>& fields);

    float moveSensitivity = 0.02f;
    float moveDamping = 15;
    float zoomSensitivity = 7.4f;
    float zoomDamping = 15;
    float referenceDistance = 10;  ///< At which panning and zooming have their usual speed.
    float rotateDamping = 15;
    float startZoom = -10;
};

/// The tuning of the editor's camera. A pair is a lower and an upper limit.
struct CameraSettings {
    static void Describe(Fields<CameraSettings>& fields);

    CameraPlatformSettings mobile;
    CameraPlatformSettings desktop;
    float keyboardMoveSensitivity = 4;
    float mouseRotateMultiplier = 5;
    Vector2 desktopZoomDistanceMultiplier{1, 5};
    float fastMoveModifier = 2;
    bool desktopOrbitCam = false;  ///< Otherwise the mouse flies it.
    Vector2 rotateFirstPersonTiltMinMax{-80, 75};
    Vector2 rotateOrbitTiltMinMax{5, 75};
    bool invertRotationTilt = true;
    float focusDistanceRadiusMultiplier = 1.1f;
    float focusDistanceAdd = 5;
    Vector2 verticalBounds{1, 50};
    float horizontalBounds = 300;
    float boundsCorrectionSpeed = 15;
};

}  // namespace tavrik
