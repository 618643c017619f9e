/*
 * Names the tuning values of the editor's camera for the template reader. CameraSettings holds the
 * same block of platform settings twice, for mobile and for desktop, beside the values that are
 * not split by platform. Values that a template leaves out keep the defaults in the header.
 */
#include "core/config/camera_settings.h"

#include "engine/templates/fields.h"

namespace tavrik {

// Used for both platforms, so a field added here becomes available to mobile and desktop alike,
// with one shared default.
void CameraPlatformSettings::Describe(Fields<CameraPlatformSettings>& fields) {
    fields.Add("moveSensitivity", &CameraPlatformSettings::moveSensitivity);
    fields.Add("moveDamping", &CameraPlatformSettings::moveDamping);
    fields.Add("zoomSensitivity", &CameraPlatformSettings::zoomSensitivity);
    fields.Add("zoomDamping", &CameraPlatformSettings::zoomDamping);
    fields.Add("referenceDistance", &CameraPlatformSettings::referenceDistance);
    fields.Add("rotateDamping", &CameraPlatformSettings::rotateDamping);
    fields.Add("startZoom", &CameraPlatformSettings::startZoom);
}

void CameraSettings::Describe(Fields<CameraSettings>& fields) {
    fields.Add("mobile", &CameraSettings::mobile);
    fields.Add("desktop", &CameraSettings::desktop);
    fields.Add("keyboardMoveSensitivity", &CameraSettings::keyboardMoveSensitivity);
    fields.Add("mouseRotateMultiplier", &CameraSettings::mouseRotateMultiplier);
    // A pair like the tilt limits below, with 1 as the lower and 5 as the upper default, and not a
    // single factor.
    fields.Add("desktopZoomDistanceMultiplier", &CameraSettings::desktopZoomDistanceMultiplier);
    fields.Add("fastMoveModifier", &CameraSettings::fastMoveModifier);
    fields.Add("desktopOrbitCam", &CameraSettings::desktopOrbitCam);
    fields.Add("rotateFirstPersonTiltMinMax", &CameraSettings::rotateFirstPersonTiltMinMax);
    fields.Add("rotateOrbitTiltMinMax", &CameraSettings::rotateOrbitTiltMinMax);
    fields.Add("invertRotationTilt", &CameraSettings::invertRotationTilt);
    fields.Add("focusDistanceRadiusMultiplier", &CameraSettings::focusDistanceRadiusMultiplier);
    fields.Add("focusDistanceAdd", &CameraSettings::focusDistanceAdd);
    fields.Add("verticalBounds", &CameraSettings::verticalBounds);
    // One number, where verticalBounds is a pair of limits.
    fields.Add("horizontalBounds", &CameraSettings::horizontalBounds);
    fields.Add("boundsCorrectionSpeed", &CameraSettings::boundsCorrectionSpeed);
}

}  // namespace tavrik
