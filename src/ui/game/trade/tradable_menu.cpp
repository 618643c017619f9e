/*
 * Draws the menu that sells an asset during play and carries out the payment. Open hands the asset
 * to the UI manager, ShowRoutine copies that data, and Initialize finds the payer and the price,
 * which Refresh turns into rows and buttons. A click locks the menu and runs a trade action, whose
 * result arrives in OnTradeResult: a failure unlocks and redraws, a success goes to Finish, which
 * shows the confirmation and closes after a delay. The flags busy and finished decide whether a
 * click or a close is accepted. The checks in ValidateTradeProvider serve both the buttons and the
 * trade actions.
 */
#include "ui/game/trade/tradable_menu.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/model/asset_roles.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "backend/pictures/remote_texture_loader.h"
#include "backend/records/item_data.h"
#include "catalogue/elements/game_element_cache.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "savegames/records/trade_properties.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shop/shop_screen.h"

namespace tavrik {

namespace {

/// The catalogue's title, which the player knows the asset by.
std::string DisplayName(const X_Asset& asset) {
    // Falls back from the cached title to the asset's own Name and then to assetName, so neither a
    // missing cache nor an empty title is an error.
    const Ref<GameElementCache> cache = GameElementCache::Instance();
    if (const GameElement* element = cache ? cache->GetCachedGameElement(asset.slug) : nullptr;
        element && !element->title.empty()) {
        return element->title;
    }
    return asset.Name.empty() ? asset.assetName : asset.Name;
}

}  // namespace

namespace ValidateTradeProvider {

// An equipped item counts as owned here, unlike in AreAllItemsItemsAvailableInInventory. The gap
// between the two tests is how CanTrade recognises an item that is still in the player's hands.
bool HasItem(const X_Asset& player, const std::string& slug, int amount) {
    if (!player.Inventory) {
        return false;
    }
    const ItemsAvailabilityStatus status = player.Inventory->GetItemsAvailabilityStatus(slug, amount);
    return status == ItemsAvailabilityStatus::Available || status == ItemsAvailabilityStatus::Equipped;
}

// True for an empty list, so a price in points alone passes the item checks even for a player
// without an inventory.
bool HasAllItems(const X_Asset& player, const ITradableProperties& properties) {
    return std::ranges::all_of(properties.exchangeItems, [&](const ResourceItemData& item) {
        return HasItem(player, item.itemSlug, item.amount);
    });
}

bool AreAllItemsItemsAvailableInInventory(const X_Asset& player, const ITradableProperties& properties) {
    return std::ranges::all_of(properties.exchangeItems, [&](const ResourceItemData& item) {
        return player.Inventory && player.Inventory->GetItemsAvailabilityStatus(item.itemSlug, item.amount) ==
                                       ItemsAvailabilityStatus::Available;
    });
}

int CanTrade(const X_Asset& player, const ITradableProperties& properties, float score) {
    int result = static_cast<int>(ValidateTradeResultType::Valid);
    if (!HasAllItems(player, properties)) {
        result = static_cast<int>(ValidateTradeResultType::InsufficientItems);
    } else if (!AreAllItemsItemsAvailableInInventory(player, properties)) {
        result = static_cast<int>(ValidateTradeResultType::ItemInHands);
    }
    // With a price of 10 and a score of 9.5, free items give 0 | 3 = 3 and an item in the hands
    // gives 4 | 3 = 7. The or sets both low bits, so the result can be neither 0 nor 4, the two
    // values that SetupButtons accepts as payable.
    if (properties.pointsAmount != 0 && score < static_cast<float>(properties.pointsAmount)) {
        result |= static_cast<int>(ValidateTradeResultType::InsufficientPoints);
    }
    return result;
}

// Besides filling the rows of the menu, this count goes to the economy service as the number
// already bought, so a change here also changes what a coin purchase sends.
int Progress(const X_Asset& player, const std::string& slug) {
    if (!player.Inventory) {
        return 0;
    }
    const ItemStackData* stack = player.Inventory->GetItemStackInfo(slug);
    if (!stack) {
        return 0;
    }
    return stack->isStackable ? stack->stackCount : static_cast<int>(player.Inventory->GetItemsBySlug(slug).size());
}

}  // namespace ValidateTradeProvider

TAVRIK_REGISTER(MenuTradeButton);
TAVRIK_REGISTER(TradeMenuRequiredItem);
TAVRIK_REGISTER(TradePurchaseDialog);
TAVRIK_REGISTER(TradableMenu);

void MenuTradeButton::Describe(Fields<MenuTradeButton>& fields) {
    fields.Required("button", &MenuTradeButton::button);
    fields.Add("label", &MenuTradeButton::label);
}

// The label is optional and is checked, while the button is registered as required and used
// without a check.
void MenuTradeButton::Initialize(bool active, bool interactive, const std::string& text) {
    button->SetInteractable(interactive);
    sceneObject->SetActive(active);
    if (label && !text.empty()) {
        label->SetPlainText(text);
    }
}

void MenuTradeButton::SetInteractable(bool interactive) {
    button->SetInteractable(interactive);
}

void TradeMenuRequiredItem::Describe(Fields<TradeMenuRequiredItem>& fields) {
    fields.Required("frame", &TradeMenuRequiredItem::frame);
    fields.Required("icon", &TradeMenuRequiredItem::icon);
    fields.Required("progress", &TradeMenuRequiredItem::progress);
    fields.Add("successProgress", &TradeMenuRequiredItem::successProgress);
    fields.Add("failProgress", &TradeMenuRequiredItem::failProgress);
}

void TradeMenuRequiredItem::Initialize(const X_Asset& player, const std::string& slug, int amount) {
    sceneObject->name = slug;
    RemoteTextureUtil::LoadGameElementIcon(icon, slug, ImageSizes::Small);
    const int count = ValidateTradeProvider::Progress(player, slug);
    progress->SetPlainText(std::to_string(count) + "/" + std::to_string(amount));
    // Holding 2 of 3 shows "2/3" in failProgress; 3 of 3 or more shows successProgress.
    frame->color = count < amount ? failProgress : successProgress;
}

void TradePurchaseDialog::Describe(Fields<TradePurchaseDialog>& fields) {
    fields.Required("icon", &TradePurchaseDialog::icon);
    fields.Required("text", &TradePurchaseDialog::text);
}

// The key is taken by value because the coroutine outlives the call that starts it, and a
// reference to the caller's temporary string would dangle after the wait. Without a target the
// dialog keeps the icon and text it had.
Task<> TradePurchaseDialog::Show(std::string messageKey, double seconds, Ref<X_Asset> target) {
    if (target) {
        icon->sprite = target->icon;
        text->SetText(Localize(messageKey, {{"0", DisplayName(*target)}}));
    }
    sceneObject->SetActive(true);
    co_await RealSeconds(seconds);
    // The dialog's object may be destroyed during the wait, so it is checked again before it is
    // hidden.
    if (sceneObject) {
        sceneObject->SetActive(false);
    }
}

void TradableMenu::Describe(Fields<TradableMenu>& fields) {
    fields.Base<UIPanel>();
    fields.Required("closeButton", &TradableMenu::closeButton);
    fields.Add("infoDialogDelay", &TradableMenu::infoDialogDelay);
    fields.Required("assetImage", &TradableMenu::assetImage);
    fields.Required("assetName", &TradableMenu::assetName);
    fields.Add("premiumElements", &TradableMenu::premiumElements);
    fields.Required("requiredItemTemplate", &TradableMenu::requiredItemTemplate);
    fields.Add("requiredItemsContent", &TradableMenu::requiredItemsContent);
    fields.Required("pointsButton", &TradableMenu::pointsButton);
    fields.Required("coinsButton", &TradableMenu::coinsButton);
    fields.Required("adsButton", &TradableMenu::adsButton);
    fields.Required("exchangeButton", &TradableMenu::exchangeButton);
    fields.Required("requiredItemsScrollList", &TradableMenu::requiredItemsScrollList);
    fields.Required("arrow", &TradableMenu::arrow);
    fields.Required("orElement", &TradableMenu::orElement);
    fields.Required("separator", &TradableMenu::separator);
    fields.Required("requiredItemsLayout", &TradableMenu::requiredItemsLayout);
    fields.Required("purchaseDialog", &TradableMenu::purchaseDialog);
    // The click handlers are registered here under plain strings, and Initialize does not attach
    // them to the buttons. Renaming a method leaves its string as it was.
    fields.Method("ClickPoints", &TradableMenu::ClickPoints);
    fields.Method("ClickExchange", &TradableMenu::ClickExchange);
    fields.Method("ClickCoins", &TradableMenu::ClickCoins);
    fields.Method("ClickAds", &TradableMenu::ClickAds);
    fields.Method("Close", &TradableMenu::Close);
}

// An asset without tradable properties opens nothing. The note travels in the panel's data and is
// used again in Finish, once the trade is paid.
void TradableMenu::Open(X_Asset* asset, ActionNote_TradeMenu* note) {
    if (!asset || !asset->GetTradableProperties()) {
        return;
    }
    UiManager::OpenPanel<TradableMenu>(TradableMenuData{.ExchangeItem = asset, .ActionNote = note}, UiLayer::Popup);
}

Task<> TradableMenu::ShowRoutine() {
    state = PanelStates::Transition;
    // The data is copied into a member because Finish needs the note and OpenShopInstead needs the
    // whole record long after the menu has been shown.
    if (const auto* data = UIData.As<TradableMenuData>()) {
        tradableData = *data;
    }
    sceneObject->SetActive(true);
    Initialize(tradableData.ExchangeItem.Get());
    co_await NextFrame();
    state = PanelStates::Active;
}

Task<> TradableMenu::HideRoutine() {
    // Dropping the actions drops a payment under way with them.
    coinsTradeAction.reset();
    pointsTradeAction.reset();
    adsTradeAction.reset();
    itemsTradeAction.reset();
    // Ends a delayed close that is still waiting, which could otherwise hide a menu that has been
    // opened again.
    closing.Stop();
    busy = false;
    co_await UIPanel::HideRoutine();
}

// Escape can still arrive while Lock has disabled the close button, so it goes through Close,
// where the busy test applies to both.
void TradableMenu::ConsumeEscapeKey() {
    Close();
}

void TradableMenu::Close() {
    // A payment under way finishes or fails on its own; leaving then would lose its outcome.
    if (!busy || finished) {
        Hide();
    }
}

bool TradableMenu::IsCreator() const {
    return GameManager::IsCurrentPlayerTheGameCreator();
}

void TradableMenu::Initialize(X_Asset* asset) {
    targetAsset = asset;
    busy = false;
    finished = false;
    purchaseDialog->sceneObject->SetActive(false);
    // The payer is what RiderOrSelf returns for the current player asset. The item checks, the
    // rows and the payments all use this one asset through currentPlayerAsset.
    X_Asset* player = X_Assets::CurrentPlayerAsset ? &Combatant::RiderOrSelf(*X_Assets::CurrentPlayerAsset) : nullptr;
    currentPlayerAsset = player;
    tradableProperties = asset ? asset->GetTradableProperties() : nullptr;
    // The code after this point, Refresh and SetupButtons included, dereferences the asset, the
    // price and the player without further checks.
    if (!asset || !tradableProperties || !player) {
        Hide();
        return;
    }
    assetImage->sprite = asset->icon;
    assetName->SetPlainText(DisplayName(*asset));
    const bool isPremium = dynamic_cast<const PremiumExchangeProperties*>(tradableProperties.get()) != nullptr;
    for (const Ref<SceneObject>& element : premiumElements) {
        if (element) {
            element->SetActive(isPremium);
        }
    }
    // These three actions live as long as the menu is shown and are reused after a failed attempt.
    // The items action is missing here because it is built at the click, from the validation
    // result of that moment. The handler given to the coins action is what its "not enough coins"
    // popup can call.
    coinsTradeAction = std::make_unique<CoinsTradeAction>(Handler<>(this, [this] { OpenShopInstead(); }));
    pointsTradeAction = std::make_unique<PointsTradeAction>();
    adsTradeAction = std::make_unique<AdsTradeAction>();
    Refresh();
}

// Rebuilds every row instead of updating it, so it can run again after a failed payment. The old
// rows are destroyed at once, before the new ones are added. Both callers make sure that the price
// and the player exist.
void TradableMenu::Refresh() {
    X_Asset* player = currentPlayerAsset.Get();
    for (const Ref<TradeMenuRequiredItem>& row : currentItems) {
        if (row) {
            DestroyNow(row->sceneObject);
        }
    }
    currentItems.clear();
    for (const ResourceItemData& item : tradableProperties->exchangeItems) {
        // The content object is optional; without it the rows go beside the template, under the
        // same parent.
        Transform* content =
            requiredItemsContent ? requiredItemsContent->transform : requiredItemTemplate->transform->Parent().Get();
        const Ref<TradeMenuRequiredItem> row = Instantiate(requiredItemTemplate, content);
        row->sceneObject->SetActive(true);
        row->Initialize(*player, item.itemSlug, item.amount);
        currentItems.push_back(row);
    }
    SetupButtons();
}

void TradableMenu::SetupButtons() {
    const ITradableProperties& properties = *tradableProperties;
    const int result = ValidateTradeProvider::CanTrade(*currentPlayerAsset, properties, GameManager::Score);
    // An item held in the hands leaves the button clickable on purpose: the click then reaches
    // ItemsTradeAction, which tells the player to unequip it. A disabled button would give no such
    // hint.
    const bool canPay = result == static_cast<int>(ValidateTradeResultType::Valid) ||
                        result == static_cast<int>(ValidateTradeResultType::ItemInHands);
    const bool hasItems = !properties.exchangeItems.empty();
    const bool hasPoints = properties.pointsAmount > 0;
    const bool hasCoins = properties.coinsAmount > 0;
    const bool free = IsCreator();
    // When a price has points, this button pays the items as well. A price of 3 items and 50
    // points shows only this one, labelled "50", while the exchange button serves prices in items
    // without points.
    pointsButton->Initialize(hasPoints, canPay, hasPoints ? std::to_string(properties.pointsAmount) : "");
    // Coins and ads stay clickable whatever the player holds, since canPay covers only items and
    // points.
    coinsButton->Initialize(hasCoins, true,
                            free ? Localize("exchange_menu.free.button") : std::to_string(properties.coinsAmount));
    adsButton->Initialize(properties.isAd, true,
                          free || TavrikProduct::IsStudio() ? Localize("exchange_menu.free.button")
                                                            : Localize("trade_menu.exchange.button"));
    exchangeButton->Initialize(!hasPoints && hasItems, canPay, "");
    requiredItemsScrollList->SetActive(hasItems);
    arrow->SetActive(hasItems || hasPoints);
    orElement->SetActive(hasCoins && (hasItems || hasPoints || properties.isAd));
    // A price in coins alone, or an ad alone, hides the price layout and its separator, because
    // the button itself says what is asked.
    const bool showsPrice = hasItems || hasPoints || (!hasCoins && !properties.isAd);
    requiredItemsLayout->SetActive(showsPrice);
    separator->SetActive(showsPrice);
}

void TradableMenu::Lock() {
    busy = true;
    for (const Ref<MenuTradeButton>& button : {pointsButton, coinsButton, adsButton, exchangeButton}) {
        button->SetInteractable(false);
    }
    closeButton->SetInteractable(false);
}

// Does not enable the payment buttons itself. Refresh does so through SetupButtons, which tests
// the price again, so a button the player cannot afford stays disabled.
void TradableMenu::Unlock() {
    busy = false;
    closeButton->SetInteractable(true);
    if (targetAsset && tradableProperties && currentPlayerAsset) {
        Refresh();
    }
}

// The action may still carry the listener of an earlier failed attempt, so the listeners are
// cleared first; otherwise one result would be handled twice. Callers must have called Lock, as
// this does not.
void TradableMenu::Run(ITradeAction& action, Handler<bool> onResult) {
    action.OnTradeResult.Clear();
    action.OnTradeResult.Add(onResult);
    action.Execute(*targetAsset, *currentPlayerAsset, *tradableProperties);
}

// A success leaves the menu locked, so no second payment can start while the confirmation is
// showing.
void TradableMenu::OnTradeResult(bool success) {
    if (success) {
        Finish();
    } else {
        Unlock();
    }
}

void TradableMenu::PayItems(bool withPoints) {
    if (busy || !targetAsset || !currentPlayerAsset || !tradableProperties) {
        return;
    }
    Lock();
    // Checked again at the click, so that the items and the points go together or not at all: the points are
    // part of that check, and nothing else runs between the two payments.
    itemsTradeAction = std::make_unique<ItemsTradeAction>(
        ValidateTradeProvider::CanTrade(*currentPlayerAsset, *tradableProperties, GameManager::Score));
    // The points are charged only after the items action has reported success. A price in points
    // alone takes the same route, with an empty item list that passes and removes nothing.
    Run(*itemsTradeAction, {this, [this, withPoints](bool paid) {
                                if (paid && withPoints) {
                                    Run(*pointsTradeAction, {this, &TradableMenu::OnTradeResult});
                                } else {
                                    OnTradeResult(paid);
                                }
                            }});
}

void TradableMenu::ClickPoints() {
    PayItems(true);
}

void TradableMenu::ClickExchange() {
    PayItems(false);
}

void TradableMenu::ClickCoins() {
    // Initialize creates the action only after it has found a price, which Run dereferences.
    if (busy || !targetAsset || !currentPlayerAsset || !coinsTradeAction) {
        return;
    }
    Lock();
    Run(*coinsTradeAction, {this, &TradableMenu::OnTradeResult});
}

void TradableMenu::ClickAds() {
    if (busy || !targetAsset || !currentPlayerAsset || !adsTradeAction) {
        return;
    }
    Lock();
    Run(*adsTradeAction, {this, &TradableMenu::OnTradeResult});
}

void TradableMenu::OpenShopInstead() {
    // The shop goes over the game, its controls and this menu; the menu comes back as it then stands when the shop
    // closes, so that coins just bought can pay.
    const TradableMenuData reopen = tradableData;
    Hide();
    UiManager::OpenPanel<ShopScreen>(ShopScreenUiData{},
                                     {this,
                                      [reopen] {
                                          if (reopen.ExchangeItem && GameManager::IsRunning()) {
                                              UiManager::OpenPanel<TradableMenu>(reopen, UiLayer::Popup);
                                          }
                                      }},
                                     UiLayer::BelowPopup);
}

void TradableMenu::Finish() {
    // From here Close works although busy is still true, so Escape can dismiss the confirmation
    // before its delay ends.
    finished = true;
    const bool isLock = targetAsset && static_cast<bool>(targetAsset->Lockable);
    KeepRunning(
        purchaseDialog->Show(isLock ? "exchange_system.asset_unlocked" : "exchange_system.asset_added_to_inventory",
                             infoDialogDelay, targetAsset));
    if (tradableData.ActionNote) {
        tradableData.ActionNote->OnUnlockedItem();
    }
    TavrikAnalytics::LogEvent(ConfirmEvent);
    // Both waits use infoDialogDelay, so the menu goes when the dialog does. This one is kept in a
    // member so that HideRoutine can stop it if the player leaves earlier.
    closing = CloseLater();
}

Task<> TradableMenu::CloseLater() {
    co_await RealSeconds(infoDialogDelay);
    Hide();
}

}  // namespace tavrik
