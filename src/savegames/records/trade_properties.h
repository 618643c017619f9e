#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/record.h"

// What a creator asks for a pickup or a gate, and what an asset drops. A record with its defaults counts as none.
namespace tavrik {

struct ResourceItemData {
    std::string itemSlug;
    int amount = 1;
    TAVRIK_RECORD(itemSlug, amount)
};

struct LootResourceItemData : ResourceItemData {
    int probability = 100;  ///< In percent, for each single copy.
    TAVRIK_DERIVED_RECORD(ResourceItemData, probability)
};

enum class ExchangeType { Invalid = -1, Item, Point, Premium };

/// The trade setting of older savegames. It is only read, and converted.
struct ExchangeProperties {
    ExchangeType exchangeType = ExchangeType::Invalid;
    bool isExchangeable = false;
    ResourceItemData exchangeItem;
    int pointsValue = 0;
    bool exchangeForAllPlayers = false;
    bool allowCoinsExchange = false;
    int premiumCoinsValue = 0;
    TAVRIK_RECORD(exchangeType, isExchangeable, exchangeItem, pointsValue, exchangeForAllPlayers, allowCoinsExchange,
                  premiumCoinsValue)

    bool IsSet() const { return isExchangeable && exchangeType != ExchangeType::Invalid; }
    void Clear() { *this = {.allowCoinsExchange = allowCoinsExchange}; }
};

/// A setting that its creator switches on and off.
struct IManuallyEnabledProperty {
    bool isManuallyEnabled = false;
};

/// What a player must give.
struct ITradableProperties : IManuallyEnabledProperty {
    virtual ~ITradableProperties() = default;
    ITradableProperties() = default;
    ITradableProperties(const ITradableProperties&) = default;
    ITradableProperties& operator=(const ITradableProperties&) = default;

    std::vector<ResourceItemData> exchangeItems;
    bool isAd = false;  ///< Watching an advert also pays.
    int coinsAmount = 0;
    int pointsAmount = 0;

    /// Switched on, with something to pay.
    virtual bool IsActive() const;
};

/// The price of opening a door or a portal.
struct LockableProperties : ITradableProperties {
    bool individualUnlock = false;  ///< It opens only for the player who paid.
    bool consumeResources = false;  ///< The items are taken, not only shown.
    TAVRIK_RECORD(exchangeItems, isAd, coinsAmount, pointsAmount, individualUnlock, consumeResources, isManuallyEnabled)

    static std::optional<LockableProperties> FromLegacyProperties(const ExchangeProperties& legacy);

    bool ExchangeForAllPlayers() const { return !individualUnlock; }
};

/// The price of a pickup.
struct NewExchangeProperties : ITradableProperties {
    TAVRIK_RECORD(isManuallyEnabled, exchangeItems, isAd, coinsAmount, pointsAmount)

    static std::optional<NewExchangeProperties> FromLegacyProperties(const ExchangeProperties& legacy);

    bool IsExchangeAssetsActive() const { return !exchangeItems.empty(); }
    bool IsExchangePointsActive() const { return pointsAmount > 0; }
};

/// The coin price of a premium pickup. It is always switched on, and has no other price.
struct PremiumExchangeProperties : ITradableProperties {
    TAVRIK_RECORD(coinsAmount)

    PremiumExchangeProperties() { isManuallyEnabled = true; }
    /// The price is at least 1.
    explicit PremiumExchangeProperties(int coins);

    bool IsActive() const override { return coinsAmount > 0; }
};

/// What an asset drops when it dies.
struct LootProperties : IManuallyEnabledProperty {
    std::vector<LootResourceItemData> lootItems;
    bool canAddToInventory = false;
    TAVRIK_RECORD(lootItems, canAddToInventory, isManuallyEnabled)

    bool IsActive() const { return isManuallyEnabled && !lootItems.empty(); }
};

}  // namespace tavrik
