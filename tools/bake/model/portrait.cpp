/*
 * Draws triangle faces into smoothed pictures on the processor, with a depth buffer, one sun and a
 * shadow map. DrawPortrait and Stage::Draw take the same path: faces are scaled into a ball of
 * radius 1, projected to pixels with an inverse-distance depth, and passed to Rasterise for opaque
 * depths, opaque colours and then glass. Shade colours a pixel and asks ShadowMap how much sun
 * reaches it, which relies on that scaling. DrawPortrait prepares everything on each call, while a
 * Stage keeps its scaled faces and shadows for any number of Draw calls. A smaller depth is nearer
 * throughout.
 */
#include "tools/bake/model/portrait.h"

#include <algorithm>
#include <optional>

namespace tavrik::bake {
namespace {

// Pictures are drawn this many times larger each way and shrunk at the end, so a portrait of 256
// is drawn at 512.
constexpr int Oversampling = 2;
// The ball of radius 1 spans 2 units, so one cell of the map covers 2 / 384, about 0.005.
constexpr int ShadowMapSize = 384;
// The longer side of the projected model takes this share of the square, which leaves a twentieth
// free at either end.
constexpr float FilledShare = 0.9f;
/// From the eye to the model, in the model's radii: far enough for a gentle perspective.
constexpr float EyeDistance = 6;

/// Where a stage's sun stands, high on the left behind the usual eye.
const Vector3 StageSun = Vector3{-0.45f, 0.8f, -0.4f}.Normalized();
/// In the eye's space.
const Vector3 TowardsSun = Vector3{-0.52f, 0.5f, -0.69f}.Normalized();
constexpr Color Sunlight{0.48f, 0.45f, 0.36f}, SkyLight{0.7f, 0.73f, 0.82f}, GroundLight{0.58f, 0.55f, 0.62f};

/// Three corners as pixel x, pixel y and depth.
using Projected = std::array<Vector3, 3>;

/// Calls `visit(x, y, weights, depth)` for each pixel whose centre the triangle covers.
template <class Visit>
void Rasterise(const Projected& corners, int width, int height, Visit visit) {
    const auto [a, b, c] = corners;
    // Twice the signed area. Dividing by it makes the weights positive inside for either winding,
    // so a caller that wants only front faces must sort them out itself.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle seen edge-on covers nothing and would divide by almost zero below.
    if (std::abs(area) < 1e-6f) {
        return;
    }
    // The search is clipped to the canvas, so `visit` may index its buffers without a check of its
    // own.
    const Vector3 low = Max(Min(a, Min(b, c)), {}),
                  high = Min(Max(a, Max(b, c)), Vector3{float(width - 1), float(height - 1), Infinity});
    for (int y = int(low.y); y <= int(high.y); ++y) {
        for (int x = int(low.x); x <= int(high.x); ++x) {
            const Vector2 offset{float(x) + 0.5f - a.x, float(y) + 0.5f - a.y};
            const float second = (offset.x * (c.y - a.y) - offset.y * (c.x - a.x)) / area;
            const float third = (offset.y * (b.x - a.x) - offset.x * (b.y - a.y)) / area;
            const Vector3 weights{1 - second - third, second, third};
            // The small tolerance keeps rounding from opening gaps between neighbours. A pixel on
            // a shared edge may therefore be visited for both triangles.
            if (std::min({weights.x, weights.y, weights.z}) >= -1e-4f) {
                visit(x, y, weights, Dot(weights, {a.z, b.z, c.z}));
            }
        }
    }
}

/// The depth of what the sun meets first, for faces within a ball of radius 1.
class ShadowMap {
public:
    // Looks along the light, so z grows away from the sun and the smallest z in a cell is what the
    // light meets first. Cells that nothing covers stay at Infinity and count as lit.
    ShadowMap(const std::vector<Face>& faces, Vector3 towardsSun)
        : toSun(Quaternion::LookRotation(-towardsSun).Inverse()), depths(ShadowMapSize * ShadowMapSize, Infinity) {
        for (const Face& face : faces) {
            const Triangle& corners = face.corners;
            // Glass casts no shadow.
            if (face.finish != Finish::Glass) {
                Rasterise({Project(corners[0].position), Project(corners[1].position), Project(corners[2].position)},
                          ShadowMapSize, ShadowMapSize, [&](int x, int y, Vector3, float depth) {
                              depths[y * ShadowMapSize + x] = std::min(depths[y * ShadowMapSize + x], depth);
                          });
            }
        }
    }

