#pragma once

#include <string>

#include "engine/math/geometry.h"

namespace tavrik {

class FieldReader;
template <class T>
struct FieldCodec;

/// It also indexes a Vector2.
enum Axis : int { AxisX, AxisY };

/// Room along the four sides. A template writes "all", "vertical horizontal" or "top right bottom left".
struct Insets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;

    static constexpr Insets All(float room) { return {room, room, room, room}; }

    /// Where a layout starts: left, or top.
    constexpr float Leading(Axis axis) const { return axis == AxisX ? left : top; }
    constexpr float Sum(Axis axis) const { return axis == AxisX ? left + right : top + bottom; }
    constexpr Rect Shrink(Rect rect) const {
        return {rect.x + left, rect.y + bottom, rect.width - Sum(AxisX), rect.height - Sum(AxisY)};
    }
    constexpr bool operator==(const Insets&) const = default;
};

template <>
struct FieldCodec<Insets> {
    static void Read(Insets& value, const FieldReader& reader);
    static std::string ToText(const Insets& value);
};

}  // namespace tavrik
