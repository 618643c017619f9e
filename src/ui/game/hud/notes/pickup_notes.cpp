/*
 * Decides what the notes for weapons, priced pickups and locks show and what a press on them does.
 * Initialization ties a note and its nested menus to an asset, IsOffered says whether there is
 * something to offer, and Refresh brings the picture up to date. Refresh also stores whether the
 * player can hold the weapon, and the press handler relies on that stored answer. A purchase comes
 * back through OnUnlockedItem, which finishes it by picking the weapon up.
 */
#include "ui/game/hud/notes/pickup_notes.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/elements/custom_item_list.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/helpers/control_utils.h"
#include "core/messages/conditions.h"
#include "engine/animation/tween.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "savegames/records/trade_properties.h"
#include "ui/game/gui.h"
#include "ui/game/hud/notes/trade_notes.h"

namespace tavrik {

namespace {

bool HasPremiumPrice(const X_GetPickedUp& pickup) {
    return pickup.PremiumExchangeProperties && pickup.PremiumExchangeProperties->IsActive();
}

// Either kind of price is enough. Properties that exist but are not active count as no price.
bool HasPrice(const X_GetPickedUp& pickup) {
    return HasPremiumPrice(pickup) ||
           (pickup.NewPickupExchangeProperties && pickup.NewPickupExchangeProperties->IsActive());
}

// The player needs a CharacterAsset, which is dereferenced untested.
bool CanHold(const X_FactionAsset& player, const X_GetPickedUp_Weapon& pickup) {
    return player.CharacterAsset->CanEquipThisWeapon(pickup.GetWeaponSlug());
}

}  // namespace

TAVRIK_REGISTER(ActionNote_BuyMenu);

void ActionNote_BuyMenu::Describe(Fields<ActionNote_BuyMenu>& fields) {
    fields.Required("priceText", &ActionNote_BuyMenu::priceText);
    fields.Method("Buy", &ActionNote_BuyMenu::Buy);
}

// An asset without a weapon pickup counts as unlocked, so the price lookup below is not reached
// for it and the menu stays hidden.
void ActionNote_BuyMenu::Initialization(X_Asset* pickupAsset) {
    asset = pickupAsset;
    weaponPickup = pickupAsset->GetPickedUpWeapon;
    X_Weapon* weapon = weaponPickup ? weaponPickup->FindWeapon() : nullptr;
    if (weaponPickup && Gui::IsEditorMode()) {
        // This marks the pickup itself, not just the note, so it stays unlocked for whatever reads
        // it later.
        weaponPickup->IsUnlocked = true;
    }
    isUnlocked = !weaponPickup || weaponPickup->IsUnlocked || CustomItemList::IsWeaponUnlocked(weapon);
    sceneObject->SetActive(!isUnlocked);
    if (!isUnlocked) {
        priceText->SetPlainText(std::to_string(CustomItemList::GetWeaponPrice(weapon)));
    }
}

// Does nothing when there is no pickup, no weapon, or no catalogue entry for the weapon. Otherwise
// the buy menu gets this component as its listener, and OnUnlockedItem takes over from there.
void ActionNote_BuyMenu::Buy() {
    X_Weapon* weapon = weaponPickup ? weaponPickup->FindWeapon() : nullptr;
    if (const GameItem* item = weapon ? CustomItemList::GetWeapon(weapon->Type, weapon->slug) : nullptr) {
        ItemBuyMenu::Show(*item, asset->icon, this);
    }
}

// The item passed in is ignored, since the listener already knows its own pickup. With isUnlocked
// set, the next press on the weapon's note goes past the buy menu to the plain pickup.
void ActionNote_BuyMenu::OnUnlockedItem(const GameItem&) {
    isUnlocked = true;
    sceneObject->SetActive(false);
    if (!weaponPickup) {
        return;
    }
    weaponPickup->IsUnlocked = true;
    // With no living player the weapon stays where it is, but unlocked, so it can be taken later
    // without paying again.
    if (const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset; player && !player->IsDead()) {
        weaponPickup->PickUp(player.Get());
    }
}

TAVRIK_REGISTER(ActionNote_PickupWeapon);

// The two nested menus are registered with Add and tested for null before use. The Required
// references are dereferenced without a test, so a new optional one needs its own check.
void ActionNote_PickupWeapon::Describe(Fields<ActionNote_PickupWeapon>& fields) {
    fields.Base<ActionNote>();
    fields.Required("weaponIcon", &ActionNote_PickupWeapon::weaponIcon);
    fields.Add("buyMenu", &ActionNote_PickupWeapon::buyMenu);
    fields.Required("arrow", &ActionNote_PickupWeapon::arrow);
    fields.Required("deniedImage", &ActionNote_PickupWeapon::deniedImage);
    fields.Required("damageText", &ActionNote_PickupWeapon::damageText);
    fields.Required("warningText", &ActionNote_PickupWeapon::warningText);
    fields.Add("warningDuration", &ActionNote_PickupWeapon::warningDuration);
    fields.Add("warningFadeDuration", &ActionNote_PickupWeapon::warningFadeDuration);
    fields.Add("warningFadeLastPos", &ActionNote_PickupWeapon::warningFadeLastPos);
    fields.Add("positiveColor", &ActionNote_PickupWeapon::positiveColor);
    fields.Add("negativeColor", &ActionNote_PickupWeapon::negativeColor);
    fields.Add("tradeMenu", &ActionNote_PickupWeapon::tradeMenu);
}

void ActionNote_PickupWeapon::Initialization(X_Asset* asset) {
    // HasPrice() below looks at the Asset member, not at this parameter, so keep the base
    // initialization ahead of it.
    ActionNote::Initialization(asset);
    weaponIcon->sprite = asset->icon;
    warningText->SetEnabled(false);
    if (tradeMenu && HasPrice()) {
        tradeMenu->Initialization(asset);
    }
    if (buyMenu) {
        buyMenu->Initialization(asset);
    }
}

bool ActionNote_PickupWeapon::IsOffered() {
    return LivingPlayerCharacter() && (Asset->GetPickedUp->IsUsable || Asset->GetPickedUp->IsInventoryAsset);
}

// Hands out the address of a shared set, not a copy. The three kinds of note here each point to a
// different one.
ActivationSet* ActionNote_PickupWeapon::Activation() const {
    return &ActivationHandler::PickupWeaponNotification;
}

// Needs a living player and a weapon pickup, as both are dereferenced. The answer kept in
// CanPlayerHoldWeapon steers OnPressed and IsAble until the next refresh.
void ActionNote_PickupWeapon::Refresh() {
    const Ref<X_FactionAsset> player = LivingPlayerCharacter();
    X_GetPickedUp_Weapon& pickup = *Asset->GetPickedUpWeapon;
    CanPlayerHoldWeapon = CanHold(*player, pickup);
    deniedImage->SetActive(!CanPlayerHoldWeapon);
    // Switches the arrow's parent, so whatever else sits under that parent appears and disappears
    // with it.
    arrow->transform->Parent()->sceneObject->SetActive(CanPlayerHoldWeapon);
    if (CanPlayerHoldWeapon && pickup.Weapon) {
        // The pickup's CustomValues go into the comparison, so two pickups of the same weapon can
        // show different numbers.
        const auto difference = WeaponsHelper::CalculateWeaponPowerDifference(*player->CharacterAsset, *pickup.Weapon,
                                                                              &pickup.CustomValues);
        damageText->SetPlainText(ToText(difference));
        damageText->color = arrow->color = difference > 0 ? positiveColor : negativeColor;
        // The arrow picture has to point up by default: +12 leaves it unturned in positiveColor,
        // while -5 turns it by 180 degrees in negativeColor.
        arrow->transform->SetLocalEulerAngles({0, 0, difference < 0 ? 180.f : 0.f});
    }
}

// Within this class the name hides the free HasPrice above. This one asks the asset for its
// tradable properties, and also answers false while there is no asset.
bool ActionNote_PickupWeapon::HasPrice() const {
    const auto price = Asset ? Asset->GetTradableProperties() : nullptr;
    return price && price->IsActive();
}

// The order of the cases sets the priority: a weapon that has a price and is also locked goes to
// the trade menu, not the buy menu. Only a weapon with neither hurdle is picked up directly, and
// one the player can't hold just brings up the warning.
void ActionNote_PickupWeapon::OnPressed() {
    if (CanPlayerHoldWeapon && tradeMenu && HasPrice()) {
        tradeMenu->Buy();
    } else if (CanPlayerHoldWeapon && buyMenu && !buyMenu->isUnlocked) {
        buyMenu->Buy();
    } else if (CanPlayerHoldWeapon) {
        ActionNote::OnPressed();
    } else {
        // A second press must end the running fade first, or two routines would move and fade the
        // same text. The warning then starts over at full strength.
        warning.Stop();
        warning = StartRoutine(ShowWarning());
    }
}

// The value passed to show runs from 0, in place and opaque, to 1, at warningFadeLastPos and
// transparent. At 0.25 the text has gone a quarter of the way with an alpha of 0.75. With the
// default durations the whole warning lasts 1 + 0.4 seconds.
Task<> ActionNote_PickupWeapon::ShowWarning() {
    const auto show = [this](float faded) {
        warningText->GetComponent<UiRect>()->SetAnchoredPosition(warningFadeLastPos * faded);
        warningText->color.a = 1 - faded;
    };
    // An earlier fade leaves the text moved and transparent, so it is put back before it is
    // enabled.
    show(0);
    warningText->SetEnabled(true);
    co_await Seconds(warningDuration);
    co_await Tween(this, {.seconds = warningFadeDuration}, show);
    warningText->SetEnabled(false);
}

TAVRIK_REGISTER(ActionNote_PickupExchange);

void ActionNote_PickupExchange::Describe(Fields<ActionNote_PickupExchange>& fields) {
    fields.Base<ActionNote>();
    fields.Required("button", &ActionNote_PickupExchange::button);
    fields.Required("buttonImage", &ActionNote_PickupExchange::buttonImage);
    fields.Required("itemIcon", &ActionNote_PickupExchange::itemIcon);
    fields.Required("deniedImage", &ActionNote_PickupExchange::deniedImage);
    fields.Required("premiumParticles", &ActionNote_PickupExchange::premiumParticles);
    fields.Required("desktopInteractionText", &ActionNote_PickupExchange::desktopInteractionText);
    fields.Add("positiveColor", &ActionNote_PickupExchange::positiveColor);
    fields.Add("purchaseColor", &ActionNote_PickupExchange::purchaseColor);
    fields.Required("actionNoteTradeMenu", &ActionNote_PickupExchange::actionNoteTradeMenu);
}

void ActionNote_PickupExchange::Initialization(X_Asset* asset) {
    ActionNote::Initialization(asset);
    itemIcon->sprite = asset->icon;
    actionNoteTradeMenu->Initialization(asset);
}

bool ActionNote_PickupExchange::IsOffered() {
    // A rider trades too, from the mount.
    const bool rides = X_Assets::CurrentPlayerAsset && X_Assets::CurrentPlayerAsset->IsMounted();
    return (LivingPlayerCharacter() || rides) && HasPrice(*Asset->GetPickedUp);
}

ActivationSet* ActionNote_PickupExchange::Activation() const {
    return &ActivationHandler::ExchangeNotification;
}

void ActionNote_PickupExchange::Refresh() {
    const bool isPremium = HasPremiumPrice(*Asset->GetPickedUp);
    // Only weapons can be refused. A pickup without a weapon part is open to exchange whoever the
    // player is.
    CanPlayerExchangeItem = !Asset->GetPickedUpWeapon || CanHold(*LivingPlayerCharacter(), *Asset->GetPickedUpWeapon);
    deniedImage->SetActive(!CanPlayerExchangeItem);
    desktopInteractionText->sceneObject->SetActive(TavrikProduct::IsStudio());
    // Label, colour and particles all follow isPremium, so a pickup with both prices active is
    // presented as a premium one.
    desktopInteractionText->SetText(
        Localize(isPremium ? "notification.purchase_asset_pack.button_label" : "trade_menu.exchange.button"));
    // Being able to hold the item is not enough: the button also stays dead while the nested trade
    // menu is not visible.
    button->SetInteractable(CanPlayerExchangeItem && actionNoteTradeMenu->IsVisible);
    buttonImage->color = isPremium ? purchaseColor : positiveColor;
    premiumParticles->SetActive(isPremium);
}

TAVRIK_REGISTER(ActionNote_UnlockExchange);

void ActionNote_UnlockExchange::Describe(Fields<ActionNote_UnlockExchange>& fields) {
    fields.Base<ActionNote>();
    fields.Required("button", &ActionNote_UnlockExchange::button);
    fields.Required("itemIcon", &ActionNote_UnlockExchange::itemIcon);
    fields.Required("actionNoteUnlockTradeMenu", &ActionNote_UnlockExchange::actionNoteUnlockTradeMenu);
}

void ActionNote_UnlockExchange::Initialization(X_Asset* asset) {
    ActionNote::Initialization(asset);
    // An asset with no Lockable, or a Lockable with no icon, leaves the sprite as it is.
    if (const auto picture = asset->Lockable ? asset->Lockable->GetIcon() : nullptr) {
        itemIcon->sprite = picture;
    }
    actionNoteUnlockTradeMenu->Initialization(asset);
}

// Asks only for a lock and not for a living player. That test belongs to the nested trade menu,
// whose visibility drives the button in Refresh.
bool ActionNote_UnlockExchange::IsOffered() {
    return Asset->Lockable && Asset->Lockable->GetLock();
}

ActivationSet* ActionNote_UnlockExchange::Activation() const {
    return &ActivationHandler::DoorUnlockNotification;
}

void ActionNote_UnlockExchange::Refresh() {
    button->SetInteractable(actionNoteUnlockTradeMenu->IsVisible);
}

}  // namespace tavrik
