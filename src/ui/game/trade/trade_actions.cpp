/*
 * Carries out the four ways to pay for a trade: items, points, coins and a rewarded ad. The menu
 * calls Execute, and the action answers through Report with true or false. Items and points are
 * settled within the call, whereas coins, and ads for ordinary players, continue in a task stored
 * in the action. Failures that need an explanation open their alert or popup before reporting.
 */
#include "ui/game/trade/trade_actions.h"

#include "assets/gameplay/items/x_inventory.h"
#include "assets/model/x_asset.h"
#include "catalogue/elements/game_element_cache.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "economy/ads/ad_service.h"
#include "economy/wallet/economy_service.h"
#include "engine/tasks/clock.h"
#include "game/play/game_manager.h"
#include "savegames/records/trade_properties.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/trade/tradable_menu.h"

namespace tavrik {

namespace {

// Empty when no game is loaded, as CreatorId also is for a game without a user; the purchase and
// the ad view are then sent with that empty id.
std::string GameId() {
    return GameManager::CurrentGame ? GameManager::CurrentGame->id : "";
}

std::string CreatorId() {
    return GameManager::CurrentGame && GameManager::CurrentGame->user ? GameManager::CurrentGame->user->id : "";
}

/// A gate that only asks to be shown its price keeps the items and the points.
bool KeepsPrice(const ITradableProperties& properties) {
    // Properties of another type give a null cast and so false: their price is taken.
    const auto* lockable = dynamic_cast<const LockableProperties*>(&properties);
    return lockable && !lockable->consumeResources;
}

}  // namespace

void ItemsTradeAction::Execute(X_Asset&, X_Asset& currentPlayer, const ITradableProperties& properties) {
    // The validation was computed when the action was built. Only exactly 4 brings the unequip
    // hint; 7, an item in the hands plus too few points, fails below without it.
    if (validation == static_cast<int>(ValidateTradeResultType::ItemInHands)) {
        UiManager::ShowAlert(Localize("exchange_system.unequip_item.info"), 0, AlertNotificationTypeEnum::Warning);
        Report(false);
        return;
    }
    // The inventory is tested again because the stored result may be older than this call.
    // Rejecting every other code also means that a shortage of points stops the trade before an
    // item is removed.
    if (validation != static_cast<int>(ValidateTradeResultType::Valid) ||
        !ValidateTradeProvider::AreAllItemsItemsAvailableInInventory(currentPlayer, properties)) {
        Report(false);
        return;
    }
    if (!KeepsPrice(properties)) {
        for (const ResourceItemData& item : properties.exchangeItems) {
            // Checked above as free in the inventory, so this takes them all.
            currentPlayer.Inventory->RemoveItem(item.itemSlug, item.amount);
        }
    }
    Report(true);
}

void PointsTradeAction::Execute(X_Asset&, X_Asset&, const ITradableProperties& properties) {
    // A score of 120 and a price of 50 leave 70. A score equal to the price leaves 0 and still
    // pays; 9.5 against 10 leaves -0.5 and fails with the score untouched.
    const float left = GameManager::Score - static_cast<float>(properties.pointsAmount);
    if (left < 0) {
        Report(false);
        return;
    }
    if (!KeepsPrice(properties)) {
        GameManager::Score = left;
    }
    Report(true);
}

void CoinsTradeAction::Execute(X_Asset& targetAsset, X_Asset& currentPlayer, const ITradableProperties& properties) {
    // The price is passed as a plain number, so the task holds no reference to the properties
    // while it waits.
    purchase = Purchase(&targetAsset, &currentPlayer, properties.coinsAmount);
}

Task<> CoinsTradeAction::Purchase(Ref<X_Asset> target, Ref<X_Asset> player, int price) {
    const Ref<EconomyService> economy = EconomyService::Instance();
    // Starting from FailedUnknown lets a missing service take the same path as a failed purchase,
    // popup included.
    EconomyService::PurchaseResult result = EconomyService::PurchaseResult::FailedUnknown;
    if (economy) {
        const int alreadyBought = player ? ValidateTradeProvider::Progress(*player, target->slug) : 0;
        result =
            co_await economy->PurchaseItemInGame(GameId(), CreatorId(), target->slug, target->id, price, alreadyBought);
    }
    if (!target) {
        co_return;
    }
    switch (result) {
        case EconomyService::PurchaseResult::Success:
            Report(true);
            co_return;
        case EconomyService::PurchaseResult::FailedNotEnoughCoins: {
            const bool isLock = static_cast<bool>(target->Lockable);
            UiManager::OpenPanel<GenericNotificationPopup>(
                GenericNotificationData{.TitleLocaKey = "notification.error.not_enough_coins.title",
                                        .MessageLocaKey = isLock ? "notification.error.not_enough_coins.unlock_message"
                                                                 : "notification.error.not_enough_coins.trade_message",
                                        .ConfirmButtonLocaKey = "shop.get_coins.button",
                                        .ConfirmButtonCallback = TavrikProduct::IsStudio() ? Handler<>() : getCoins},
                {}, UiLayer::Popup, false);
            break;
        }
        case EconomyService::PurchaseResult::FailedUnknown:
            UiManager::OpenPanel<GenericNotificationPopup>(
                GenericNotificationData{.TitleLocaKey = "notification.error.title",
                                        .MessageLocaKey = "notification.payment_error.purchasing_unavailable",
                                        .ConfirmButtonLocaKey = "Ok"},
                {}, UiLayer::Popup, false);
            break;
    }
    // Both failures end here after their popup is opened, which unlocks the menu behind it.
    Report(false);
}

void AdsTradeAction::Execute(X_Asset& targetAsset, X_Asset&, const ITradableProperties&) {
    const Ref<GameElementCache> cache = GameElementCache::Instance();
    const GameElement* element = cache ? cache->GetCachedGameElement(targetAsset.slug) : nullptr;
    // Set before the branches because the creator's path and Watch both send it. A slug that is
    // not cached is sent as it stands.
    adSource = element ? element->id : targetAsset.slug;
    // The studio succeeds without a video or a recorded view. The game's creator also skips the
    // video, but the view is posted if the ad service exists.
    if (TavrikProduct::IsStudio()) {
        Report(true);
        return;
    }
    if (GameManager::IsCurrentPlayerTheGameCreator()) {
        if (const Ref<AdService> ads = AdService::Instance()) {
            ads->PostInGameAdsView(GameId(), CreatorId(), adSource);
        }
        Report(true);
        return;
    }
    watching = Watch();
}

Task<> AdsTradeAction::Watch() {
    const Ref<AdService> ads = AdService::Instance();
    if (!ads) {
        Report(false);
        co_return;
    }
    // The action is reused after a failure, so the flag is cleared before the video starts; a
    // leftover true would end the loop at once.
    rewarded = false;
    RewardedVideoAdController& video = ads->RewardedVideoAds();
    video.PlayRewardAds({this, [this] { rewarded = true; }}, AdPlacement);
    // The reward ends the wait even while the video is still playing. If the video stops, or never
    // starts, without the reward having come, the trade fails.
    while (video.IsPlayingAd() && !rewarded) {
        co_await NextFrame();
    }
    if (!rewarded) {
        Report(false);
        co_return;
    }
    // The view is posted only once the reward has been earned, so an abandoned video records none.
    ads->PostInGameAdsView(GameId(), CreatorId(), adSource);
    Report(true);
}

}  // namespace tavrik
