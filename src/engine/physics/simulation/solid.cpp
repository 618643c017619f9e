/*
 * Finds what a placed solid touches, how deep another one lies in it, and what a ray or a moving
 * solid meets first. A convex solid goes straight to the pairwise tests. A concave one takes the
 * query into its mesh's unscaled coordinates, lets Bullet's tree pick triangles there, and brings
 * each back to the world as a convex piece. The other solid of a query is tested through its
 * `convex` alone, so a mesh has to go through `MakeConvex` before it can play that part.
 */
#include "engine/physics/simulation/solid.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <algorithm>

#include "engine/physics/simulation/mesh_shape.h"

namespace tavrik {
namespace {

template <class Visit>
struct TriangleVisitor final : btTriangleCallback {
    // The lambdas passed in capture by reference, so this copy still writes to the caller's
    // result.
    explicit TriangleVisitor(Visit visit) : visit(visit) {}
    void processTriangle(btVector3* corners, int, int) override { visit(corners); }

    Visit visit;
};

// Hits the front only. With the origin 2 above the plane and an approach of 0.5, travel is 4.
std::optional<Impact> RaycastTriangle(const Convex& triangle, const btVector3& origin, const btVector3& direction,
                                      float length) {
    // Neighbours overlap a little, so that no ray slips between them.
    constexpr float Overlap = 1e-4f;
    const btVector3& normal = triangle.core;
    const btVector3 fromCorner = origin - triangle.pose.getOrigin();
    const float approach = -normal.dot(direction);
    const float travel = normal.dot(fromCorner) / approach;
    // A ray along the plane may have divided by zero above, but the approach is tested first. This
    // also drops triangles without area, whose normal is zero.
    if (approach <= 0 || travel < 0 || travel > length) {
        return std::nullopt;
    }
    const btVector3 point = fromCorner + direction * travel;
    const float area = normal.triple(triangle.edges[0], triangle.edges[1]);
    // `u` and `v` are the shares of the two edges that add up to the point.
    const float u = normal.triple(point, triangle.edges[1]) / area;
    const float v = normal.triple(triangle.edges[0], point) / area;
    if (u < -Overlap || v < -Overlap || u + v > 1 + Overlap) {
        return std::nullopt;
    }
    // Taking off the part along the normal puts the point back on the plane after rounding.
    return Impact{triangle.pose.getOrigin() + point - normal * normal.dot(point), normal, travel};
}

std::optional<Impact> RaycastBox(const Convex& box, const btVector3& origin, const btVector3& direction, float length) {
    const Ray ray{FromBullet(box.pose.invXform(origin)), FromBullet(direction * box.pose.getBasis())};
    const auto travel = Bounds{{}, FromBullet(box.HalfSize())}.Raycast(ray);
    if (!travel || *travel < 0 || *travel > length) {
        return std::nullopt;
    }
    const btVector3 point = ToBullet(ray.PointAt(*travel));
    // The face hit is on the axis where the point comes closest to the half size: for (1, 2, 3)
    // and a point (1, 0.5, -2) the differences are 0, -1.5 and -1, so x.
    const int axis = (point.absolute() - box.HalfSize()).maxAxis();
    return Impact{box.pose(point), box.pose.getBasis().getColumn(axis) * Sign(point[axis]), *travel};
}

}  // namespace

Solid::Solid(const Convex& convex, Vector3 center) : convex(convex), offset(ToBullet(center)), isEmpty(false) {}

// `isEmpty` has to be declared before `mesh`, as the move empties the parameter that it looks at.
Solid::Solid(std::shared_ptr<MeshShape> mesh, Vector3 scale) : isEmpty(!mesh), mesh(std::move(mesh)) {
    constexpr float FlattestScale = 1e-4f;
    for (int axis = 0; axis < 3; ++axis) {
        // Keeps the sign, which tells mirrored meshes, but not a tiny size, as `ExtentsInMesh`
        // divides by it: -0.00001 becomes -0.0001.
        this->scale[axis] = Sign(scale[axis]) * std::max(std::abs(scale[axis]), FlattestScale);
    }
}

void Solid::MakeConvex() {
    if (IsConcave()) {
        hull = mesh->Hull();
        // The new hull knows nothing of where the solid was placed.
        const btTransform pose = convex.pose;
        convex = Convex::Hull(*hull, scale);
        convex.pose = pose;
    }
}

Bounds Solid::OwnBounds() const {
    if (!mesh) {
        return {{}, FromBullet(convex.HalfSize())};
    }
    const Bounds& bounds = mesh->LocalBounds();
    // A negative scale moves the centre across but may not turn the extents negative: centre 1 and
    // extent 2 at scale -3 give -3 and 6.
    return {bounds.center * FromBullet(scale), Abs(bounds.extents * FromBullet(scale))};
}

Bounds Solid::WorldBounds() const {
    const btMatrix3x3& basis = convex.pose.getBasis();
    // Turning leaves a round margin as it is, so only the core is turned, which gives tighter
    // bounds than turning the whole box.
    if (!mesh && convex.kind == Convex::Kind::Round) {
        return {FromBullet(convex.pose.getOrigin()),
                FromBullet(TurnedExtents(basis, convex.core)) + Vector3::One * convex.margin};
    }
    const Bounds own = OwnBounds();
    return {FromBullet(convex.pose(ToBullet(own.center))), FromBullet(TurnedExtents(basis, ToBullet(own.extents)))};
}

// The result is a box along the mesh's axes that holds the turned world box, so the tree may offer
// too many triangles but not too few.
btVector3 Solid::ExtentsInMesh(Vector3 extents) const {
    return TurnedExtents(convex.pose.getBasis().transpose(), ToBullet(extents)) / scale.absolute();
}

Convex Solid::TriangleInWorld(const btVector3* corners) const {
    // Mirroring along one or three axes reverses the winding; swapping two corners keeps the
    // normal on the outer side.
    const bool isMirrored = scale.x() * scale.y() * scale.z() < 0;
    return Convex::Triangle(convex.pose(corners[0] * scale), convex.pose(corners[isMirrored ? 2 : 1] * scale),
                            convex.pose(corners[isMirrored ? 1 : 2] * scale));
}

// Nothing lies beyond the far side of the bounds, so even an endless ray gets a finite end for the
// tree. From 10 away, with extents (3, 4, 0) in all, 16 is enough.
float Solid::UsefulLength(const btVector3& origin, Vector3 extents, float length) const {
    const Bounds bounds = WorldBounds();
    return std::min(length, Distance(FromBullet(origin), bounds.center) + (bounds.extents + extents).Length() + 1);
}

void Solid::ForEachPiece(const Bounds& region, const PieceVisitor& visit) const {
    if (!IsConcave()) {
        visit(convex);
        return;
    }
    TriangleVisitor visitor([&](const btVector3* corners) {
        if (const Convex triangle = TriangleInWorld(corners); !triangle.core.isZero()) {
            visit(triangle);
        }
    });
    const btVector3 center = ToMesh(ToBullet(region.center));
    const btVector3 extents = ExtentsInMesh(region.extents);
    mesh->Tree().processAllTriangles(&visitor, center - extents, center + extents);
}

std::optional<Nearest> Solid::Deepest(const Solid& other) const {
    std::optional<Nearest> deepest;
    ForEachPiece(other.WorldBounds(), [&](const Convex& piece) {
        // Each find lowers the limit for the pieces after it, so a shallower one no longer
        // replaces it.
        if (const auto nearest = FindNearest(other.convex, piece, deepest ? deepest->distance : 0)) {
            deepest = nearest;
        }
    });
    return deepest;
}

bool Solid::Touches(const Solid& other) const {
    bool touches = false;
    // The tree's walk can't be stopped from here, so later pieces merely skip the test.
    ForEachPiece(other.WorldBounds(),
                 [&](const Convex& piece) { touches = touches || FindNearest(other.convex, piece, 0).has_value(); });
    return touches;
}

std::optional<Impact> Solid::Raycast(const btVector3& origin, const btVector3& direction, float length) const {
    if (!IsConcave()) {
        return convex.kind == Convex::Kind::Box ? RaycastBox(convex, origin, direction, length)
                                                : Sweep(Convex::Point(origin), direction, length, convex, 0, 0);
    }
    length = UsefulLength(origin, {}, length);
    std::optional<Impact> first;
    TriangleVisitor visitor([&](const btVector3* corners) {
        if (const auto impact =
                RaycastTriangle(TriangleInWorld(corners), origin, direction, first ? first->travel : length)) {
            first = impact;
        }
    });
    // The extra 0.01 keeps rounding in the tree from losing a triangle at the very end; the exact
    // test still holds to the length.
    mesh->Tree().performRaycast(&visitor, ToMesh(origin), ToMesh(origin + direction * (length + 0.01f)));
    return first;
}

std::optional<Impact> Solid::SweptBy(const Solid& moving, const btVector3& direction, float length, float inset,
                                     float slack) const {
    if (!IsConcave()) {
        return Sweep(moving.convex, direction, length, convex, inset, slack);
    }
    const Bounds start = moving.WorldBounds();
    const btVector3 origin = ToBullet(start.center);
    length = UsefulLength(origin, start.extents, length);
    std::optional<Impact> first;
    TriangleVisitor visitor([&](const btVector3* corners) {
        const Convex triangle = TriangleInWorld(corners);
        const btVector3& normal = triangle.core;
        const float limit = first ? first->travel : length;
        const float approach = -normal.dot(direction);
        // The distance from the plane to the moving solid's foremost point. At 3 away, with
        // approach 0.5, limit 4 and no inset, it covers only 2 towards the plane, so the costly
        // sweep is skipped.
        const float toPlane = -moving.convex.Reach(-normal) - normal.dot(triangle.pose.getOrigin());
        if (approach <= 0 || toPlane + inset > limit * approach) {
            return;
        }
        if (const auto impact = Sweep(moving.convex, direction, limit, triangle, inset, slack)) {
            first = impact;
        }
    });
    const btVector3 extents = ExtentsInMesh(start.extents);
    mesh->Tree().performConvexcast(&visitor, ToMesh(origin), ToMesh(origin + direction * (length + 0.01f)), -extents,
                                   extents);
    return first;
}

}  // namespace tavrik
