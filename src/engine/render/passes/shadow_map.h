#pragma once

#include "engine/render/draw_list.h"

namespace tavrik {

class Light;

/// Draws the sun's shadows around what the list holds, and sets the values with which shaders look them up. Gives the
/// ground that they cover, as the volume that the sun sees; nothing when nothing casts one.
std::optional<Frustum> DrawShadowMap(const DrawList& seen, const Light& sun, ShaderValues& values);

}  // namespace tavrik
