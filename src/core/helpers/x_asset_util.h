#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_element.h"

/// The rules of slugs: the lower-case names, such as "x_teen_boy", of an asset, its bundle and its texts. Case matters.
namespace tavrik::XAssetUtil {

/// Anything but the empty text and the bare texture prefix.
bool IsValidSlug(std::string_view slug);
bool IsAvatarSlug(std::string_view slug);
bool IsTemplateSlug(std::string_view slug);
/// Takes the invalid ones out of the list, and gives them.
std::vector<std::string> RemoveInvalidSlugs(std::vector<std::string>& slugs);

bool IsTextureSlug(std::string_view slug);
std::string GetTextureNameFromSlug(std::string_view slug);
std::string TextureNameToSlug(std::string_view textureName);

/// "X_Teen_Boy" for "x_teen_boy".
std::string SlugToTitleCase(std::string_view slug);
/// What the main object of the slug's bundle is called.
std::string GetAssetNameFromSlug(std::string_view slug);

std::string ToPickupSlug(std::string_view slug);
std::string ToNonPickupSlug(std::string_view slug);
/// Like ToNonPickupSlug, but it cuts the end off wherever the slug holds the suffix.
std::string CleanSlug(std::string_view dirtySlug);

// These give today's name for one that old savegames hold, and any other unchanged.
std::string FilterAssetName(std::string_view assetName);
std::string FilterAssetBundleSlug(std::string_view bundleSlug);
std::string FilterAssetBundleTitle(std::string_view title);

/// Fills the list with the components of that role on the asset's object and its active descendants, but not with the
/// asset itself.
template <class Role>
void PopulateListOfInterfacesFromChildren(std::vector<Ref<Role>>& list, const SceneElement& asset) {
    list = asset.GetComponentsInChildren<Role>();
    std::erase_if(list, [&](const Ref<Role>& role) { return role.InstanceId() == asset.InstanceId(); });
}

}  // namespace tavrik::XAssetUtil
