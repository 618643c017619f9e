/*
 * Builds a pack item from a slug alone, deriving the asset name from it.
 */
#include "catalogue/bundles/pack_item.h"

#include "core/helpers/x_asset_util.h"

namespace tavrik {

PackItem PackItem::WithSlug(const std::string& slug) {
    return {.slug = slug, .assetName = XAssetUtil::GetAssetNameFromSlug(slug)};
}

}  // namespace tavrik
