#pragma once

namespace tavrik {

/// The kind of Studio's handles. EVERYTHING is the phone's frame, which has no handles of this kind.
enum class HandleType { POSITION, ROTATION, SCALE, EVERYTHING };

/// Which axes get handles, as bits: x 4, y 2, z 1.
enum class HandleAxes { None = 0, Z = 1, Y = 2, YZ = 3, X = 4, XZ = 5, XY = 6, XYZ = 7 };

/// Whether the handles turn with the first target.
enum class HandleSpace { WORLD, LOCAL };

constexpr bool HasAxis(HandleAxes axes, HandleAxes axis) {
    return (static_cast<int>(axes) & static_cast<int>(axis)) != 0;
}

}  // namespace tavrik
