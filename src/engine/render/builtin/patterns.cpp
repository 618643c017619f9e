#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <span>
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

/// Where a pixel's centre falls on one axis of a grid: the two cells about it, how far past the first it lies, and the
/// smooth step's weight of that. A square texture's columns and rows share them.
struct GridPlace {
    int cells[2];
    float from[2];  ///< From the first cell's corner and from the second's.
    float weight;
};

/// Gradient noise over a grid that repeats, at the centres of every pixel of a square texture, a row at a time. Each
/// corner's slope is laid out along the pixels' columns for the two rows of cells that a row of pixels lies between, so
/// that a row is worked out pixel by pixel from lists alone; every value is the same operation for operation as the
/// noise of a single point.
class GradientNoise {
public:
    GradientNoise(const Grid& grid, int size) : grid(grid), size(size) {
        places.reserve(static_cast<std::size_t>(size));
        for (int pixel = 0; pixel < size; ++pixel) {
            const float point = PixelCentre(pixel, size) * static_cast<float>(grid.cells);
            const int first = static_cast<int>(point);
            const float within = point - first;
            places.push_back(
                {{grid.Wrap(first), grid.Wrap(first + 1)}, {within - 0.f, within - 1.f}, SmoothWeight(within)});
            for (int across = 0; across < 2; ++across) {
                from[across].push_back(places.back().from[across]);
            }
            weights.push_back(places.back().weight);
        }
        for (Slopes& slopes : laidOut) {
            slopes.lists.resize(static_cast<std::size_t>(4) * size);
        }
    }

    /// Adds the noise of row y, times the given factors, to each of the row's values.
    void AddRow(int y, float scale, float divisor, float* values) {
        const GridPlace& row = places[static_cast<std::size_t>(y)];
        const float* lower = SlopesOfRow(row.cells[0]);
        const float* upper = SlopesOfRow(row.cells[1]);
        const float* fromFirst = from[0].data();
        const float* fromSecond = from[1].data();
        const float* columnWeights = weights.data();
        const float fromLower = row.from[0];
        const float fromUpper = row.from[1];
        const float rowWeight = row.weight;
        const auto lerp = [](float from, float to, float weight) { return from + (to - from) * weight; };
        for (int x = 0; x < size; ++x) {
            const float corner00 = lower[x] * fromFirst[x] + lower[2 * size + x] * fromLower;
            const float corner10 = lower[size + x] * fromSecond[x] + lower[3 * size + x] * fromLower;
            const float corner01 = upper[x] * fromFirst[x] + upper[2 * size + x] * fromUpper;
            const float corner11 = upper[size + x] * fromSecond[x] + upper[3 * size + x] * fromUpper;
            const float weight = columnWeights[x];
            const float noise = lerp(lerp(corner00, corner10, weight), lerp(corner01, corner11, weight), rowWeight);
            values[x] += noise * scale / divisor;
        }
    }

private:
    /// For a row of cells: the slopes' x at the first and the second cell about each column, then their y.
    struct Slopes {
        int row = -1;
        std::vector<float> lists;
    };

    /// The rows go up the texture, so the row of cells below a row of pixels is the one above the rows before it: the
    /// two kept are the last two asked for, the later second.
    const float* SlopesOfRow(int row) {
        if (laidOut[1].row != row) {
            std::swap(laidOut[0], laidOut[1]);
        }
        Slopes& slopes = laidOut[1];
        if (slopes.row != row) {
            slopes.row = row;
            const Vector2* points = grid.Row(row);
            for (int across = 0; across < 2; ++across) {
                float* xs = slopes.lists.data() + static_cast<std::size_t>(across) * size;
                float* ys = xs + static_cast<std::size_t>(2) * size;
                for (int column = 0; column < size; ++column) {
                    const Vector2 slope =
                        points[places[static_cast<std::size_t>(column)].cells[across]] * 2 - Vector2::One;
                    xs[column] = slope.x;
                    ys[column] = slope.y;
                }
            }
        }
        return slopes.lists.data();
    }

    Grid grid;
    int size;
    std::vector<GridPlace> places;
    std::vector<float> from[2];
    std::vector<float> weights;
    Slopes laidOut[2];
};

/// Octaves of gradient noise, each of twice the cells of the one before.
class Clouds {
public:
    Clouds(int cells, int octaves, int size) {
        for (int octave = 0; octave < octaves; ++octave) {
            layers.emplace_back(GridOf(cells << octave), size);
        }
    }

    void Row(int y, std::span<float> values) {
        std::ranges::fill(values, 0.5f);
        for (std::size_t octave = 0; octave < layers.size(); ++octave) {
            layers[octave].AddRow(y, 0.9f, static_cast<float>(1 << octave), values.data());
        }
    }

private:
    std::vector<GradientNoise> layers;
};

