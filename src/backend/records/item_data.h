/*
 * Records for inventory items, each building on the one before: state, then description, then
 * stack. Each lists its own members and names its base for the rest, so a new member has to be
 * added to its list too.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "backend/records/data.h"

namespace tavrik {

struct GameElement;

/// The state of one inventory item.
struct ItemSyncData : Data {
    std::string slug;
    bool isEquipped = false;
    // Empty is different from load-out 0.
    std::optional<int> loadOutId;
    bool isPremiumAsset = false;
    bool isUsable = true;

    TAVRIK_DERIVED_RECORD(Data, slug, isEquipped, loadOutId, isPremiumAsset, isUsable)
};

struct ItemData : ItemSyncData {
    std::string name;
    std::string assetName;
    std::optional<int> CustomPoints;
    // A separate member from isUsable in the base; only the first letter differs, and both are
    // recorded.
    bool IsUsable = true;

    TAVRIK_DERIVED_RECORD(ItemSyncData, name, assetName, CustomPoints, IsUsable)
};

struct ItemStackData : ItemData {
    int stackCount = 0;
    bool isStackable = false;

    TAVRIK_DERIVED_RECORD(ItemData, stackCount, isStackable)
};

struct CollectionGameElements {
    std::vector<std::shared_ptr<GameElement>> elements;

    TAVRIK_RECORD(elements)
};

}  // namespace tavrik
