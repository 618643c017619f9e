#pragma once

#include <array>
#include <vector>

#include "engine/math/geometry.h"

namespace tavrik::bake {

struct Corner {
    Vector3 position;
    Vector3 normal;
};

/// Wound so that the cross product of its first two edges points outwards.
using Triangle = std::array<Corner, 3>;
using Shape = std::vector<Triangle>;

/// With cut edges that are shaded as if round.
Shape BevelledBox(Vector3 size, float bevel);
Shape RoundedBox(Vector3 size, float radius);
/// Turns (radius, height) points about y. The outside is to the right of a profile that climbs.
Shape Lathe(const std::vector<Vector2>& profile, int sides, float degrees = 360);
/// Gives an outline in x and y a depth along z. Empty when the outline crosses itself.
Shape Extrusion(std::vector<Vector2> outline, float depth, float bevel);
/// A closed pipe along the path, whose radius goes from `radii.x` to `radii.y`.
Shape Tube(const std::vector<Vector3>& path, Vector2 radii, int sides);
/// A ball of radius 1 with 20 faces, times four for each step of detail.
Shape FacetedBall(int detail);

Bounds BoundsOf(const Shape& shape);
/// Scales x and z by `factors` at the top, and not at all at the bottom.
void Taper(Shape& shape, Vector2 factors);
/// Moves each corner by up to `distance`, keeping the surface closed.
void Roughen(Shape& shape, float distance, int seed);
void ShadeFlat(Shape& shape);
void Transform(Shape& shape, const Matrix4& matrix);
bool IsMirroring(const Matrix4& matrix);

}  // namespace tavrik::bake
