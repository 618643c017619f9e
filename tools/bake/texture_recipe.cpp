/*
 * Paints a texture by running a recipe's lines in order over one canvas. For a pattern line, a
 * reader from the table takes the pattern's own options and returns a function of a point;
 * PaintLayer then takes the shared options from the same statement and samples that function at
 * every pixel it paints. The returned functions outlive their readers, so they capture by value.
 */
#include "tools/bake/texture_recipe.h"

#include <algorithm>
#include <functional>

#include "tools/bake/recipe/statement.h"

namespace tavrik::bake {
namespace {

constexpr int DefaultTextureSize = 256, LargestTextureSize = 4096;

/// A value at each point of the unit square, whose y runs down.
using Pattern = std::function<float(Vector2)>;

// C++ keeps the sign of the left side in %, so the count is added before a second %: cell -1 of 4
// gives -1, then 3, and cell 4 gives 0. The count must be 1 or more.
int Wrapped(int cell, int count) {
    return (cell % count + count) % count;
}

/// A grid over the unit square whose cells repeat beyond it.
struct Lattice {
    int columns;
    int rows;
    int seed;

    Vector2 ToCells(Vector2 point) const { return point * Vector2{float(columns), float(rows)}; }
    // `draw` picks separate chance values for the same cell: 0 is its main value, 1 and 2 place
    // its seed point, and specks use 3 for the angle and 4 for the size. Wrapping happens here, so
    // callers may pass cells outside the grid.
    float At(int x, int y, int draw = 0) const { return Chance(Wrapped(x, columns), Wrapped(y, rows), seed, draw); }

    // Blends the values at the four corners of the point's cell. The easing is flat at both ends,
    // which hides creases between cells. With 4 columns, x = 0.99 falls in cell 3, whose right
    // corner is column 4 and wraps to 0, so the right edge meets the left.
    float Noise(Vector2 point) const {
        const Vector2 at = ToCells(point);
        const int x = int(std::floor(at.x)), y = int(std::floor(at.y));
        const auto ease = [](float t) { return t * t * (3 - 2 * t); };
        const float across = ease(at.x - float(x));
        return Lerp(Lerp(At(x, y), At(x + 1, y), across), Lerp(At(x, y + 1), At(x + 1, y + 1), across),
                    ease(at.y - float(y)));
    }

