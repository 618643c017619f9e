/*
 * Gets textures by address and puts them into images. A request looks in the cache first, then
 * joins a running download of the same address or starts one, which fetches, decodes and caches
 * the picture. The variants for images wait for that same task and then check that the image still
 * wants this address. Cache, running downloads and awaited addresses sit in one shared state that
 * is used without a lock, so calls have to come from one thread; only the decoding goes to a
 * worker. The helpers at the end just turn a name into an address and choose how it is kept.
 */
#include "backend/pictures/remote_texture_loader.h"

#include <map>

#include "backend/retries.h"
#include "core/config/constants.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/io/picture.h"
#include "engine/object/immortal.h"
#include "engine/render/texture.h"
#include "engine/tasks/workers.h"
#include "engine/ui/graphics/image.h"
#include "savegames/cache/texture_caches.h"

namespace tavrik {
namespace {

using RemoteTextureUtil::TextureTask;

// The address is the key throughout, so two sizes of one picture are separate entries.
struct RemoteTextures {
    MultiLevelTextureCache cache{{std::make_shared<GameElementIconCache>(), std::make_shared<PersistentTextureCache>(),
                                  std::make_shared<TransientTextureCache>()}};
    // Downloads under way, by address. An entry goes when its download ends, even if it failed, so
    // a later request tries afresh.
    std::map<std::string, TextureTask> downloads;
    // The address each image asked for last. It decides which of several overlapping loads may set
    // the sprite.
    std::map<Ref<Image>, std::string> awaitedUrls;
};

// The callers rely on getting the same object each time: a download entered by one request must be
// found by the next.
RemoteTextures& TheRemoteTextures() {
    return Immortal<RemoteTextures>();
}

// Gives nothing both when the request fails and when the bytes are no picture; the log tells the
// two apart.
Task<std::optional<Picture>> DownloadPicture(std::string url) {
    HttpResponse response = co_await SendWithRetries({.url = url}, [](const HttpResponse&, int attempt, HttpRequest&) {
        Logging::Log(Format("Texture download failed - retry {0}", attempt), LogLevel::Warning);
    });
    if (!response.IsValid()) {
        Logging::LogCrashReportError("WARNING: Texture loading request failed after retries: " + url);
        co_return std::nullopt;
    }
    try {
        // Decoding runs on a worker so that it does not hold up the calling thread. The body is
        // moved into the job, which then owns the bytes.
        co_return co_await RunOnWorker([bytes = std::move(response.body)] { return DecodePicture(bytes); });
    } catch (const IoError& error) {
        Logging::LogError(
            Format("{0}: The texture loaded from the specified url seems to be invalid! Error message: {1}",
                   "RemoteTextureLoader", error.what()));
        Logging::LogError("url: " + url);
    }
    co_return std::nullopt;
}

TextureTask DownloadAndCache(std::string url, TextureKeeping keeping) {
    const std::optional<Picture> picture = co_await DownloadPicture(url);
    // There is no await between this and the caching below, so no other request on this thread can
    // slip in and find neither a download nor a cached texture.
    TheRemoteTextures().downloads.erase(url);
    if (!picture) {
        co_return nullptr;
    }
    const auto texture = Texture::FromPicture(*picture);
    // Set before the texture is cached, because from then on it is shared by whoever asks for the
    // address.
    texture->filter = TextureFilter::Mipmapped;
    TheRemoteTextures().cache.CacheTexture(url, texture, keeping.cacheVersion, keeping.expirationTime);
    co_return texture;
}

Task<bool> ShowWhenLoaded(Ref<Image> image, std::string url, TextureTask load) {
    auto& awaitedUrls = TheRemoteTextures().awaitedUrls;
    // Replaces an earlier wish of the same image. If a cell asks for A and then for B, the load of
    // A finds B here when it ends and leaves the image alone, whichever finishes first. An empty
    // address also takes this step, so it cancels an earlier load.
    awaitedUrls[image] = url;
    // A load that is already done, from the cache or for an empty address, skips this, so the
    // image does not flicker and keeps its tint.
    if (load.IsRunning()) {
        image->color = Color::Clear;
    }
    const std::shared_ptr<Texture> texture = co_await load;
    // The entry is also gone when the same address was asked for twice and the other load has
    // already filled the image; this one then gives false.
    if (const auto awaited = awaitedUrls.find(image); awaited == awaitedUrls.end() || awaited->second != url) {
        co_return false;
    }
    // Erased before the test for failure, so a failed load or an image that has since gone leaves
    // no entry behind.
    awaitedUrls.erase(image);
    if (!texture || !image) {
        co_return false;
    }
    image->sprite = texture;
    // A tint that the screen gave the image is kept after a cache hit, but not the transparency of an earlier load.
    if (image->color == Color::Clear) {
        image->color = Color::White;
    }
    co_return true;
}

// The directory is put before the name, so an empty name would still make an address that is not
// empty and would be requested. An empty address makes the loader give null without a request.
std::string UrlUnlessNameless(std::string (*urlOf)(const std::string&, ImageSizes), const std::string& name,
                              ImageSizes size) {
    return name.empty() ? "" : urlOf(name, size);
}

}  // namespace

TextureTask RemoteTextureLoader::LoadRemoteTexture(std::string url, TextureKeeping keeping) {
    if (url.empty()) {
        co_return nullptr;
    }
    RemoteTextures& textures = TheRemoteTextures();
    if (auto cached = textures.cache.GetTexture(url, keeping.cacheVersion)) {
        co_return cached;
    }
    TextureTask& download = textures.downloads[url];
    // A new address gets a fresh entry that is not running, so a download starts. A second request
    // during that time joins it, and one transfer serves both. The first request's keeping decides
    // how the texture is cached.
    const bool joins = download.IsRunning();
    if (!joins) {
        download = KeepRunning(DownloadAndCache(url, keeping));
    }
    const std::shared_ptr<Texture> texture = co_await download;
    if (joins && texture) {
        // Asking the cache counts this further use.
        textures.cache.GetTexture(url, keeping.cacheVersion);
    }
    co_return texture;
}

Task<bool> RemoteTextureLoader::LoadRemoteTexture(Ref<Image> image, std::string url, TextureKeeping keeping) {
    if (!image) {
        Logging::LogError(
            "RemoteTextureLoader: target texture parameter is null; nothing to load the remote texture into. Procedure "
            "failed...");
        co_return false;
    }
    // The load is started before ShowWhenLoaded runs, which lets that function see from the task
    // whether there is anything to wait for.
    co_return co_await KeepRunning(ShowWhenLoaded(image, url, LoadRemoteTexture(url, keeping)));
}

// The key is the full address that the texture was loaded from, not the file name or slug.
void RemoteTextureLoader::DestroyTexture(const std::string& key) {
    TheRemoteTextures().cache.DestroyTexture(key);
}

// Running downloads are not stopped; each still puts its texture into the cache when it ends.
void RemoteTextureLoader::ClearTextureCache() {
    TheRemoteTextures().cache.Clear();
}

// The version ties the stored icon to the asset bundles: once the number changes, the icon is
// fetched again.
TextureTask RemoteTextureUtil::LoadItemIconResized(const std::string& slug) {
    return RemoteTextureLoader::LoadRemoteTexture(
        UrlUnlessNameless(TextureURLs::ItemIconResized, slug, ImageSizes::Small),
        TextureKeeping::Versioned(BuildAssetBundleVersion));
}

TextureTask RemoteTextureUtil::LoadGameElementIcon(const std::string& slug, ImageSizes size) {
    return RemoteTextureLoader::LoadRemoteTexture(UrlUnlessNameless(TextureURLs::GameElementIcon, slug, size),
                                                  TextureKeeping::Versioned(BuildAssetBundleVersion));
}

// The default keeping applies here and to the other pictures below that pass none, so they are not
// written to disk.
TextureTask RemoteTextureUtil::LoadGameCoverPicture(const std::string& fileName, ImageSizes size) {
    return RemoteTextureLoader::LoadRemoteTexture(UrlUnlessNameless(TextureURLs::GameCoverPicture, fileName, size));
}

TextureTask RemoteTextureUtil::LoadAssetPackCoverPicture(const std::string& fileName, ImageSizes size) {
    return RemoteTextureLoader::LoadRemoteTexture(
        UrlUnlessNameless(TextureURLs::AssetPackCoverPicture, fileName, size));
}

TextureTask RemoteTextureUtil::LoadUserProfilePicture(const std::string& fileName, ImageSizes size) {
    return RemoteTextureLoader::LoadRemoteTexture(UrlUnlessNameless(TextureURLs::UserProfilePicture, fileName, size));
}

Task<bool> RemoteTextureUtil::LoadGameElementIcon(Ref<Image> image, const std::string& slug, ImageSizes size) {
    return RemoteTextureLoader::LoadRemoteTexture(image, UrlUnlessNameless(TextureURLs::GameElementIcon, slug, size),
                                                  TextureKeeping::Versioned(BuildAssetBundleVersion));
}

Task<bool> RemoteTextureUtil::LoadGameCoverPicture(Ref<Image> image, const std::string& fileName, ImageSizes size) {
    return RemoteTextureLoader::LoadRemoteTexture(image,
                                                  UrlUnlessNameless(TextureURLs::GameCoverPicture, fileName, size));
}

Task<bool> RemoteTextureUtil::LoadUserProfilePicture(Ref<Image> image, const std::string& fileName, ImageSizes size) {
    return RemoteTextureLoader::LoadRemoteTexture(image,
                                                  UrlUnlessNameless(TextureURLs::UserProfilePicture, fileName, size));
}

Task<bool> RemoteTextureUtil::LoadUserCoverPicture(Ref<Image> image, const std::string& fileName, ImageSizes size) {
    return RemoteTextureLoader::LoadRemoteTexture(image,
                                                  UrlUnlessNameless(TextureURLs::UserCoverPicture, fileName, size));
}

}  // namespace tavrik
