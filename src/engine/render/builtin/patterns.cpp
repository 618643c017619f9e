#include <algorithm>
#include <array>
#include <cstring>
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
    void (*paint)(Texture& texture, int size);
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

/// SmoothStep's weight where the compiler can inline it: the noise asks for it for every pixel of every octave.
float SmoothWeight(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

/// The centre of a pixel of a square texture on one axis, from 0 to 1.
float PixelCentre(int pixel, int size) {
    return (pixel + 0.5f) / static_cast<float>(size);
}

/// Gradient noise over a grid that repeats, at the centres of every pixel of a square texture. What depends on one axis
/// alone (the two cells about a pixel, how far past the first it lies, the smooth step's weight of that) is found once
/// for each column and each row, and each corner's slope once for the grid; every value is then worked out operation
/// for operation as the noise of a single point would be, so that the pixels stay the same.
class GradientNoise {
public:
    GradientNoise(const Grid& grid, int size) : cells(grid.cells) {
        places.reserve(static_cast<std::size_t>(size));
        for (int pixel = 0; pixel < size; ++pixel) {
            const float point = PixelCentre(pixel, size) * static_cast<float>(cells);
            const int first = static_cast<int>(point);
            const float within = point - first;
            places.push_back(
                {{grid.Wrap(first), grid.Wrap(first + 1)}, {within - 0.f, within - 1.f}, SmoothWeight(within)});
        }
        slopes.reserve(static_cast<std::size_t>(cells) * cells);
        for (int row = 0; row < cells; ++row) {
            for (int column = 0; column < cells; ++column) {
                slopes.push_back(grid.Row(row)[column] * 2 - Vector2::One);
            }
        }
    }

    float At(int x, int y) const {
        const Place& column = places[static_cast<std::size_t>(x)];
        const Place& row = places[static_cast<std::size_t>(y)];
        const auto corner = [&](int across, int up) {
            const Vector2 slope = slopes[static_cast<std::size_t>(row.cells[up]) * cells + column.cells[across]];
            return slope.x * column.from[across] + slope.y * row.from[up];
        };
        const auto lerp = [](float from, float to, float weight) { return from + (to - from) * weight; };
        return lerp(lerp(corner(0, 0), corner(1, 0), column.weight), lerp(corner(0, 1), corner(1, 1), column.weight),
                    row.weight);
    }

private:
    struct Place {
        int cells[2];
        float from[2];  ///< From the first cell's corner and from the second's.
        float weight;
    };

    int cells;
    std::vector<Place> places;
    std::vector<Vector2> slopes;
};

/// Octaves of gradient noise, each of twice the cells of the one before.
class Clouds {
public:
    Clouds(int cells, int octaves, int size) {
        for (int octave = 0; octave < octaves; ++octave) {
            layers.emplace_back(GridOf(cells << octave), size);
        }
    }

    float At(int x, int y) const {
        float sum = 0.5f;
        for (std::size_t octave = 0; octave < layers.size(); ++octave) {
            sum += layers[octave].At(x, y) * 0.9f / static_cast<float>(1 << octave);
        }
        return sum;
    }

private:
    std::vector<GradientNoise> layers;
};

/// The distances from the centres of a square texture's pixels to the nearest and the second nearest of points
/// scattered one to a cell. The nearer of two distances is that of the nearer squared distance, so the root is taken
/// of the two that are kept alone, and each is what taking every root would give.
class Cells {
public:
    Cells(const Grid& grid, int size) : grid(grid) {
        for (int pixel = 0; pixel < size; ++pixel) {
            const float point = PixelCentre(pixel, size) * static_cast<float>(grid.cells);
            places.push_back({point, static_cast<int>(point)});
        }
    }

    Vector2 At(int x, int y) const {
        const Place& column = places[static_cast<std::size_t>(x)];
        const Place& row = places[static_cast<std::size_t>(y)];
        float nearest = Infinity;
        float second = Infinity;
        for (int up = 0; up < 3; ++up) {
            const int cellY = row.first + up - 1;
            const Vector2* points = grid.Row(cellY);
            for (int across = 0; across < 3; ++across) {
                const int cellX = column.first + across - 1;
                const Vector2 point = points[grid.Wrap(cellX)];
                const float distance = Vector2{(static_cast<float>(cellX) + point.x) - column.point,
                                               (static_cast<float>(cellY) + point.y) - row.point}
                                           .LengthSquared();
                second = std::min(second, std::max(nearest, distance));
                nearest = std::min(nearest, distance);
            }
        }
        return {std::sqrt(nearest), std::sqrt(second)};
    }

private:
    struct Place {
        float point;
        int first;
    };

    Grid grid;
    std::vector<Place> places;
};

/// Paints a square texture of four channels a row at a time, each pixel's colour given by its column and row.
template <class Paint>
void PaintRows(Texture& texture, int size, const Paint& paint) {
    for (int y = 0; y < size; ++y) {
        std::uint8_t* row = texture.EditRows(y, 1).data();
        for (int x = 0; x < size; ++x) {
            const Color32 channels = paint(x, y).ToBytes();
            std::memcpy(row + static_cast<std::ptrdiff_t>(x) * sizeof channels, &channels, sizeof channels);
        }
    }
}

/// Patches in red, cells with dark walls in green, a fine grain in blue, puffy clouds in alpha.
void PaintNoise(Texture& texture, int size) {
    const Cells walls(GridOf(9), size);
    const Cells puffs(GridOf(30), size);
    const Clouds patches(5, 4, size);
    const Clouds grain(32, 2, size);
    const Clouds clouds(6, 2, size);
    PaintRows(texture, size, [&](int x, int y) {
        const Vector2 cell = walls.At(x, y);
        const float fromPuff = puffs.At(x, y).x;
        return Color{patches.At(x, y), cell.y - cell.x, grain.At(x, y),
                     clouds.At(x, y) + 0.04f - fromPuff * fromPuff * 0.2f};
    });
}

/// A pattern painted a pixel at a time from its centre.
template <Color (*Paint)(Vector2 uv)>
void EachPixel(Texture& texture, int size) {
    PaintRows(texture, size,
              [&](int x, int y) { return Paint(Vector2{x + 0.5f, y + 0.5f} / static_cast<float>(size)); });
}

Vector2 FromMiddle(Vector2 uv) {
    return uv * 2 - Vector2::One;
}

Color WhiteWith(float alpha) {
    return Color::White.WithAlpha(SmoothStep(0, 1, alpha));
}

Color PaintWhite(Vector2) {
    return Color::White;
}

Color PaintDot(Vector2 uv) {
    return WhiteWith((0.97f - FromMiddle(uv).Length()) * 1.3f);
}

Color PaintRing(Vector2 uv) {
    return WhiteWith(1.6f - std::abs(FromMiddle(uv).Length() - 0.85f) * 14);
}

Color PaintStar(Vector2 uv) {
    const Vector2 point = FromMiddle(uv);
    return WhiteWith((1.05f - std::sqrt(std::abs(point.x)) - std::sqrt(std::abs(point.y))) * 5);
}

const Pattern Patterns[] = {
    {"white", 1, TextureWrap::Repeat, &EachPixel<&PaintWhite>},
    {"dot", 64, TextureWrap::Clamp, &EachPixel<&PaintDot>},
    {"ring", 128, TextureWrap::Clamp, &EachPixel<&PaintRing>},
    {"star", 64, TextureWrap::Clamp, &EachPixel<&PaintStar>},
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
        pattern->paint(*texture, pattern->size);
    }
    return texture;
}

}  // namespace tavrik