    /// The share of the sun that reaches the point.
    float Exposure(Vector3 position, Vector3 normal) const {
        // Keeps a surface from shadowing itself through the map's coarse cells. It is used twice,
        // to move the point off the surface and as slack in the depth comparison.
        constexpr float Lift = 0.022f;
        const Vector3 at = Project(position + normal * Lift);
        int lit = 0;
        // Nine samples, two cells apart, soften the shadow's edge. Tap 5, for example, looks at x
        // + 2 and y + 0, and six lit taps give an exposure of 6 / 9.
        for (int tap = 0; tap < 9; ++tap) {
            const int x = std::clamp(int(at.x) + (tap % 3 - 1) * 2, 0, ShadowMapSize - 1);
            const int y = std::clamp(int(at.y) + (tap / 3 - 1) * 2, 0, ShadowMapSize - 1);
            lit += at.z <= depths[y * ShadowMapSize + x] + Lift ? 1 : 0;
        }
        return float(lit) / 9;
    }

private:
    // Maps -1..1 to 0..ShadowMapSize, so the centre of the ball lands on 192. The depth stays in
    // units of the radius, which is why Lift can be compared with it.
    Vector3 Project(Vector3 position) const {
        const Vector3 seen = toSun * position;
        return {(seen.x + 1) * ShadowMapSize / 2, (seen.y + 1) * ShadowMapSize / 2, seen.z};
    }

    Quaternion toSun;
    std::vector<float> depths;
};

/// Turned to the eye, and scaled into a ball of radius 1 about the origin.
std::vector<Face> InEyeSpace(std::vector<Face> faces, Quaternion toEye) {
    // Needs at least one face. The box starts at a real corner so that the origin does not count
    // as part of the model.
    Bounds bounds{faces.front().corners[0].position};
    for (const Face& face : faces) {
        for (const Corner& corner : face.corners) {
            bounds.Encapsulate(corner.position);
        }
    }
    // Half the box's diagonal, so no corner ends up outside the ball that ShadowMap and
    // EyeDistance count on.
    const float radius = bounds.extents.Length();
    for (Face& face : faces) {
        for (Corner& corner : face.corners) {
            corner = {toEye * (corner.position - bounds.center) / radius, toEye * corner.normal};
        }
    }
    return faces;
}

// Projects faces from InEyeSpace to pixels and fits them to the square. The eye is at z =
// -EyeDistance, so distances run from 5 to 7, and y is negated because pixel rows count downwards.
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
    // One zoom for both directions keeps the proportions. At a size of 512 the longer side becomes
    // 460.8 pixels.
    const float zoom = float(size) * FilledShare / std::max(high.x - low.x, high.y - low.y);
    for (Projected& corners : projected) {
        for (Vector3& corner : corners) {
            // Depth is shifted and zoomed along with x and y. That is harmless, because a positive
            // zoom keeps the order of depths and their even run across the screen.
            corner = (corner - (low + high) / 2) * zoom + Vector3::One * (float(size) / 2);
        }
    }
    return projected;
}

/// Directions in the space of the faces being shaded.
struct Lighting {
    // Points from the surface to the sun, against the light's travel.
    Vector3 towardsSun;
    Vector3 up;
    Vector3 forward;  ///< Of the eye.
};

// Weights must add up to 1, and the face must be in the space `shadows` was built from, since the
// blended position is looked up there.
Color Shade(const Face& face, Vector3 weights, const Lighting& light, const ShadowMap& shadows) {
    const auto& [a, b, c] = face.corners;
    const Color paint = face.colors[0] * weights.x + face.colors[1] * weights.y + face.colors[2] * weights.z;
    // Glowing paint ignores sun, shadow and rim.
    if (face.finish == Finish::Glow) {
        return paint;
    }
    const Vector3 normal = (a.normal * weights.x + b.normal * weights.y + c.normal * weights.z).Normalized();
    const Vector3 position = a.position * weights.x + b.position * weights.y + c.position * weights.z;
    const float facing = Dot(normal, light.towardsSun);
    // A surface turned away from the sun is dark anyway, so the nine shadow samples are skipped.
    const float sun = facing > 0 ? facing * shadows.Exposure(position, normal) : 0;
    // 0 where the surface looks straight at the eye and 1 where it is seen edge-on. Cubing it
    // confines the rim light to the outline: an edge of 0.5 gives an eighth of the full rim.
    const float edge = Clamp01(1 + Dot(normal, light.forward));
    const Color rim = SkyLight * (0.16f * edge * edge * edge);
    // An upward normal gives 1 / 2 + 0.5 = 1, all SkyLight, and a downward one gives 0, all
    // GroundLight.
    const Color ambient = Lerp(GroundLight, SkyLight, Dot(normal, light.up) / 2 + 0.5f);
    // Light must not change how opaque the paint is, so its own alpha is put back.
    return (paint * (ambient + Sunlight * sun) + rim).WithAlpha(paint.a);
}

}  // namespace

