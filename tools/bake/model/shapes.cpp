/*
 * Builds the triangle meshes that shape recipes ask for, and changes finished ones in place. The
 * builders compute corners with outward normals and pass them through AddQuad or AddTriangle,
 * which settle the winding and drop triangles without area, so a builder may emit collapsed quads
 * at poles or for a bevel of 0. Outlines are made counter-clockwise before they are triangulated,
 * because Turn and RightOf define inside and outside by that order. Roughen moves corners without
 * touching their normals, so ShadeFlat belongs after it.
 */
#include "tools/bake/model/shapes.h"

#include <algorithm>
#include <numeric>

#include "tools/bake/recipe/statement.h"

namespace tavrik::bake {
namespace {

/// Profile edges that meet at less than this are shaded as one curve.
constexpr float SmoothProfileDegrees = 52;

// Not normalised: its length is twice the triangle's area, which AddTriangle and ShadeFlat use to
// spot empty ones.
Vector3 Outward(const Triangle& triangle) {
    return Cross(triangle[1].position - triangle[0].position, triangle[2].position - triangle[0].position);
}

/// Winds the triangle to agree with its normals, and drops one without area.
void AddTriangle(Shape& shape, Corner a, Corner b, Corner c) {
    const Vector3 outward = Outward({a, b, c});
    // The squared length is compared, so the limit is a cross product of 1e-7. Swapping two
    // corners in the next line reverses the outward vector, so callers need not care about the
    // order they pass.
    if (outward.LengthSquared() > 1e-14f) {
        shape.push_back(Dot(outward, a.normal + b.normal + c.normal) >= 0 ? Triangle{a, b, c} : Triangle{a, c, b});
    }
}

// The corners go round the quad, and the cut runs from a to c. If a and b coincide, as at a pole,
// the first triangle vanishes and the second covers what is left.
void AddQuad(Shape& shape, Corner a, Corner b, Corner c, Corner d) {
    AddTriangle(shape, a, b, c);
    AddTriangle(shape, a, c, d);
}

/// The vector whose parts are given in the order `axis`, next axis, last axis.
Vector3 FromAxis(int axis, float along, float next, float last) {
    Vector3 vector;
    // With axis 1, the parts 5, 6, 7 give (7, 5, 6): y is `along`, z is next and x is last. This
    // lets one piece of code serve all three axes.
    vector[axis] = along;
    vector[(axis + 1) % 3] = next;
    vector[(axis + 2) % 3] = last;
    return vector;
}

// On a counter-clockwise outline this points outwards: an edge to the right, (1, 0), gives (0,
// -1), which is down and out of the shape.
Vector2 RightOf(Vector2 edge) {
    return {edge.y, -edge.x};
}

// Positive where the path a, b, c turns left, and twice the signed area of that triangle. For (0,
// 0), (1, 0), (1, 1) it is 1.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    return Dot(RightOf(b - a), b - c);
}

void MakeCounterClockwise(std::vector<Vector2>& outline) {
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        // Signed triangles from the origin add up to twice the outline's area, negative when it
        // runs clockwise, wherever the origin lies.
        area += Turn({}, outline[i], outline[(i + 1) % outline.size()]);
    }
    if (area < 0) {
        std::ranges::reverse(outline);
    }
}

