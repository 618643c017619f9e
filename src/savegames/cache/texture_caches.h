#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/date_time.h"

namespace tavrik {

class Texture;

/// One level of keeping downloaded pictures; the key is a picture's address. No level throws.
class ITextureCache {
public:
    virtual ~ITextureCache() = default;

    virtual void CacheTexture(const std::string& /*key*/, const std::shared_ptr<Texture>&, int /*cacheVersion*/,
                              DateTime /*cacheExpirationTime*/) {}
    /// Null on a miss.
    virtual std::shared_ptr<Texture> GetTexture(const std::string& key, int cacheVersion) = 0;
    /// Releases one use.
    virtual void DestroyTexture(const std::string& /*key*/) {}
    virtual void Clear() {}
};

/// In memory, for as long as some use has not been released. It ignores versions and expiry.
class TransientTextureCache : public ITextureCache {
public:
    void CacheTexture(const std::string& key, const std::shared_ptr<Texture>& texture, int, DateTime) override;
    std::shared_ptr<Texture> GetTexture(const std::string& key, int) override;
    void DestroyTexture(const std::string& key) override;
    void Clear() override { textures.clear(); }

private:
    struct TextureCacheInfo {
        std::shared_ptr<Texture> texture;
        int timesRequested = 1;
    };

    std::map<std::string, TextureCacheInfo> textures;
};

/// As PNG in the file cache, where pictures stay until they expire or are evicted. Encoding happens on a worker.
class PersistentTextureCache : public ITextureCache {
public:
    void CacheTexture(const std::string& key, const std::shared_ptr<Texture>& texture, int cacheVersion,
                      DateTime cacheExpirationTime) override;
    std::shared_ptr<Texture> GetTexture(const std::string& key, int cacheVersion) override;
};

/// The small asset icons that come with the app.
class GameElementIconCache : public ITextureCache {
public:
    std::shared_ptr<Texture> GetTexture(const std::string& key, int) override;
};

/// Stores in every level, and looks up from the last to the first.
class MultiLevelTextureCache : public ITextureCache {
public:
    explicit MultiLevelTextureCache(std::vector<std::shared_ptr<ITextureCache>> caches) : caches(std::move(caches)) {}

    void CacheTexture(const std::string& key, const std::shared_ptr<Texture>& texture, int cacheVersion,
                      DateTime cacheExpirationTime) override;
    std::shared_ptr<Texture> GetTexture(const std::string& key, int cacheVersion) override;
    void DestroyTexture(const std::string& key) override;
    void Clear() override;

private:
    std::vector<std::shared_ptr<ITextureCache>> caches;
};

}  // namespace tavrik
