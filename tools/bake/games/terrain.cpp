/*
 * Shapes a square grid of heights line by line: ground sets them all, hill and rough add to them,
 * and level pulls them towards one height, so the order of lines matters. Finish comes last and
 * keeps the heights as rounded for the heightmap, so HeightAt then agrees with the picture.
 * Samples are stored in rows along x, one row for each step in z.
 */
#include "tools/bake/games/terrain.h"

#include <algorithm>
#include <cmath>

namespace tavrik::bake {
namespace {

/// From 1 at 0 down to 0 at 1, with level ends.
float Falloff(float t) {
    // The clamp keeps the curve flat outside 0 to 1; in between, 0.25 gives about 0.84 and 0.5
    // gives 0.5.
    t = Clamp01(t);
    return 1 - t * t * (3 - 2 * t);
}

// The path needs at least one point. With exactly one, this is the distance to that point.
float DistanceToPath(Vector2 place, const std::vector<Vector2>& path) {
    float nearest = (place - path.front()).Length();
    for (size_t i = 1; i < path.size(); ++i) {
        const Vector2 leg = path[i] - path[i - 1], offset = place - path[i - 1];
        // The small minimum keeps a point given twice in a row from dividing by zero.
        const float along = Clamp01(Dot(offset, leg) / std::max(Dot(leg, leg), 1e-6f));
        nearest = std::min(nearest, (offset - leg * along).Length());
    }
    return nearest;
}

/// Blends the values at the four whole-numbered points around a place.
template <class ValueAt>
float Blend(Vector2 place, ValueAt valueAt) {
    // Floor and not a plain cast, which would round -0.5 up to 0 and break the blend below zero.
    const int x = int(std::floor(place.x)), y = int(std::floor(place.y));
    const float across = place.x - float(x), up = place.y - float(y);
    return Lerp(Lerp(valueAt(x, y), valueAt(x + 1, y), across), Lerp(valueAt(x, y + 1), valueAt(x + 1, y + 1), across),
                up);
}

}  // namespace

template <class Change>
void Terrain::ChangeEach(Change change) {
    // Samples run from -256 to 254 metres on both axes.
    for (int z = 0; z < Cells; ++z) {
        for (int x = 0; x < Cells; ++x) {
            change(Vector2{float(x) * CellSize - HalfWidth, float(z) * CellSize - HalfWidth}, heights[z * Cells + x]);
        }
    }
}

bool Terrain::Shape(const Line& line, const Cookbook& cookbook) {
    const std::string& command = line.Command();
    if (command != "ground" && command != "hill" && command != "level" && command != "rough") {
        return false;
    }
    Statement statement(line, cookbook);
    if (command == "ground") {
        std::ranges::fill(heights, statement.ToNumber(statement.TakeValue("a height")));
    } else if (command == "hill") {
        const float rise = statement.ToNumber(statement.TakeValue("a height"));
        const float radius = std::max(CellSize, statement.ToNumber(statement.TakeValue("a radius")));
        do {
            const Vector2 centre = statement.ToPair(statement.TakeValue("a place"));
            // Each place adds its own hill, so overlapping hills pile up.
            ChangeEach([&](Vector2 at, float& height) { height += rise * Falloff((at - centre).Length() / radius); });
        } while (statement.HasValue());
    } else if (command == "level") {
        Level(statement);
    } else {
        Roughen(statement);
    }
    statement.Finish();
    return true;
}

void Terrain::Level(Statement& statement) {
    const float edge = std::max(0.1f, statement.TakeNumber("edge", 8));
    const float level = statement.ToNumber(statement.TakeValue("a height"));
    const float radius = statement.ToNumber(statement.TakeValue("a radius"));
    std::vector<Vector2> path;
    do {
        path.push_back(statement.ToPair(statement.TakeValue("a place")));
    } while (statement.HasValue());
    ChangeEach([&](Vector2 at, float& height) {
        // Within the radius the falloff is 1 and the ground becomes level; beyond radius + edge it
        // stays as it was. With radius 10 and edge 8, a sample 14 away moves halfway.
        height = Lerp(height, level, Falloff((DistanceToPath(at, path) - radius) / edge));
    });
}

void Terrain::Roughen(Statement& statement) {
    const float size = std::max(CellSize, statement.TakeNumber("size", 24));
    const int seed = statement.TakeCount("seed", 0, 0, 9999);
    const float amount = statement.ToNumber(statement.TakeValue("a height"));
    const auto noise = [&](int x, int y) { return Chance(x, y, seed) - 0.5f; };
    ChangeEach([&](Vector2 at, float& height) {
        // A broad and a finer layer of noise. The weights add up to 2 and the noise is centred on
        // zero, so with Chance between 0 and 1 the change stays within amount either way.
        height += amount * (1.4f * Blend(at / size, noise) + 0.6f * Blend(at / size * 2.3f, noise));
    });
}

Picture Terrain::Finish(float top) {
    Picture heightmap(Cells, Cells);
    for (size_t i = 0; i < heights.size(); ++i) {
        // Heights below 0 or above top are cut off, and top must be above zero. With top 51 a step
        // is 0.2, so 10.07 becomes level 50 and is kept as 10.
        const auto level = std::uint8_t(std::lround(Clamp01(heights[i] / top) * 255));
        heights[i] = float(level) / 255 * top;
        if (level > 0) {
            heightmap.pixels[i] = {level, level, level, 255};
        }
    }
    return heightmap;
}

float Terrain::HeightAt(Vector2 place) const {
    // Undoes the offset and scale of ChangeEach. Beyond the grid the clamps repeat the height of
    // its edge.
    return Blend((place + Vector2{HalfWidth, HalfWidth}) / CellSize, [&](int x, int z) {
        return heights[std::clamp(z, 0, Cells - 1) * Cells + std::clamp(x, 0, Cells - 1)];
    });
}

}  // namespace tavrik::bake
