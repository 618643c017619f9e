/*
 * Keeps the enabled lights in one shared list, which enabling appends to and disabling erases
 * from, so it stays in the order of enabling. A light that is turned off and on again moves to the
 * end.
 */
#include "engine/render/light.h"

#include "engine/object/immortal.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Light);

void Light::Describe(Fields<Light>& fields) {
    fields.Add("kind", &Light::kind);
    fields.Add("color", &Light::color);
    fields.Add("intensity", &Light::intensity);
    fields.Add("range", &Light::range);
    fields.Add("spotAngle", &Light::spotAngle);
    fields.Add("shadowStrength", &Light::shadowStrength);
    fields.Add("layers", &Light::layers);
}

const std::vector<Light*>& Light::All() {
    return Immortal<std::vector<Light*>>();
}

Light* Light::SunFor(LayerMask seenLayers) {
    Light* sun = nullptr;
    for (Light* light : All()) {
        // Later matches replace earlier ones, so the whole list is walked.
        sun = light->kind == LightKind::Sun && (light->layers & seenLayers) != LayerMask::None ? light : sun;
    }
    return sun;
}

void Light::OnEnable() {
    Immortal<std::vector<Light*>>().push_back(this);
}

void Light::OnDisable() {
    std::erase(Immortal<std::vector<Light*>>(), this);
}

}  // namespace tavrik
