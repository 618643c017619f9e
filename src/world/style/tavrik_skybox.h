#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class Material;
class Texture;

/// On the template of a sky.
class TavrikSkybox : public Component {
public:
    enum class ReflectionCubemapSource { SkyboxCubemap, ReflectionCubemap };

    static void Describe(Fields<TavrikSkybox>& fields);

    Color MainColor = Color::White;  ///< Of the horizon and the fog.
    std::shared_ptr<Texture> IconTexture;
    std::shared_ptr<Material> SkyboxMaterial;
    bool EnableReflections = true;
    ReflectionCubemapSource ReflectionSource = ReflectionCubemapSource::SkyboxCubemap;
    float ReflectionIntensity = 0.6f;
    std::shared_ptr<Texture> ReflectionCubemap;

    std::shared_ptr<Texture> FetchSkyboxCubemap() const;
    std::shared_ptr<Texture> FetchReflectionCubemap() const;
    /// Makes it the sky that is drawn, and that water mirrors.
    void Show() const;
};

}  // namespace tavrik
