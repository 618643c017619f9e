/*
 * Converts the old trade record into the newer gate and pickup prices, and decides when a price is
 * in force. Both conversions start from WithLegacyPrice, and each then adjusts one flag of its
 * own.
 */
#include "savegames/records/trade_properties.h"

#include <algorithm>

namespace tavrik {
namespace {

template <class Properties>
std::optional<Properties> WithLegacyPrice(const ExchangeProperties& legacy) {
    if (!legacy.IsSet()) {
        return std::nullopt;
    }
    Properties properties;
    if (legacy.exchangeType == ExchangeType::Item && !legacy.exchangeItem.itemSlug.empty()) {
        properties.exchangeItems.push_back(legacy.exchangeItem);
    }
    properties.coinsAmount = legacy.allowCoinsExchange ? legacy.premiumCoinsValue : 0;
    // Items and points exclude each other, but coins may join either: type Point with 50 points
    // and 20 allowed coins keeps both amounts.
    properties.pointsAmount = legacy.exchangeType == ExchangeType::Point ? legacy.pointsValue : 0;
    properties.isManuallyEnabled = true;
    return properties;
}

}  // namespace

bool ITradableProperties::IsActive() const {
    return isManuallyEnabled && (!exchangeItems.empty() || isAd || coinsAmount > 0 || pointsAmount > 0);
}

std::optional<LockableProperties> LockableProperties::FromLegacyProperties(const ExchangeProperties& legacy) {
    auto gate = WithLegacyPrice<LockableProperties>(legacy);
    if (gate) {
        gate->individualUnlock = !legacy.exchangeForAllPlayers;
    }
    return gate;
}

std::optional<NewExchangeProperties> NewExchangeProperties::FromLegacyProperties(const ExchangeProperties& legacy) {
    auto exchange = WithLegacyPrice<NewExchangeProperties>(legacy);
    if (exchange) {
        // IsActive needs the flag that WithLegacyPrice has switched on. A price that came out
        // empty, such as 0 points without coins, is switched off here.
        exchange->isManuallyEnabled = exchange->IsActive();
    }
    return exchange;
}

PremiumExchangeProperties::PremiumExchangeProperties(int coins) : PremiumExchangeProperties() {
    // A price of 0 or -5 becomes 1, so IsActive holds.
    coinsAmount = std::max(coins, 1);
}

}  // namespace tavrik
