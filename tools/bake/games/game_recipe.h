#pragma once

#include "tools/bake/library/asset.h"

namespace tavrik::bake {

/// The folder games/SLUG of a .game file, as the server takes it up.
Files BakeGame(const std::string& path, const Sources& sources, const std::vector<Asset>& library);

/// Changes whenever the recipe, its own cover or an asset that it names does.
std::string GameFingerprint(const std::string& path, const Sources& sources, const std::vector<Asset>& library);

}  // namespace tavrik::bake
