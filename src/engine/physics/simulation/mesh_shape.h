#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/physics/simulation/bullet_math.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace tavrik {

class Mesh;

/// What the colliders of one mesh share. The tree and the hull are each made on first use.
class MeshShape {
public:
    /// Up to date with the mesh; null when it has no triangles.
    static std::shared_ptr<MeshShape> Of(const std::shared_ptr<Mesh>& mesh);

    explicit MeshShape(std::shared_ptr<Mesh> mesh);
    ~MeshShape();

    const Bounds& LocalBounds() const { return bounds; }
    btBvhTriangleMeshShape& Tree();
    std::shared_ptr<const std::vector<btVector3>> Hull();

private:
    void CatchUp();

    std::shared_ptr<Mesh> mesh;
    int version = -1;
    Bounds bounds;
    // Copies, because a mesh is edited in place.
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;

    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    bool treeFits = false;
    std::shared_ptr<const std::vector<btVector3>> hull;
};

}  // namespace tavrik
