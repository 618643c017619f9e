#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Camera;
class DrawContext;
class Material;
class Texture;

/// Makes the picture of the camera on its object jump, tear and split into colours, as a bad signal would.
class GlitchEffect : public Component {
public:
    static void Describe(Fields<GlitchEffect>& fields);

    std::shared_ptr<Texture> displacementMap;
    // Each within 0..1.
    float intensity = 0;
    float flipIntensity = 0;
    float colorIntensity = 0;

private:
    /// Counts up to a moment that is then chosen anew by chance.
    struct ChanceTimer {
        bool Passes(float pace, float longestWait);

        float due = 0;
        float elapsed = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SplitColors();
    void Flip(ChanceTimer& timer, const char* edge, float rest, float direction);
    void Draw(DrawContext& context);

    std::shared_ptr<Material> material;
    Ref<Camera> screenCamera;  ///< Shows the picture, which the camera now draws into a texture.
    ChanceTimer flicker{0.5f};
    ChanceTimer glitchup{0.05f};
    ChanceTimer glitchdown{0.05f};
};

}  // namespace tavrik
