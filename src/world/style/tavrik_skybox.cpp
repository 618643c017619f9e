/*
 * Fills a sky template's fields from data and, when shown, writes its material, fog colour and
 * reflection colour into the global environment and shader values. The sky shown last replaces
 * those values, so nothing has to be undone first.
 */
#include "world/style/tavrik_skybox.h"

#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikSkybox);

void TavrikSkybox::Describe(Fields<TavrikSkybox>& fields) {
    fields.Add("MainColor", &TavrikSkybox::MainColor);
    fields.Add("IconTexture", &TavrikSkybox::IconTexture);
    fields.Add("SkyboxMaterial", &TavrikSkybox::SkyboxMaterial);
    fields.Add("EnableReflections", &TavrikSkybox::EnableReflections);
    fields.Add("ReflectionSource", &TavrikSkybox::ReflectionSource);
    fields.Add("ReflectionIntensity", &TavrikSkybox::ReflectionIntensity);
    fields.Add("ReflectionCubemap", &TavrikSkybox::ReflectionCubemap);
}

std::shared_ptr<Texture> TavrikSkybox::FetchSkyboxCubemap() const {
    return SkyboxMaterial ? SkyboxMaterial->GetTexture("_Tex") : nullptr;
}

std::shared_ptr<Texture> TavrikSkybox::FetchReflectionCubemap() const {
    // When the separate picture is chosen but empty, the result is null; the sky's own picture
    // does not step in.
    return ReflectionSource == ReflectionCubemapSource::ReflectionCubemap ? ReflectionCubemap : FetchSkyboxCubemap();
}

void TavrikSkybox::Show() const {
    Environment::Current().sky = SkyboxMaterial;
    Environment::Current().fogColor = MainColor;
    // Water mirrors the sky at low angles, where one colour does for it: that of the picture's horizon.
    const std::shared_ptr<Texture> picture = FetchReflectionCubemap();
    // A cube map or a missing picture gives the fog's colour instead.
    const Color horizon = picture && !picture->IsCube() ? picture->Sample({0.5f, 0.55f}) : MainColor;
    // Alpha carries the strength, 0.6 by default. With reflections off it is 0, written all the
    // same so that no earlier sky's value lingers.
    ShaderValues::Global().Set("uSkyReflection", horizon.WithAlpha(EnableReflections ? ReflectionIntensity : 0));
}

}  // namespace tavrik
