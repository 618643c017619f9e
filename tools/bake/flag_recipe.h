#pragma once

#include "tools/bake/canvas.h"
#include "tools/bake/recipe/recipe.h"
#include "tools/bake/sources.h"

namespace tavrik::bake {

/// Paints each `flag CODE` of a flag table, its indented layers one over the other, into "Flags/<code>.png".
/// A flag is 1.5 wide and 1 high; a layer's `in=x1,y1,x2,y2` draws it into that part, whose height is then 1.
Files PaintFlags(const Recipe& recipe, const Cookbook& cookbook);

/// One flag, `height` pixels high.
Canvas PaintFlag(const Line& flag, const Cookbook& cookbook, int height);

}  // namespace tavrik::bake
