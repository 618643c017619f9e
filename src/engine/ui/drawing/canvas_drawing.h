#pragma once

#include "engine/ui/drawing/ui_mesh.h"

namespace tavrik {

/// All the screen's canvases as they are drawn now, on a target of that size.
void PaintScreenCanvases(UiMesh& mesh, Vector2 targetSize);

}  // namespace tavrik
