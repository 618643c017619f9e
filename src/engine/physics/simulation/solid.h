#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/physics/simulation/convex.h"

namespace tavrik {

class MeshShape;

/// A collider's scaled shape at some pose: one convex piece, or the triangles of a mesh.
class Solid {
public:
    using PieceVisitor = std::function<void(const Convex&)>;

    /// Empty: it touches nothing.
    Solid() = default;
    Solid(const Convex& convex, Vector3 center);
    Solid(std::shared_ptr<MeshShape> mesh, Vector3 scale);

    /// Turns a mesh of triangles into its hull.
    void MakeConvex();
    /// The pose is that of the collider's object.
    void Place(const btTransform& pose) { convex.pose = btTransform(pose.getBasis(), pose(offset)); }

    bool IsEmpty() const { return isEmpty; }
    bool IsConcave() const { return mesh && !hull; }
    /// Unless it is concave.
    const Convex& AsConvex() const { return convex; }
    /// About the origin of AsConvex's pose, along its axes.
    Bounds OwnBounds() const;
    Bounds WorldBounds() const;

    /// The pieces that may lie in that box of the world.
    void ForEachPiece(const Bounds& region, const PieceVisitor& visit) const;
    /// The deepest overlap with a convex shape; the normal points towards that shape.
    std::optional<Nearest> Deepest(const Solid& other) const;
    /// Whether Deepest would find one, with no more tests than it takes.
    bool Touches(const Solid& other) const;

    /// Nothing from inside or behind.
    std::optional<Impact> Raycast(const btVector3& origin, const btVector3& direction, float length) const;
    /// As Sweep, against each piece that faces the moving one.
    std::optional<Impact> SweptBy(const Solid& moving, const btVector3& direction, float length, float inset,
                                  float slack) const;

private:
    btVector3 ToMesh(const btVector3& point) const { return convex.pose.invXform(point) / scale; }
    btVector3 ExtentsInMesh(Vector3 extents) const;
    Convex TriangleInWorld(const btVector3* corners) const;
    /// Leaves out the part of an endless cast that lies beyond this solid.
    float UsefulLength(const btVector3& origin, Vector3 extents, float length) const;

    Convex convex;
    btVector3 offset{0, 0, 0};
    bool isEmpty = true;

    std::shared_ptr<MeshShape> mesh;
    std::shared_ptr<const std::vector<btVector3>> hull;
    btVector3 scale{1, 1, 1};
};

}  // namespace tavrik
