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
class ItemButtonsPanel;
class ItemHolderButtonsPanel;
class ScrollView;
class X_CustomItemHolder;

/// The clothing tab: a button to each clothing slot of the shown character, and the pieces of the chosen slot.
class CosmeticsPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<CosmeticsPanel>& fields);

    Ref<ItemHolderButtonsPanel> HolderSelection;
    Ref<ItemButtonsPanel> ItemSelection;
    static inline std::vector<Ref<X_CustomItemHolder>> allItemHolders;

    void Init() override;
    void SetCharacter(SceneObject* character);
    static Ref<X_CustomItemHolder> GetItemHolder(std::string_view name);
    void ShowItemSelection(X_CustomItemHolder& holder);

protected:
    void OnDestroy() override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
};

/// A button to one clothing slot, by the holder's name, which is also the name of the camera's view of it.
class ItemHolderButton : public SelectableButton {
public:
    static void Describe(Fields<ItemHolderButton>& fields);

    std::string Name;
    Ref<X_CustomItemHolder> ItemHolder;

    void Init() override;
    void Refresh();
    void Hide();
    void Appear();
    void Disappear();
    void SelectButton() override;
    void DeselectButton() override;

private:
    Ref<Image> icon;
    Ref<Image> selected;
    Ref<ClipPlayer> anim;
};

class ItemHolderButtonsPanel : public SelectionButtonGroup {
public:
    static void Describe(Fields<ItemHolderButtonsPanel>& fields);

    static constexpr const char* Cosmetics = "Cosmetics";
    std::vector<Ref<ItemHolderButton>> holderButtons;

    void Init() override;
    void Refresh();
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;

protected:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
};

/// The catalogue's pieces for one slot that its holder offers: "None" first where it may stay empty, then the unlocked
/// ones from the rarest down. Locked pieces are not listed.
class ItemButtonsPanel : public SelectionButtonGroup, public IItemUnlockListener {
public:
    static void Describe(Fields<ItemButtonsPanel>& fields);

    Ref<X_CustomItemHolder> CurrentItemHolder;
    std::vector<std::optional<GameItem>> itemsList;  ///< An empty entry stands for "None".
    std::vector<Ref<ItemButton>> itemButtons;
    std::optional<std::string> currentItemToSelect;

    void Init() override;
    void SetItemHolder(X_CustomItemHolder& holder);
    static const std::vector<GameItem>* GetGameItems(std::string_view slot);
    void RefreshItemButtons();
    void ClearItemButtons();
    void InstantiateItemButton(const std::optional<GameItem>& entry);
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;
    void OnUnlockedItem(const GameItem& item) override;
    void BuyItem(ItemButton& button);

protected:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

private:
    Ref<ItemButton> GetPooledButton();
    Task<> SelectItemRoutine(std::optional<GameItem> entry);

    std::vector<Ref<ItemButton>> itemButtonsPool;
    Ref<ItemButton> itemButtonTemplate;
    Ref<Transform> container;
    Ref<ScrollView> scrollRect;
    Ref<ClipPlayer> anim;
};

}  // namespace tavrik
