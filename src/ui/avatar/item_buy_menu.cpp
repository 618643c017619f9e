/*
 * Sells one catalogue item in a popup. Show hands the item, icon and opener to UiManager, OnShow
 * copies them into shared static state and fills the labels, and Buy either starts the purchase or
 * opens the coins shop. Once the backend confirms, the catalogue and the user's coins are updated,
 * the menu hides and the opener is told. The current item and opener are static, so they describe
 * one menu at a time, and the coroutines keep their own copies across waits.
 */
#include "ui/avatar/item_buy_menu.h"

#include <utility>

#include "assets/gameplay/items/x_custom_item.h"
#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/messages/conditions.h"
#include "economy/wallet/economy_service.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/enum_names.h"
#include "engine/io/format.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/shop/shop_screen.h"

namespace tavrik {

TAVRIK_REGISTER(ItemBuyMenu);

void ItemBuyMenu::Describe(Fields<ItemBuyMenu>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("itemName", &ItemBuyMenu::itemName);
    fields.Required("icon", &ItemBuyMenu::icon);
    fields.Required("rarityBG", &ItemBuyMenu::rarityBG);
    fields.Required("rarity", &ItemBuyMenu::rarity);
    fields.Required("PriceText", &ItemBuyMenu::PriceText);
    fields.Required("BuyText", &ItemBuyMenu::BuyText);
    fields.Required("TooltipText", &ItemBuyMenu::TooltipText);
    fields.Required("statText1", &ItemBuyMenu::statText1);
    fields.Required("statText2", &ItemBuyMenu::statText2);
    fields.Required("buyButton", &ItemBuyMenu::buyButton);
    fields.Method("Buy", &ItemBuyMenu::Buy);
    fields.Method("Hide", &ItemBuyMenu::Hide);
}

void ItemBuyMenu::OnWake() {
    instance = this;
}

void ItemBuyMenu::OnDestroy() {
    CurrentBuyMenu = nullptr;
    CurrentItem = {};
    IsCoinsMenuOpen = false;
    // Repeats the release made in HideRoutine, so a menu destroyed without being hidden doesn't
    // leave the controls blocked under its id.
    ConditionHandler::Controls.Allow(InstanceId());
}

void ItemBuyMenu::Show(const GameItem& item, std::shared_ptr<Texture> iconTex, IItemUnlockListener* opener) {
    UiManager::OpenPanel<ItemBuyMenu>(
        ItemBuyMenuData{.Item = item, .IconTexture = std::move(iconTex), .Opener = opener}, UiLayer::Popup);
}

void ItemBuyMenu::HideMenu() {
    if (instance) {
        instance->Hide();
    }
}

// An exact match is enough: 100 coins cover a price of 100 and 99 don't. While the balance is
// unknown, even a price of 0 is refused.
bool ItemBuyMenu::CanAfford(int price) {
    const std::optional<int>& coins = Authenticator::CurrentUser.currencyGold;
    return coins.has_value() && *coins >= price;
}

// Collects the stats above 0 in a fixed order, then fills the labels by position. With defense 5,
// HP 20 and jump 3 the labels read "Defense 5" and "HP 20", and jump is left out. A label with no
// stat is disabled, so it doesn't keep the text of an earlier item.
void ItemBuyMenu::SetStatTexts(const GameItem& item, TextLabel& first, TextLabel& second) {
    std::vector<std::pair<const char*, int>> stats;
    for (const auto& [name, value] :
         {std::pair{"Attack", item.statAttack}, std::pair{"Defense", item.statDefense}, std::pair{"HP", item.statHp},
          std::pair{"Speed", item.statSpeed}, std::pair{"Jump", item.statJump}}) {
        if (value > 0) {
            stats.emplace_back(name, value);
        }
    }
    TextLabel* labels[] = {&first, &second};
    for (std::size_t line = 0; line < std::size(labels); ++line) {
        labels[line]->SetEnabled(line < stats.size());
        if (line < stats.size()) {
            labels[line]->SetPlainText(std::string(stats[line].first) + " " + std::to_string(stats[line].second));
        }
    }
}

void ItemBuyMenu::OnShow(const UiData& data) {
    const ItemBuyMenuData* shown = data.As<ItemBuyMenuData>();
    if (!shown) {
        return;
    }
    CurrentBuyMenu = shown->Opener;
    if (GameManager::IsRunning()) {
        // Controls are blocked only while a game runs, under this menu's id. HideRoutine and
        // OnDestroy release the same id.
        ConditionHandler::Controls.Block(InstanceId());
    }
    CurrentItem = shown->Item;
    itemName->SetPlainText(CurrentItem.title);
    // A rarity that doesn't parse takes the Basic colour, while the label still shows the item's
    // own text.
    const auto rarityType = ParseEnum<RarityType>(CurrentItem.rarity).value_or(RarityType::Basic);
    rarityBG->color = X_CustomItem::GetRarityColor(rarityType);
    rarity->SetPlainText(CurrentItem.rarity);
    PriceText->SetPlainText(Format("{0} Coins", CurrentItem.price));
    BuyText->SetPlainText(Format("Buy | {0} Coins", CurrentItem.price));
    buyButton->SetInteractable(CanAfford(CurrentItem.price));
    SetStatTexts(CurrentItem, *statText1, *statText2);
    TooltipText->SetPlainText(Localize(CurrentItem.categoryPrimary == "ARMOR"
                                           ? "Click unlock to buy this item and upgrade your characters skills."
                                           : "Click unlock to buy this item to use it in every compatible game."));
    icon->sprite = shown->IconTexture;
    icon->SetEnabled(static_cast<bool>(shown->IconTexture));
    // Without a given icon the image stays disabled until LoadIcon has a texture to show.
    if (!shown->IconTexture) {
        iconLoad = StartRoutine(LoadIcon(CurrentItem.slug));
    }
    LogMenuEvent("game_play_buymenu_open");
}

Task<> ItemBuyMenu::HideRoutine() {
    LogMenuEvent("game_play_buymenu_close");
    // Released before the closing animation, so the player can move while the menu fades out.
    ConditionHandler::Controls.Allow(InstanceId());
    co_await AnimatedPanel::HideRoutine();
}

void ItemBuyMenu::LogMenuEvent(const char* gameEvent) {
    if (CharacterCreator::IsOpen()) {
        // The direction is read from the end of the event name: "game_play_buymenu_open" is logged
        // in the creator as "character_creator_buymenu_open", and a name without that ending
        // counts as a close.
        const bool isOpening = std::string_view(gameEvent).ends_with("open");
        TavrikAnalytics::LogStringEvent(
            isOpening ? "character_creator_buymenu_open" : "character_creator_buymenu_close", "userId",
            Authenticator::CurrentUser.id);
        return;
    }
    GameManager::GamePlaySession.SetParameters(GamePlayStatus::GAME_PLAY);
    TavrikAnalytics::LogGameEvent(gameEvent);
}

Task<> ItemBuyMenu::LoadIcon(std::string slug) {
    std::shared_ptr<Texture> texture = co_await RemoteTextureUtil::LoadItemIconResized(slug);
    // The menu may show another item by the time the texture arrives. The slug check drops a late
    // icon, and a failed load leaves the image disabled.
    if (texture && slug == CurrentItem.slug) {
        icon->sprite = std::move(texture);
        icon->SetEnabled(true);
    }
}

void ItemBuyMenu::Buy() {
    if (CanAfford(CurrentItem.price)) {
        // A second tap while a purchase is running is ignored, so one item isn't sent to the
        // backend twice.
        if (!buying.IsRunning()) {
            buying = StartRoutine(BuyAndUnlockItem());
        }
    } else {
        OpenCoinsMenu();
    }
}

Task<> ItemBuyMenu::BuyAndUnlockItem() {
    // Both are copied before the wait below, because OnShow and OnDestroy can replace or clear the
    // static fields while the request is under way.
    const GameItem item = CurrentItem;
    IItemUnlockListener* opener = CurrentBuyMenu;
    buyButton->SetInteractable(false);
    const std::string operation = "updateUserUnlockedItems";
    const GraphArguments input{{"itemId", item.slug}, {"itemPrice", item.price}, {"origin", BoughtOrigin}};
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation(operation, {{"input", input}});
    // An answer without the success field counts as a failure. The button is then set again from
    // the current coins, the user sees an error, and nothing is unlocked.
    if (!answer.Find<bool>("data." + operation + ".success").value_or(false)) {
        Logging::LogCrashReportError("[ItemBuyMenu] buying " + item.slug + " failed: " + answer.ToText());
        buyButton->SetInteractable(CanAfford(item.price));
        Modal::ShowOops(Localize("shop.superlikes.error.unknown.message"));
        co_return;
    }
    CustomItemList::MarkUnlocked(item.slug);
    // If the answer carries no balance, the old one stays until another update replaces it.
    if (const auto coins = answer.Find<int>("data." + operation + ".user.currencyGold")) {
        Authenticator::CurrentUser.currencyGold = *coins;
    }
    if (const Ref<EconomyService> economy = EconomyService::Instance()) {
        economy->RequestWalletBalance(true);
    }
    Hide();
    // The copy was made before the purchase, so listeners should go by its slug, as
    // WeaponButtonsPanel does, and not by its unlocked flag.
    if (opener) {
        opener->OnUnlockedItem(item);
    }
}

void ItemBuyMenu::OpenCoinsMenu() {
    IsCoinsMenuOpen = true;
    UiManager::OpenPanel<ShopScreen>(ShopScreenUiData{.SubPanel = ShopSubPanels::Get}, UiLayer::Popup);
}

}  // namespace tavrik
