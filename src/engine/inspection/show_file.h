#pragma once

#include "engine/scene/scene_object.h"

namespace tavrik {

/// Puts one object template or glTF file into the scene to be looked at: a model framed and lit, a piece of UI on a
/// canvas. One of the app's templates may also go by its name. Throws an error that names the file when it cannot be
/// used.
Ref<SceneObject> ShowFile(const std::string& path);

}  // namespace tavrik