/// Cuts a counter-clockwise outline into triangles, one ear at a time.
std::vector<std::array<size_t, 3>> Triangulate(const std::vector<Vector2>& points) {
    std::vector<size_t> left(points.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<std::array<size_t, 3>> ears;
    // `i` is where the search for an ear stands. It goes back to the start after each cut, since
    // removing a point can make an ear of a place already refused.
    for (size_t i = 0; left.size() > 2;) {
        // A whole round without an ear means that the outline crosses itself or touches itself
        // awkwardly. The empty result is the sign of failure that Extrusion checks.
        if (i == left.size()) {
            return {};
        }
        const std::array ear{left[i], left[(i + 1) % left.size()], left[(i + 2) % left.size()]};
        const Vector2 a = points[ear[0]], b = points[ear[1]], c = points[ear[2]];
        const auto isInside = [&](size_t other) {
            const Vector2 point = points[other];
            // Points on the border count as inside. The ear's own corners are excluded by index
            // and not by position.
            return std::ranges::count(ear, other) == 0 && Turn(a, b, point) >= 0 && Turn(b, c, point) >= 0 &&
                   Turn(c, a, point) >= 0;
        };
        // Inward corners are refused, but three points in a line may pass, so that straight
        // stretches do not stall the search. AddTriangle later drops their flat triangle.
        if (Turn(a, b, c) < -1e-9f || std::ranges::any_of(left, isInside)) {
            ++i;
            continue;
        }
        ears.push_back(ear);
        // Only the tip goes, and the other two corners become neighbours. An outline of n points
        // ends with n - 2 ears.
        std::erase(left, ear[1]);
        i = 0;
    }
    return ears;
}

/// Closes both ends of a lathe that goes only part of the way round.
void AddArcEnds(Shape& shape, std::vector<Vector2> profile, float degrees) {
    // A closed profile repeats its first point, and Triangulate would take that double for a point
    // inside an ear.
    if (profile.front() == profile.back()) {
        profile.pop_back();
    }
    MakeCounterClockwise(profile);
    for (const auto& ear : Triangulate(profile)) {
        for (const bool isStart : {true, false}) {
            // The negative angle matches Lathe, which sweeps from x towards z. The start faces
            // back along the sweep and the end faces forward.
            const Quaternion turn = Quaternion::Euler(0, isStart ? 0 : -degrees, 0);
            const auto corner = [&](size_t i) {
                return Corner{turn * Vector3{profile[i].x, profile[i].y, 0},
                              turn * Vector3{0, 0, isStart ? -1.f : 1.f}};
            };
            AddTriangle(shape, corner(ear[0]), corner(ear[1]), corner(ear[2]));
        }
    }
}

// On a ball of radius 1 about the origin, a position is also its normal, which is why each corner
// is given the same vector twice.
void AddSubdivided(Shape& shape, Vector3 a, Vector3 b, Vector3 c, int detail) {
    if (detail == 0) {
        AddTriangle(shape, {a, a}, {b, b}, {c, c});
        return;
    }
    // The midpoints are pushed out to the ball's surface. Each level replaces a triangle with
    // three at its corners and one in the middle.
    const Vector3 ab = (a + b).Normalized(), bc = (b + c).Normalized(), ca = (c + a).Normalized();
    AddSubdivided(shape, a, ab, ca, detail - 1);
    AddSubdivided(shape, b, bc, ab, detail - 1);
    AddSubdivided(shape, c, ca, bc, detail - 1);
    AddSubdivided(shape, ab, bc, ca, detail - 1);
}

}  // namespace

// Needs a bevel of at most half the thinnest side. Each corner of the box becomes three points,
// one on each face that meets there, and faces, edge strips and corner triangles are spanned
// between them.
Shape BevelledBox(Vector3 size, float bevel) {
    const Vector3 inner = size / 2 - Vector3::One * bevel;
    const auto corner = [&](Vector3 signs, int facing) {
        // `facing` may be 3 when a caller passes axis + 1, so it is wrapped back to 0.
        const Vector3 normal = FromAxis(facing % 3, signs[facing % 3], 0, 0);
        return Corner{inner * signs + normal * bevel, normal};
    };
    Shape shape;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.f, 1.f}) {
            const auto face = [&](float u, float v) { return corner(FromAxis(axis, side, u, v), axis); };
            AddQuad(shape, face(-1, -1), face(1, -1), face(1, 1), face(-1, 1));
            // Pairing each axis with the next one only covers every edge of the box once: 3 axes,
            // 2 sides and 2 neighbours make 12 strips. A strip takes its normals from the two
            // faces it joins, so it is shaded as a curve between them.
            for (const float other : {-1.f, 1.f}) {
                const Vector3 from = FromAxis(axis, side, other, -1), to = FromAxis(axis, side, other, 1);
                AddQuad(shape, corner(from, axis), corner(to, axis), corner(to, axis + 1), corner(from, axis + 1));
            }
        }
    }
    for (int bits = 0; bits < 8; ++bits) {
        // The three bits pick the signs, so 5 is the corner (1, -1, 1).
        const Vector3 signs{bits & 1 ? 1.f : -1.f, bits & 2 ? 1.f : -1.f, bits & 4 ? 1.f : -1.f};
        AddTriangle(shape, corner(signs, 0), corner(signs, 1), corner(signs, 2));
    }
    return shape;
}

