#pragma once

#include "tools/bake/model/model.h"
#include "tools/bake/recipe/statement.h"

namespace tavrik::bake {

/// A shape in its own space, with its paint.
struct Piece {
    Shape shape;
    Color bottom;
    Color top;
    Finish finish = Finish::Palette;
    int skinSlot = 0;
    bool isSolid = false;
};

bool IsShapeCommand(const std::string& command);
/// Takes all of a shape's line but its placement.
Piece TakePiece(Statement& statement);

}  // namespace tavrik::bake
