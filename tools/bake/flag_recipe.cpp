/*
 * Paints flags from recipe lines. Each layer line becomes a Layer, which holds a test for whether
 * a point is covered and either one colour or a function that picks one. PaintFlag asks each layer
 * in order about every sample of an enlarged canvas, then shrinks it to smooth the edges. Options
 * are read once, while the layer is made; the functions keep copies of what they need and run
 * later for each sample.
 */
#include "tools/bake/flag_recipe.h"

#include <cmath>
#include <functional>

#include "engine/io/text.h"
#include "tools/bake/recipe/statement.h"

namespace tavrik::bake {
namespace {

constexpr float Aspect = 1.5f;
constexpr int FlagHeight = 40, Supersampling = 4;

/// Whether a point of the layer's frame, whose height is 1, is covered.
using Shape = std::function<bool(Vector2)>;

// Counts the edges crossed by a ray from the point towards greater x: an odd number means inside.
// Where a polygon crosses itself, doubly enclosed parts therefore count as outside.
bool InsidePolygon(const std::vector<Vector2>& corners, Vector2 point) {
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vector2 a = corners[i], b = corners[j];
        // Comparing with > on both ends counts a corner shared by two edges once where the outline
        // passes through the ray's height. It also skips level edges, so the division never meets
        // a zero height.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

/// A star of `points` points around its centre, the first straight up unless turned (in degrees).
std::vector<Vector2> StarCorners(Vector2 centre, float radius, int points, float inner, float turn) {
    std::vector<Vector2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Since y grows downwards, -90 degrees points up. Outer and inner corners alternate, so
        // five points give ten corners 36 degrees apart.
        const float angle = (turn - 90 + 180.f * float(i) / float(points)) * Pi / 180;
        const float length = i % 2 == 0 ? radius : radius * inner;
        corners.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * length);
    }
    return corners;
}

/// Repeats a shape `repeat` times across and down, `step` apart.
Shape Repeated(Statement& statement, std::function<bool(Vector2, Vector2)> at) {
    // The options are taken here, before the caller finishes its statement, and not when the shape
    // is tested. A repeat below 1 in either direction leaves the shape covering nothing.
    const Vector2 repeat = statement.TakePair("repeat", {1, 1}), step = statement.TakePair("step", {0, 0});
    return [=](Vector2 point) {
        for (int row = 0; row < int(repeat.y); ++row) {
            for (int column = 0; column < int(repeat.x); ++column) {
                // The offset belongs to the copy, so `at` has to subtract it from the point. With
                // repeat 3,1 and step 0.5,0 the offsets are 0, 0.5 and 1 across.
                if (at(point, {step.x * float(column), step.y * float(row)})) {
                    return true;
                }
            }
        }
        return false;
    };
}

struct Layer {
    Color color;
    Shape shape;                                     ///< In the frame.
    std::function<Color(Vector2)> colors = nullptr;  ///< For layers of more than one colour.
};

// Reads one layer in its own frame, which is 1 high and frameWidth wide. Stripes and checks take a
// list of colours and return early; the other kinds start with a single colour.
Layer ReadLayer(const Line& line, const Cookbook& cookbook, float frameWidth) {
    Statement statement(line, cookbook);
    const std::string& kind = line.Command();
    Layer layer;
    if (kind == "stripes" || kind == "checks") {
        const bool vertical = statement.TakeFlag("vertical");
        std::vector<Color> colors;
        while (statement.HasValue()) {
            colors.push_back(statement.ToColor(statement.TakeValue("a colour")));
        }
        if (colors.empty()) {
            statement.Fail(kind + " needs colours");
        }
        if (kind == "checks") {
            const Vector2 count = statement.TakePair("count", {4, 4});
            layer.colors = [=](Vector2 point) {
                // With count 4,4 in a frame 1.5 wide, the point 0.8,0.3 falls in column 2 and row
                // 1. The sum 3 picks the second of two colours.
                const int x = int(point.x / frameWidth * count.x), y = int(point.y * count.y);
                return colors[size_t(x + y) % colors.size()];
            };
        } else {
            std::vector<float> weights(colors.size(), 1);
            if (const auto given = statement.TakeOption("weights")) {
                weights = statement.ToNumbers(*given);
                if (weights.size() != colors.size()) {
                    statement.Fail("weights needs one number for each colour");
                }
            }
            float total = 0;
            for (float weight : weights) {
                total += weight;
            }
            layer.colors = [=](Vector2 point) {
                // Scales the position to the sum of the weights, then takes off one stripe after
                // another until it falls below zero. Weights 1,2,1 put the middle of the flag at
                // 2, then 1, then -1: the second colour.
                float along = (vertical ? point.x / frameWidth : point.y) * total;
                for (size_t i = 0; i < colors.size(); ++i) {
                    if ((along -= weights[i]) < 0) {
                        return colors[i];
                    }
                }
                // Reached when rounding leaves the position at or just past the end of the last
                // stripe.
                return colors.back();
            };
        }
        layer.shape = [](Vector2) { return true; };
        statement.Finish();
        return layer;
    }
    layer.color = statement.ToColor(statement.TakeValue("a colour"));
    const Vector2 centre = statement.TakePair("at", {frameWidth / 2, 0.5f});
    if (kind == "fill") {
        layer.shape = [](Vector2) { return true; };
    } else if (kind == "box") {
        const Vector2 from = statement.TakePair("from", {0, 0}), to = statement.TakePair("to", {frameWidth, 1});
        layer.shape = Repeated(statement, [=](Vector2 point, Vector2 offset) {
            const Vector2 p = point - offset;
            // The near edges belong to the box and the far ones do not, so boxes set side by side
            // never share a point.
            return p.x >= from.x && p.x < to.x && p.y >= from.y && p.y < to.y;
        });
    } else if (kind == "cross") {
        const float half = statement.TakeNumber("width", 0.2f) / 2;
        layer.shape = [=](Vector2 point) {
            return std::abs(point.x - centre.x) < half || std::abs(point.y - centre.y) < half;
        };
    } else if (kind == "saltire") {
        const float half = statement.TakeNumber("width", 0.2f) / 2;
        // The length of the frame's diagonal. Dividing by it turns the sideways offset from a
        // diagonal into the true distance, so `width` is measured across the band at any frame
        // width.
        const float length = std::sqrt(frameWidth * frameWidth + 1);
        layer.shape = [=](Vector2 point) {
            // The distances from the two diagonals, corner to corner.
            const float down = std::abs(point.x - point.y * frameWidth) / length;
            const float up = std::abs(point.x - (1 - point.y) * frameWidth) / length;
            return down < half || up < half;
        };
    } else if (kind == "triangle") {
        const float tip = statement.TakeNumber("tip", frameWidth / 2);
        // The base fills the left edge and the tip lies at half height. At y 0.25 the triangle
        // reaches half as far as the tip.
        layer.shape = [=](Vector2 point) { return point.x < tip * (1 - std::abs(point.y - 0.5f) * 2); };
    } else if (kind == "disc") {
        const Vector2 radius = statement.TakePair("radius", {0.3f, 0.3f});
        layer.shape = Repeated(statement, [=](Vector2 point, Vector2 offset) {
            const Vector2 d = point - centre - offset;
            return (d.x * d.x) / (radius.x * radius.x) + (d.y * d.y) / (radius.y * radius.y) < 1;
        });
    } else if (kind == "star") {
        const float radius = statement.TakeNumber("radius", 0.2f);
        const int points = statement.TakeCount("points", 5, 3, 24);
        const float inner = statement.TakeNumber("inner", 0.38f), turn = statement.TakeNumber("turn", 0);
        const std::vector<Vector2> corners = StarCorners({0, 0}, radius, points, inner, turn);
        layer.shape = Repeated(statement, [=](Vector2 point, Vector2 offset) {
            const Vector2 d = point - centre - offset;
            // The corners lie around 0,0, so the point is moved instead of the star. The length
            // test spares most distant points the walk over the corners, and cuts off inner
            // corners if `inner` is above 1.
            return d.Length() < radius && InsidePolygon(corners, d);
        });
    } else if (kind == "polygon") {
        std::vector<Vector2> corners;
        while (statement.HasValue()) {
            corners.push_back(statement.ToPair(statement.TakeValue("a corner")));
        }
        if (corners.size() < 3) {
            statement.Fail("a polygon needs three corners or more");
        }
        layer.shape = [=](Vector2 point) { return InsidePolygon(corners, point); };
    } else {
        statement.Fail("a flag has no layer '" + kind + "'");
    }
    statement.Finish();
    return layer;
}

}  // namespace

