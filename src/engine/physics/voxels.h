#pragma once

#include <vector>

#include "engine/math/geometry.h"

namespace tavrik {

class Collider;
class Transform;

/// Sample points that stand for the volume of a collider, as a floating hull wants them.
struct Voxels {
    std::vector<Vector3> points;  ///< In the frame's own space.
    float halfHeight = 0;         ///< Half the height of one slice, along the smallest side.
    Vector3 center;               ///< Of the collider's bounds, in the frame's own space.
};

/// Slices the collider's bounds into `slicesPerAxis` cubed cells and takes their middles. With `insideOnly`, for a
/// mesh that is not convex, only the middles that six rays from all sides find inside the mesh, or the bounds' centre
/// when none is. The frame, usually the collider's asset, is put at the origin unturned while it slices. The collider
/// need not be enabled.
Voxels SliceIntoVoxels(Collider& collider, Transform& frame, int slicesPerAxis, bool insideOnly);

/// Merges the two nearest points into their middle, which goes last, until no more than `limit` remain. Fewer than
/// three points, or a limit below two, are left as they are.
void WeldVoxels(std::vector<Vector3>& points, int limit);

}  // namespace tavrik
