#pragma once

#include <memory>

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

/// A still scene, lit and shadowed once, that a moving eye looks at.
class Stage {
public:
    explicit Stage(const std::vector<Face>& faces);
    ~Stage();

    /// Transparent where nothing is. The field of view is the upright one, in degrees.
    Canvas Draw(int width, int height, Vector3 eye, Vector3 target, float fieldOfView) const;

private:
    struct Lit;

    std::unique_ptr<Lit> lit;
};

}  // namespace tavrik::bake
