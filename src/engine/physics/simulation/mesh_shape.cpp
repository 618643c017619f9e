/*
 * Builds Bullet collision data from a mesh and shares it among all who ask for the same mesh. Of
 * finds or makes the shape in a map of weak pointers and brings it up to date; Tree and Hull then
 * work from the copies taken there, so they see a change only after the next Of.
 */
#include "engine/physics/simulation/mesh_shape.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <unordered_map>

#include "engine/object/immortal.h"
#include "engine/render/mesh.h"

namespace tavrik {
namespace {

using ShapesByMesh = std::unordered_map<const Mesh*, std::weak_ptr<MeshShape>>;

}  // namespace

std::shared_ptr<MeshShape> MeshShape::Of(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) {
        return nullptr;
    }
    std::weak_ptr<MeshShape>& known = Immortal<ShapesByMesh>()[mesh.get()];
    std::shared_ptr<MeshShape> shape = known.lock();
    if (!shape) {
        known = shape = std::make_shared<MeshShape>(mesh);
    }
    shape->CatchUp();
    return shape->indices.empty() ? nullptr : shape;
}

MeshShape::MeshShape(std::shared_ptr<Mesh> mesh) : mesh(std::move(mesh)) {}

MeshShape::~MeshShape() {
    // The shape owns its mesh, so no other mesh can have taken this address while the entry stood.
    Immortal<ShapesByMesh>().erase(mesh.get());
}

void MeshShape::CatchUp() {
    if (std::exchange(version, mesh->Version()) == mesh->Version()) {
        return;
    }
    // Holders of the old hull keep their points, as a hull is shared and never altered.
    hull.reset();
    treeFits = false;
    bounds = mesh->GetBounds();
    // With the same triangles, new positions are written into the old buffer: the tree reads it by
    // address and needs only a refit.
    if (positions.size() == mesh->positions.size() && indices == mesh->indices) {
        std::ranges::copy(mesh->positions, positions.begin());
        return;
    }
    // The tree goes first, as it points into the buffers that are about to be replaced.
    tree.reset();
    positions = mesh->positions;
    indices = mesh->indices;
    // The mesh may be halfway through its next change.
    if (indices.size() < 3 || *std::ranges::max_element(indices) >= positions.size()) {
        positions.assign(1, Vector3::Zero);
        indices.clear();
    }
}

btBvhTriangleMeshShape& MeshShape::Tree() {
    if (!tree) {
        // A collider that has not heard of the mesh being emptied finds one triangle without area.
        static int noCorners[3] = {};
        triangles = std::make_unique<btTriangleIndexVertexArray>(
            std::max(static_cast<int>(indices.size() / 3), 1),
            indices.empty() ? noCorners : reinterpret_cast<int*>(indices.data()), 3 * sizeof(int),
            static_cast<int>(positions.size()), &positions[0].x, sizeof(Vector3));
        triangles->setPremadeAabb(ToBullet(bounds.Min()), ToBullet(bounds.Max()));
        tree = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    } else if (!treeFits) {
        tree->getOptimizedBvh()->refit(triangles.get(), ToBullet(bounds.Min()), ToBullet(bounds.Max()));
    }
    treeFits = true;
    return *tree;
}

std::shared_ptr<const std::vector<btVector3>> MeshShape::Hull() {
    if (!hull) {
        btConvexHullComputer computer;
        computer.compute(&positions[0].x, sizeof(Vector3), static_cast<int>(positions.size()), 0, 0);
        std::vector<btVector3> points;
        for (int index = 0; index < computer.vertices.size(); ++index) {
            // The mesh's own points are taken, not the computer's, which have been through its
            // rounding.
            points.push_back(ToBullet(positions[computer.original_vertex_index[index]]));
        }
        // Convex::CoreSupport needs at least one point.
        if (points.empty()) {
            points.push_back(ToBullet(bounds.center));
        }
        hull = std::make_shared<const std::vector<btVector3>>(std::move(points));
    }
    return hull;
}

}  // namespace tavrik
