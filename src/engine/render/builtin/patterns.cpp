#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <vector>

#include "engine/object/immortal.h"
#include "engine/render/builtin/builtin.h"
#include "engine/render/fingerprint.h"
#include "engine/render/texture.h"

namespace tavrik {
namespace {

struct Pattern {
    std::string_view name;
    int size;
    TextureWrap wrap;
    Color (*paint)(Vector2 uv);
};

/// A point in the unit square for each cell of a grid that repeats.
Vector2 HashedPointOfCell(int x, int y, int cells) {
    const std::uint64_t bits = FingerprintOf(x, y, cells);
    return Vector2{static_cast<float>(bits & 0xFFFF), static_cast<float>(bits >> 48)} / 0xFFFF;
}

/// The cells of a grid that repeats, for a place that may reach one cell past either edge: each wraps without a
/// division, and the row's points come with it.
struct Grid {
    int cells;
    const Vector2* points;

    int Wrap(int place) const { return place < 0 ? place + cells : place >= cells ? place - cells : place; }
    const Vector2* Row(int y) const { return points + static_cast<std::size_t>(Wrap(y)) * cells; }
};

/// The patterns ask for the same few grids tens of times a pixel, so each grid's points are hashed once, row by row.
/// Only BuiltInTexture paints, under its lock.
Grid GridOf(int cells) {
    static std::map<int, std::vector<Vector2>> grids;
    std::vector<Vector2>& points = grids[cells];
    if (points.empty()) {
        points.reserve(static_cast<std::size_t>(cells) * cells);
        for (int row = 0; row < cells; ++row) {
            for (int column = 0; column < cells; ++column) {
                points.push_back(HashedPointOfCell(column, row, cells));
            }
        }
    }
    return {cells, points.data()};
}

/// SmoothStep where the compiler can inline it: the noise asks for it 1.5 million times.
float Smoothly(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float RepeatingGradientNoise(Vector2 uv, const Grid& grid) {
    const Vector2 point = uv * static_cast<float>(grid.cells);
    const int left = static_cast<int>(point.x);
    const int bottom = static_cast<int>(point.y);
    const Vector2 within{point.x - left, point.y - bottom};
    const int columns[] = {grid.Wrap(left), grid.Wrap(left + 1)};
    const Vector2* rows[] = {grid.Row(bottom), grid.Row(bottom + 1)};
    const auto corner = [&](int x, int y) {
        const Vector2 slope = rows[y][columns[x]] * 2 - Vector2::One;
        return Dot(slope, within - Vector2{static_cast<float>(x), static_cast<float>(y)});
    };
    return Smoothly(Smoothly(corner(0, 0), corner(1, 0), within.x), Smoothly(corner(0, 1), corner(1, 1), within.x),
                    within.y);
}

/// Octaves of gradient noise, each of twice the cells of the one before.
template <int Octaves>
struct Clouds {
    std::array<Grid, Octaves> grids;

    explicit Clouds(int cells) {
        for (int octave = 0; octave < Octaves; ++octave) {
            grids[octave] = GridOf(cells << octave);
        }
    }

    float At(Vector2 uv) const {
        float sum = 0.5f;
        for (int octave = 0; octave < Octaves; ++octave) {
            sum += RepeatingGradientNoise(uv, grids[octave]) * 0.9f / static_cast<float>(1 << octave);
        }
        return sum;
    }
};

/// The distances to the nearest and the second nearest of scattered points.
Vector2 RepeatingCells(Vector2 uv, const Grid& grid) {
    const Vector2 point = uv * static_cast<float>(grid.cells);
    const int left = static_cast<int>(point.x);
    const int bottom = static_cast<int>(point.y);
    float nearest = Infinity;
    float second = Infinity;
    for (int row = 0; row < 3; ++row) {
        const int y = bottom + row - 1;
        const Vector2* points = grid.Row(y);
        for (int column = 0; column < 3; ++column) {
            const int x = left + column - 1;
            const float distance =
                (Vector2{static_cast<float>(x), static_cast<float>(y)} + points[grid.Wrap(x)] - point).Length();
            second = std::min(second, std::max(nearest, distance));
            nearest = std::min(nearest, distance);
        }
    }
    return {nearest, second};
}

/// Patches in red, cells with dark walls in green, a fine grain in blue, puffy clouds in alpha.
Color PaintNoise(Vector2 uv) {
    static const Grid walls = GridOf(9);
    static const Grid puffs = GridOf(30);
    static const Clouds<4> patches(5);
    static const Clouds<2> grain(32);
    static const Clouds<2> clouds(6);
    const Vector2 cell = RepeatingCells(uv, walls);
    const float fromPuff = RepeatingCells(uv, puffs).x;
    return {patches.At(uv), cell.y - cell.x, grain.At(uv), clouds.At(uv) + 0.04f - fromPuff * fromPuff * 0.2f};
}

Vector2 FromMiddle(Vector2 uv) {
    return uv * 2 - Vector2::One;
}

Color WhiteWith(float alpha) {
    return Color::White.WithAlpha(SmoothStep(0, 1, alpha));
}

const Pattern Patterns[] = {
    {"white", 1, TextureWrap::Repeat, [](Vector2) { return Color::White; }},
    {"dot", 64, TextureWrap::Clamp, [](Vector2 uv) { return WhiteWith((0.97f - FromMiddle(uv).Length()) * 1.3f); }},
    {"ring", 128, TextureWrap::Clamp,
     [](Vector2 uv) { return WhiteWith(1.6f - std::abs(FromMiddle(uv).Length() - 0.85f) * 14); }},
    {"star", 64, TextureWrap::Clamp,
     [](Vector2 uv) {
         const Vector2 point = FromMiddle(uv);
         return WhiteWith((1.05f - std::sqrt(std::abs(point.x)) - std::sqrt(std::abs(point.y))) * 5);
     }},
    {"noise", 256, TextureWrap::Repeat, &PaintNoise},
};

}  // namespace

std::shared_ptr<Texture> BuiltInTexture(std::string_view name) {
    const auto* pattern = std::ranges::find(Patterns, name, &Pattern::name);
    if (pattern == std::end(Patterns)) {
        return nullptr;
    }
    // Shaders that name a pattern are loaded on the workers.
    static std::mutex painting;
    const std::scoped_lock lock(painting);
    auto& texture = Immortal<std::map<const Pattern*, std::shared_ptr<Texture>>>()[pattern];
    if (!texture) {
        texture = Texture::Create(pattern->size, pattern->size);
        texture->name = name;
        texture->wrap = pattern->wrap;
        texture->filter = TextureFilter::Mipmapped;
        for (int y = 0; y < pattern->size; ++y) {
            for (int x = 0; x < pattern->size; ++x) {
                texture->SetPixel(x, y, pattern->paint(Vector2{x + 0.5f, y + 0.5f} / texture->Size().x));
            }
        }
    }
    return texture;
}

}  // namespace tavrik
