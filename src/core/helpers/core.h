#pragma once

#include <string_view>

namespace tavrik::Core {

/// A random id that is never negative, for a new asset, inventory entry or draft.
int CreateUniqueInt();
bool CheckLongTermToken(std::string_view token);

// TODO(catalogue): add CheckLoadedItems(requiredAssets). It gives the pack items whose slug the bundle store does not
// ignore and that are blueprints or not loaded, and logs for each the error
// "[TavrikAssetBundles] Asset '<slug>' : '<asset name>' not loaded!".

}  // namespace tavrik::Core
