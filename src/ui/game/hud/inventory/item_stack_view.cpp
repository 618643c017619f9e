/*
 * Draws one item stack and tries to use it on request, with a short message when the inventory
 * refuses. Show stores the stack and sets the icons and count from it; TryUseItem later hands that
 * stored stack to the inventory and passes any reason for refusal to InventoryUnusableItemText. A
 * single routine handle there keeps messages from overlapping. QuickSelectionSlotCount derives the
 * number of quick slots from the game mode, so the inventory grid and the quick bar split the
 * stacks alike.
 */
#include "ui/game/hud/inventory/item_stack_view.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/model/x_assets.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/string_utils.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"

namespace tavrik {

namespace {

std::string ReasonText(PickupUnusableReason reason) {
    switch (reason) {
        case PickupUnusableReason::HealthFull:
            return Localize("inventory.cannotuseitem.healthfull");
        case PickupUnusableReason::AmmoFull:
            return Localize("inventory.cannotuseitem.ammofull");
        case PickupUnusableReason::LifeFull:
            return Localize("inventory.cannotuseitem.lifefull");
        case PickupUnusableReason::CannotUseEffect:
            return Localize("inventory.cannotuseitem.effect");
        case PickupUnusableReason::IsSetUnusable:
            return Localize("inventory.cannotuseitem.unusable");
        // None and values outside the enumerators end in the log entry and an empty text. Without
        // a default label, compilers can warn when a new reason is not handled.
        case PickupUnusableReason::None:
            break;
    }
    Logging::LogError("There was an error when trying to get the reason an item was unusable");
    return {};
}

}  // namespace

int QuickSelectionSlotCount() {
    return Scene::Settings.GameMode == GameModes::TeamDeathmatch ? 2 : 4;
}

TAVRIK_REGISTER(InventoryUnusableItemText);

void InventoryUnusableItemText::Describe(Fields<InventoryUnusableItemText>& fields) {
    fields.Required("unusableItemAnimated", &InventoryUnusableItemText::unusableItemAnimated);
    fields.Required("unusableItemAnimatedText", &InventoryUnusableItemText::unusableItemAnimatedText);
}

void InventoryUnusableItemText::TriggerCannotUseItemAnimation(PickupUnusableReason reason) {
    // A second refusal within the 2.5 seconds changes neither the text nor the time left.
    if (!showing.IsRunning()) {
        unusableItemAnimatedText->SetText(ReasonText(reason));
        showing = StartRoutine(ShowForAMoment());
    }
}

Task<> InventoryUnusableItemText::ShowForAMoment() {
    constexpr float ShownSeconds = 2.5f;
    unusableItemAnimated->SetActive(true);
    co_await RealSeconds(ShownSeconds);
    unusableItemAnimated->SetActive(false);
}

void InventoryUnusableItemText::ResetUnusableItemAnimatedText() {
    showing.Stop();
    // Stopping the routine during its wait skips its last line, so the message has to be hidden
    // here as well.
    unusableItemAnimated->SetActive(false);
}

TAVRIK_REGISTER(ItemStackView);

void ItemStackView::Describe(Fields<ItemStackView>& fields) {
    fields.Required("itemIcon", &ItemStackView::itemIcon);
    fields.Required("blockIcon", &ItemStackView::blockIcon);
    fields.Required("equippedIcon", &ItemStackView::equippedIcon);
    fields.Required("premiumAssetIcon", &ItemStackView::premiumAssetIcon);
    fields.Required("itemStackCountContainer", &ItemStackView::itemStackCountContainer);
    fields.Required("itemStackCountText", &ItemStackView::itemStackCountText);
    fields.Required("inventoryUnusableItemText", &ItemStackView::inventoryUnusableItemText);
}

bool ItemStackView::IsBlocked() const {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    const Ref<X_Item> item = stack ? TavrikAssetBundles::GetLoadedItemBySlug(stack->slug) : nullptr;
    const auto weapon = item ? item->GetComponentInChildren<X_GetPickedUp_Weapon>() : nullptr;
    // Anything missing counts as not blocked: an empty cell, an item that is not loaded or is no
    // weapon, or no player character to ask.
    return weapon && player && player->CharacterAsset &&
           !player->CharacterAsset->CanEquipThisWeapon(weapon->GetWeaponSlug());
}

void ItemStackView::Show(std::optional<ItemStackData> newStack) {
    // Stored first, because IsBlocked below reads the member and not the argument.
    stack = std::move(newStack);
    const Ref<X_Item> item = stack ? TavrikAssetBundles::GetLoadedItemBySlug(stack->slug) : nullptr;
    // An item that is not loaded leaves the cell without an icon, but the markers and the count
    // still follow the stack.
    if (stack && !item) {
        Logging::LogError("There was an empty item when trying to load an item via slug");
    }
    itemIcon->sprite = item ? item->icon : nullptr;
    itemIcon->SetEnabled(item && item->icon);
    blockIcon->SetActive(IsBlocked());
    equippedIcon->SetActive(stack && stack->isEquipped);
    premiumAssetIcon->SetActive(stack && stack->isPremiumAsset);
    // A single item shows no number; the count appears from 2 upwards.
    itemStackCountContainer->SetActive(stack && stack->stackCount > 1);
    itemStackCountText->SetPlainText(StringUtils::NumberFormat(stack ? stack->stackCount : 0));
    // A message still on screen may concern the previous stack, so any refresh of the cell ends
    // it.
    inventoryUnusableItemText->ResetUnusableItemAnimatedText();
}

void ItemStackView::TryUseItem(X_Inventory& inventory) {
    std::optional<PickupUnusableReason> reason;
    if (!stack) {
        return;
    }
    // There are three outcomes: the stack is used, it is refused with a reason that the player
    // sees, or it is refused without one, which is only logged. The reason starts empty, so the
    // last two can be told apart.
    if (inventory.CanUseItem(*stack, reason)) {
        inventory.UseItem(*stack, false);
    } else if (reason) {
        inventoryUnusableItemText->TriggerCannotUseItemAnimation(*reason);
    } else {
        Logging::Log("There was no unusable reason provided. No animation will be displayed.");
    }
}

}  // namespace tavrik
