#pragma once

#include <memory>
#include <string>

namespace tavrik {

class Texture;

namespace TextureCacheUtil {

/// What follows the image service's base address; empty for any other address.
std::string ExtractCacheKeyFromImageHandlerUrl(const std::string& imageUrl);
/// The payload that asks the image service for the asset's small icon.
std::string GetIconCacheKey(const std::string& slug);

}  // namespace TextureCacheUtil

/// The asset icons baked into the app, by their icon keys, so that the library shows them without a download.
namespace StaticXAssetIconCache {

/// Null when the app has none for that key.
std::shared_ptr<Texture> GetTexture(const std::string& key);

}  // namespace StaticXAssetIconCache

}  // namespace tavrik
