/*
 * Derives upright or sideways from the screen's width and height, and raises Changed when the
 * answer differs from the last one. One shared instance is built on first use; outside Studio it
 * takes a reading then and another at each resize. The Setup methods limit the allowed shapes, may
 * request a turn, and read the screen again.
 */
#include "ui/framework/orientation/orientation_handler.h"

#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"

namespace tavrik {

OrientationHandler& OrientationHandler::Instance() {
    static OrientationHandler instance;
    return instance;
}

bool OrientationHandler::IsScreenOrientationAvailable() {
    return !TavrikPlatform::IsWeb();
}

OrientationHandler::OrientationHandler() {
    if (!TavrikProduct::IsStudio()) {
        CheckOrientation();
        Screen::Resized().Add(this, &OrientationHandler::CheckOrientation);
    }
}

void OrientationHandler::CheckOrientation() {
    // A square counts as portrait: 1080 by 1080 gives Portrait, 1081 by 1080 gives LandscapeLeft.
    const bool isPortrait = Screen::Width() <= Screen::Height();
    const auto orientation = isPortrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    if (CurrentOrientation == orientation) {
        return;
    }
    // Stored before the event, because a listener may read CurrentOrientation itself, as
    // GetCurrentContentTransform does.
    CurrentOrientation = orientation;
    Changed(orientation);
    Logging::Log(
        Format("[OrientationHandler] Changed Device orientation to : {0}", isPortrait ? "Portrait" : "Landscape"));
}

void OrientationHandler::SetupPortraitOrientation(bool forceInitOrientation) {
    Setup(ScreenShapes::Portrait, forceInitOrientation ? std::optional(ScreenOrientation::Portrait) : std::nullopt);
}

void OrientationHandler::SetupLandscapeOrientation(bool forceInitOrientation) {
    Setup(ScreenShapes::Landscape,
          forceInitOrientation ? std::optional(ScreenOrientation::LandscapeLeft) : std::nullopt);
}

void OrientationHandler::SetupAllOrientation() {
    Setup(ScreenShapes::Any, std::nullopt);
}

void OrientationHandler::Setup(ScreenShapes shapes, std::optional<ScreenOrientation> forced) {
    if (!IsScreenOrientationAvailable()) {
        return;
    }
    Screen::AllowShapes(shapes);
    if (forced) {
        Screen::RequestOrientation(*forced);
    }
    // A requested turn comes only with the next frame, so this still reads the old size. In
    // Studio, where the constructor reads nothing, it gives CurrentOrientation a value.
    CheckOrientation();
}

}  // namespace tavrik
