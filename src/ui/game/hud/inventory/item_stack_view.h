#pragma once

#include <optional>

#include "backend/records/item_data.h"
#include "engine/scene/component.h"

namespace tavrik {

class Image;
class TextLabel;
class X_Inventory;
enum class PickupUnusableReason;

/// How many stacks are at hand without opening the inventory: 2 in a team deathmatch, else 4.
int QuickSelectionSlotCount();

/// Says for a moment why an item cannot be used.
class InventoryUnusableItemText : public Component {
public:
    static void Describe(Fields<InventoryUnusableItemText>& fields);

    /// Ignored while one is showing.
    void TriggerCannotUseItemAnimation(PickupUnusableReason reason);
    void ResetUnusableItemAnimatedText();

private:
    void OnDisable() override { ResetUnusableItemAnimatedText(); }
    Task<> ShowForAMoment();

    Ref<SceneObject> unusableItemAnimated;
    Ref<TextLabel> unusableItemAnimatedText;
    TaskHandle showing;
};

/// One stack, as a cell of the inventory or a button of the quick bar shows it.
class ItemStackView : public Component {
public:
    static void Describe(Fields<ItemStackView>& fields);

    Ref<Image> itemIcon;

    const std::optional<ItemStackData>& Stack() const { return stack; }
    /// It is a weapon that the player's character cannot hold.
    bool IsBlocked() const;
    void Show(std::optional<ItemStackData> newStack);
    /// Uses the stack, or says why that cannot be done.
    void TryUseItem(X_Inventory& inventory);

private:
    Ref<SceneObject> blockIcon;
    Ref<SceneObject> equippedIcon;
    Ref<SceneObject> premiumAssetIcon;
    Ref<SceneObject> itemStackCountContainer;
    Ref<TextLabel> itemStackCountText;
    Ref<InventoryUnusableItemText> inventoryUnusableItemText;
    std::optional<ItemStackData> stack;
};

}  // namespace tavrik
