#pragma once

#include <memory>

#include "engine/io/picture.h"
#include "engine/tasks/task.h"

namespace tavrik {

class Texture;

/// A target's pixels as `Texture::ToPicture` gives them, read once its drawing is done: until then the main thread only
/// looks once a frame, and the alpha is straightened on a worker. The target must not be drawn into until it comes. The
/// picture is shared, as a task's result is copied for whoever awaits it.
Task<std::shared_ptr<const Picture>> ReadPictureLater(std::shared_ptr<const Texture> target);

}  // namespace tavrik
