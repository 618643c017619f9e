#include "tools/bake/model/portrait.h"

#include <algorithm>

namespace tavrik::bake {
namespace {

constexpr int Oversampling = 2;
constexpr int ShadowMapSize = 384;
constexpr float FilledShare = 0.9f;
/// From the eye to the model, in the model's radii: far enough for a gentle perspective.
constexpr float EyeDistance = 6;

/// In the eye's space.
const Vector3 TowardsSun = Vector3{-0.52f, 0.5f, -0.69f}.Normalized();
constexpr Color Sunlight{0.48f, 0.45f, 0.36f}, SkyLight{0.7f, 0.73f, 0.82f}, GroundLight{0.58f, 0.55f, 0.62f};

/// Three corners as pixel x, pixel y and depth.
using Projected = std::array<Vector3, 3>;

/// Calls `visit(x, y, weights, depth)` for each pixel whose centre the triangle covers.
template <class Visit>
void Rasterise(const Projected& corners, int size, Visit visit) {
    const auto [a, b, c] = corners;
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-6f) {
        return;
    }
    const Vector3 low = Max(Min(a, Min(b, c)), {}), high = Min(Max(a, Max(b, c)), Vector3::One * float(size - 1));
    for (int y = int(low.y); y <= int(high.y); ++y) {
        for (int x = int(low.x); x <= int(high.x); ++x) {
            const Vector2 offset{float(x) + 0.5f - a.x, float(y) + 0.5f - a.y};
            const float second = (offset.x * (c.y - a.y) - offset.y * (c.x - a.x)) / area;
            const float third = (offset.y * (b.x - a.x) - offset.x * (b.y - a.y)) / area;
            const Vector3 weights{1 - second - third, second, third};
            if (std::min({weights.x, weights.y, weights.z}) >= -1e-4f) {
                visit(x, y, weights, Dot(weights, {a.z, b.z, c.z}));
            }
        }
    }
}

/// The depth of what the sun meets first, for faces within a ball of radius 1.
class ShadowMap {
public:
    explicit ShadowMap(const std::vector<Face>& faces) : depths(ShadowMapSize * ShadowMapSize, Infinity) {
        for (const Face& face : faces) {
            const Triangle& corners = face.corners;
            if (face.finish != Finish::Glass) {
                Rasterise({Project(corners[0].position), Project(corners[1].position), Project(corners[2].position)},
                          ShadowMapSize, [&](int x, int y, Vector3, float depth) {
                              depths[y * ShadowMapSize + x] = std::min(depths[y * ShadowMapSize + x], depth);
                          });
            }
        }
    }

    /// The share of the sun that reaches the point.
    float Exposure(Vector3 position, Vector3 normal) const {
        constexpr float Lift = 0.022f;
        const Vector3 at = Project(position + normal * Lift);
        int lit = 0;
        for (int tap = 0; tap < 9; ++tap) {
            const int x = std::clamp(int(at.x) + (tap % 3 - 1) * 2, 0, ShadowMapSize - 1);
            const int y = std::clamp(int(at.y) + (tap / 3 - 1) * 2, 0, ShadowMapSize - 1);
            lit += at.z <= depths[y * ShadowMapSize + x] + Lift ? 1 : 0;
        }
        return float(lit) / 9;
    }

private:
    Vector3 Project(Vector3 position) const {
        const Vector3 seen = toSun * position;
        return {(seen.x + 1) * ShadowMapSize / 2, (seen.y + 1) * ShadowMapSize / 2, seen.z};
    }

