/*
 * Registers the surface asset and binds its two values and their two blend modes to the names they
 * are described under.
 */
#include "engine/physics/surface_material.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(SurfaceMaterial);

void SurfaceMaterial::Describe(Fields<SurfaceMaterial>& fields) {
    fields.Add("friction", &SurfaceMaterial::friction);
    fields.Add("bounciness", &SurfaceMaterial::bounciness);
    fields.Add("frictionBlend", &SurfaceMaterial::frictionBlend);
    fields.Add("bounceBlend", &SurfaceMaterial::bounceBlend);
}

}  // namespace tavrik
