/*
 * Keeps a row of buttons in step with the first stacks of an inventory, and uses a slot's stack on
 * a tap or its key. UpdateUI refills the buttons when the item list or the weapon changes and when
 * the bar is enabled, while each button rewrites its own ammo text every frame. Initialize
 * supplies the inventory; without one, UpdateUI hides the buttons.
 */
#include "ui/game/hud/inventory/quick_inventory_selection_bar.h"

#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/model/x_asset.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/x_weapon.h"
#include "core/config/edition.h"
#include "core/config/input_mapping.h"
#include "core/messages/messages.h"
#include "engine/io/text.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "ui/game/hud/inventory/item_stack_view.h"

namespace tavrik {

TAVRIK_REGISTER(QuickInventorySelectionButton);

void QuickInventorySelectionButton::Describe(Fields<QuickInventorySelectionButton>& fields) {
    fields.Required("view", &QuickInventorySelectionButton::view);
    fields.Required("quickSelectionButton", &QuickInventorySelectionButton::quickSelectionButton);
    fields.Required("ammoCountText", &QuickInventorySelectionButton::ammoCountText);
    fields.Method("SelectButton", &QuickInventorySelectionButton::SelectButton);
}

void QuickInventorySelectionButton::Populate(X_Inventory& owner, int slot, const ItemStackData* stack) {
    inventory = &owner;
    dataIndex = slot;
    view->Show(stack ? std::optional(*stack) : std::nullopt);
    // IsBlocked judges the stack that Show has just stored, so the order matters. Update checks
    // the same interactable state, which puts the key under the same limits as a tap.
    quickSelectionButton->SetInteractable(stack && !stack->isEquipped && !view->IsBlocked());

    const bool showsAmmo = QuickSelectionSlotCount() == 2 || TavrikProduct::IsStudio();
    // An empty slot, a hidden ammo count, an owner without Attack or an id that is not a number
    // all give no pickup id. The weapon then becomes null, which also clears the one from the
    // previous stack.
    const auto pickupId = stack && showsAmmo && owner.Asset->Attack ? ParseInt(stack->id) : std::nullopt;
    weapon = pickupId ? owner.Asset->Attack->GetCurrentWeaponByPickupId(*pickupId) : nullptr;
    ammoCountText->sceneObject->SetActive(weapon && weapon->Ammo);
}

void QuickInventorySelectionButton::SelectButton() {
    if (inventory) {
        view->TryUseItem(*inventory);
    }
}

void QuickInventorySelectionButton::Update() {
    if (weapon && weapon->Ammo) {
        // Both numbers are passed, but the studio format uses only the first: 7 rounds with a
        // magazine size of 30 read "7" there and "7/30" elsewhere.
        ammoCountText->SetPlainText(Format(TavrikProduct::IsStudio() ? "{0}" : "{0}/{1}",
                                           weapon->Ammo->CurrentMagazineAmmo, weapon->Ammo->MagazinAmmo));
    }
    if (!TavrikPlatform::IsMobile() && quickSelectionButton->IsInteractable() &&
        InputMapping::Current().GetKeyForInventorySlot(dataIndex).Down()) {
        SelectButton();
    }
}

TAVRIK_REGISTER(QuickInventorySelectionBar);

void QuickInventorySelectionBar::Describe(Fields<QuickInventorySelectionBar>& fields) {
    fields.Required("quickSelectionButtons", &QuickInventorySelectionBar::quickSelectionButtons);
}

void QuickInventorySelectionBar::Initialize(X_Inventory* inventory) {
    // Without this, the previous inventory would go on refreshing the bar, and passing the same
    // one again would subscribe twice.
    if (xInventory) {
        xInventory->OnItemListChanged.RemoveAll(this);
    }
    xInventory = inventory;
    // The inventory must not be null, since it is dereferenced here.
    xInventory->OnItemListChanged.Add(this, &QuickInventorySelectionBar::UpdateUI);
    UpdateUI();
}

void QuickInventorySelectionBar::SetActive(bool active) {
    sceneObject->SetActive(active);
}

void QuickInventorySelectionBar::OnEnable() {
    MessageBroker::Instance().Subscribe<WeaponChangeEvent>({this, &QuickInventorySelectionBar::UpdateUI});
    // Weapon changes are not heard while the bar is disabled, so enabling refreshes it. The item
    // list subscription from Initialize is not tied to enabling.
    UpdateUI();
}

void QuickInventorySelectionBar::OnDisable() {
    MessageBroker::Instance().Unsubscribe<WeaponChangeEvent>({this, &QuickInventorySelectionBar::UpdateUI});
}

void QuickInventorySelectionBar::UpdateUI() {
    for (int slot = 0; slot < std::ssize(quickSelectionButtons); ++slot) {
        QuickInventorySelectionButton& button = *quickSelectionButtons[slot];
        // Buttons past the slot count are hidden: of 4 buttons, a team deathmatch shows slots 0
        // and 1.
        button.sceneObject->SetActive(xInventory && slot < QuickSelectionSlotCount());
        if (xInventory) {
            const auto& stacks = xInventory->ItemStackDataList();
            // A slot beyond the last stack gets null, which empties its button and makes it
            // unusable.
            button.Populate(*xInventory, slot, slot < std::ssize(stacks) ? &stacks[slot] : nullptr);
        }
    }
}

}  // namespace tavrik