/// The squared distances from the centres of a square texture's pixels to the nearest and the second nearest of points
/// scattered one to a cell, a row at a time. For each row of cells that a row of pixels may look at (one past either
/// edge too) and each of the three cells about a column, the point's place across, less the column's, and its place
/// up are laid out along the columns; the nearer of two distances is that of the nearer squared distance, so the root
/// is taken of the two that are kept alone, and each is what taking every root would give.
class Cells {
public:
    Cells(const Grid& grid, int size) : size(size) {
        for (int pixel = 0; pixel < size; ++pixel) {
            const float point = PixelCentre(pixel, size) * static_cast<float>(grid.cells);
            places.push_back({point, static_cast<int>(point)});
        }
        lists.resize(static_cast<std::size_t>(grid.cells + 2) * 6 * size);
        for (int cellY = -1; cellY <= grid.cells; ++cellY) {
            const Vector2* points = grid.Row(cellY);
            for (int across = 0; across < 3; ++across) {
                float* acrossList = List(cellY, across);
                float* upList = acrossList + size;
                for (int column = 0; column < size; ++column) {
                    const Place& place = places[static_cast<std::size_t>(column)];
                    const int cellX = place.first + across - 1;
                    const Vector2 point = points[grid.Wrap(cellX)];
                    acrossList[column] = (static_cast<float>(cellX) + point.x) - place.point;
                    upList[column] = static_cast<float>(cellY) + point.y;
                }
            }
        }
    }

    /// The row's nearest squared distances, and the second nearest where a list is given for them.
    void Row(int y, std::span<float> nearest, std::span<float> second = {}) const {
        const Place& row = places[static_cast<std::size_t>(y)];
        std::array<const float*, 9> near;
        for (int up = 0; up < 3; ++up) {
            for (int across = 0; across < 3; ++across) {
                near[static_cast<std::size_t>(up * 3 + across)] = List(row.first + up - 1, across);
            }
        }
        if (second.empty()) {
            Nearest<false>(near, row.point, nearest.data(), nullptr);
        } else {
            Nearest<true>(near, row.point, nearest.data(), second.data());
        }
    }

private:
    struct Place {
        float point;
        int first;
    };

    /// The nine cells about each pixel, in rows from the one below, each row from the left.
    template <bool KeepSecond>
    void Nearest(const std::array<const float*, 9>& near, float up, float* nearest, float* second) const {
        for (int x = 0; x < size; ++x) {
            float nearestHere = Infinity;
            float secondHere = Infinity;
            for (const float* list : near) {
                const float distance = Vector2{list[x], list[size + x] - up}.LengthSquared();
                if constexpr (KeepSecond) {
                    secondHere = std::min(secondHere, std::max(nearestHere, distance));
                }
                nearestHere = std::min(nearestHere, distance);
            }
            nearest[x] = nearestHere;
            if constexpr (KeepSecond) {
                second[x] = secondHere;
            }
        }
    }

    float* List(int cellY, int across) {
        return lists.data() + (static_cast<std::size_t>(cellY + 1) * 3 + across) * 2 * size;
    }
    const float* List(int cellY, int across) const {
        return lists.data() + (static_cast<std::size_t>(cellY + 1) * 3 + across) * 2 * size;
    }

    int size;
    std::vector<Place> places;
    std::vector<float> lists;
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

/// Patches in red, cells with dark walls in green, a fine grain in blue, puffy clouds in alpha: each a row at a time.
void PaintNoise(Texture& texture, int size) {
    const Cells walls(GridOf(9), size);
    const Cells puffs(GridOf(30), size);
    Clouds patches(5, 4, size);
    Clouds grain(32, 2, size);
    Clouds clouds(6, 2, size);
    std::vector<float> rows(static_cast<std::size_t>(size) * 6);
    const auto list = [&](int which) { return std::span(rows).subspan(static_cast<std::size_t>(which) * size, size); };
    const auto wallNearest = list(0), wallSecond = list(1), puffNearest = list(2);
    const auto red = list(3), blue = list(4), alpha = list(5);
    for (int y = 0; y < size; ++y) {
        walls.Row(y, wallNearest, wallSecond);
        puffs.Row(y, puffNearest);
        patches.Row(y, red);
        grain.Row(y, blue);
        clouds.Row(y, alpha);
        std::uint8_t* row = texture.EditRows(y, 1).data();
        for (int x = 0; x < size; ++x) {
            const auto at = static_cast<std::size_t>(x);
            const float fromPuff = std::sqrt(puffNearest[at]);
            const Color32 channels = Color{red[at], std::sqrt(wallSecond[at]) - std::sqrt(wallNearest[at]), blue[at],
                                           alpha[at] + 0.04f - fromPuff * fromPuff * 0.2f}
                                         .ToBytes();
            std::memcpy(row + static_cast<std::ptrdiff_t>(x) * sizeof channels, &channels, sizeof channels);
        }
    }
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
