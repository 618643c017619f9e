/*
 * Turns a collider's volume into sample points and thins such points out. SliceIntoVoxels moves
 * the frame to the origin, lays a grid over the collider's bounds, keeps the cell middles that
 * pass and hands them back in the frame's space before it restores the pose. WeldVoxels works on a
 * bare list of points, so it can follow the slicing or stand alone.
 */
#include "engine/physics/voxels.h"

#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/simulation/collider_proxy.h"
#include "engine/scene/transform.h"

namespace tavrik {
namespace {

constexpr float InsideRayLength = 1000;

// Each ray starts 1000 units away and ends at the point, so a hit means that a surface lies
// between. One open side is enough to reject the point.
bool IsInside(const Collider& collider, Vector3 point) {
    for (const Vector3 direction :
         {Vector3::Up, Vector3::Down, Vector3::Left, Vector3::Right, Vector3::Forward, Vector3::Back}) {
        if (!collider.Raycast({point - direction * InsideRayLength, direction}, InsideRayLength)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Voxels SliceIntoVoxels(Collider& collider, Transform& frame, int slicesPerAxis, bool insideOnly) {
    const int slices = std::max(slicesPerAxis, 1);
    const Vector3 position = frame.Position();
    const Quaternion rotation = frame.Rotation();
    // Unturned, the frame's axes match the world's, along which the bounds are measured. The old
    // pose is kept above and put back at the end.
    frame.SetPose(Vector3::Zero, Quaternion::Identity);

    // A collider that has not yet woken, as while its asset initialises, still has its shape.
    const Bounds bounds =
        collider.IsActiveAndEnabled()
            ? collider.WorldBounds()
            : ColliderProxy::SolidAt(collider, collider.transform->Position(), collider.transform->Rotation())
                  .WorldBounds();
    Voxels voxels;
    const Vector3 size = bounds.Size();
    // With sides of 2, 4 and 6 and 4 slices, this is 2 / 8 = 0.25.
    voxels.halfHeight = std::min({size.x, size.y, size.z}) / (2.0f * static_cast<float>(slices));
    voxels.center = frame.InverseTransformPoint(bounds.center);

    auto* mesh = dynamic_cast<MeshCollider*>(&collider);
    const bool testsInside = insideOnly && mesh;
    const bool wasConvex = mesh && mesh->IsConvex();
    if (testsInside) {
        // The rays must meet the triangles themselves: a hull would count hollows as inside.
        mesh->SetConvex(false);
    }
    for (int i = 0; i < slices; ++i) {
        for (int j = 0; j < slices; ++j) {
            for (int k = 0; k < slices; ++k) {
                // Cell middles as shares of the box: 2 slices give 0.25 and 0.75 on each axis.
                const Vector3 cell{(static_cast<float>(i) + 0.5f) / static_cast<float>(slices),
                                   (static_cast<float>(j) + 0.5f) / static_cast<float>(slices),
                                   (static_cast<float>(k) + 0.5f) / static_cast<float>(slices)};
                const Vector3 point = bounds.Min() + cell * size;
                if (!testsInside || IsInside(collider, point)) {
                    voxels.points.push_back(frame.InverseTransformPoint(point));
                }
            }
        }
    }
    if (testsInside) {
        if (voxels.points.empty()) {
            voxels.points.push_back(voxels.center);
        }
        mesh->SetConvex(wasConvex);
    }
    frame.SetPose(position, rotation);
    return voxels;
}

void WeldVoxels(std::vector<Vector3>& points, int limit) {
    if (limit <= 1 || points.size() <= 2) {
        return;
    }
    // Every pass compares all pairs and removes one point net. The limit is at least two here, so
    // a pair is always left to merge.
    while (points.size() > static_cast<std::size_t>(limit)) {
        std::size_t first = 0;
        std::size_t second = 1;
        float nearest = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (std::size_t j = i + 1; j < points.size(); ++j) {
                if (const float distance = Distance(points[i], points[j]); distance < nearest) {
                    nearest = distance;
                    first = i;
                    second = j;
                }
            }
        }
        const Vector3 middle = (points[first] + points[second]) / 2;
        // The second index is the larger, so it goes first; erasing the other would shift it.
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(second));
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(first));
        points.push_back(middle);
    }
}

}  // namespace tavrik
