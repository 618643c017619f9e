/*
 * Builds the addresses of pictures, most of them resized by the image service. A kind of picture
 * gives a directory and a file name, which are joined into a key; key and size are written as
 * JSON, turned into base 64 and put after the service's address. Payloads are remembered per
 * thread. Element icons take a detour through the catalogue, which may know another path for the
 * picture. The finished address is also the key of the texture cache, so a change to what is
 * written here makes stored pictures miss.
 */
#include "backend/pictures/texture_urls.h"

#include <unordered_map>

#include "catalogue/elements/game_element_cache.h"
#include "core/config/web_constants.h"
#include "engine/io/base64.h"
#include "engine/io/record.h"
#include "engine/platform/screen.h"

namespace tavrik {
namespace {

// The nesting mirrors the JSON that the image service reads: bucket and key name the stored
// picture, and edits.resize says what to do with it.
struct ResizeDescription {
    struct Resize {
        int width = 0;
        int height = 0;
        // The sizes below give only width and height, so this default holds for each of them.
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
            // Whole-number division: a screen 1081 wide gives 1081 by 540. The width is read at
            // each call, so the address changes with the screen.
            return {Screen::Width(), Screen::Width() / 2};
    }
    // Reached only by a value outside the enum; width and height are then 0.
    return {};
}

}  // namespace

std::string WebConstants::GetResizedImagePayload(ImageSizes size, const std::string& directoryPath,
                                                 const std::string& fileName) {
    // A screen asks for the same few pictures again and again, each of its rows and cards at every showing, and
    // writing a payload goes through the record's fields and base 64: so the payloads written are kept by size and key,
    // a few hundred at most before they start afresh.
    constexpr std::size_t MostKept = 512;
    // One map per thread, so no lock is needed and each thread fills its own.
    thread_local std::unordered_map<std::string, std::string> written;
    const ResizeDescription::Resize resize = ResizeTo(size);
    std::string key = directoryPath + fileName;
    // Uses the pixels rather than the enum, so Cover gets a new entry when the screen's width
    // changes. Small with "a/" and "b.png" gives "256x256 a/b.png".
    std::string writtenKey = std::to_string(resize.width) + 'x' + std::to_string(resize.height) + ' ' + key;
    if (const auto found = written.find(writtenKey); found != written.end()) {
        return found->second;
    }
    // This moves key away, so writtenKey has to be built before it.
    std::string payload = ToBase64(ToJsonText(ResizeDescription{.key = std::move(key), .edits = {resize}}));
    // With 512 entries kept, the next new payload empties the map and is then stored as its only
    // entry.
    if (written.size() >= MostKept) {
        written.clear();
    }
    written.emplace(std::move(writtenKey), payload);
    return payload;
}

std::string WebConstants::GetResizedImageURL(ImageSizes size, const std::string& directoryPath,
                                             const std::string& fileName) {
    return ImageHandlerURL() + GetResizedImagePayload(size, directoryPath, fileName);
}

// Goes by the slug alone and does not ask the catalogue, unlike the address below.
std::string WebConstants::GetResizedGameElementIconPayload(ImageSizes size, const std::string& slug) {
    return GetResizedImagePayload(size, GameElementsDirectory, slug);
}

std::string WebConstants::GetResizedGameElementIconURL(ImageSizes size, const std::string& slug) {
    if (const auto catalogue = GameElementCache::Instance()) {
        if (const GameElement* element = catalogue->GetCachedGameElement(slug)) {
            // The thumbnail already holds the whole key, so the file name stays empty. Without a
            // catalogue, or for an unknown slug, the key is the directory plus the slug; the same
            // slug can thus have two addresses, before and after the catalogue is there.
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

// Covers lie in the same directory as profile pictures, so only file name and size tell the
// addresses apart.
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
