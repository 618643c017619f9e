#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "savegames/records/save_game.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class Button;
class CharacterSelectLobbyMenu;
class ClipPlayer;
class GenericStatsBar;
class Image;
class LoadOutWeaponSelectMenu;
class TextLabel;
class X_Weapon;

/// The creator's weapon that a slot of the player's loadout gives: that of the player's id, or the creator's first for
/// an id that the loadout no longer holds (the inventory corrects it so) or a slot beyond the record. Null without
/// loadouts.
const LoadOutWeaponData* SlotWeapon(int slot);
/// The loaded template of a loadout weapon's slug, or null.
Ref<X_Weapon> LoadOutWeaponItem(const std::string& slug);

/// The two slots of the player's loadout, each opening the lobby's weapon choice for it: in the lobby, and on the
/// kill cam while the character is dead.
class LoadOutEntrance : public Component {
public:
    static void Describe(Fields<LoadOutEntrance>& fields);

    /// Of every entrance that shows.
    static void RefreshAll();

    void SetUpUi();
    void OpenWeaponLoadoutSlot(int slot);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> primaryIcon;
    Ref<Image> secondaryIcon;
    Ref<SceneObject> primaryBlockIcon;
    Ref<SceneObject> secondaryBlockIcon;
    Ref<SceneObject> buttonGroup;
    Handler<> characterChanged;
};

/// One slot of the weapon choice.
class MenuLoadOut_PlayerSlotButton : public SelectableButton {
public:
    static void Describe(Fields<MenuLoadOut_PlayerSlotButton>& fields);

    int slotIndex = 0;

    void Setup(const LoadOutWeaponData* weapon);
    void SelectButton() override;
    void DeselectButton() override;

private:
    Ref<Image> icon;
    Ref<SceneObject> blockIcon;
    Ref<SceneObject> frame;
};

/// Which slot the weapon choice fills.
class MenuLoadOut_PlayerLoadOutSlotSelect : public SelectionButtonGroup {
public:
    static void Describe(Fields<MenuLoadOut_PlayerLoadOutSlotSelect>& fields);

    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;

private:
    void OnEnable() override;
    Task<> SelectDefaultBtnRoutine();

    Ref<MenuLoadOut_PlayerSlotButton> primarySlotButton;
    Ref<MenuLoadOut_PlayerSlotButton> secondarySlotButton;
    Ref<class MenuLoadOut_PlayerWeaponSelect> weaponSelectionBtnGroup;
};

/// A weapon of the creator's loadout, in the player's choice.
class MenuLoadOut_WeaponButton : public SelectableButton {
public:
    static void Describe(Fields<MenuLoadOut_WeaponButton>& fields);

    Ref<X_Weapon> Weapon;
    int LoadOutId = -1;

    void SetWeapon(X_Weapon& weapon, int loadOutId);
    void SelectButton() override;
    void DeselectButton() override;

private:
    Ref<SceneObject> blockerIcon;
    Ref<SceneObject> frame;
    Ref<Image> iconImage;
};

/// The creator's loadout weapons, in list order, for the current slot.
class MenuLoadOut_PlayerWeaponSelect : public SelectionButtonGroup {
public:
    static void Describe(Fields<MenuLoadOut_PlayerWeaponSelect>& fields);

    void Init() override;
    void Refresh();
    void SelectButtonForCurrentSlot();
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;

private:
    void OnEnable() override;

    Ref<LoadOutWeaponSelectMenu> loadOutWeaponSelectMenu;
    Ref<MenuLoadOut_WeaponButton> weaponButtonTemplate;
    Ref<SceneObject> loadingSpinner;
    std::vector<Ref<MenuLoadOut_WeaponButton>> buttonsPool;
    Ref<Transform> weaponButtonsHolder;
};

/// Bars of a loadout weapon's stats, each full for the strongest weapon of the loadout in it.
class LoadOutWeaponStatsGroup : public Component {
public:
    static void Describe(Fields<LoadOutWeaponStatsGroup>& fields);

    void SetUp(int loadOutId);

private:
    Ref<SceneObject> statsBarTemplate;
    Ref<Transform> contentForBars;
    std::map<LoadOutWeaponStatsType, Ref<GenericStatsBar>> statsUis;
    bool isStatsBarUiCreated = false;
};

/// The lobby's weapon choice for one slot: the slots, the creator's weapons, the chosen one's name, description, model
/// and stats, and the way back.
class LoadOutWeaponSelectMenu : public Component {
public:
    static void Describe(Fields<LoadOutWeaponSelectMenu>& fields);

    static constexpr const char* ShowLoadout = "ShowLoadout";
    static constexpr const char* HideLoadout = "HideLoadout";

    void Show(bool useTransition);
    void Hide(bool useTransition);
    void SetActive(bool active);
    void SetUpSlots();
    void SetUpButtons();
    void BackToCharacterSelectMenu();
    void SetLoadOut(X_Weapon& weapon, int loadOutId, const std::string& slug);
    void SetWeaponInfo(const X_Weapon& weapon);

private:
    void OnDisable() override;
    void ConfirmWhileDead();

    Ref<Button> backButton;
    Ref<Button> confirmButton;
    Ref<CharacterSelectLobbyMenu> characterSelectLobbyMenu;
    std::vector<Ref<MenuLoadOut_PlayerSlotButton>> loadOutSlots;
    Ref<TextLabel> weaponName;
    Ref<TextLabel> weaponDescription;
    Ref<LoadOutWeaponStatsGroup> loadOutWeaponStatsGroup;
    Ref<ClipPlayer> anim;
};

/// The weapon choice upright and sideways; the one for the screen's shape shows.
class LoadOutWeaponSelectMenus : public Component {
public:
    static void Describe(Fields<LoadOutWeaponSelectMenus>& fields);

    LoadOutWeaponSelectMenu& Current() const;
    void Adjust(ScreenOrientation orientation);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<LoadOutWeaponSelectMenu> portrait;
    Ref<LoadOutWeaponSelectMenu> landscape;
    Handler<ScreenOrientation> turned;
};

}  // namespace tavrik
