#pragma once

#include <memory>

#include "engine/math/geometry.h"

namespace tavrik {

class Mesh;

/// The shapes of the transform handles, made in code. Each is a new mesh in its own space, with normals and one set of
/// texture coordinates; a ring of vertices repeats its first one at the seam, and angles run from +x towards +z.
namespace MeshUtils {

/// A closed frustum along +y, from the bottom radius at y 0 to the top radius at y height; a top radius of 0 makes a
/// point. It has one height segment whatever is asked.
std::shared_ptr<Mesh> CreateCone(float height, float bottomRadius, float topRadius, int sideCount,
                                 int heightSegmentCount = 1);
/// Centred on the origin: depth along x, width along y, height along z.
std::shared_ptr<Mesh> CreateBox(float width, float height, float depth);
/// Around +y in the xz plane.
std::shared_ptr<Mesh> CreateTorus(float radius, float thickness, int radiusSegmentCount, int sideCount);
/// A filled sector in the world, from the start point's direction about the axis; the angle in radians.
std::shared_ptr<Mesh> CreateArc(Vector3 center, Vector3 startPoint, Vector3 axis, float radius, float angle,
                                int segmentCount);
/// A filled sector in the xz plane about the origin, from +x.
std::shared_ptr<Mesh> CreateArc(float radius, float angle, int segmentCount);
/// A flat rectangle in the xz plane, centred on the origin.
std::shared_ptr<Mesh> CreateGrid(float width, float height, int segmentsX, int segmentsY);
/// Hollow along +y, its walls centred on the radii.
std::shared_ptr<Mesh> CreateTube(float height, int sideCount, float bottomRadius, float bottomThickness,
                                 float topRadius, float topThickness);
std::shared_ptr<Mesh> CreateSphere(float radius, int longitudeCount, int latitudeCount);

}  // namespace MeshUtils

namespace HandleMathUtils {

inline constexpr float PRECISION_THRESHOLD = 0.001f;

/// How far along the ray lies its point nearest to the other ray's line; 0 when the two are nearly parallel. It may be
/// negative.
float ClosestPointOnRay(const Ray& ray, const Ray& other);

/// The length-1 vector, or zero when it is no longer than 0.00001.
Vector3 NormalizedOrZero(Vector3 vector);
/// Where the ray meets the plane, when it does at a parameter above 0 and is not parallel to it.
std::optional<Vector3> RayOnPlane(const Ray& ray, const Plane& plane);

}  // namespace HandleMathUtils

}  // namespace tavrik
