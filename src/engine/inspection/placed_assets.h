#pragma once

#include <functional>

#include "engine/scene/scene_object.h"

namespace tavrik {

struct PlacedAsset {
    std::string slug;
    Ref<SceneObject> object;
};

/// What the driver's `assets` command lists. The application sets it; until then it is empty.
inline std::function<std::vector<PlacedAsset>()> listPlacedAssets;

}  // namespace tavrik
