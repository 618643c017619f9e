#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class Camera;
class X_Water;

/// Gives the view the water's colour, and pulls the fog in, while a player's camera is under water.
class CameraUnderwater : public Component {
public:
    static constexpr float UNDERWATER_FOG_START = -8;
    static constexpr float UNDERWATER_FOG_END = 12;

    /// Watches the active camera from now on.
    void StartControls();
    void EndControls() { ExitWater(); }

private:
    void LateUpdate() override;
    void EnterWater(X_Water* water);
    void ExitWater();

    Ref<Camera> activeCam;
    bool isUnderWater = false;
    Color camBackgroundColor;
};

}  // namespace tavrik