// The sun is fixed in the eye's space, so a model is lit from the same side of the picture
// whatever the viewpoint. Only the up direction is turned with the model.
Canvas DrawPortrait(const std::vector<Face>& modelFaces, int size, Viewpoint viewpoint) {
    // InEyeSpace needs a first face, so an empty model returns here with an untouched canvas of
    // the size asked for.
    if (modelFaces.empty()) {
        return {size, size};
    }
    const int large = size * Oversampling;
    // The Euler turn is the eye's own, and its inverse brings the model into the eye's space.
    const Quaternion toEye = Quaternion::Euler(viewpoint.pitch, viewpoint.yaw, 0).Inverse();
    const std::vector<Face> faces = InEyeSpace(modelFaces, toEye);
    const std::vector<Projected> projected = Framed(faces, large);
    const ShadowMap shadows(faces, TowardsSun);
    const Lighting light{TowardsSun, toEye * Vector3::Up, Vector3::Forward};

    Canvas canvas(large, large);
    std::vector<float> depths(size_t(large) * large, Infinity);
    const auto draw = [&](bool isGlass, auto paint) {
        for (size_t i = 0; i < faces.size(); ++i) {
            const auto [a, b, c] = projected[i];
            // A front face has an outward vector with negative z in eye space. Flipping y for the
            // screen reverses that sign, so it is positive here.
            const bool facesEye = Cross(b - a, c - a).z > 0;
            if (facesEye && (faces[i].finish == Finish::Glass) == isGlass) {
                Rasterise(projected[i], large, large, [&](int x, int y, Vector3 weights, float depth) {
                    // Equality has to pass: the second opaque pass meets the very depths that the
                    // first one stored.
                    if (float& nearest = depths[size_t(y) * large + x]; depth <= nearest) {
                        nearest = depth;
                        paint(faces[i], x, y, weights);
                    }
                });
            }
        }
    };
    const auto shade = [&](const Face& face, int x, int y, Vector3 weights) {
        canvas.Paint(x, y, Shade(face, weights, light, shadows));
    };
    // Depths first, so that only what is seen gets shaded.
    draw(false, [](const Face&, int, int, Vector3) {});
    draw(false, shade);
    // Glass comes last, over the finished opaque picture and tested against its depths. Panes are
    // taken in the order of the faces and store their depth too.
    draw(true, shade);
    return canvas.Shrunk(Oversampling);
}

/// The faces within a ball of radius 1, in the world's directions.
struct Stage::Lit {
    std::vector<Face> faces;
    Vector3 centre;
    float radius = 1;
    // Stays empty for a stage without faces.
    std::optional<ShadowMap> shadows;
};