Shape RoundedBox(Vector3 size, float radius) {
    const Vector3 inner = size / 2 - Vector3::One * radius;
    constexpr float Sides[] = {-1, -1, 1, 1}, Leans[] = {-1, 0, 0, 1};
    Shape shape;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.f, 1.f}) {
            const auto corner = [&](int u, int v) {
                const Vector3 normal = FromAxis(axis, side, Leans[u], Leans[v]).Normalized();
                return Corner{inner * FromAxis(axis, side, Sides[u], Sides[v]) + normal * radius, normal};
            };
            for (int cell = 0; cell < 9; ++cell) {
                const int u = cell % 3, v = cell / 3;
                // Picks the diagonal so that in the four corner cells it runs to the face's outer
                // corner, which rounds all corners of the box alike.
                if ((u < 1) == (v < 1)) {
                    AddQuad(shape, corner(u, v), corner(u + 1, v), corner(u + 1, v + 1), corner(u, v + 1));
                } else {
                    AddQuad(shape, corner(u + 1, v), corner(u + 1, v + 1), corner(u, v + 1), corner(u, v));
                }
            }
        }
    }
    return shape;
}

Shape Lathe(const std::vector<Vector2>& profile, int sides, float degrees) {
    // Each edge counts by its length, so that a small bevel leaves a large face looking flat.
    const auto normalAt = [&](size_t edge, size_t point) {
        // The normal belongs to an edge and a point, so one point can have different normals on
        // its two edges and show a crease.
        const Vector2 own = RightOf(profile[edge + 1] - profile[edge]);
        if (point == 0 || point + 1 == profile.size()) {
            // Where a nearly level edge meets the axis, the normal points straight up or down, so
            // a sphere's top looks smooth. A cone's tip is steeper and keeps its slanted normals.
            const bool isPole = profile[point].x == 0 && std::abs(own.Normalized().y) > 0.85f;
            return isPole ? Vector2{0, Sign(own.y)} : own.Normalized();
        }
        const Vector2 before = RightOf(profile[point] - profile[point - 1]);
        const Vector2 after = RightOf(profile[point + 1] - profile[point]);
        // Each vector already has its edge's length, so the weight is the square of it: a bevel of
        // 0.1 beside a face of 1 counts 0.01 to 1.
        const Vector2 blend = before * before.Length() + after * after.Length();
        // A bevel of 45 degrees is blended, while a right angle keeps each edge's own normal and
        // stays sharp.
        return (Angle(before, after) < SmoothProfileDegrees ? blend : own).Normalized();
    };
    Shape shape;
    for (size_t edge = 0; edge + 1 < profile.size(); ++edge) {
        const auto corner = [&](size_t point, int side) {
            // A full turn is shifted by half a side, so four sides have corners at 45 and 135
            // degrees and face squarely along the axes. Part of a turn must start at exactly 0,
            // where AddArcEnds puts its closing face.
            const float angle = (float(side) + 0.5f * (degrees == 360)) / float(sides) * degrees * DegreesToRadians;
            const Vector3 out{std::cos(angle), 0, std::sin(angle)};
            const Vector2 normal = normalAt(edge, point);
            return Corner{(out * profile[point].x).WithY(profile[point].y), (out * normal.x).WithY(normal.y)};
        };
        for (int side = 0; side < sides; ++side) {
            AddQuad(shape, corner(edge, side), corner(edge, side + 1), corner(edge + 1, side + 1),
                    corner(edge + 1, side));
        }
    }
    if (degrees < 360) {
        AddArcEnds(shape, profile, degrees);
    }
    return shape;
}

