#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/elements/custom_item_list.h"
#include "ui/avatar/item_buy_menu.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class ClipPlayer;
class Image;
class ItemButton;
class ScrollView;
class X_CustomItemHolder_Weapons;
class X_Weapon;
class WeaponButtonsPanel;
class HandButtonsPanel;

/// Which weapons one filter tab lists, by their catalogue kinds.
struct WeaponFilter {
    std::string Name;
    std::vector<std::string> AllowedTypes;
    const std::string& ToString() const { return Name; }
};

/// The weapons tab: a button to each hand and, once one is chosen, the catalogue's weapons to put into it.
class WeaponsPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<WeaponsPanel>& fields);

    Ref<HandButtonsPanel> HandSelection;
    Ref<WeaponButtonsPanel> WeaponSelection;
    std::optional<int> selectedHand;  ///< 0 the right, 1 the left.
    Ref<X_CustomItemHolder_Weapons> WeaponsHolder;

    void Init() override;
    void SetCharacter(SceneObject* character);
    void ShowItemSelection();
    /// From the right hand to the left and back; without a hand, to the right.
    void ChangeSelectedHand();

protected:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
};

class HandButton : public SelectableButton {
public:
    static void Describe(Fields<HandButton>& fields);

    void Init() override;
    void SetWeapon(X_Weapon* weapon);
    void SelectButton() override;
    void DeselectButton() override;
    void Appear();
    void Disappear();
    bool IsAnimating() const;

private:
    Ref<Image> icon;
    Ref<ClipPlayer> anim;
};

class HandButtonsPanel : public SelectionButtonGroup {
public:
    static void Describe(Fields<HandButtonsPanel>& fields);

    std::vector<Ref<HandButton>> handButtons;  ///< The right hand, then the left.

    void Init() override;
    void Refresh();
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;

protected:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
};

class FilterTabsPanel : public SelectionButtonGroup {
public:
    static void Describe(Fields<FilterTabsPanel>& fields);

    std::vector<WeaponFilter> filters;

    void Init() override;
    void CreateFilters();
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;
};

/// The weapons of the catalogue that the chosen filter lets through, the fist first; a locked one offers itself for
/// coins.
class WeaponButtonsPanel : public SelectionButtonGroup, public IItemUnlockListener {
public:
    static void Describe(Fields<WeaponButtonsPanel>& fields);

    WeaponFilter currentFilter;
    std::vector<GameItem> itemsList;
    std::vector<GameItem> availableWeaponsFiltered;
    std::vector<Ref<ItemButton>> weaponButtons;

    void Init() override;
    static std::vector<GameItem> GetWeaponItems();
    void RefreshWeaponButtons();
    void ClearWeaponButtons();
    void AddWeaponButton(const GameItem& entry);
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;
    void SetFilter(const WeaponFilter& filter);
    void ReShow();
    void OnUnlockedItem(const GameItem& item) override;

protected:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

private:
    Ref<ItemButton> GetPooledButton();
    Task<> EquipRoutine(GameItem entry, int hand);

    Ref<FilterTabsPanel> filterTab;
    std::vector<Ref<ItemButton>> weaponButtonsPool;
    Ref<ItemButton> weaponButtonTemplate;
    Ref<Transform> container;
    Ref<ScrollView> scrollRect;
    Ref<ClipPlayer> anim;
    std::string currentItemToSelect;
};

}  // namespace tavrik
