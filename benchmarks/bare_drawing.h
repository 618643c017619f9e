#pragma once

#include <functional>
#include <vector>

#include "engine/math/matrix.h"

namespace tavrik {

class Mesh;

/// Gives what draws one frame of the mesh at all those places, lit, with OpenGL alone and a single call. A context must
/// be current.
std::function<void()> PrepareBareDrawing(const Mesh& mesh, const std::vector<Vector3>& places,
                                         const Matrix4& worldToClip, int width, int height);

}  // namespace tavrik
