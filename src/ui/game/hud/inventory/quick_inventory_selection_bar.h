#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Button;
class ItemStackView;
class TextLabel;
class X_Inventory;
class X_Weapon;
struct ItemStackData;

/// One slot of the quick bar. With desktop controls, its number key presses it.
class QuickInventorySelectionButton : public Component {
public:
    static void Describe(Fields<QuickInventorySelectionButton>& fields);

    /// Null empties it.
    void Populate(X_Inventory& owner, int slot, const ItemStackData* stack);
    void SelectButton();

private:
    void Update() override;

    Ref<ItemStackView> view;
    Ref<Button> quickSelectionButton;
    Ref<TextLabel> ammoCountText;
    Ref<X_Inventory> inventory;
    Ref<X_Weapon> weapon;
    int dataIndex = 0;
};

/// The first stacks of the player's inventory, to use without opening it.
class QuickInventorySelectionBar : public Component {
public:
    static void Describe(Fields<QuickInventorySelectionBar>& fields);

    void Initialize(X_Inventory* inventory);
    void SetActive(bool active);

private:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateUI();

    std::vector<Ref<QuickInventorySelectionButton>> quickSelectionButtons;
    Ref<X_Inventory> xInventory;
};

}  // namespace tavrik
