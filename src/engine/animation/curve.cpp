/*
 * Shapes progress over time, and values that follow points in time. Each family of easings has
 * just its "in" form written out; "out" and "both" are made by mirroring it. A curve finds the two
 * points around a time and eases between them, which relies on the order that is checked when it
 * is read.
 */
#include "engine/animation/curve.h"

#include <algorithm>

#include "engine/templates/field_codec.h"

namespace tavrik {
namespace {

// The order has to match that of the groups of three in Ease, as a family is found by division.
enum class EaseFamily { Sine, Quad, Cubic, Quart, Back };

float EasedIn(EaseFamily family, float t) {
    constexpr float Overshoot = 1.7f;
    switch (family) {
        case EaseFamily::Sine:
            return 1 - std::cos(t * Pi / 2);
        case EaseFamily::Quad:
            return t * t;
        case EaseFamily::Cubic:
            return t * t * t;
        case EaseFamily::Quart:
            return t * t * t * t;
        case EaseFamily::Back:
            break;
    }
    return t * t * (t + Overshoot * (t - 1));
}

}  // namespace

float Eased(Ease ease, float t) {
    t = Clamp01(t);
    // The ends are returned exactly, free of rounding, and this is also where Step gets its 1.
    if (ease == Ease::Linear || t == 0 || t == 1) {
        return t;
    }
    if (ease == Ease::Step || ease == Ease::Smooth) {
        return ease == Ease::Step ? 0 : SmoothStep(0, 1, t);
    }
    // The rest come in threes: in, out, and both.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    // OutCubic has the index 7: 7 / 3 gives 2, Cubic, and the remainder 1 means out.
    const auto family = static_cast<EaseFamily>(index / 3);
    if (index % 3 == 2) {
        // InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75, so the halves meet at 0.5.
        return t < 0.5f ? EasedIn(family, 2 * t) / 2 : 1 - EasedIn(family, 2 - 2 * t) / 2;
    }
    return index % 3 == 0 ? EasedIn(family, t) : 1 - EasedIn(family, 1 - t);
}

float Curve::Evaluate(float time) const {
    if (points.empty()) {
        return Eased(ease, time);
    }
    // Finds the first point later than the time, so of two points at the same time the later
    // listed one holds from then on, and the stretch eased over has a width above 0.
    const auto next = std::ranges::upper_bound(points, time, {}, &Vector2::x);
    if (next == points.begin() || next == points.end()) {
        return next == points.begin() ? points.front().y : points.back().y;
    }
    // Unclamped, so that the Back kinds can pass beyond the points' values.
    return LerpUnclamped(next[-1].y, next->y, Eased(ease, InverseLerp(next[-1].x, next->x, time)));
}

void FieldCodec<Curve>::Read(Curve& curve, const FieldReader& reader) {
    curve = {};
    FieldReader points = reader;
    const std::size_t colon = reader.Text().find(':');
    // Without a colon the whole text is tried as an easing; if it is none, all of it is read as
    // points.
    if (const auto ease = ParseEnum<Ease>(reader.Text().substr(0, colon))) {
        curve.ease = *ease;
        points.text = colon == std::string::npos ? "" : reader.Text().substr(colon + 1);
    }
    curve.points = ReadFieldValue<std::vector<Vector2>>(points);
    // Equal times pass, which allows a sudden jump.
    if (!std::ranges::is_sorted(curve.points, {}, &Vector2::x)) {
        reader.Fail("a curve's times must rise");
    }
}

}  // namespace tavrik
