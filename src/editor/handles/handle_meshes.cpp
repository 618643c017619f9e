/*
 * Builds the handles' shapes as vertex and index lists, and computes where rays come closest to
 * lines and meet planes. A shape function appends its vertices through Add, joins them through
 * Triangle and returns the mesh through Finish, which commits it. Triangles name vertices by their
 * place in the list, so the order of the Add calls and the index arithmetic have to change
 * together. Faces that meet at a hard edge get vertices of their own, since a vertex carries one
 * normal.
 */
#include "editor/handles/handle_meshes.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"

namespace tavrik {

namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;

void Add(Mesh& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
}

void Triangle(Mesh& mesh, int a, int b, int c) {
    mesh.indices.insert(mesh.indices.end(),
                        {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c)});
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
    mesh->Commit();
    return mesh;
}

// A quarter turn at radius 2 gives about (0, y, 2). With radius 1 and y 0 the result also serves
// as the outward normal of a wall.
Vector3 OnCircle(float angle, float radius, float y = 0) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

}  // namespace

// The vertices come in five runs: bottom centre, bottom ring, top centre, top ring, then top and
// bottom pairs for the side. With 4 sides the runs start at 0, 1, 5, 6 and 10, and the side has 5
// pairs, which makes 20 vertices.
std::shared_ptr<Mesh> MeshUtils::CreateCone(float height, float bottomRadius, float topRadius, int sideCount, int) {
    auto mesh = std::make_shared<Mesh>();
    const int s = sideCount;
    auto ring = [&](float radius, float y, Vector3 normal) {
        // Runs from 1 to s, so the point at angle 0 comes last, as a full turn. A cap needs no
        // second seam vertex, because its texture coordinates depend on the angle alone.
        for (int k = 1; k <= s; ++k) {
            const float angle = static_cast<float>(k) / s * Tau;
            Add(*mesh, OnCircle(angle, radius, y), normal,
                Vector2{std::cos(angle), std::sin(angle)} * 0.5f + Vector2{0.5f, 0.5f});
        }
    };
    Add(*mesh, Vector3::Zero, Vector3::Down, {0.5f, 0.5f});
    ring(bottomRadius, 0, Vector3::Down);
    const int topCenter = s + 1;
    Add(*mesh, {0, height, 0}, Vector3::Up, {0.5f, 0.5f});
    ring(topRadius, height, Vector3::Up);
    const int sides = 2 * s + 2;
    for (int n = 0; n <= s; ++n) {
        // The last pair stands at angle 0 again, not at a computed full turn, so rounding leaves
        // no gap. It is a separate pair because its u is 1 where the first has 0.
        const float share = n == s ? 1 : static_cast<float>(n) / s;
        const float angle = n == s ? 0 : static_cast<float>(n) / s * Tau;
        const Vector3 normal = OnCircle(angle, 1);
        Add(*mesh, OnCircle(angle, topRadius, height), normal, {share, 1});
        Add(*mesh, OnCircle(angle, bottomRadius), normal, {share, 0});
    }
    for (int k = 1; k < s; ++k) {
        Triangle(*mesh, 0, k, k + 1);
    }
    Triangle(*mesh, 0, s, 1);
    for (int k = topCenter + 1; k < topCenter + s; ++k) {
        Triangle(*mesh, k + 1, k, topCenter);
    }
    Triangle(*mesh, topCenter + 1, topCenter + s, topCenter);
    // With 4 sides, n = 1 gives t = 12, and the quad joins the pair 12, 13 to the pair 14, 15. The
    // extra seam pair lets the last quad use t + 2 without wrapping round.
    for (int n = 0; n < s; ++n) {
        const int t = sides + 2 * n;
        Triangle(*mesh, t + 2, t + 1, t);
        Triangle(*mesh, t + 2, t + 3, t + 1);
    }
    return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> MeshUtils::CreateBox(float width, float height, float depth) {
    auto mesh = std::make_shared<Mesh>();
    const float x = depth / 2;
    const float y = width / 2;
    const float z = height / 2;
    struct Face {
        Vector3 normal;
        Vector3 corners[4];
    };
    // The corners go round each face in one sense, as the triangles below expect: 3, 1, 0 and 3,
    // 2, 1 share the diagonal from 1 to 3. A face listed the other way round would face inwards.
    const Face faces[] = {
        {Vector3::Down, {{-x, -y, z}, {x, -y, z}, {x, -y, -z}, {-x, -y, -z}}},
        {Vector3::Left, {{-x, y, -z}, {-x, y, z}, {-x, -y, z}, {-x, -y, -z}}},
        {Vector3::Forward, {{-x, y, z}, {x, y, z}, {x, -y, z}, {-x, -y, z}}},
        {Vector3::Back, {{x, y, -z}, {-x, y, -z}, {-x, -y, -z}, {x, -y, -z}}},
        {Vector3::Right, {{x, y, z}, {x, y, -z}, {x, -y, -z}, {x, -y, z}}},
        {Vector3::Up, {{-x, y, -z}, {x, y, -z}, {x, y, z}, {-x, y, z}}},
    };
    const Vector2 uvs[] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    for (int f = 0; f < 6; ++f) {
        for (int corner = 0; corner < 4; ++corner) {
            Add(*mesh, faces[f].corners[corner], faces[f].normal, uvs[corner]);
        }
        const int b = 4 * f;
        Triangle(*mesh, b + 3, b + 1, b);
        Triangle(*mesh, b + 3, b + 2, b + 1);
    }
    return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> MeshUtils::CreateTorus(float radius, float thickness, int radiusSegmentCount, int sideCount) {
    auto mesh = std::make_shared<Mesh>();
    const int segments = radiusSegmentCount;
    const int sides = sideCount;
    for (int i = 0; i <= segments; ++i) {
        const float theta = i == segments ? 0 : static_cast<float>(i) / segments * Tau;
        const Vector3 onCircle = OnCircle(theta, radius);
        for (int j = 0; j <= sides; ++j) {
            const float phi = j == sides ? 0 : static_cast<float>(j) / sides * Tau;
            // Phi starts at the top of the tube and turns outwards first, so a quarter turn lies
            // at radius + thickness. Thickness is thus the radius of the tube, not its full width.
            const float out = radius + thickness * std::sin(phi);
            const Vector3 position{out * std::cos(theta), thickness * std::cos(phi), out * std::sin(theta)};
            Add(*mesh, position, (position - onCircle).Normalized(),
                {static_cast<float>(i) / segments, static_cast<float>(j) / sides});
        }
    }
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            // With 4 sides a row has 5 vertices, so i = 1 and j = 2 give b = 7 and c = 12, the
            // same place one segment on.
            const int b = j + (sides + 1) * i;
            const int c = j + (sides + 1) * (i + 1);
            Triangle(*mesh, b, c, c + 1);
            Triangle(*mesh, b, c + 1, b + 1);
        }
    }
    return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> MeshUtils::CreateArc(Vector3 center, Vector3 startPoint, Vector3 axis, float radius, float angle,
                                           int segmentCount) {
    auto mesh = std::make_shared<Mesh>();
    const int n = std::max(segmentCount, 1);
    // Removes the point's part along the axis. Dividing by the squared length allows an axis of
    // any usable length: (3, 4, 0) with axis (0, 2, 0) becomes (3, 0, 0). A zero axis leaves the
    // point as it is and avoids a division by 0.
    auto onPlane = [&](Vector3 point) {
        const float squared = axis.LengthSquared();
        if (squared < std::numeric_limits<float>::min()) {
            return point;
        }
        return point - axis * (Dot(point, axis) / squared);
    };
    // A start point that differs from the centre only along the axis gives no direction; the zero
    // vector then puts the whole rim on the centre.
    const Vector3 direction = HandleMathUtils::NormalizedOrZero(onPlane(startPoint) - onPlane(center));
    for (int i = 0; i <= n; ++i) {
        const float along = static_cast<float>(i) / n * angle;
        const Vector3 turned = Quaternion::AngleAxis(along * 180 / 3.1415927f, axis) * (direction * radius);
        Add(*mesh, center + turned, Vector3::Up,
            Vector2{std::cos(along), std::sin(along)} * 0.5f + Vector2{0.5f, 0.5f});
    }
    // The centre follows the n + 1 rim vertices, hence its index n + 1. With 3 segments over a
    // quarter turn the rim stands at 0, 30, 60 and 90 degrees, and the fan begins with 4, 0, 1.
    Add(*mesh, center, Vector3::Up, {0.5f, 0.5f});
    for (int j = 0; j < n; ++j) {
        Triangle(*mesh, n + 1, j, j + 1);
    }
    return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> MeshUtils::CreateArc(float radius, float angle, int segmentCount) {
    auto mesh = std::make_shared<Mesh>();
    const int n = std::max(segmentCount, 1);
    for (int i = 0; i <= n; ++i) {
        const float along = static_cast<float>(i) / n * angle;
        Add(*mesh, OnCircle(along, radius), Vector3::Up,
            Vector2{std::cos(along), std::sin(along)} * 0.5f + Vector2{0.5f, 0.5f});
    }
    Add(*mesh, Vector3::Zero, Vector3::Up, {0.5f, 0.5f});
    for (int j = 0; j < n; ++j) {
        Triangle(*mesh, n + 1, j, j + 1);
    }
    return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> MeshUtils::CreateGrid(float width, float height, int segmentsX, int segmentsY) {
    auto mesh = std::make_shared<Mesh>();
    const int columns = std::max(segmentsX, 1);
    const int rows = std::max(segmentsY, 1);
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= columns; ++j) {
            const float u = static_cast<float>(j) / columns;
            const float v = static_cast<float>(i) / rows;
            Add(*mesh, {(u - 0.5f) * width, 0, (v - 0.5f) * height}, Vector3::Up, {u, v});
        }
    }
    for (int cell = 0; cell < columns * rows; ++cell) {
        // A row has one vertex more than it has cells, so a skips one for each finished row. With
        // 3 columns, cell 4 is column 1 of row 1: a = 1 + 4 = 5, and its corners are 5, 6, 9 and
        // 10.
        const int a = cell % columns + cell / columns * (columns + 1);
        Triangle(*mesh, a + columns + 1, a + 1, a);
        Triangle(*mesh, a + columns + 1, a + columns + 2, a + 1);
    }
    return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> MeshUtils::CreateTube(float height, int sideCount, float bottomRadius, float bottomThickness,
                                            float topRadius, float topThickness) {
    auto mesh = std::make_shared<Mesh>();
    const int s = std::max(sideCount, 3);
    const float bottomInner = bottomRadius - bottomThickness / 2;
    const float bottomOuter = bottomRadius + bottomThickness / 2;
    const float topInner = topRadius - topThickness / 2;
    const float topOuter = topRadius + topThickness / 2;
    // Each ring is s + 1 pairs of (first, second) vertices; its quads join a pair to the next.
    auto ring = [&](float firstRadius, float firstY, float secondRadius, float secondY, auto normalAt, bool flip) {
        // Read before the vertices go in, so that this ring's indices start at its own first
        // vertex.
        const int start = static_cast<int>(mesh->positions.size());
        for (int k = 0; k <= s; ++k) {
            const float angle = k == s ? 0 : static_cast<float>(k) / s * Tau;
            const float u = static_cast<float>(k) / s;
            Add(*mesh, OnCircle(angle, firstRadius, firstY), normalAt(angle), {u, 0});
            Add(*mesh, OnCircle(angle, secondRadius, secondY), normalAt(angle), {u, 1});
        }
        for (int k = 0; k < s; ++k) {
            const int a = start + 2 * k;
            // Flip reverses the corner order. Bottom and top, like the outer and the inner wall,
            // face opposite ways and need opposite orders.
            if (flip) {
                Triangle(*mesh, a, a + 1, a + 2);
                Triangle(*mesh, a + 1, a + 3, a + 2);
            } else {
                Triangle(*mesh, a, a + 2, a + 1);
                Triangle(*mesh, a + 1, a + 2, a + 3);
            }
        }
    };
    ring(bottomInner, 0, bottomOuter, 0, [](float) { return Vector3::Down; }, false);
    ring(topInner, height, topOuter, height, [](float) { return Vector3::Up; }, true);
    ring(bottomOuter, 0, topOuter, height, [](float angle) { return OnCircle(angle, 1); }, false);
    ring(bottomInner, 0, topInner, height, [](float angle) { return -OnCircle(angle, 1); }, true);
    return Finish(std::move(mesh));
}

std::shared_ptr<Mesh> MeshUtils::CreateSphere(float radius, int longitudeCount, int latitudeCount) {
    auto mesh = std::make_shared<Mesh>();
    const int longitudes = std::max(longitudeCount, 3);
    const int latitudes = std::max(latitudeCount, 1);
    // Vertex 0 is the upper pole, then come the rows from top to bottom, then the lower pole. With
    // 4 longitudes and 3 latitudes the rows start at 1, 6 and 11, and the lower pole is 16.
    Add(*mesh, {0, radius, 0}, Vector3::Up, {0, 1});
    for (int k = 1; k <= latitudes; ++k) {
        // Dividing by latitudes + 1 keeps the rows off the poles: 3 latitudes lie at 45, 90 and
        // 135 degrees from the top.
        const float polar = static_cast<float>(k) * std::numbers::pi_v<float> / (latitudes + 1);
        for (int l = 0; l <= longitudes; ++l) {
            const float azimuth = l == longitudes ? 0 : static_cast<float>(l) / longitudes * Tau;
            const Vector3 unit = OnCircle(azimuth, std::sin(polar), std::cos(polar));
            Add(*mesh, unit * radius, unit,
                {static_cast<float>(l) / longitudes, 1 - static_cast<float>(k) / (latitudes + 1)});
        }
    }
    const int south = static_cast<int>(mesh->positions.size());
    Add(*mesh, {0, -radius, 0}, Vector3::Down, {0, 0});
    const int row = longitudes + 1;
    for (int l = 0; l < longitudes; ++l) {
        Triangle(*mesh, 0, 1 + l + 1, 1 + l);
    }
    // With a single latitude there are no rows to join, and the two pole fans share that row.
    for (int k = 0; k + 1 < latitudes; ++k) {
        for (int l = 0; l < longitudes; ++l) {
            const int a = 1 + k * row + l;
            const int b = a + row;
            Triangle(*mesh, a, a + 1, b);
            Triangle(*mesh, a + 1, b + 1, b);
        }
    }
    const int last = 1 + (latitudes - 1) * row;
    for (int l = 0; l < longitudes; ++l) {
        Triangle(*mesh, south, last + l, last + l + 1);
    }
    return Finish(std::move(mesh));
}

// Finds the point at which the shortest line between the two is at right angles to both; the
// formula holds for directions of length 1. From the origin along +x, against a line through (3,
// 5, 0) along -y, a is 0 and the result is -3 / -1 = 3.
float HandleMathUtils::ClosestPointOnRay(const Ray& ray, const Ray& other) {
    const Vector3 o1 = ray.origin;
    const Vector3 d1 = ray.direction;
    const Vector3 o2 = other.origin;
    const Vector3 d2 = other.direction;
    const float a = Dot(d1, d2);
    // The divisor below nears 0 as the lines become parallel; the threshold cuts in at about 1.8
    // degrees between them.
    if (std::abs(a * a - 1) < PRECISION_THRESHOLD) {
        return 0;
    }
    return (Dot(d1, o1) - Dot(d1, o2) + a * (Dot(d2, o2) - Dot(d2, o1))) / (a * a - 1);
}

Vector3 HandleMathUtils::NormalizedOrZero(Vector3 vector) {
    const float length = vector.Length();
    return length > 0.00001f ? vector / length : Vector3::Zero;
}

std::optional<Vector3> HandleMathUtils::RayOnPlane(const Ray& ray, const Plane& plane) {
    const float along = Dot(ray.direction, plane.normal);
    // The share of along is smaller than along itself, so the fixed floor decides: a ray counts as
    // parallel when along is practically 0, and one at a very flat angle can still get a far
    // point.
    const float tolerance = std::max(0.000001f * std::abs(along), 8 * std::numeric_limits<float>::min());
    if (std::abs(along) < tolerance) {
        return std::nullopt;
    }
    // The plane holds the points whose dot product with the normal, plus distance, is 0. From
    // height 5 straight down onto a plane through the origin with an upward normal this gives -5 /
    // -1 = 5.
    const float distance = (-Dot(ray.origin, plane.normal) - plane.distance) / along;
    if (distance <= 0) {
        return std::nullopt;
    }
    return ray.PointAt(distance);
}

}  // namespace tavrik