// Returns an empty shape when the outline cannot be triangulated.
Shape Extrusion(std::vector<Vector2> outline, float depth, float bevel) {
    const size_t count = outline.size();
    MakeCounterClockwise(outline);
    const auto edgeNormal = [&](size_t i) {
        // Wrapping the index lets the loop below ask for the edge before point 0 as i + count - 1.
        return RightOf(outline[(i + 1) % count] - outline[i % count]).Normalized();
    };
    std::vector<Vector2> cap;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 before = edgeNormal(i + count - 1), after = edgeNormal(i);
        // Moves the point inwards by `bevel` from both of its edges. At a right angle the sum of
        // the normals is (1, 1) and the divisor 1, and on a straight stretch it is twice the
        // normal over 2. The lower limit of 0.25 keeps very sharp tips from shooting far inwards.
        cap.push_back(outline[i] - (before + after) * (bevel / std::max(0.25f, 1 + Dot(before, after))));
    }
    // The cap has the same points in the same order, so the outline's ears serve for both ends.
    const auto ears = Triangulate(outline);
    if (ears.empty()) {
        return {};
    }
    const auto at = [](Vector2 point, float z) { return Vector3{point.x, point.y, z}; };
    // A bevel deeper than half the depth leaves no upright wall, and the two slanted strips then
    // meet in the middle.
    const float half = depth / 2, wall = std::max(0.f, half - bevel);
    Shape shape;
    for (const float side : {-1.f, 1.f}) {
        const auto corner = [&](size_t i) { return Corner{at(cap[i], half * side), {0, 0, side}}; };
        for (const auto& ear : ears) {
            AddTriangle(shape, corner(ear[0]), corner(ear[1]), corner(ear[2]));
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (i + 1) % count;
        const Vector3 out = at(edgeNormal(i), 0);
        AddQuad(shape, {at(outline[i], -wall), out}, {at(outline[next], -wall), out}, {at(outline[next], wall), out},
                {at(outline[i], wall), out});
        for (const float side : {-1.f, 1.f}) {
            // Halfway between the wall's direction and the cap's, so the bevel has one flat shade
            // of its own. With a bevel of 0 the strip has no area and vanishes.
            const Vector3 slant = out.WithZ(side).Normalized();
            AddQuad(shape, {at(outline[i], wall * side), slant}, {at(outline[next], wall * side), slant},
                    {at(cap[next], half * side), slant}, {at(cap[i], half * side), slant});
        }
    }
    return shape;
}

// Needs at least two points, since the radius is spread over the steps between them.
Shape Tube(const std::vector<Vector3>& path, Vector2 radii, int sides) {
    const size_t last = path.size() - 1;
    std::vector<std::vector<Corner>> rings(path.size());
    std::vector<Vector3> directions;
    Vector3 across;
    for (size_t i = 0; i <= last; ++i) {
        const Vector3 before = (path[i] - path[i > 0 ? i - 1 : 0]).Normalized();
        // The average of the directions into and out of the point, so a ring at a bend stands
        // between its two segments. At the ends the missing neighbour is the point itself, and
        // only the real segment counts.
        const Vector3 along = (before + (path[std::min(i + 1, last)] - path[i]).Normalized()).Normalized();
        if (i == 0) {
            // Any direction will do that is not nearly along the path, which would leave almost
            // nothing after the projection below.
            across = std::abs(along.x) < 0.9f ? Vector3::Right : Vector3::Up;
        }
        // Carried from ring to ring and only straightened, so that side 0 stays in line and the
        // tube does not twist between rings.
        across = ProjectOnPlane(across, along).Normalized();
        const float radius = Lerp(radii.x, radii.y, float(i) / float(last));
        for (int side = 0; side < sides; ++side) {
            const Vector3 out = Quaternion::AngleAxis(360 * (float(side) + 0.5f) / float(sides), along) * across;
            rings[i].push_back({path[i] + out * radius, out});
        }
        directions.push_back(along);
    }
    Shape shape;
    for (size_t i = 0; i < last; ++i) {
        for (int side = 0; side < sides; ++side) {
            const int next = (side + 1) % sides;
            AddQuad(shape, rings[i][side], rings[i][next], rings[i + 1][next], rings[i + 1][side]);
        }
    }
    // Each end is closed by a fan from its first corner, with corners of its own so that the flat
    // end does not share the round side's normals.
    for (const size_t end : {size_t(0), last}) {
        const Vector3 out = end == 0 ? -directions[end] : directions[end];
        for (int side = 1; side + 1 < sides; ++side) {
            const auto& ring = rings[end];
            AddTriangle(shape, {ring[0].position, out}, {ring[side].position, out}, {ring[side + 1].position, out});
        }
    }
    return shape;
}