Stage::Stage(const std::vector<Face>& faces) : lit(std::make_unique<Lit>()) {
    if (faces.empty()) {
        return;
    }
    Bounds bounds{faces.front().corners[0].position};
    for (const Face& face : faces) {
        for (const Corner& corner : face.corners) {
            bounds.Encapsulate(corner.position);
        }
    }
    lit->centre = bounds.center;
    // The lower limit avoids dividing by zero when all corners are at one place.
    lit->radius = std::max(bounds.extents.Length(), 1e-3f);
    lit->faces = faces;
    // Moving and scaling evenly does not turn anything, so the normals can stay as they are.
    for (Face& face : lit->faces) {
        for (Corner& corner : face.corners) {
            corner.position = (corner.position - lit->centre) / lit->radius;
        }
    }
    // Must follow the scaling above, because ShadowMap expects positions within the ball.
    lit->shadows.emplace(lit->faces, StageSun);
}

// Defined here because destroying the unique_ptr needs the whole of Lit, which the header only
// declares.
Stage::~Stage() = default;

Canvas Stage::Draw(int width, int height, Vector3 eye, Vector3 target, float fieldOfView) const {
    const int wide = width * Oversampling, high = height * Oversampling;
    Canvas canvas(wide, high);
    const std::vector<Face>& faces = lit->faces;
    // The eye is brought into the scaled space of the faces. The direction is the same in both.
    const Vector3 from = (eye - lit->centre) / lit->radius, forward = (target - eye).Normalized();
    const Quaternion toEye = Quaternion::LookRotation(forward).Inverse();
    // Pixels per unit of sideways slope. With 400 rows and a field of 90 degrees, it is 200 /
    // tan(45) = 200.
    const float focal = float(high) / 2 / std::tan(fieldOfView * DegreesToRadians / 2);
    // Faces that reach behind this are left out; the eye is meant to keep clear of the ground.
    const float nearest = 0.05f / lit->radius;

    std::vector<Projected> projected(faces.size());
    std::vector<bool> isSeen(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        bool isInFront = true;
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3 at = toEye * (faces[i].corners[corner].position - from);
            // All three corners must pass, since a face is left out whole and not cut. The
            // division below may be meaningless for a failing corner, but isSeen then keeps the
            // face from being drawn.
            isInFront &= at.z > nearest;
            // Screen depth as the inverse of the distance, which runs evenly across the screen.
            projected[i][corner] = {float(wide) / 2 + at.x / at.z * focal, float(high) / 2 - at.y / at.z * focal,
                                    -1 / at.z};
        }
        const auto [a, b, c] = projected[i];
        isSeen[i] = isInFront && Cross(b - a, c - a).z > 0;
    }
    // World directions, as Stage leaves its faces unturned. Only the projected corners are in the
    // eye's space.
    const Lighting light{StageSun, Vector3::Up, forward};
    std::vector<float> depths(size_t(wide) * high, Infinity);
    const auto draw = [&](bool isGlass, bool isShaded) {
        for (size_t i = 0; i < faces.size(); ++i) {
            if (!isSeen[i] || (faces[i].finish == Finish::Glass) != isGlass) {
                continue;
            }
            const Projected& corners = projected[i];
            Rasterise(corners, wide, high, [&](int x, int y, Vector3 weights, float depth) {
                float& near = depths[size_t(y) * wide + x];
                if (depth > near) {
                    return;
                }
                near = depth;
                if (isShaded) {
                    // The screen's weights, bent back to the surface's own.
                    const Vector3 bent{weights.x * -corners[0].z, weights.y * -corners[1].z, weights.z * -corners[2].z};
                    // Halfway on screen between corners at distances 1 and 3, weights of 0.5 and
                    // 0.5 bend to 0.5 and 0.167, and dividing by their sum gives 0.75 and 0.25.
                    // The nearer corner counts for more.
                    canvas.Paint(x, y, Shade(faces[i], bent / (bent.x + bent.y + bent.z), light, *lit->shadows));
                }
            });
        }
    };
    // Without faces there is no shadow map to dereference, and the canvas stays as it was made.
    if (!faces.empty()) {
        // Depths first, so that only what is seen gets shaded.
        draw(false, false);
        draw(false, true);
        draw(true, true);
    }
    return canvas.Shrunk(Oversampling);
}

}  // namespace tavrik::bake
