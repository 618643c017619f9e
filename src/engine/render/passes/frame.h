#pragma once

#include "engine/math/geometry.h"

namespace tavrik {

class Camera;
class Texture;
namespace gl {
struct Surface;
}

/// A picture is drawn once, and so may take longer than a frame.
enum class DrawPurpose { Frame, Picture };

void DrawCameraIntoTarget(const Camera& camera, Texture& target, DrawPurpose purpose);
/// Every enabled camera, then the overlay.
void DrawFrame(const gl::Surface& surface, Rect area, DrawPurpose purpose);

}  // namespace tavrik
