/*
 * Chooses the surroundings in force from a shared list that enabling and disabling keep up to
 * date, with a lasting default for when the list is empty.
 */
#include "engine/render/environment.h"

#include "engine/object/immortal.h"
#include "engine/render/material.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Environment);

void Environment::Describe(Fields<Environment>& fields) {
    fields.Add("ambientSky", &Environment::ambientSky);
    fields.Add("ambientEquator", &Environment::ambientEquator);
    fields.Add("ambientGround", &Environment::ambientGround);
    fields.Add("fog", &Environment::fog);
    fields.Add("fogColor", &Environment::fogColor);
    fields.Add("fogStart", &Environment::fogStart);
    fields.Add("fogEnd", &Environment::fogEnd);
    fields.Add("sky", &Environment::sky);
}

Environment& Environment::Current() {
    const auto& enabled = Immortal<std::vector<Environment*>>();
    // With A enabled before B, B holds; disabling B brings A back, and disabling A changes
    // nothing. The answer can change with each enabling, so ask again rather than keep the
    // reference.
    return enabled.empty() ? Immortal<Environment>() : *enabled.back();
}

void Environment::OnEnable() {
    Immortal<std::vector<Environment*>>().push_back(this);
}

void Environment::OnDisable() {
    std::erase(Immortal<std::vector<Environment*>>(), this);
}

}  // namespace tavrik
