#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace tavrik {

enum class LightKind { Sun, Point, Spot };

/// A sun or a spot shines along its object's +z. A camera uses one sun, and an object the four nearest other lights.
class Light : public Component {
public:
    static void Describe(Fields<Light>& fields);
    /// The enabled ones, oldest first.
    static const std::vector<Light*>& All();
    /// The newest enabled sun that lights any of the layers; may be null.
    static Light* SunFor(LayerMask seenLayers);

    LightKind kind = LightKind::Sun;
    Color color{1, 0.95f, 0.84f};
    float intensity = 1;
    float range = 10;
    float spotAngle = 45;      ///< The cone's full width.
    float shadowStrength = 1;  ///< 0 for none. Only the sun casts shadows.
    LayerMask layers = LayerMask::All;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tavrik
