/*
 * Fills in one trade offer from its price, the player's holdings and the exchange properties.
 * ExchangeItemPanel lets the base class do this, then hides the base icon and shows the item to be
 * given instead. That icon loads asynchronously, and cachedItemSlug ties the two steps together:
 * it records the latest request, so a late result for an earlier one can be told apart.
 */
#include "ui/game/hud/inventory/exchange_panel.h"

#include "backend/accounts/authenticator.h"
#include "backend/pictures/remote_texture_loader.h"
#include "backend/records/game_data.h"
#include "catalogue/localization/main_localization_service.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "savegames/records/trade_properties.h"

namespace tavrik {

TAVRIK_REGISTER(ExchangePanel);

void ExchangePanel::Describe(Fields<ExchangePanel>& fields) {
    fields.Required("titleText", &ExchangePanel::titleText);
    fields.Required("creatorHintText", &ExchangePanel::creatorHintText);
    fields.Add("resourcesText", &ExchangePanel::resourcesText);
    fields.Required("acceptButton", &ExchangePanel::acceptButton);
    fields.Required("acceptButtonText", &ExchangePanel::acceptButtonText);
    fields.Required("premiumAcceptButton", &ExchangePanel::premiumAcceptButton);
    fields.Required("premiumAcceptButtonText", &ExchangePanel::premiumAcceptButtonText);
    fields.Required("iconImage", &ExchangePanel::iconImage);
    fields.Required("outputItemIcon", &ExchangePanel::outputItemIcon);
    fields.Add("validColor", &ExchangePanel::validColor);
    fields.Add("invalidColor", &ExchangePanel::invalidColor);
}

void ExchangePanel::SetUIElements(int requiredResources, const ExchangeProperties& properties, int playerResources,
                                  std::shared_ptr<Texture> receivedItem, const std::string&) {
    // The null test has to come before the move on the next line, which leaves receivedItem empty.
    outputItemIcon->SetEnabled(receivedItem != nullptr);
    outputItemIcon->sprite = std::move(receivedItem);
    const bool isPremium = properties.exchangeType == ExchangeType::Premium;
    acceptButton->SetActive(!isPremium);
    // A premium offer shows only the premium button. Any other offer shows the plain one, and both
    // if coins are allowed and the value is above 0: a value of 5 gives two buttons, 0 gives one.
    premiumAcceptButton->SetActive(isPremium || (properties.allowCoinsExchange && properties.premiumCoinsValue > 0));

    const auto& game = GameManager::CurrentGame;
    // The coin price appears only in a game known to belong to another user. In the player's own
    // game, or with no game or owner known, the button reads as free.
    const bool mustPay = game && game->user && game->user->id != Authenticator::CurrentUser.id;
    const std::string coins = std::to_string(properties.premiumCoinsValue);
    premiumAcceptButtonText->SetText(mustPay ? coins : Localize("exchange_menu.free.button"));
    creatorHintText->SetText(Format(Localize("exchange_menu.creator_hint"), coins));

    const bool canAfford = playerResources >= requiredResources;
    // This label is optional, unlike the others. Holding 5 of 5 gives "5/5" in validColor, 4 of 5
    // gives "4/5" in invalidColor; the buttons stay as set above in both cases.
    if (resourcesText) {
        resourcesText->SetPlainText(Format("{0}/{1}", playerResources, requiredResources));
        resourcesText->color = canAfford ? validColor : invalidColor;
    }
    iconImage->SetActive(true);
    acceptButtonText->SetText(Localize("Accept"));
    titleText->SetText(Localize(canAfford ? "exchange_menu.valid_trade" : "exchange_menu.invalid_trade"));
}

TAVRIK_REGISTER(ExchangeItemPanel);

void ExchangeItemPanel::Describe(Fields<ExchangeItemPanel>& fields) {
    fields.Base<ExchangePanel>();
    fields.Required("inputItemIcon", &ExchangeItemPanel::inputItemIcon);
}

void ExchangeItemPanel::SetUIElements(int requiredResources, const ExchangeProperties& properties, int playerResources,
                                      std::shared_ptr<Texture> receivedItem, const std::string& itemSlugToGive) {
    // The exchange stores the new slug and returns the old one. An unchanged slug still loads
    // again while the icon is disabled, which covers an earlier load that gave nothing.
    if (std::exchange(cachedItemSlug, itemSlugToGive) != itemSlugToGive || !inputItemIcon->IsEnabled()) {
        LoadInputIcon(itemSlugToGive);
    }
    ExchangePanel::SetUIElements(requiredResources, properties, playerResources, std::move(receivedItem),
                                 itemSlugToGive);
    // This must follow the base call, which switches the icon on.
    iconImage->SetActive(false);
}

// The slug is taken by value because the coroutine can outlive the string its caller holds.
Task<> ExchangeItemPanel::LoadInputIcon(std::string slug) {
    inputItemIcon->SetEnabled(false);
    const auto icon = slug.empty() ? nullptr : co_await RemoteTextureUtil::LoadGameElementIcon(slug, ImageSizes::Small);
    // The offer may have changed during the wait. If "a" is requested and then "b", a late result
    // for "a" no longer matches the cached slug and is dropped.
    if (icon && slug == cachedItemSlug) {
        inputItemIcon->sprite = icon;
        inputItemIcon->SetEnabled(true);
    }
}

}  // namespace tavrik