Shape FacetedBall(int detail) {
    // An icosahedron: two poles, and two staggered rings of five between them.
    const auto ring = [](int step) {
        // Wrapping at 10 makes the last triangles return to exactly the first corners, which keeps
        // the ball closed when Roughen moves corners by their position.
        const float angle = float(step % 10) * Pi / 5;
        return Vector3{2 * std::cos(angle), step % 2 ? -1.f : 1.f, 2 * std::sin(angle)}.Normalized();
    };
    Shape shape;
    // Every step adds one triangle of the belt between the rings and one from a ring to its pole,
    // 20 in all. Even steps lie on the upper ring and odd ones on the lower.
    for (int step = 0; step < 10; ++step) {
        AddSubdivided(shape, ring(step), ring(step + 1), ring(step + 2), detail);
        AddSubdivided(shape, ring(step), ring(step + 2), step % 2 ? Vector3::Down : Vector3::Up, detail);
    }
    return shape;
}

Bounds BoundsOf(const Shape& shape) {
    Vector3 low = Vector3::One * Infinity, high = -low;
    for (const Triangle& triangle : shape) {
        for (const Corner& corner : triangle) {
            low = Min(low, corner.position);
            high = Max(high, corner.position);
        }
    }
    // Without corners the limits would still be infinite, so an empty shape gets a plain Bounds.
    return shape.empty() ? Bounds{} : Bounds::FromCorners(low, high);
}

void Taper(Shape& shape, Vector2 factors) {
    const Bounds bounds = BoundsOf(shape);
    // Change of scale per unit of height, for x and z. A height of 2 with factors of 0.5 gives
    // -0.25, so the bottom keeps its width and the middle has 0.75 of it.
    const Vector2 slope = (factors - Vector2::One) / std::max(bounds.Size().y, 1e-6f);
    for (Triangle& triangle : shape) {
        for (auto& [position, normal] : triangle) {
            const Vector2 scale = Vector2::One + slope * (position.y - bounds.Min().y);
            // The limit allows a taper to a point, where the scale reaches 0.
            const Vector2 sideways{normal.x / std::max(scale.x, 1e-3f), normal.z / std::max(scale.y, 1e-3f)};
            // Tilts the normal by the slope of the narrowing sides. It needs the position from
            // before the taper, so it must come ahead of the next statement.
            normal = Vector3{sideways.x, normal.y - Dot(sideways, position.XZ() * slope), sideways.y}.Normalized();
            position = position * Vector3{scale.x, 1, scale.y};
        }
    }
}

void Roughen(Shape& shape, float distance, int seed) {
    // Corners at one place must move alike. The odd grid keeps round figures away from the edges of its cells.
    const auto cell = [](float value) { return FloorToInt(value * 211.7f + 0.37f); };
    for (Triangle& triangle : shape) {
        for (Corner& corner : triangle) {
            // A copy, because the position changes axis by axis while all three axes must draw
            // from the place where the corner was.
            const Vector3 at = corner.position;
            for (int axis = 0; axis < 3; ++axis) {
                corner.position[axis] +=
                    (Chance(cell(at.x), cell(at.y), cell(at.z), seed * 3 + axis) * 2 - 1) * distance;
            }
        }
    }
}

void ShadeFlat(Shape& shape) {
    for (Triangle& triangle : shape) {
        const Vector3 outward = Outward(triangle);
        for (Corner& corner : triangle) {
            // Relies on the winding that AddTriangle set. A triangle without area keeps its old
            // normals, as its zero length cannot be divided by.
            corner.normal = outward.LengthSquared() > 0 ? outward / outward.Length() : corner.normal;
        }
    }
}

void Transform(Shape& shape, const Matrix4& matrix) {
    // Normals need the inverse transposed to stay upright on a stretched surface: doubling x turns
    // a normal along (1, 1) into one along (0.5, 1). The matrix must therefore have an inverse.
    const Matrix4 forNormals = matrix.Inverse().Transposed();
    const bool isMirroring = IsMirroring(matrix);
    for (Triangle& triangle : shape) {
        for (Corner& corner : triangle) {
            corner = {matrix.TransformPoint(corner.position), forNormals.TransformVector(corner.normal).Normalized()};
        }
        // A mirror image reverses the winding, and swapping two corners turns the triangle's front
        // outwards again.
        if (isMirroring) {
            std::swap(triangle[1], triangle[2]);
        }
    }
}

bool IsMirroring(const Matrix4& matrix) {
    // The sign of the determinant of the three axes. Scaling by (-1, 1, 1) gives -1 and mirrors,
    // while two negative factors cancel out to a plain turn.
    return Dot(Cross(matrix.columns[0].XYZ(), matrix.columns[1].XYZ()), matrix.columns[2].XYZ()) < 0;
}

}  // namespace tavrik::bake
