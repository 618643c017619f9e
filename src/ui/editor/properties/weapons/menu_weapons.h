#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogue/bundles/pack_item.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class Button;
class Image;
class MenuWeapons;
class RichTranslationText;
class StatsItem;
class X_Asset;
class X_CustomItemHolder_Weapons;
class X_Weapon;

/// Studio asks first, in the creator's box.
void AskBeforeRemovingAllLoadOuts(const SceneObject& asker, std::function<void()> remove);

/// The right hand (0) or the left (1) of the selected character.
class MenuWeapons_HandSelect : public SelectionButtonGroup {
public:
    static void Describe(Fields<MenuWeapons_HandSelect>& fields);

    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;
    /// To the other hand; only while editing.
    void ChangeSelectedHand();
    void RefreshWeaponIcons();

private:
    void OnEnable() override;
    void FindPage();

    Ref<MenuWeapons> menuWeapons;
    Ref<Image> rightHandWeaponIcon;
    Ref<Image> leftHandWeaponIcon;
};

/// A weapon that the selected character may hold.
class MenuWeapons_WeaponButton : public SelectableButton {
public:
    static void Describe(Fields<MenuWeapons_WeaponButton>& fields);

    std::string AssetPackId;
    bool IsProAsset = false;
    Ref<X_Weapon> Weapon;

    void SetWeapon(X_Weapon& weapon);
    /// A chosen one cannot be pressed again.
    void SelectButton() override;
    void DeselectButton() override;
    /// Studio's weapon chooser shows it, with its equip button, before it is equipped.
    void Preview();
    /// Marks it in Studio's weapon chooser.
    void EnableStroke(bool enabled);

private:
    Ref<SceneObject> proAssetIcon;
    Ref<SceneObject> assetPackIcon;
    Ref<Image> iconImage;
    Ref<SceneObject> stroke;
};

/// The weapons that the selected character may hold, once their bundles are in.
class MenuWeapons_WeaponSelect : public SelectionButtonGroup {
public:
    static void Describe(Fields<MenuWeapons_WeaponSelect>& fields);

    void Init() override;
    Task<> Refresh();
    void ClearButtons();
    /// What the holder offers that is not premium, with the pickup of each where the catalogue has one.
    static std::vector<PackItem> GetSelectableWeapons(const X_CustomItemHolder_Weapons& holder);
    MenuWeapons_WeaponButton& GetWeaponButtonFromPool();
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;
    /// Equips it, unless that hand holds it already.
    void SelectWeapon(X_CustomItemHolder_Weapons& holder, const std::string& slug, int hand);
    /// Marks the weapon of the page's hand, equipping nothing new and recording no undo step.
    void SelectButtonForCurrentWeapon();
    void ToggleVisibility();
    /// The page whose hand it equips.
    Ref<MenuWeapons> Page() const { return menuWeapons; }

private:
    void OnEnable() override;
    Task<> InstantiateButtonsRoutine(std::vector<std::string> slugs);
    /// Puts the previous weapon back in the hand that was edited, and its button.
    void InternalSelectButton(int previous, int pressed);

    Ref<MenuWeapons_WeaponButton> weaponButtonTemplate;
    Ref<MenuWeapons> menuWeapons;
    std::vector<Ref<MenuWeapons_WeaponButton>> buttonsPool;
    Ref<Transform> weaponButtonsHolder;
    Ref<SceneObject> loadingSpinner;
    int previousSelectedHand = -1;
    TaskHandle refreshing;
};

/// The asset menu's weapons page: which weapon the selected character holds in each hand, or a pickup carries, and
/// the widgets of that weapon.
class MenuWeapons : public Component {
public:
    static void Describe(Fields<MenuWeapons>& fields);

    /// The page of the asset menu; null before it wakes.
    static Ref<MenuWeapons> Instance() { return instance; }
    /// The hand that the weapon widgets edit: 0 right, 1 left.
    static int CurrentHand() { return instance ? instance->SelectedHand : 0; }

    int SelectedHand = 0;
    Ref<X_Asset> selectedAsset;

    void UpdateWeaponsMenu();
    void CheckWeaponSelectionActive();
    void SetupStatsItems();
    void UpdateWeaponTitle(const X_Weapon& weapon);
    void UpdateWeaponIcon(const X_Weapon& weapon);
    void SelectCurrentWeapon();
    void ChangeSelectedHand();
    /// The selected character's weapons, or null.
    static X_CustomItemHolder_Weapons* HolderOf(X_Asset* asset);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnHandMoved(X_CustomItemHolder_Weapons& holder);

    static inline Ref<MenuWeapons> instance;

    Ref<MenuWeapons_HandSelect> handSelect;
    Ref<MenuWeapons_WeaponSelect> weaponSelect;
    Ref<RichTranslationText> weaponNameText;
    std::vector<Ref<StatsItem>> statsItems;
    Ref<Image> weaponIcon;
    Handler<X_CustomItemHolder_Weapons&> handMoved;
};

/// The asset menu's weapons button: the weapons page, or, for a playable character while the game has loadouts, the
/// notice that the loadout decides its weapons.
class MenuWeapons_OverrideButton : public Component {
public:
    static void Describe(Fields<MenuWeapons_OverrideButton>& fields);

    void OnButtonClicked();
    static bool LoadOutDecides(X_Asset* asset);

private:
    void OnWake() override;

    Ref<SceneObject> contextMenuWeapons;
    Ref<SceneObject> contextMenuWeaponsDisabled;
    Ref<SceneObject> contextMenuAssetMain;
    Ref<Button> button;
};

/// The notice shown in place of a playable character's weapons while the game has loadouts.
class MenuWeapons_LoadOutEnabled : public Component {
public:
    static void Describe(Fields<MenuWeapons_LoadOutEnabled>& fields);

    void OnEditLoadOutBtn();
    /// Studio's creator box asks first.
    void OnDisableLoadOutBtn();
    void RemoveAllLoadOuts();

private:
    void OnWake() override;

    Ref<SceneObject> contextMenuWeapons;
    Ref<SceneObject> contextMenuWeaponsLoadOutEnabled;
    Ref<Button> disableLoadOutBtn;
    Ref<Button> editLoadOutBtn;
};

/// The selected asset's icon, on a page of its menu.
class SelectedItemIcon : public Component {
public:
    static void Describe(Fields<SelectedItemIcon>& fields);

private:
    void OnEnable() override;

    Ref<Image> icon;
};

}  // namespace tavrik
