/*
 * Tells which catalogue elements a savegame uses and strips the premium ones. Premium goes by the
 * catalogue's flag for a slug, a price by the terms stored in the single record, so removal leaves
 * a record that merely has a price.
 */
#include <algorithm>
#include <unordered_set>

#include "catalogue/elements/game_element_cache.h"
#include "core/diagnostics/logging.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"

namespace tavrik {
namespace {

const GameElement* ElementOf(const std::string& slug) {
    const auto catalogue = GameElementCache::Instance();
    return catalogue ? catalogue->GetCachedGameElement(slug) : nullptr;
}

}  // namespace

bool SaveGameController::IsPremium(const std::string& slug) {
    const GameElement* element = ElementOf(slug);
    // Without a catalogue no slug can be found, so only a miss in an existing one is logged.
    if (!element && GameElementCache::Instance()) {
        Logging::LogError("Unable to retrieve GameElement data for " + slug + " from the cache.");
    }
    // An unknown slug counts as not premium, so removal keeps its records.
    return element && element->isPremium;
}

bool SaveGameController::HasPremiumPrice(const SaveGameSceneAsset& record) {
    // Active terms with 0 coins and no ad are free, and 50 coins in inactive terms are no price
    // either.
    const auto costs = [](const ITradableProperties& terms) {
        return terms.IsActive() && (terms.coinsAmount > 0 || terms.isAd);
    };
    return costs(record.newExchangeProperties) || costs(record.lockableProperties) ||
           costs(record.premiumExchangeProperties);
}

std::vector<std::string> SaveGameController::GetAllAssetsUsedInSaveGame(const SaveGame& savegame) {
    std::vector<std::string> slugs;
    std::unordered_set<std::string> seen;
    // The first appearance sets the order: inventory a, b and scene b, c give a, b, c.
    const auto add = [&](const auto& record) {
        if (seen.insert(record.slug).second) {
            slugs.push_back(record.slug);
        }
    };
    std::ranges::for_each(savegame.inventoryAssets, add);
    std::ranges::for_each(savegame.assetsInScene, add);
    return slugs;
}

void SaveGameController::RemoveAllPremiumContentFromSaveGame(SaveGame& savegame) {
    const auto isPremium = [](const auto& record) { return IsPremium(record.slug); };
    std::erase_if(savegame.inventoryAssets, isPremium);
    std::erase_if(savegame.assetsInScene, isPremium);
    savegame.containsPremiumContent = false;
}

}  // namespace tavrik
