/*
 * Finds where two convex shapes are nearest, where two boxes touch, and how far a shape can travel
 * before it meets another. FindNearest tries to solve a round shape against a triangle directly
 * and leaves the rest to Bullet's GJK, which works on the cores and turns to EPA for depths. Sweep
 * calls FindNearest repeatedly, moving its own copy of the shape forward each time.
 */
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

// Shows a Convex to Bullet through its support function. It refers to the Convex, which must
// outlive it, and leaves out the pose, which goes to the detector separately.
class BulletConvex final : public btConvexInternalShape {
public:
    BulletConvex(const Convex& convex, const Convex& other) : convex(convex) {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        // Against a round shape, whose margin does for both, a box has sharp edges: tiles have no grooves between them.
        isSharp = convex.kind == Convex::Kind::Box && other.margin > BoxMargin;
        // A sharp box has its margin in the core instead, so its outer size stays the same. Only a
        // round shape with a radius above 0.02 brings this about, as the other kinds have no
        // larger margin.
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
        // One sum covers all seven numbers, since a single one that is infinite or not a number
        // spoils it. Such a point is dropped, like one that no longer fits.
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
    // The limit is the cosine of about a quarter of a degree. At the back of a triangle the
    // product is negative, so the normal stays as found.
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

/// The point of the triangle nearest to a point.
btVector3 NearestOnTriangle(const btVector3& point, const btVector3& a, const btVector3& b, const btVector3& c) {
    // Rules out the corners first, then the edges, and is left with the face. The triangle must
    // have an area, or the last division is by zero.
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = point - a;
    const float d1 = ab.dot(ap);
    const float d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const btVector3 bp = point - b;
    const float d3 = ab.dot(bp);
    const float d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    // Zero or less means that the point is not inside the edge from a to b. With a (0,0,0), b
    // (1,0,0), c (0,1,0) and the point (0.5,-1,0), vc is -1 and the share along the edge 0.5 /
    // (0.5 + 0.5) = 0.5.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    const btVector3 cp = point - c;
    const float d5 = ab.dot(cp);
    const float d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

/// The nearest points of two segments, the first's and then the second's.
std::pair<btVector3, btVector3> NearestOnSegments(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                                  const btVector3& q2) {
    constexpr float Tiny = 1e-12f;
    const btVector3 d1 = q1 - p1;
    const btVector3 d2 = q2 - p2;
    const btVector3 r = p1 - p2;
    const float a = d1.length2();
    const float e = d2.length2();
    const float f = d2.dot(r);
    float s = 0;
    float t = 0;
    if (a <= Tiny) {
        t = e <= Tiny ? 0 : std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = d1.dot(r);
        if (e <= Tiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = d1.dot(d2);
            const float denominator = a * e - b * b;
            s = denominator > Tiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0;
            t = (b * s + f) / e;
            // When t leaves the second segment it is set to that end, and s must be found anew for
            // it. For (0,0,0) to (4,0,0) against (1,2,0) to (4,5,0), s is first clamped to 0 and t
            // is -0.5; with t at 0, s becomes 4 / 16 = 0.25.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

/// A sphere's or a capsule's nearest points to a triangle, worked out directly. Nothing when the core comes so near the
/// triangle that the depth must be searched for, or when the round shape has a core of more than a line.
std::optional<Nearest> RoundNearTriangle(const Convex& round, const Convex& triangle) {
    constexpr float CoresApart = 1e-4f;
    const btVector3& core = round.core;
    if ((core.x() != 0) + (core.y() != 0) + (core.z() != 0) > 1 || triangle.core.isZero()) {
        return std::nullopt;
    }
    const btVector3 axis = round.pose.getBasis() * core;
    const btVector3 ends[2] = {round.pose.getOrigin() - axis, round.pose.getOrigin() + axis};
    const btVector3 corners[3] = {triangle.pose.getOrigin(), triangle.pose.getOrigin() + triangle.edges[0],
                                  triangle.pose.getOrigin() + triangle.edges[1]};
    const btVector3& normal = triangle.core;
    const float heights[2] = {normal.dot(ends[0] - corners[0]), normal.dot(ends[1] - corners[0])};
    // Both ends must lie strictly on one side. The whole plane counts, so a capsule that crosses
    // it beside the triangle goes to the general search too.
    if (heights[0] * heights[1] <= 0) {
        return std::nullopt;  // It may pass through.
    }
    btVector3 onRound = ends[0];
    btVector3 onTriangle = NearestOnTriangle(ends[0], corners[0], corners[1], corners[2]);
    float nearest = (onRound - onTriangle).length2();
    const auto consider = [&](const btVector3& own, const btVector3& other) {
        if (const float distance = (own - other).length2(); distance < nearest) {
            nearest = distance;
            onRound = own;
            onTriangle = other;
        }
    };
    // As the core does not cross the plane, an end or a point opposite an edge is nearest. A
    // sphere's ends coincide, so the first has settled it.
    if (!axis.isZero()) {
        consider(ends[1], NearestOnTriangle(ends[1], corners[0], corners[1], corners[2]));
        for (int edge = 0; edge < 3; ++edge) {
            const auto [own, other] = NearestOnSegments(ends[0], ends[1], corners[edge], corners[(edge + 1) % 3]);
            consider(own, other);
        }
    }
    const float apart = std::sqrt(nearest);
    if (apart < CoresApart) {
        return std::nullopt;
    }
    const btVector3 away = (onRound - onTriangle) / apart;
    // A sphere of radius 0.5 whose centre is 0.3 above the face gives 0.3 - 0.5 = -0.2: an overlap
    // needs no search while the cores are apart.
    return Nearest{onTriangle + away * triangle.margin, away, apart - round.margin - triangle.margin};
}

}  // namespace

Convex Convex::Round(const btVector3& core, float radius) {
    return {.core = core, .margin = std::max(radius, ThinnestMargin)};
}

Convex Convex::Box(btVector3 halfSize) {
    // No half size stays below 0.004, so the margin is never under ThinnestMargin. A half size of
    // 0.5 all round becomes a core of 0.48 and a margin of 0.02.
    halfSize.setMax(btVector3(2, 2, 2) * ThinnestMargin);
    const float margin = std::min(BoxMargin, halfSize[halfSize.minAxis()] / 2);
    return {.kind = Kind::Box, .core = halfSize - btVector3(margin, margin, margin), .margin = margin};
}

// Only a view of the points is kept, so they must outlive the shape. The margin comes on top of
// them, whereas a box takes it out of its size.
Convex Convex::Hull(std::span<const btVector3> points, const btVector3& scale) {
    return {.kind = Kind::Hull, .core = scale, .margin = HullMargin, .points = points};
}

Convex Convex::Triangle(const btVector3& a, const btVector3& b, const btVector3& c) {
    Convex triangle{.kind = Kind::Triangle, .edges = {b - a, c - a}};
    triangle.pose.setOrigin(a);
    const btVector3 normal = triangle.edges[0].cross(triangle.edges[1]);
    // A triangle without area gets a zero normal, by which RoundNearTriangle knows to turn it
    // away.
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
        // Scaling the direction gives the same products as scaling every point. There must be at
        // least one point; the clamp below keeps a negative index out of the list.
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
    // The margin can simply be added because the direction has length 1. A sphere of radius 0.5 at
    // height 3 reaches 3.5 upwards and -2.5 downwards.
    return pose(CoreSupport(direction * pose.getBasis())).dot(direction) + margin;
}

std::optional<Nearest> FindNearest(const Convex& first, const Convex& second, float within) {
    if (first.kind == Convex::Kind::Round && second.kind == Convex::Kind::Triangle) {
        if (auto nearest = RoundNearTriangle(first, second)) {
            if (nearest->distance > within) {
                return std::nullopt;
            }
            nearest->normal = SnappedToFace(nearest->normal, second);
            return nearest;
        }
    }
    const BulletConvex firstShape(first, second);
    const BulletConvex secondShape(second, first);
    btVoronoiSimplexSolver simplex;
    simplex.setEqualVertexThreshold(1e-10f);
    btGjkEpaPenetrationDepthSolver depthSolver;
    btGjkPairDetector detector(&firstShape, &secondShape, &simplex, &depthSolver);

    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = first.pose;
    input.m_transformB = second.pose;
    // The detector measures between cores, which lie farther apart than the surfaces by both
    // margins. This limit is coarse; the result is still tested against the exact one.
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
    // The grown box reaches farther along the normal by the growth, so point and distance are set
    // back. For a gap of 0.02 and a normal along an axis, a reported -0.005 becomes 0.015.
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
    // Each round moves the shape as far as it can go without passing the other, then looks again.
    // The direction must have length 1, or travel would not be a distance.
    const btVector3 start = moving.pose.getOrigin();
    float travel = 0;
    for (int advance = 0; advance < MostAdvances; ++advance) {
        const auto nearest = FindNearest(moving, target, Infinity);
        if (!nearest) {
            return std::nullopt;
        }
        const float gap = nearest->distance + inset;
        const float approach = -nearest->normal.dot(direction);
        // A shape that moves away from or along the separating plane will not arrive. The starting
        // depth is judged in the first round only.
        if (approach < SlowestApproach || (advance == 0 && gap < -slack)) {
            return std::nullopt;
        }
        // Nothing can touch before the plane between the two is reached.
        travel = std::max(travel + gap / approach, 0.0f);
        if (travel > length) {
            return std::nullopt;
        }
        // Floats grow coarser away from the origin, so the tolerance grows too: starting 1000 away
        // adds 0.001.
        const float roundingError = 1e-6f * (travel + start.length());
        if (gap < Arrived + roundingError) {
            return Impact{nearest->point, nearest->normal, travel};
        }
        moving.pose.setOrigin(start + direction * travel);
    }
    // Still short of the target after the last round, which counts as no hit.
    return std::nullopt;
}

}  // namespace tavrik
