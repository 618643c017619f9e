#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/graphics/sprite.h"
#include "game/loadouts/load_out_manager_creator.h"
#include "savegames/records/save_game.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class Button;
class ContextMenuLoadOutWeaponCard;
class Image;
class LoadOutWeaponStatsItem;
class ScrollView;
class TextLabel;
class Texture;
class X_Weapon;

/// The game menu's loadout page: one card for each weapon that players may take, and last the slot that adds one. It
/// works on the creator manager's working copy, which goes to the scene when the page closes.
class MenuLoadOut : public Component, public ILoadOutMenu {
public:
    static void Describe(Fields<MenuLoadOut>& fields);

    Event<> onLayoutRebuilt;

    void RefreshUI();
    void ForceRebuildLayoutImmediate(bool scrollToBottom) override;
    /// Every card but that one.
    void FoldOtherCards(const ContextMenuLoadOutWeaponCard* card);
    void UpdateLoadOutDataUi(const LoadOutWeaponData& data);
    Ref<ContextMenuLoadOutWeaponCard> GetUiByData(const LoadOutWeaponData& data) const;
    const std::map<int, Ref<ContextMenuLoadOutWeaponCard>>& Cards() const { return dataUiLookUp; }

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<ContextMenuLoadOutWeaponCard> CreateCard(const LoadOutWeaponData& data);
    void DestroyCards();
    void OnWeaponAdded(const LoadOutWeaponData& data);
    void OnWeaponRemoved(const LoadOutWeaponData& data);
    void OnWeaponsMissing(const std::vector<std::string>& slugs);

    Ref<Transform> content;
    Ref<SceneObject> emptySlot;
    Ref<ScrollView> scrollRect;
    Ref<LoadOutManagerCreator> loadOutManagerCreator;
    const LoadOutConfig* loadOutConfig = nullptr;
    std::map<int, Ref<ContextMenuLoadOutWeaponCard>> dataUiLookUp;  ///< By loadout id.
    LoadOutCreatorData openedWith;                                  ///< The scene's loadout when the page opened.
    Handler<const LoadOutWeaponData&> added;
    Handler<const LoadOutWeaponData&> removed;
    Handler<const std::vector<std::string>&> missing;
};

/// The last slot of the loadout page, which adds a weapon once the weapon bundles are in.
class ContextMenuLoadOutEmptySlot : public Component {
public:
    static void Describe(Fields<ContextMenuLoadOutEmptySlot>& fields);

    void OnPressed();

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    Task<> WaitForBundles();

    Ref<Button> button;
    Ref<SceneObject> loadingSpinner;
    Ref<SceneObject> readyIndicator;
    Ref<LoadOutManagerCreator> loadOutManagerCreator;
    TaskHandle waiting;
};

/// One summary row: the value of one stat, while it is overridden.
class ContextMenuLoadOutWeaponCardSummaryStats : public Component {
public:
    static void Describe(Fields<ContextMenuLoadOutWeaponCardSummaryStats>& fields);

    void UpdateStats(const LoadOutWeaponData& data);

private:
    LoadOutWeaponStatsType statsType = LoadOutWeaponStatsType::Attack;
    Ref<TextLabel> valueTxt;
};

class ContextMenuLoadOutWeaponCardSummary : public Component {
public:
    static void Describe(Fields<ContextMenuLoadOutWeaponCardSummary>& fields);

    void UpdateSummary(const LoadOutWeaponData& data);

private:
    std::vector<Ref<ContextMenuLoadOutWeaponCardSummaryStats>> allStats;
};

/// The icon of a loadout weapon, once the weapon bundles are in.
class LoadOutWeaponIcon : public Component {
public:
    static void Describe(Fields<LoadOutWeaponIcon>& fields);

    void SetWeapon(const std::string& slug);

private:
    void OnWake() override;

    Ref<Image> icon;
    Ref<LoadOutManagerCreator> loadOutManagerCreator;
};

/// A weapon that a loadout card may take.
class MenuLoadOutEditor_WeaponButton : public SelectableButton {
public:
    static void Describe(Fields<MenuLoadOutEditor_WeaponButton>& fields);

    bool IsProAsset = false;
    std::string AssetPackId;
    Ref<X_Weapon> Weapon;

    /// The blocker shows when no character of the scene can hold it.
    void SetWeapon(X_Weapon& weapon, bool canEquip);
    void SelectButton() override;

private:
    Ref<SceneObject> blockerIcon;
    Ref<Image> iconImage;
    Ref<SceneObject> assetPackIconImage;
    Ref<SceneObject> ProAssetIconImage;
};

/// A card's weapon picker: first the weapons that some character of the scene can hold, then the rest.
class MenuLoadOut_WeaponSelectButtonGroup : public SelectionButtonGroup {
public:
    static void Describe(Fields<MenuLoadOut_WeaponSelectButtonGroup>& fields);

    Ref<ContextMenuLoadOutWeaponCard> card;  ///< Whose record it edits.

    void Refresh();
    void SelectCurrentWeapon();
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;

private:
    void OnWake() override;
    void OnEnable() override;
    Task<> BuildRoutine();

    Ref<MenuLoadOutEditor_WeaponButton> weaponButtonTemplate;
    Ref<SceneObject> loadingSpinner;
    std::vector<Ref<MenuLoadOutEditor_WeaponButton>> buttonsPool;
    Ref<LoadOutManagerCreator> loadOutManagerCreator;
    TaskHandle building;
};

/// One weapon of the loadout: its icon and name, and, folded open, its picker and the widgets of its stats.
class ContextMenuLoadOutWeaponCard : public Component {
public:
    static void Describe(Fields<ContextMenuLoadOutWeaponCard>& fields);

    int LoadOutId() const { return loadOutId; }
    /// The record in the working copy; null once it is gone.
    LoadOutWeaponData* Data() const;
    bool IsExpanded() const { return isExpended; }
    Ref<X_Weapon> CurrentWeapon() const { return currentWeapon; }

    void Setup(const LoadOutWeaponData& data);
    void ToggleCard(bool expand);
    void FlipCard() { ToggleCard(!isExpended); }
    void RefreshWeaponSetup();
    void RemoveThisLoadOut();
    void UpdateSummary();

private:
    void OnWake() override;
    void OnWeaponLoaded(X_Weapon& weapon);
    MenuLoadOut* Menu() const;

    Ref<Button> confirmButton;
    Ref<Button> cancelButton;
    Ref<Button> cardToggle;
    Ref<MenuLoadOut_WeaponSelectButtonGroup> weaponSelectButtonGroup;
    Ref<LoadOutWeaponIcon> loadOutWeaponIcon;
    Ref<TextLabel> debugIds;
    Ref<TextLabel> weaponName;
    Ref<SceneObject> expandRoot;
    Sprite edit;
    Sprite confirm;
    Color editColor = Color::White;
    Color confirColor = Color::White;
    Ref<Image> toggleImage;
    Ref<ContextMenuLoadOutWeaponCardSummary> contextMenuLoadOutWeaponCardSummary;
    Ref<SceneObject> loadingSpinner;
    Ref<Transform> content;
    bool isExpended = false;
    int loadOutId = -1;
    Ref<X_Weapon> currentWeapon;
    Ref<LoadOutManagerCreator> loadOutManagerCreator;
    std::vector<Ref<LoadOutWeaponStatsItem>> allSlider;
};

}  // namespace tavrik
