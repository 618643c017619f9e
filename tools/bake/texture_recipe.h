#pragma once

#include "tools/bake/canvas.h"
#include "tools/bake/recipe/recipe.h"

namespace tavrik::bake {

/// Paints a recipe's layers, one over the other. Every pattern wraps at the edges, so the picture tiles.
Canvas PaintTexture(const Recipe& recipe, const Cookbook& cookbook);

}  // namespace tavrik::bake