    Quaternion toSun = Quaternion::LookRotation(-TowardsSun).Inverse();
    std::vector<float> depths;
};

/// Turned to the eye, and scaled into a ball of radius 1 about the origin.
std::vector<Face> InEyeSpace(std::vector<Face> faces, Quaternion toEye) {
    Bounds bounds{faces.front().corners[0].position};
    for (const Face& face : faces) {
        for (const Corner& corner : face.corners) {
            bounds.Encapsulate(corner.position);
        }
    }
    const float radius = bounds.extents.Length();
    for (Face& face : faces) {
        for (Corner& corner : face.corners) {
            corner = {toEye * (corner.position - bounds.center) / radius, toEye * corner.normal};
        }
    }
    return faces;
}

std::vector<Projected> Framed(const std::vector<Face>& faces, int size) {
    std::vector<Projected> projected(faces.size());
    Vector3 low = Vector3::One * Infinity, high = -low;
    for (size_t i = 0; i < faces.size(); ++i) {
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3 at = faces[i].corners[corner].position;
            // The depth is the one that runs evenly across the screen.
            projected[i][corner] = Vector3{at.x, -at.y, -1} / (EyeDistance + at.z);
            low = Min(low, projected[i][corner]);
            high = Max(high, projected[i][corner]);
        }
    }
    const float zoom = float(size) * FilledShare / std::max(high.x - low.x, high.y - low.y);
    for (Projected& corners : projected) {
        for (Vector3& corner : corners) {
            corner = (corner - (low + high) / 2) * zoom + Vector3::One * (float(size) / 2);
        }
    }
    return projected;
}

Color Shade(const Face& face, Vector3 weights, Vector3 up, const ShadowMap& shadows) {
    const auto& [a, b, c] = face.corners;
    const Color paint = face.colors[0] * weights.x + face.colors[1] * weights.y + face.colors[2] * weights.z;
    if (face.finish == Finish::Glow) {
        return paint;
    }
    const Vector3 normal = (a.normal * weights.x + b.normal * weights.y + c.normal * weights.z).Normalized();
    const Vector3 position = a.position * weights.x + b.position * weights.y + c.position * weights.z;
    const float facing = Dot(normal, TowardsSun);
    const float sun = facing > 0 ? facing * shadows.Exposure(position, normal) : 0;
    const float edge = Clamp01(1 + normal.z);
    const Color rim = SkyLight * (0.16f * edge * edge * edge);
    const Color ambient = Lerp(GroundLight, SkyLight, Dot(normal, up) / 2 + 0.5f);
    return (paint * (ambient + Sunlight * sun) + rim).WithAlpha(paint.a);
}

}  // namespace

Canvas DrawPortrait(const std::vector<Face>& modelFaces, int size, Viewpoint viewpoint) {
    if (modelFaces.empty()) {
        return {size, size};
    }
    const int large = size * Oversampling;
    const Quaternion toEye = Quaternion::Euler(viewpoint.pitch, viewpoint.yaw, 0).Inverse();
    const std::vector<Face> faces = InEyeSpace(modelFaces, toEye);
    const std::vector<Projected> projected = Framed(faces, large);
    const ShadowMap shadows(faces);
    const Vector3 up = toEye * Vector3::Up;

    Canvas canvas(large, large);
    std::vector<float> depths(size_t(large) * large, Infinity);
    const auto draw = [&](bool isGlass, auto paint) {
        for (size_t i = 0; i < faces.size(); ++i) {
            const auto [a, b, c] = projected[i];
            const bool facesEye = Cross(b - a, c - a).z > 0;
            if (facesEye && (faces[i].finish == Finish::Glass) == isGlass) {
                Rasterise(projected[i], large, [&](int x, int y, Vector3 weights, float depth) {
                    if (float& nearest = depths[size_t(y) * large + x]; depth <= nearest) {
                        nearest = depth;
                        paint(faces[i], x, y, weights);
                    }
                });
            }
        }
    };
    const auto shade = [&](const Face& face, int x, int y, Vector3 weights) {
        canvas.Paint(x, y, Shade(face, weights, up, shadows));
    };
    // Depths first, so that only what is seen gets shaded.
    draw(false, [](const Face&, int, int, Vector3) {});
    draw(false, shade);
    draw(true, shade);
    return canvas.Shrunk(Oversampling);
}

}  // namespace tavrik::bake
