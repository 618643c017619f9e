#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class Material;

/// The light, air and sky around everything. The newest enabled one holds, so a scene brings its own and takes it away.
class Environment : public Component {
public:
    static void Describe(Fields<Environment>& fields);
    /// When no scene has one, this is a plain day that lasts, changes included.
    static Environment& Current();

    /// The light on faces that look up, sideways and down.
    Color ambientSky{0.62f, 0.68f, 0.85f};
    Color ambientEquator{0.66f, 0.67f, 0.78f};
    Color ambientGround{0.54f, 0.51f, 0.53f};

    bool fog = false;
    Color fogColor{0.78f, 0.89f, 0.98f};  ///< The gradient sky's horizon too.
    float fogStart = 40;                  ///< May be negative.
    float fogEnd = 220;

    std::shared_ptr<Material> sky;  ///< Without one, materials/sky.

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tavrik
