#pragma once

#include "engine/templates/resources.h"

namespace tavrik {

/// How the values of two touching surfaces make one. Where they disagree, the later in this list is used.
enum class SurfaceBlend { Average, Minimum, Multiply, Maximum };

/// How a collider grips and bounces. A collider without one has these defaults.
class SurfaceMaterial : public ConfigAsset {
public:
    static void Describe(Fields<SurfaceMaterial>& fields);

    float friction = 0.6f;
    float bounciness = 0;  ///< The share of the approach speed that is given back.
    SurfaceBlend frictionBlend = SurfaceBlend::Average;
    SurfaceBlend bounceBlend = SurfaceBlend::Average;
};

}  // namespace tavrik
