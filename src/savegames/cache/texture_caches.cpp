/*
 * Keeps pictures at several levels behind one interface: counted in memory, as PNG on disk, and as
 * icons that come with the app. The multi-level cache hands stores and releases to its levels in
 * list order but asks them for a picture in reverse, so the last level in the list answers first.
 * A hit in one level is not copied into the others. A miss or a failed read is null, which lets
 * the search go on to the next level.
 */
#include "savegames/cache/texture_caches.h"

#include "core/diagnostics/logging.h"
#include "engine/io/picture.h"
#include "engine/render/texture.h"
#include "engine/tasks/workers.h"
#include "savegames/cache/file_cache.h"
#include "savegames/cache/icon_table.h"

namespace tavrik {
namespace {

// Takes its arguments by value because it runs on after CacheTexture has returned. Just the
// encoding is on the worker; the store comes after the await, since FileCache belongs to the main
// thread.
Task<> StoreAsPng(std::string key, Picture picture, int version, DateTime expirationTime) {
    try {
        const std::string png = co_await RunOnWorker([picture = std::move(picture)] { return EncodePng(picture); });
        FileCache::Store(key, png, version, expirationTime);
    } catch (const IoError& error) {
        Logging::LogError("[PersistentTextureCache]: Failed storing texture in cache with key '" + key + "'! " +
                          error.what());
    }
}

}  // namespace

void TransientTextureCache::CacheTexture(const std::string& key, const std::shared_ptr<Texture>& texture, int,
                                         DateTime) {
    if (texture) {
        // A key that is already held keeps its texture and its count.
        textures.try_emplace(key, TextureCacheInfo{texture});
    }
}

std::shared_ptr<Texture> TransientTextureCache::GetTexture(const std::string& key, int) {
    const auto found = textures.find(key);
    if (found == textures.end()) {
        return nullptr;
    }
    ++found->second.timesRequested;
    return found->second.texture;
}

void TransientTextureCache::DestroyTexture(const std::string& key) {
    // Storing counts as the first use: a store makes 1, a GetTexture 2, and it takes two releases
    // to reach 0 and drop the entry. Whoever still holds the pointer keeps the texture alive
    // beyond that.
    if (const auto found = textures.find(key); found != textures.end() && --found->second.timesRequested <= 0) {
        textures.erase(found);
    }
}

void PersistentTextureCache::CacheTexture(const std::string& key, const std::shared_ptr<Texture>& texture,
                                          int cacheVersion, DateTime cacheExpirationTime) {
    if (!texture || texture->IsTarget()) {
        Logging::LogError("[PersistentTextureCache]: Unable to store non-readable texture (key '" + key + "'!");
    } else if (FileCache::IsEnabled() && FileCache::IsValidExpirationTime(cacheExpirationTime)) {
        // Not awaited, so a Fetch right after this can still miss.
        StoreAsPng(key, texture->ToPicture(), cacheVersion, cacheExpirationTime);
    }
}

std::shared_ptr<Texture> PersistentTextureCache::GetTexture(const std::string& key, int cacheVersion) {
    const auto bytes = FileCache::Fetch(key, cacheVersion);
    if (!bytes) {
        return nullptr;
    }
    try {
        auto texture = Texture::FromPicture(DecodePicture(*bytes));
        texture->filter = TextureFilter::Mipmapped;
        return texture;
    } catch (const IoError& error) {
        Logging::LogError("[PersistentTextureCache]: Failed loading texture from cache with key '" + key + "'! " +
                          error.what());
        return nullptr;
    }
}

std::shared_ptr<Texture> GameElementIconCache::GetTexture(const std::string& key, int) {
    // The key is a whole address, while the icon table goes by what follows the service's base.
    const std::string iconKey = TextureCacheUtil::ExtractCacheKeyFromImageHandlerUrl(key);
    return iconKey.empty() ? nullptr : StaticXAssetIconCache::GetTexture(iconKey);
}

void MultiLevelTextureCache::CacheTexture(const std::string& key, const std::shared_ptr<Texture>& texture,
                                          int cacheVersion, DateTime cacheExpirationTime) {
    for (const auto& cache : caches) {
        cache->CacheTexture(key, texture, cacheVersion, cacheExpirationTime);
    }
}

std::shared_ptr<Texture> MultiLevelTextureCache::GetTexture(const std::string& key, int cacheVersion) {
    for (auto cache = caches.rbegin(); cache != caches.rend(); ++cache) {
        if (auto texture = (*cache)->GetTexture(key, cacheVersion)) {
            return texture;
        }
    }
    return nullptr;
}

void MultiLevelTextureCache::DestroyTexture(const std::string& key) {
    for (const auto& cache : caches) {
        cache->DestroyTexture(key);
    }
}

void MultiLevelTextureCache::Clear() {
    for (const auto& cache : caches) {
        cache->Clear();
    }
}

}  // namespace tavrik
