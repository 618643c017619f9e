/*
 * Builds a round piece of a game's world as coloured triangles and draws it as a cover picture.
 * The ground is sampled from the terrain in rings and spokes, with a band of rock hanging from its
 * rim, and the faces of the assets within the circle are added in world coordinates. The terrain
 * and the savegame must therefore be filled in before this runs.
 */
#include <algorithm>

#include "tools/bake/games/game.h"

namespace tavrik::bake {
namespace {

constexpr int CoverSize = 768;
constexpr int IslandRings = 24, IslandSpokes = 48;

// All three corners share the normal of the face, which gives it a flat look. Its direction
// follows the order of the corners.
void AddFlatFace(std::vector<Face>& faces, Vector3 a, Vector3 b, Vector3 c, Color color) {
    const Vector3 normal = Cross(b - a, c - a).Normalized();
    faces.push_back({{{{a, normal}, {b, normal}, {c, normal}}}, {color, color, color}});
}

/// The ground within the circle, on a crag that tapers away below it.
std::vector<Face> Island(const Game& game, Vector2 centre, float radius, const IslandColors& colors) {
    const float tide = game.savegame.customWaterHeight;
    const auto point = [&](int ring, int spoke) {
        // Spoke 48 wraps to spoke 0, so the last sector meets the first exactly. On ring 0 every
        // spoke gives the centre.
        const Vector3 offset = Quaternion::Euler(0, 360.0f * float(spoke % IslandSpokes) / IslandSpokes, 0) *
                               Vector3::Forward * (radius * float(ring) / IslandRings);
        const Vector2 place = centre + Vector2{offset.x, offset.z};
        // Ground under the tide is raised to it, which makes the water a level surface.
        return Vector3{place.x, std::max(tide, game.terrain.HeightAt(place)), place.y};
    };
    std::vector<Face> faces;
    const auto addGround = [&](Vector3 a, Vector3 b, Vector3 c) {
        // Wet means that even the highest corner is at the tide or barely above it. Steep means
        // tilted by more than about 45 degrees, and water wins over both other colours.
        const bool isWet = std::max({a.y, b.y, c.y}) <= tide + 0.05f,
                   isSteep = Cross(b - a, c - a).Normalized().y < 0.7f;
        const Color color = isWet ? colors.water : isSteep ? colors.side : colors.top;
        AddFlatFace(faces, a, b, c, (color * (0.98f + 0.04f * Chance(int(faces.size())))).WithAlpha(1));
    };
    const auto below = [&](int spoke) {
        // The rim is drawn 12% of the way to a foot under the centre, then lowered further. Chance
        // gets the wrapped spoke, so neighbouring sectors agree on the corner they share.
        const Vector3 foot{centre.x, -radius * 0.7f, centre.y};
        const Vector3 rim = point(IslandRings, spoke);
        return Lerp(rim, foot, 0.12f) - Vector3::Up * radius * (0.1f + 0.06f * Chance(spoke % IslandSpokes));
    };
    for (int spoke = 0; spoke < IslandSpokes; ++spoke) {
        for (int ring = 0; ring < IslandRings; ++ring) {
            addGround(point(ring, spoke), point(ring + 1, spoke), point(ring + 1, spoke + 1));
            // At ring 0 both inner points are the centre, so a second triangle would have no area.
            if (ring > 0) {
                addGround(point(ring, spoke), point(ring + 1, spoke + 1), point(ring, spoke + 1));
            }
        }
        AddFlatFace(faces, point(IslandRings, spoke), below(spoke), below(spoke + 1), colors.side);
        AddFlatFace(faces, point(IslandRings, spoke), below(spoke + 1), point(IslandRings, spoke + 1), colors.side);
    }
    return faces;
}

void AddAssetFaces(std::vector<Face>& faces, Game& game, const SaveGameSceneAsset& asset, const Line& line) {
    const Model& model = game.ModelFor(asset.slug, line);
    const Clip* idle = model.FindClip("idle");
    const Matrix4 matrix = Matrix4::Compose(asset.position, asset.rotation, asset.scale);
    for (Face face : model.Posed(idle ? idle->Sample(0) : Pose{})) {
        for (Corner& corner : face.corners) {
            // Normals are directions, so they take the rotation without the position.
            corner = {matrix.TransformPoint(corner.position), asset.rotation * corner.normal};
        }
        faces.push_back(face);
    }
    // Children are placed by their own transforms, without applying the parent's.
    for (const SaveGameSceneAsset& child : asset.savedCompositeChildren) {
        AddAssetFaces(faces, game, child, line);
    }
}

}  // namespace

std::vector<Face> IslandFaces(Game& game, Vector2 centre, float radius, const IslandColors& colors, const Line& line) {
    std::vector<Face> faces = game.savegame.customIsAbyss ? std::vector<Face>() : Island(game, centre, radius, colors);
    for (const SaveGameSceneAsset& asset : game.savegame.assetsInScene) {
        // Goes by the asset's origin, kept 1 inside the rim; children come along with their parent
        // untested.
        if ((Vector2{asset.position.x, asset.position.z} - centre).Length() < radius - 1) {
            AddAssetFaces(faces, game, asset, line);
        }
    }
    return faces;
}

Picture DrawCover(Game& game, const Line& line) {
    Statement statement(line, game.sources.cookbook);
    const auto color = [&](const char* name, const char* fallback) {
        return statement.ToColor(statement.TakeOption(name).value_or(fallback));
    };
    const IslandColors colors{color("top", "#6CC24A"), color("side", "#9A6B44"), color("water", "#3FA9E8")};
    const Color sky = color("sky", "#4C9BF5"), haze = color("haze", "#D6EEFF");
    const Viewpoint viewpoint{statement.TakeNumber("yaw", -32), statement.TakeNumber("pitch", 26)};
    const Vector2 centre = statement.ToPair(statement.TakeValue("a place"));
    const float radius = statement.ToNumber(statement.TakeValue("a radius"));
    statement.Finish();

    const std::vector<Face> faces = IslandFaces(game, centre, radius, colors, line);
    Canvas canvas(CoverSize, CoverSize);
    for (int y = 0; y < CoverSize; ++y) {
        // Fills a whole row from its first pixel, which relies on Canvas keeping rows contiguous.
        // Row 0 is pure sky, and haze grows towards the bottom.
        std::fill_n(&canvas.At(0, y), CoverSize, Lerp(sky, haze, float(y) / CoverSize));
    }
    canvas.Paint(0, 0, DrawPortrait(faces, CoverSize, viewpoint));
    // Canvas hands out its pixels as PNG, so the way back to a Picture leads through encoding and
    // decoding.
    return DecodePicture(canvas.ToPng());
}

}  // namespace tavrik::bake
