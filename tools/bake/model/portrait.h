#pragma once

#include "tools/bake/canvas.h"
#include "tools/bake/model/model.h"

namespace tavrik::bake {

/// Where a portrait is taken from, in degrees. With both at 0 it meets the model's front.
struct Viewpoint {
    float yaw = -32;
    float pitch = 20;
};

/// Draws the faces lit, shadowed and filling a transparent square.
Canvas DrawPortrait(const std::vector<Face>& faces, int size, Viewpoint viewpoint = {});

}  // namespace tavrik::bake
