#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace tavrik {

class FieldReader;
template <class T>
struct FieldCodec;

enum class Ease {
    Linear,
    Step,
    Smooth,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack
};

/// How far a move has come at `t` of its time, which is kept within 0..1. The Back kinds overshoot.
float Eased(Ease ease, float t);

/// A value over time: points joined by one easing, held beyond the ends. Without points it rises from 0 to 1 over 0..1.
/// In a template: "OutCubic", "0 0, 0.2 1, 1 0" or "Smooth: 0 0, 0.2 1, 1 0".
struct Curve {
    Ease ease = Ease::Linear;
    std::vector<Vector2> points;  ///< Time and value, by rising time.

    float Evaluate(float time) const;
    float EndTime() const { return points.empty() ? 1 : points.back().x; }
};

template <>
struct FieldCodec<Curve> {
    static void Read(Curve& curve, const FieldReader& reader);
};

}  // namespace tavrik