Canvas PaintFlag(const Line& flag, const Cookbook& cookbook, int height) {
    struct Framed {
        Layer layer;
        Vector2 from, to;  ///< Of the frame, in the flag.
    };
    std::vector<Framed> layers;
    for (const Line& line : flag.body) {
        // The copy loses its `in=` word before ReadLayer sees it, because the frame is dealt with
        // here and not by any kind of layer. The original line still serves for parsing and for
        // reporting errors.
        Line bare = line;
        Vector2 from{0, 0}, to{Aspect, 1};
        std::erase_if(bare.words, [&](const std::string& word) {
            if (!word.starts_with("in=")) {
                return false;
            }
            const std::vector<float> box = Statement(line, cookbook).ToNumbers(word.substr(3));
            if (box.size() != 4 || box[2] <= box[0] || box[3] <= box[1]) {
                line.Fail("in= needs x1,y1,x2,y2 of a part of the flag");
            }
            from = {box[0], box[1]};
            to = {box[2], box[3]};
            return true;
        });
        // Frames are measured in their own height: in=0,0,0.75,0.5 is 0.5 high, so its layer sees
        // a width of 1.5.
        const float frameHeight = to.y - from.y;
        layers.push_back({ReadLayer(bare, cookbook, (to.x - from.x) / frameHeight), from, to});
    }
    if (layers.empty()) {
        flag.Fail("a flag needs layers");
    }
    // A height of 40 is painted at 240 by 160 and shrunk to 60 by 40.
    const int tall = height * Supersampling, wide = RoundToInt(float(tall) * Aspect);
    Canvas canvas(wide, tall, Color::White);
    for (int y = 0; y < tall; ++y) {
        for (int x = 0; x < wide; ++x) {
            // Samples the middle of each pixel. Both axes are divided by the height, so y runs to
            // 1 and x to Aspect.
            const Vector2 point = Vector2{float(x) + 0.5f, float(y) + 0.5f} / float(tall);
            for (const Framed& framed : layers) {
                // Shapes such as fill cover every point they are asked about, so the frame has to
                // cut them off here.
                if (point.x < framed.from.x || point.x >= framed.to.x || point.y < framed.from.y ||
                    point.y >= framed.to.y) {
                    continue;
                }
                const Vector2 local = (point - framed.from) / (framed.to.y - framed.from.y);
                if (framed.layer.shape(local)) {
                    // The colour replaces what is there without blending, so the last layer that
                    // covers a sample decides it. Partly covered pixels get their mixture from
                    // Shrunk.
                    canvas.At(x, y) = framed.layer.colors ? framed.layer.colors(local) : framed.layer.color;
                }
            }
        }
    }
    return canvas.Shrunk(Supersampling);
}

Files PaintFlags(const Recipe& recipe, const Cookbook& cookbook) {
    Files files;
    for (const Line& line : recipe) {
        Statement statement(line, cookbook);
        if (line.Command() != "flag") {
            statement.Fail("a flag table holds only flag lines");
        }
        // Lower case makes DE and de the same file, so the check for duplicates catches them too.
        const std::string code = ToLower(statement.TakeValue("a country code"));
        statement.Finish();
        // The statement checks the words of the flag line itself, while PaintFlag reads the body
        // below it. emplace keeps an earlier entry and reports false for a second one.
        if (!files.emplace("Flags/" + code + ".png", PaintFlag(line, cookbook, FlagHeight).ToPng()).second) {
            line.Fail("the flag of '" + code + "' is there twice");
        }
    }
    return files;
}

}  // namespace tavrik::bake
