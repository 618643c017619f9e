#pragma once

#include <string>

namespace tavrik {

/// 256, 512 and 1024 pixels square, and a strip as wide as the screen and half as high.
enum class ImageSizes { Small, Medium, Large, Cover };

// The image service gives a stored picture cropped and scaled to a size. Its address is the service's, then a payload.
namespace WebConstants {

std::string GetResizedImagePayload(ImageSizes size, const std::string& directoryPath, const std::string& fileName);
std::string GetResizedImageURL(ImageSizes size, const std::string& directoryPath, const std::string& fileName);
std::string GetResizedGameElementIconPayload(ImageSizes size, const std::string& slug);
std::string GetResizedGameElementIconURL(ImageSizes size, const std::string& slug);

}  // namespace WebConstants

/// The address of each kind of picture.
namespace TextureURLs {

std::string ItemIconResized(const std::string& slug, ImageSizes size);
std::string GameElementIcon(const std::string& slug, ImageSizes size);
std::string GameCoverPicture(const std::string& fileName, ImageSizes size);
std::string AssetPackCoverPicture(const std::string& fileName, ImageSizes size);
std::string UserProfilePicture(const std::string& fileName, ImageSizes size);
std::string UserCoverPicture(const std::string& fileName, ImageSizes size);

// These two are not resized.
std::string ItemIcon(const std::string& slug);
std::string GameHeightmap(const std::string& bucketUrl, const std::string& fileName);

}  // namespace TextureURLs

}  // namespace tavrik
