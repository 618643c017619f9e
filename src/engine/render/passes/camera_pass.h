#pragma once

#include "engine/render/passes/frame.h"

namespace tavrik {

class DrawContext;

/// Draws what the camera sees, filling the context's area: shadows, solid things, decals, the sky, see-through things.
void DrawCameraView(const Camera& camera, DrawContext& context, DrawPurpose purpose);

}  // namespace tavrik
