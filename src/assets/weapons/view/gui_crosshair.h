#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Texture;

/// A plain crosshair: one texture in the middle of its canvas, pixel for pixel. It hides while the game is paused.
class GUICrosshair : public Component {
public:
    static void Describe(Fields<GUICrosshair>& fields);

    std::shared_ptr<Texture> crosshairTexture;
    int crosshairScale = 1;

private:
    void OnFirstFrame() override;
    void Update() override;
};

}  // namespace tavrik
