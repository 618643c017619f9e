#pragma once

#include <optional>
#include <span>

#include "engine/physics/simulation/bullet_math.h"

namespace tavrik {

/// Where two shapes are nearest, or deepest in each other.
struct Nearest {
    btVector3 point;   ///< On the second.
    btVector3 normal;  ///< From the second towards the first.
    float distance;    ///< Negative when they overlap.
};

/// Where a moving shape first touches another.
struct Impact {
    btVector3 point;
    btVector3 normal;
    float travel;
};

/// A convex shape in the world: a core, grown all round by a margin. A sphere's core is a point and a capsule's a line.
struct Convex {
    enum class Kind { Round, Box, Hull, Triangle };

    static Convex Round(const btVector3& core, float radius);
    static Convex Box(btVector3 halfSize);
    static Convex Hull(std::span<const btVector3> points, const btVector3& scale);
    static Convex Triangle(const btVector3& a, const btVector3& b, const btVector3& c);
    static Convex Point(const btVector3& position);

    /// The core's farthest point that way; both in the shape's own space.
    btVector3 CoreSupport(const btVector3& direction) const;
    /// How far along a world direction of length 1 the shape reaches.
    float Reach(const btVector3& direction) const;
    /// For all but hulls and triangles.
    btVector3 HalfSize() const { return core + btVector3(margin, margin, margin); }

    Kind kind = Kind::Round;
    btTransform pose = btTransform::getIdentity();
    btVector3 core{0, 0, 0};  ///< Half the size; a hull's scale; a triangle's normal.
    float margin = 0;
    std::span<const btVector3> points;  ///< Of a hull.
    btVector3 edges[2];                 ///< Of a triangle, from the corner at its origin.
};

/// Nothing when they are farther apart than that.
std::optional<Nearest> FindNearest(const Convex& first, const Convex& second, float within);

/// Up to four points at which two boxes touch or nearly do. Gives how many.
int FindBoxContacts(const Convex& first, const Convex& second, float within, std::span<Nearest, 4> contacts);

/// Moves the first until it is `inset` deep in the second. Nothing when it starts deeper than that by over `slack`.
std::optional<Impact> Sweep(Convex moving, const btVector3& direction, float length, const Convex& target, float inset,
                            float slack);

}  // namespace tavrik
