#pragma once

#include <optional>

#include "engine/object/event.h"
#include "engine/platform/screen.h"

namespace tavrik {

/// Tells the UI whether the screen is upright or sideways, and chooses which of the two the app allows.
class OrientationHandler : public Object {
public:
    static OrientationHandler& Instance();
    /// The web player cannot turn its screen.
    static bool IsScreenOrientationAvailable();

    /// Portrait or LandscapeLeft. Studio does not watch the screen, and has none until one is set up.
    std::optional<ScreenOrientation> CurrentOrientation;
    Event<ScreenOrientation> Changed;

    bool IsPortrait() const { return CurrentOrientation == ScreenOrientation::Portrait; }
    void CheckOrientation();
    /// The screen turns at the start of the next frame.
    void SetupPortraitOrientation(bool forceInitOrientation = false);
    void SetupLandscapeOrientation(bool forceInitOrientation = false);
    void SetupAllOrientation();

private:
    OrientationHandler();
    void Setup(ScreenShapes shapes, std::optional<ScreenOrientation> forced);
};

}  // namespace tavrik
