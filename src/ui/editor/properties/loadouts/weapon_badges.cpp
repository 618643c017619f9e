/*
 * Turns the weapon's slug into its pickup slug, then asks the pack service and the element cache
 * about that pickup.
 */
#include "ui/editor/properties/loadouts/weapon_badges.h"

#include "catalogue/elements/game_element_cache.h"
#include "core/helpers/x_asset_util.h"
#include "economy/packs/asset_pack_service.h"

namespace tavrik {

WeaponBadges BadgesOfWeapon(const std::string& weaponSlug) {
    WeaponBadges badges;
    const std::string slug = XAssetUtil::ToPickupSlug(weaponSlug);
    // Either service may be null; its badge then keeps the default, an empty id or false.
    if (const Ref<AssetPackService> packs = AssetPackService::Instance()) {
        badges.AssetPackId = packs->AssetPackCache.GetAssetPackFromGameElement(slug).value_or("");
    }
    if (const Ref<GameElementCache> cache = GameElementCache::Instance()) {
        const GameElement* element = cache->GetCachedGameElement(slug);
        badges.IsProAsset = element && element->isProAsset;
    }
    return badges;
}

}  // namespace tavrik
