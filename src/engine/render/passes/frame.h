#pragma once

#include <memory>

#include "engine/math/geometry.h"

namespace tavrik {

class Camera;
class Texture;
namespace gl {
struct Surface;
}

/// A picture is drawn once, and so may take longer than a frame.
enum class DrawPurpose { Frame, Picture };

/// A target of that size to draw a picture into and read it back at once, kept with the buffers in which pictures of
/// that size are smoothed: a new one would be cleared in fresh memory each time, which the processor's renderer pays
/// for page by page. What it held before is drawn over or cleared by the next picture.
std::shared_ptr<Texture> PictureTarget(int width, int height);
void DrawCameraIntoTarget(const Camera& camera, Texture& target, DrawPurpose purpose);
/// Every enabled camera, then the overlay. A frame may show the cameras' picture of the frame before, see
/// `Graphics::DrawToWindow`; a picture never does.
void DrawFrame(const gl::Surface& surface, Rect area, DrawPurpose purpose);
/// Whether the last frame drawn was the one before this, and kept a picture of the same cameras for this one to show.
bool ScreenShowsFrameBefore();

}  // namespace tavrik
