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
/// Every enabled camera, then the overlay. A frame may show the cameras' picture of the frame before, see
/// `Graphics::DrawToWindow`; a picture never does.
void DrawFrame(const gl::Surface& surface, Rect area, DrawPurpose purpose);
/// Whether the last frame drawn was the one before this, and kept a picture of the same cameras for this one to show.
bool ScreenShowsFrameBefore();

}  // namespace tavrik
