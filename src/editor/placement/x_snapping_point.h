#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/object/ref.h"

namespace tavrik {

class X_Asset;

/// A place at the edge of a building piece, where it joins others of its kind.
struct X_SnappingPoint {
    /// The middles of the sides of its solid box, at the bottom and, unless it is a floor, at the top. A narrow piece
    /// has them only at its ends. They are worked out when asked for, so a piece at rest costs nothing.
    static std::vector<X_SnappingPoint> AllOf(X_Asset& asset);
    /// Those of the other assets of the same SnappingType that lie within that distance along each axis.
    std::vector<X_SnappingPoint> Neighbours(float reach) const;

    Vector3 Position() const;
    /// Away from the middle of the asset.
    Vector3 Normal() const;

    Ref<X_Asset> Asset;
    Vector3 LocalPosition;
};

}  // namespace tavrik
