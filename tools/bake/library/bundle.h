#pragma once

#include "tools/bake/library/asset.h"

namespace tavrik::bake {

/// An asset's bundle, its icon, and a loose copy of the bundle's files.
Files BakeAsset(const Asset& asset, const Sources& sources);

/// From the asset's recipe, or from the .glb beside it. Without faces when it has neither.
Model ModelOf(const Asset& asset, const Sources& sources);

/// With the sources, the assets that the icon has it wearing are drawn on it too.
Canvas DrawIcon(const Asset& asset, const Model& model, int size, const Sources* sources = nullptr);
/// The recipe of the asset of that slug, or empty.
std::string AssetPathOf(const Sources& sources, const std::string& slug);

std::string BundlePath(const std::string& name);
/// Where the bundles that come with the app lie; also the name of their manifest.
inline const std::string ShippedBundles = "DefaultAssetBundles";

}  // namespace tavrik::bake