    /// Visits the seed point of the nine cells around, as its offset from the point and its cell.
    template <class Visit>
    void ForNeighbours(Vector2 point, Visit visit) const {
        const Vector2 at = ToCells(point);
        for (int i = 0; i < 9; ++i) {
            const int x = int(std::floor(at.x)) + i % 3 - 1, y = int(std::floor(at.y)) + i / 3 - 1;
            // The seed point keeps a tenth of a cell away from its cell's borders, so two of them
            // never coincide. The cell is passed on unwrapped; read its values through At.
            visit(Vector2{float(x) + 0.1f + 0.8f * At(x, y, 1), float(y) + 0.1f + 0.8f * At(x, y, 2)} - at, x, y);
        }
    }
};

Lattice TakeLattice(Statement& statement) {
    const Vector2 count = statement.TakePair("count", {4, 4});
    if (count.x < 1 || count.y < 1) {
        statement.Fail("count must be 1 or more");
    }
    return {RoundToInt(count.x), RoundToInt(count.y), statement.TakeCount("seed", 0, 0, 1000000)};
}

// Each octave doubles the grid and halves the weight. Doubling whole counts keeps every octave
// tiling, and the changed seed stops one from echoing another. Dividing by the sum of the weights,
// 1.75 for three octaves, keeps the result in the range of a single Noise.
Pattern Fractal(Lattice lattice, int octaves) {
    return [=](Vector2 point) {
        float sum = 0, weights = 0;
        for (int octave = 0; octave < octaves; ++octave) {
            const float weight = 1 / float(1 << octave);
            sum +=
                weight * Lattice{lattice.columns << octave, lattice.rows << octave, lattice.seed + octave}.Noise(point);
            weights += weight;
        }
        return sum / weights;
    };
}

Pattern ReadNoise(Statement& statement) {
    return Fractal(TakeLattice(statement), statement.TakeCount("octaves", 3, 1, 8));
}

/// The distance from the nearest joint, or with `each` one chance value to a cell.
Pattern ReadCells(Statement& statement) {
    return [lattice = TakeLattice(statement), each = statement.TakeFlag("each")](Vector2 point) {
        float nearest = Infinity, second = Infinity, value = 0;
        lattice.ForNeighbours(point, [&](Vector2 offset, int x, int y) {
            const float distance = offset.Length();
            // Must run before `nearest` changes, as the old nearest may become the second. With
            // 0.3 and 0.6 so far, a distance of 0.2 makes them 0.2 and 0.3, while 0.5 makes them
            // 0.3 and 0.5.
            second = std::min(second, std::max(nearest, distance));
            if (distance < nearest) {
                nearest = distance;
                value = lattice.At(x, y);
            }
        });
        // The two distances are equal on the border between two cells, so the difference is 0 at a
        // joint and grows towards a seed point.
        return each ? value : second - nearest;
    };
}

/// As cells; the distance is in rows.
Pattern ReadBricks(Statement& statement) {
    const float stagger = statement.TakeNumber("stagger", 0.5f);
    return [=, lattice = TakeLattice(statement), each = statement.TakeFlag("each")](Vector2 point) {
        Vector2 at = lattice.ToCells(point);
        const int row = int(std::floor(at.y));
        // Each row slides by `stagger` bricks more than the row above. The row is wrapped first,
        // so the row past the last one slides like row 0 and the picture still repeats.
        at.x += stagger * float(Wrapped(row, lattice.rows));
        // The distance to the nearest whole number, which is where the joints lie.
        const auto inset = [](float value) { return std::abs(value - std::round(value)); };
        // Distances across are turned from columns into rows, so that joints are equally thick
        // both ways on a square canvas: with 4 columns and 8 rows, 0.1 of a column is 0.2 of a
        // row.
        return each ? lattice.At(int(std::floor(at.x)), row)
                    : std::min(inset(at.y), inset(at.x) * float(lattice.rows) / float(lattice.columns));
    };
}

/// Scattered ellipses, 1 at the middle and 0 at the rim; the size is in cells.
Pattern ReadSpecks(Statement& statement) {
    const Vector2 size = statement.TakePair("size", {0.2f, 0.2f});
    const float share = statement.TakeNumber("share", 1), spread = statement.TakeNumber("spread", 180);
    return [=, lattice = TakeLattice(statement)](Vector2 point) {
        float value = 0;
        lattice.ForNeighbours(point, [&](Vector2 offset, int x, int y) {
            // Beyond the longer radius the point can't be in the ellipse, whatever its angle.
            // `share` is the part of the cells that hold a speck.
            if (offset.Length() < std::max(size.x, size.y) && lattice.At(x, y) < share) {
                // Maps a chance of 0..1 to an angle within `spread` degrees either way; a spread
                // of 0 lines all specks up.
                const float angle = (lattice.At(x, y, 3) * 2 - 1) * spread * DegreesToRadians;
                const Vector2 along{std::cos(angle), std::sin(angle)};
                const Vector2 own{Dot(offset, along) / size.x, Dot(offset, {-along.y, along.x}) / size.y};
                // Each speck has 0.6 to 1 of the full size: with a size of 0.2, the smallest
                // reaches its rim at 0.12. Taking the largest value merges specks that overlap.
                value = std::max(value, 1 - own.Length() / Lerp(0.6f, 1, lattice.At(x, y, 4)));
            }
        });
        return value;
    };
}

// `count` is the number of waves across and down; whole numbers are needed for the stripes to meet
// at the edges. With 0 and 4 the value is 0.5 at the top and first reaches 1 at y = 1/16.
Pattern ReadStripes(Statement& statement) {
    return [count = statement.TakePair("count", {0, 4})](Vector2 point) {
        return 0.5f + 0.5f * std::sin(2 * Pi * Dot(point, count));
    };
}

/// 1 at the middle and 0 at the rim, which `points` draws in to a star.
Pattern ReadDisc(Statement& statement) {
    const Vector2 middle = statement.TakePair("at", {0.5f, 0.5f}), radii = statement.TakePair("size", {0.5f, 0.5f});
    const float points = statement.TakeNumber("points", 0);
    return [=](Vector2 point) {
        const Vector2 own{(point.x - middle.x) / radii.x, (point.y - middle.y) / radii.y};
        // The angle is measured from straight up, so one tip points upwards. With 5 points the
        // notch is 0 at 0 and 72 degrees and 1 at 36, where the rim lies at 1 / 2.8 of the radius.
        // Without points the shape is a plain ellipse.
        const float notch = points > 0 ? std::abs(std::sin(std::atan2(own.x, -own.y) * points / 2)) : 0;
        return 1 - own.Length() * (1 + 1.8f * notch);
    };
}

/// A rectangle with rounded corners: 0 at its edge, climbing inwards by its shorter half.
Pattern ReadBox(Statement& statement) {
    const Vector2 middle = statement.TakePair("at", {0.5f, 0.5f}), size = statement.TakePair("size", {0.5f, 0.5f});
    const Vector2 half = size * 0.5f;
    // A corner can't be rounder than the shorter half allows.
    const float radius = std::clamp(statement.TakeNumber("radius", 0), 0.f, std::min(half.x, half.y));
    return [=](Vector2 point) {
        // The signed distance to a rectangle shrunk by the radius; taking the radius off again
        // below rounds the corners. It is negative inside, hence the final minus: for a 0.5 by 0.5
        // box with no radius the middle has distance -0.25 and value 1.
        const Vector2 q{std::abs(point.x - middle.x) - half.x + radius, std::abs(point.y - middle.y) - half.y + radius};
        const float outside = Vector2{std::max(q.x, 0.f), std::max(q.y, 0.f)}.Length();
        const float distance = outside + std::min(std::max(q.x, q.y), 0.f) - radius;
        return -distance / std::min(half.x, half.y);
    };
}

/// Arms that wind out from the middle of each of `frames` cells and fade at its rim, each cell turned a little further
/// than the one before it, row after row from the top, so that the cells played in turn make a loop of a swirl.
Pattern ReadSwirl(Statement& statement) {
    // At least one arm, as the turn below divides by the count.
    const float arms = std::max(1.f, statement.TakeNumber("arms", 3)), twist = statement.TakeNumber("twist", 1);
    const Vector2 frames = statement.TakePair("frames", {1, 1});
    if (frames.x < 1 || frames.y < 1) {
        statement.Fail("frames are a count across and a count down, each 1 or more");
    }
    return [=](Vector2 point) {
        const Vector2 cell{std::floor(point.x * frames.x), std::floor(point.y * frames.y)};
        const Vector2 own = Vector2{point.x * frames.x - cell.x, point.y * frames.y - cell.y} * 2 - Vector2::One;
        // How far through the loop this cell is: with 4 by 2 frames, the cell at column 1, row 1
        // is number 5 of 8, so 0.625.
        const float frame = (cell.y * frames.x + cell.x) / (frames.x * frames.y);
        const float radius = own.Length();
        // A whole loop turns by just the gap between two arms, after which the swirl looks the
        // same, so the last frame leads back into the first. With 3 arms, 0.625 of the loop is 75
        // degrees.
        const float angle = std::atan2(own.y, own.x) + 2 * Pi / arms * frame;
        const float arm = 0.5f + 0.5f * std::cos(arms * angle + twist * 2 * Pi * radius);
        // The middle factor reaches 0 at the rim, keeping a cell's swirl out of its neighbours;
        // the last one dims the inner third, where the arms crowd together.
        return arm * std::clamp(1 - radius * radius, 0.f, 1.f) * std::min(1.f, radius * 3);
    };
}

Pattern ReadFill(Statement&) {
    return [](Vector2) { return 1.f; };
}

// Keyed by the recipe's command word; a new pattern needs its reader and an entry here.
const std::map<std::string, Pattern (*)(Statement&)> PatternReaders{
    {"fill", ReadFill},     {"noise", ReadNoise},   {"cells", ReadCells},
    {"bricks", ReadBricks}, {"specks", ReadSpecks}, {"stripes", ReadStripes},
    {"disc", ReadDisc},     {"box", ReadBox},       {"swirl", ReadSwirl},
};

/// 0 at `from` and 1 at `to`, which may be the lower one.
float Ramp(float from, float to, float value) {
    const float t = InverseLerp(from, to, value);
    return t * t * (3 - 2 * t);
}

void PaintLayer(Canvas& canvas, Statement& statement, const Pattern& pattern) {
    const Color color = statement.ToColor(statement.TakeValue("a colour"));
    const Vector2 ramp = statement.TakePair("ramp", {0, 1}), shift = statement.TakePair("shift", {});
    const float opacity = statement.TakeNumber("opacity", 1) * color.a, warp = statement.TakeNumber("warp", 0);
    // The default band begins and ends well outside 0..1, so it leaves every row at full strength.
    const std::vector<float> band = statement.ToNumbers(statement.TakeOption("band").value_or("-2,-1,2,3"));
    if (band.size() != 4) {
        statement.Fail("a band is four heights: where it begins, is full, starts to fade and ends");
    }
    // Grids and seeds are fixed, so layers with equal warp and shift bend alike and stay aligned.
    const Pattern warpAcross = Fractal({5, 5, 91}, 2), warpDown = Fractal({5, 5, 57}, 2);
    for (int y = 0; y < canvas.height; ++y) {
        const float down = (float(y) + 0.5f) / float(canvas.height);
        // The second ramp gets its ends in reverse, so it falls from 1 at band[2] to 0 at band[3].
        const float strength = Ramp(band[0], band[1], down) * Ramp(band[3], band[2], down);
        for (int x = 0; x < canvas.width && strength > 0; ++x) {
            Vector2 point = Vector2{(float(x) + 0.5f) / float(canvas.width), down} - shift;
            if (warp != 0) {
                // Taking off 0.5 centres the noise, so that points are pushed both ways instead of
                // the whole layer drifting.
                point += Vector2{warpAcross(point) - 0.5f, warpDown(point) - 0.5f} * warp;
            }
            // The band scales the pattern before the ramp, so shapes shrink towards its ends
            // instead of just fading: with a ramp from 0.5 to 1, a value of 0.8 at strength 0.5
            // becomes 0.4 and paints nothing.
            canvas.Paint(x, y, color.WithAlpha(opacity * Ramp(ramp.x, ramp.y, pattern(point) * strength)));
        }
    }
}

/// Pairs of a height and a colour, from the top.
void PaintGradient(Canvas& canvas, Statement& statement) {
    std::vector<std::pair<float, Color>> stops;
    // Runs at least once, so there is a first stop to start from below.
    do {
        const float height = statement.ToNumber(statement.TakeValue("a height"));
        stops.emplace_back(height, statement.ToColor(statement.TakeValue("a colour for each height")));
    } while (statement.HasValue());
    for (int y = 0; y < canvas.height; ++y) {
        const float down = (float(y) + 0.5f) / float(canvas.height);
        Color color = stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            // Blends on from the result so far: a stop already passed replaces the colour, one not
            // yet reached leaves it. This needs InverseLerp to hold to 0..1 and the heights to
            // rise. With stops at 0, 0.5 and 1, a height of 0.25 mixes the first two equally.
            color = Lerp(color, stops[i].second, InverseLerp(stops[i - 1].first, stops[i].first, down));
        }
        canvas.Paint(0, y, Canvas(canvas.width, 1, color));
    }
}

}  // namespace

Canvas PaintTexture(const Recipe& recipe, const Cookbook& cookbook) {
    Canvas canvas(DefaultTextureSize, DefaultTextureSize);
    for (const Line& line : recipe) {
        Statement statement(line, cookbook);
        if (line.Command() == "size") {
            const Vector2 size = statement.ToPair(statement.TakeValue("a width and a height"));
            if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > LargestTextureSize) {
                line.Fail("a size is from 1 to " + std::to_string(LargestTextureSize));
            }
            // A fresh canvas drops whatever earlier lines painted, so the size belongs before the
            // layers.
            canvas = Canvas(RoundToInt(size.x), RoundToInt(size.y));
        } else if (line.Command() == "gradient") {
            PaintGradient(canvas, statement);
        } else if (const auto reader = PatternReaders.find(line.Command()); reader != PatternReaders.end()) {
            // The reader runs before PaintLayer's body, as its result is an argument.
            PaintLayer(canvas, statement, reader->second(statement));
        } else {
            line.Fail("'" + line.Command() + "' is no layer");
        }
        statement.Finish();
    }
    return canvas;
}

}  // namespace tavrik::bake
