#pragma once

#include "engine/math/color.h"
#include "ui/avatar/item_buy_menu.h"
#include "ui/game/hud/notes/action_note.h"

namespace tavrik {

class ActionNote_TradeMenu;
class Button;
class Image;
class TextLabel;

class X_GetPickedUp_Weapon;

/// Within a weapon's note: the price of a weapon that the user has not unlocked, and the way to buy it.
class ActionNote_BuyMenu : public Component, public IItemUnlockListener {
public:
    static void Describe(Fields<ActionNote_BuyMenu>& fields);

    bool isUnlocked = false;

    void Initialization(X_Asset* asset);
    void Buy();
    /// Picks the bought weapon up.
    void OnUnlockedItem(const GameItem& item) override;

private:
    Ref<TextLabel> priceText;
    Ref<X_Asset> asset;
    Ref<X_GetPickedUp_Weapon> weaponPickup;
};

/// Offers a weapon, and says how much stronger or weaker it is than the one in hand.
class ActionNote_PickupWeapon : public ActionNote {
public:
    static void Describe(Fields<ActionNote_PickupWeapon>& fields);

    bool CanPlayerHoldWeapon = false;

    void Initialization(X_Asset* asset) override;
    void OnPressed() override;

private:
    bool IsOffered() override;
    bool IsAble() const override { return CanPlayerHoldWeapon; }
    ActivationSet* Activation() const override;
    void Refresh() override;
    Task<> ShowWarning();

    /// Priced: a press opens the trade menu.
    bool HasPrice() const;

    Ref<Image> weaponIcon;
    Ref<ActionNote_BuyMenu> buyMenu;
    Ref<ActionNote_TradeMenu> tradeMenu;
    Ref<Image> arrow;
    Ref<SceneObject> deniedImage;
    Ref<TextLabel> damageText;
    Ref<TextLabel> warningText;
    float warningDuration = 1;
    float warningFadeDuration = 0.4f;
    Vector2 warningFadeLastPos;
    Color positiveColor;
    Color negativeColor;
    TaskHandle warning;
};

/// Offers a pickup that has a price.
class ActionNote_PickupExchange : public ActionNote {
public:
    static void Describe(Fields<ActionNote_PickupExchange>& fields);

    bool CanPlayerExchangeItem = false;

    void Initialization(X_Asset* asset) override;

private:
    bool IsOffered() override;
    bool IsAble() const override { return CanPlayerExchangeItem; }
    ActivationSet* Activation() const override;
    void Refresh() override;

    Ref<Button> button;
    Ref<Image> buttonImage;
    Ref<Image> itemIcon;
    Ref<SceneObject> deniedImage;
    Ref<SceneObject> premiumParticles;
    Ref<TextLabel> desktopInteractionText;
    Color positiveColor;
    Color purchaseColor;
    Ref<ActionNote_TradeMenu> actionNoteTradeMenu;
};

/// Offers to unlock a door or a portal.
class ActionNote_UnlockExchange : public ActionNote {
public:
    static void Describe(Fields<ActionNote_UnlockExchange>& fields);

    void Initialization(X_Asset* asset) override;

private:
    bool IsOffered() override;
    ActivationSet* Activation() const override;
    void Refresh() override;

    Ref<Button> button;
    Ref<Image> itemIcon;
    Ref<ActionNote_TradeMenu> actionNoteUnlockTradeMenu;
};

}  // namespace tavrik
