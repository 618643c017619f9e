#include "engine/physics/simulation/convex.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

namespace tavrik {
namespace {

// Distances between cores are quick and exact, and depths of cores in each other are neither; hence the margins.
constexpr float BoxMargin = 0.02f;
constexpr float HullMargin = 0.005f;
constexpr float ThinnestMargin = 0.002f;

btVector3 Signs(const btVector3& vector) {
    return {Sign(vector.x()), Sign(vector.y()), Sign(vector.z())};
}

class BulletConvex final : public btConvexInternalShape {
public:
    BulletConvex(const Convex& convex, const Convex& other) : convex(convex) {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        // Against a round shape, whose margin does for both, a box has sharp edges: tiles have no grooves between them.
        isSharp = convex.kind == Convex::Kind::Box && other.margin > BoxMargin;
        m_collisionMargin = isSharp ? 0 : convex.margin;
    }

private:
    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        return isSharp ? convex.HalfSize() * Signs(direction) : convex.CoreSupport(direction);
    }
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* supports,
                                                           int count) const override {
        std::transform(directions, directions + count, supports,
                       [this](const btVector3& direction) { return localGetSupportingVertexWithoutMargin(direction); });
    }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Convex"; }

    const Convex& convex;
    bool isSharp;
};

struct NearestCollector final : btDiscreteCollisionDetectorInterface::Result {
    explicit NearestCollector(std::span<Nearest> found) : found(found) {}

    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& normal, const btVector3& point, btScalar distance) override {
        if (count < static_cast<int>(found.size()) && std::isfinite(distance + normal.length2() + point.length2())) {
            found[count++] = {point, normal, distance};
        }
    }

    std::span<Nearest> found;
    int count = 0;
};

/// Takes the rounding error out of a normal that belongs to a flat face.
btVector3 SnappedToFace(const btVector3& normal, const Convex& shape) {
    constexpr float SameDirection = 0.99999f;
    if (shape.kind == Convex::Kind::Triangle) {
        return normal.dot(shape.core) > SameDirection ? shape.core : normal;
    }
    if (shape.kind == Convex::Kind::Box) {
        const btVector3 local = normal * shape.pose.getBasis();
        const int axis = local.closestAxis();
        if (std::abs(local[axis]) > SameDirection) {
            return shape.pose.getBasis().getColumn(axis) * Sign(local[axis]);
        }
    }
    return normal;
}

}  // namespace

Convex Convex::Round(const btVector3& core, float radius) {
    return {.core = core, .margin = std::max(radius, ThinnestMargin)};
}

Convex Convex::Box(btVector3 halfSize) {
    halfSize.setMax(btVector3(2, 2, 2) * ThinnestMargin);
    const float margin = std::min(BoxMargin, halfSize[halfSize.minAxis()] / 2);
    return {.kind = Kind::Box, .core = halfSize - btVector3(margin, margin, margin), .margin = margin};
}

Convex Convex::Hull(std::span<const btVector3> points, const btVector3& scale) {
    return {.kind = Kind::Hull, .core = scale, .margin = HullMargin, .points = points};
}

Convex Convex::Triangle(const btVector3& a, const btVector3& b, const btVector3& c) {
    Convex triangle{.kind = Kind::Triangle, .edges = {b - a, c - a}};
    triangle.pose.setOrigin(a);
    const btVector3 normal = triangle.edges[0].cross(triangle.edges[1]);
    triangle.core = normal.length2() > 1e-24f ? normal.normalized() : btVector3(0, 0, 0);
    return triangle;
}

Convex Convex::Point(const btVector3& position) {
    Convex point;
    point.pose.setOrigin(position);
    return point;
}

btVector3 Convex::CoreSupport(const btVector3& direction) const {
    if (kind == Kind::Hull) {
        float reach = 0;
        const long index = (direction * core).maxDot(points.data(), static_cast<long>(points.size()), reach);
        return points[std::max(index, 0L)] * core;
    }
    if (kind == Kind::Triangle) {
        const btVector3& edge = edges[edges[1].dot(direction) > edges[0].dot(direction)];
        return edge.dot(direction) > 0 ? edge : btVector3(0, 0, 0);
    }
    return core * Signs(direction);
}

float Convex::Reach(const btVector3& direction) const {
    return pose(CoreSupport(direction * pose.getBasis())).dot(direction) + margin;
}

std::optional<Nearest> FindNearest(const Convex& first, const Convex& second, float within) {
    const BulletConvex firstShape(first, second);
    const BulletConvex secondShape(second, first);
    btVoronoiSimplexSolver simplex;
    simplex.setEqualVertexThreshold(1e-10f);
    btGjkEpaPenetrationDepthSolver depthSolver;
    btGjkPairDetector detector(&firstShape, &secondShape, &simplex, &depthSolver);

    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = first.pose;
    input.m_transformB = second.pose;
    const float reach = std::max(within, 0.0f) + first.margin + second.margin + ThinnestMargin;
    input.m_maximumDistanceSquared = std::min(reach * reach, BT_LARGE_FLOAT);

    Nearest nearest;
    NearestCollector collector({&nearest, 1});
    detector.getClosestPoints(input, collector, nullptr);
    if (collector.count == 0 || nearest.distance > within) {
        return std::nullopt;
    }
    nearest.normal = SnappedToFace(nearest.normal, second);
    return nearest;
}

int FindBoxContacts(const Convex& first, const Convex& second, float within, std::span<Nearest, 4> contacts) {
    // The detector only knows overlaps, so one box is grown by the gap that counts.
    const btBoxShape firstShape(first.HalfSize());
    const btBoxShape secondShape(second.HalfSize() + btVector3(within, within, within));
    btBoxBoxDetector::ClosestPointInput input;
    input.m_transformA = first.pose;
    input.m_transformB = second.pose;
    NearestCollector collector(contacts);
    btBoxBoxDetector(&firstShape, &secondShape).getClosestPoints(input, collector, nullptr);
    for (Nearest& contact : contacts.first(collector.count)) {
        const btVector3 local = (contact.normal * second.pose.getBasis()).absolute();
        const float growth = within * (local.x() + local.y() + local.z());
        contact.point -= contact.normal * growth;
        contact.distance += growth;
    }
    return collector.count;
}

std::optional<Impact> Sweep(Convex moving, const btVector3& direction, float length, const Convex& target, float inset,
                            float slack) {
    constexpr int MostAdvances = 24;
    constexpr float Arrived = 1e-4f;
    constexpr float SlowestApproach = 1e-4f;
    const btVector3 start = moving.pose.getOrigin();
    float travel = 0;
    for (int advance = 0; advance < MostAdvances; ++advance) {
        const auto nearest = FindNearest(moving, target, Infinity);
        if (!nearest) {
            return std::nullopt;
        }
        const float gap = nearest->distance + inset;
        const float approach = -nearest->normal.dot(direction);
        if (approach < SlowestApproach || (advance == 0 && gap < -slack)) {
            return std::nullopt;
        }
        // Nothing can touch before the plane between the two is reached.
        travel = std::max(travel + gap / approach, 0.0f);
        if (travel > length) {
            return std::nullopt;
        }
        const float roundingError = 1e-6f * (travel + start.length());
        if (gap < Arrived + roundingError) {
            return Impact{nearest->point, nearest->normal, travel};
        }
        moving.pose.setOrigin(start + direction * travel);
    }
    return std::nullopt;
}

}  // namespace tavrik
