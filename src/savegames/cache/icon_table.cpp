/*
 * Finds the icons that come with the app by the key under which the image service would serve
 * them. A table built from the resource folder maps the key of each file, derived from its name,
 * to the file; GetTexture looks a key up there and then asks the resources for the texture. The
 * two key functions have to agree with each other, or lookups miss.
 */
#include "savegames/cache/icon_table.h"

#include <unordered_map>

#include "backend/pictures/texture_urls.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/object/immortal.h"
#include "engine/render/texture.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

struct StaticXAssetIconCacheData {
    StaticXAssetIconCacheData() {
        for (const std::string& file : ResourceSet::App().List("icons")) {
            files[TextureCacheUtil::GetIconCacheKey(StemOf(file))] = file;
        }
    }

    /// By their keys, which are long and alike for their first few dozen letters: a hash tells them apart at once.
    std::unordered_map<std::string, std::string> files;
};

}  // namespace

std::string TextureCacheUtil::ExtractCacheKeyFromImageHandlerUrl(const std::string& imageUrl) {
    const std::string base = WebConstants::ImageHandlerURL();
    // An address equal to the base gives an empty key too, just like a foreign one.
    return imageUrl.starts_with(base) ? imageUrl.substr(base.size()) : "";
}

std::string TextureCacheUtil::GetIconCacheKey(const std::string& slug) {
    return WebConstants::GetResizedGameElementIconPayload(ImageSizes::Small, slug);
}

std::shared_ptr<Texture> StaticXAssetIconCache::GetTexture(const std::string& key) {
    // The table is built inside the try as well, so an exception from there also ends in null.
    try {
        const auto& files = Immortal<StaticXAssetIconCacheData>().files;
        const auto file = files.find(key);
        if (file == files.end()) {
            return nullptr;
        }
        const auto icon = ResourceSet::App().Load<Texture>(file->second);
        icon->wrap = TextureWrap::Clamp;
        return icon;
    } catch (const std::exception& error) {
        Logging::LogError(std::string("StaticXAssetIconCache: Failed loading cache data! ") + error.what());
        return nullptr;
    }
}

}  // namespace tavrik
