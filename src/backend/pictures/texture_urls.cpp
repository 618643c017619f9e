#include "backend/pictures/texture_urls.h"

#include "catalogue/elements/game_element_cache.h"
#include "core/config/web_constants.h"
#include "engine/io/base64.h"
#include "engine/io/record.h"
#include "engine/platform/screen.h"

namespace tavrik {
namespace {

struct ResizeDescription {
    struct Resize {
        int width = 0;
        int height = 0;
        std::string fit = "cover";
        TAVRIK_RECORD(width, height, fit)
    };
    struct Edits {
        Resize resize;
        TAVRIK_RECORD(resize)
    };

    std::string bucket = "drellan-production";
    std::string key;
    Edits edits;
    TAVRIK_RECORD(bucket, key, edits)
};

ResizeDescription::Resize ResizeTo(ImageSizes size) {
    switch (size) {
        case ImageSizes::Small:
            return {256, 256};
        case ImageSizes::Medium:
            return {512, 512};
        case ImageSizes::Large:
            return {1024, 1024};
        case ImageSizes::Cover:
            return {Screen::Width(), Screen::Width() / 2};
    }
    return {};
}

}  // namespace

std::string WebConstants::GetResizedImagePayload(ImageSizes size, const std::string& directoryPath,
                                                 const std::string& fileName) {
    return ToBase64(ToJsonText(ResizeDescription{.key = directoryPath + fileName, .edits = {ResizeTo(size)}}));
}

std::string WebConstants::GetResizedImageURL(ImageSizes size, const std::string& directoryPath,
                                             const std::string& fileName) {
    return ImageHandlerURL() + GetResizedImagePayload(size, directoryPath, fileName);
}

std::string WebConstants::GetResizedGameElementIconPayload(ImageSizes size, const std::string& slug) {
    return GetResizedImagePayload(size, GameElementsDirectory, slug);
}

std::string WebConstants::GetResizedGameElementIconURL(ImageSizes size, const std::string& slug) {
    if (const auto catalogue = GameElementCache::Instance()) {
        if (const GameElement* element = catalogue->GetCachedGameElement(slug)) {
            return GetResizedImageURL(size, element->thumbnail, "");
        }
    }
    return GetResizedImageURL(size, GameElementsDirectory, slug);
}

std::string TextureURLs::ItemIconResized(const std::string& slug, ImageSizes size) {
    return WebConstants::GetResizedImageURL(size, WebConstants::GAME_ITEMS_URL_RESIZE, slug + ".png");
}

std::string TextureURLs::GameElementIcon(const std::string& slug, ImageSizes size) {
    return WebConstants::GetResizedGameElementIconURL(size, slug);
}

std::string TextureURLs::GameCoverPicture(const std::string& fileName, ImageSizes size) {
    return WebConstants::GetResizedImageURL(size, WebConstants::GameCoverDirectory, fileName);
}

std::string TextureURLs::AssetPackCoverPicture(const std::string& fileName, ImageSizes size) {
    return WebConstants::GetResizedImageURL(size, WebConstants::AssetPackCoverDirectory, fileName);
}

std::string TextureURLs::UserProfilePicture(const std::string& fileName, ImageSizes size) {
    return WebConstants::GetResizedImageURL(size, WebConstants::AvatarIconDirectory, fileName);
}

std::string TextureURLs::UserCoverPicture(const std::string& fileName, ImageSizes size) {
    return UserProfilePicture(fileName, size);
}

std::string TextureURLs::ItemIcon(const std::string& slug) {
    return WebConstants::GetItemTextureUrl(slug);
}

std::string TextureURLs::GameHeightmap(const std::string& bucketUrl, const std::string& fileName) {
    return bucketUrl + fileName;
}

}  // namespace tavrik
