#pragma once

#include <memory>
#include <string>

#include "backend/pictures/texture_urls.h"
#include "engine/io/date_time.h"
#include "engine/tasks/task.h"

namespace tavrik {

class Image;
class Texture;

/// How a downloaded picture is kept. By default it is kept in memory only.
struct TextureKeeping {
    /// On disk, until the version changes.
    static TextureKeeping Versioned(int version) { return {version, DateTime::Latest()}; }

    int cacheVersion = 0;
    DateTime expirationTime;  ///< It is only written to disk when this lies some minutes ahead.
};

/// Loads pictures by address: from memory, the disk or the built-in icons, and else from the network in up to five
/// attempts. After a cache hit the task is done at once. Textures are shared, so change only a copy.
class RemoteTextureLoader {
public:
    /// Null for an empty address and after a failure.
    static Task<std::shared_ptr<Texture>> LoadRemoteTexture(std::string url, TextureKeeping keeping = {});
    /// The image is transparent during a download, and stays so after a failure. Only the last picture asked for is put
    /// into it, so list cells may be reused. Gives whether this one was.
    static Task<bool> LoadRemoteTexture(Ref<Image> image, std::string url, TextureKeeping keeping = {});

    /// Releases one use of the picture in memory. Whoever still holds the texture keeps it.
    static void DestroyTexture(const std::string& key);
    static void ClearTextureCache();
};

/// The same for each kind of picture. Icons stay on disk, the others in memory. An empty name loads nothing.
namespace RemoteTextureUtil {

using TextureTask = Task<std::shared_ptr<Texture>>;

TextureTask LoadItemIconResized(const std::string& slug);
TextureTask LoadGameElementIcon(const std::string& slug, ImageSizes size);
TextureTask LoadGameCoverPicture(const std::string& fileName, ImageSizes size);
TextureTask LoadAssetPackCoverPicture(const std::string& fileName, ImageSizes size);
TextureTask LoadUserProfilePicture(const std::string& fileName, ImageSizes size);

Task<bool> LoadGameElementIcon(Ref<Image> image, const std::string& slug, ImageSizes size);
Task<bool> LoadGameCoverPicture(Ref<Image> image, const std::string& fileName, ImageSizes size);
Task<bool> LoadUserProfilePicture(Ref<Image> image, const std::string& fileName, ImageSizes size);
Task<bool> LoadUserCoverPicture(Ref<Image> image, const std::string& fileName, ImageSizes size);

inline void DestroyTexture(const std::string& key) {
    RemoteTextureLoader::DestroyTexture(key);
}

}  // namespace RemoteTextureUtil

}  // namespace tavrik
