#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/game/hud/notes/trade_notes.h"
#include "ui/game/trade/trade_actions.h"

namespace tavrik {

class Button;
class Image;
class SceneObject;
class TextLabel;
class X_Asset;
struct ITradableProperties;

enum class ValidateTradeResultType {
    Valid = 0,
    InsufficientItems = 1,
    InsufficientCoins = 2,
    InsufficientPoints = 3,
    ItemInHands = 4
};

/// Whether a player can give what a trade asks in items and points. Coins and ads are checked where they are paid.
namespace ValidateTradeProvider {
/// 1 when an item is missing, else 4 when one is only held in the hands, else 0; or'ed with 3 for too few points.
int CanTrade(const X_Asset& player, const ITradableProperties& properties, float score);
bool HasItem(const X_Asset& player, const std::string& slug, int amount);
bool HasAllItems(const X_Asset& player, const ITradableProperties& properties);
bool AreAllItemsItemsAvailableInInventory(const X_Asset& player, const ITradableProperties& properties);
/// How many of the slug the player holds: a stack's count, or the entries of an item that does not stack.
int Progress(const X_Asset& player, const std::string& slug);
}  // namespace ValidateTradeProvider

/// One way to pay: a button with an optional amount.
class MenuTradeButton : public Component {
public:
    static void Describe(Fields<MenuTradeButton>& fields);
    /// An empty label keeps the template's text.
    void Initialize(bool active, bool interactive, const std::string& label);
    void SetInteractable(bool interactive);

    Ref<Button> button;
    Ref<TextLabel> label;
};

/// A required item's row: its icon and how many of it the player has, framed in the colour of success or failure.
class TradeMenuRequiredItem : public Component {
public:
    static void Describe(Fields<TradeMenuRequiredItem>& fields);
    void Initialize(const X_Asset& player, const std::string& slug, int amount);

    Ref<Image> frame;
    Ref<Image> icon;
    Ref<TextLabel> progress;
    Color successProgress;
    Color failProgress;
};

/// The confirmation after a trade, shown for a few seconds.
class TradePurchaseDialog : public Component {
public:
    static void Describe(Fields<TradePurchaseDialog>& fields);
    Task<> Show(std::string messageKey, double seconds, Ref<X_Asset> target);

    Ref<Image> icon;
    Ref<TextLabel> text;
};

/// What an asset costs in play, and the buttons that pay it: items, points, coins or a rewarded ad. A trade is paid
/// once: every button is locked from the click until the trade has failed or the menu has closed.
class TradableMenu : public UIPanel {
public:
    static constexpr const char* ConfirmEvent = "game_play_exchange_menu_confirm";

    static void Describe(Fields<TradableMenu>& fields);
    /// Opens the menu over the game for the asset, paid through the note.
    static void Open(X_Asset* asset, ActionNote_TradeMenu* note);

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override;

    void Initialize(X_Asset* asset);
    void ClickPoints();
    void ClickExchange();
    void ClickCoins();
    void ClickAds();
    void Close();

    bool IsBusy() const { return busy; }
    const std::vector<Ref<TradeMenuRequiredItem>>& Rows() const { return currentItems; }

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    void SetupButtons();
    /// The rows and the buttons, as the player now stands.
    void Refresh();
    void Lock();
    void Unlock();
    /// Locks the menu and runs the action; a failure unlocks it, a success finishes the trade.
    void Run(ITradeAction& action, Handler<bool> onResult);
    void OnTradeResult(bool success);
    void PayItems(bool withPoints);
    void OpenShopInstead();
    void Finish();
    Task<> CloseLater();
    bool IsCreator() const;

    Ref<Button> closeButton;
    double infoDialogDelay = 2;
    Ref<Image> assetImage;
    Ref<TextLabel> assetName;
    std::vector<Ref<SceneObject>> premiumElements;
    Ref<TradeMenuRequiredItem> requiredItemTemplate;
    Ref<SceneObject> requiredItemsContent;
    Ref<MenuTradeButton> pointsButton;
    Ref<MenuTradeButton> coinsButton;
    Ref<MenuTradeButton> adsButton;
    Ref<MenuTradeButton> exchangeButton;
    Ref<SceneObject> requiredItemsScrollList;
    Ref<SceneObject> arrow;
    Ref<SceneObject> orElement;
    Ref<SceneObject> separator;
    Ref<SceneObject> requiredItemsLayout;
    Ref<TradePurchaseDialog> purchaseDialog;

    Ref<X_Asset> targetAsset;
    std::shared_ptr<ITradableProperties> tradableProperties;
    Ref<X_Asset> currentPlayerAsset;
    TradableMenuData tradableData;
    std::vector<Ref<TradeMenuRequiredItem>> currentItems;
    std::unique_ptr<CoinsTradeAction> coinsTradeAction;
    std::unique_ptr<PointsTradeAction> pointsTradeAction;
    std::unique_ptr<AdsTradeAction> adsTradeAction;
    std::unique_ptr<ItemsTradeAction> itemsTradeAction;
    bool busy = false;
    bool finished = false;
    TaskHandle closing;
};

}  // namespace tavrik
