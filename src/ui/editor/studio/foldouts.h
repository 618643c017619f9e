#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/types/faction.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/sprite.h"
#include "ui/studio/studio_toggles.h"

namespace tavrik {

class FoldoutWidgetNewBehaviourButton;
class Image;
class MenuBehaviours;
class MenuSkins;
class MenuTeam;
class SkinsButton;
class TavrikStudioIconSelect;
class TavrikStudioIconSelectGroup;
class MenuWeapons_WeaponSelect;
class StatsItem;
class StatsItemGroup;
class TextLabel;
class Toggle;
class ToggleGroup;
class UiRect;
class WinWhenDefendedStatsItem;
class X_Asset;

/// The header of a foldout: its toggle opens and closes the window below it, which grows or shrinks in animationTime.
class FoldoutToggleButton : public TavrikStudioToggleButton {
public:
    static void Describe(Fields<FoldoutToggleButton>& fields);

    static constexpr float DefaultAnimationTime = 0.15f;

    float animationTime = DefaultAnimationTime;

    bool IsAnimating() const { return foldoutRoutine.IsRunning(); }
    /// A foldout whose own object is hidden closes.
    void RefreshToggle();

protected:
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnToggleValueChanged(bool isOn) override;

private:
    Task<> FoldoutWindow(bool shouldOpen, bool closeAtEnd);
    void SetWindowHeight(float height);
    float OpenHeight();
    void RevealInList();

    Ref<Image> arrowDefaultImage;
    Ref<UiRect> windowToOpenRectTransform;
    float normalizedProgress = 0;
    float minimumValue = 0;
    float fromHeight = 0;
    TaskHandle foldoutRoutine;
};

/// The header of the team foldout, whose picture takes the colour of the selected asset's team each time the team
/// icons mark one.
class TeamFoldoutToggleButton : public FoldoutToggleButton {
public:
    static void Describe(Fields<TeamFoldoutToggleButton>& fields);

    void SetFactionColor(Faction faction);

protected:
    void OnWake() override;

private:
    void OnFactionSelectionChanged(int index);

    Ref<TavrikStudioIconSelectGroup> factionButtonsGroup;
    Ref<Image> currentTeamThumbnail;
};

/// Studio's skin section: an icon for each of the asset's looks, tinted with its colour, of which the asset's own is
/// chosen; choosing another puts it on, as one undo step.
class SkinPanelController : public Component {
public:
    static void Describe(Fields<SkinPanelController>& fields);

    /// One look is no choice, and a faction that picks the look leaves none.
    static bool IsShownFor(const X_Asset* asset);
    void Refresh(X_Asset* selectedAsset);
    SkinsButton& CreateSkinsButton(int skin, bool isCurrentlySelected);
    void SetSkin(const SkinsButton& skinsButton);
    Ref<TavrikStudioIconSelectGroup> IconGroup() const { return iconGroup; }

private:
    Ref<MenuSkins> menuSkins;
    Ref<TavrikStudioIconSelectGroup> iconGroup;
    Sprite iconSprite;
    std::map<const SkinsButton*, Ref<TavrikStudioIconSelect>> skinsButtonsToIconButtons;
};

/// A section of the foldouts whose widgets edit numbers and switches: shown for the assets that have one of them.
class StatsPanelController : public Component {
public:
    static void Describe(Fields<StatsPanelController>& fields);

    /// Whether an asset has something that the section edits.
    static bool HasStats(const X_Asset& asset);

    virtual void Refresh(X_Asset* selectedAsset);

protected:
    std::vector<Ref<StatsItem>> statsItems;
    std::vector<Ref<StatsItemGroup>> statsItemGroups;
};

/// The damage section, shown only for assets with health; its switch turns damage on and off.
class DamagePanelController : public StatsPanelController {
public:
    static void Describe(Fields<DamagePanelController>& fields);

    Ref<Toggle> enableToggle;

    void Refresh(X_Asset* selectedAsset) override;
};

/// Studio's side panel of the selected asset: a column of foldouts, each shown for the assets it applies to.
class FoldoutsViewController : public Component {
public:
    static void Describe(Fields<FoldoutsViewController>& fields);

    /// Null when no game scene has one.
    static Ref<FoldoutsViewController> Instance() { return instance; }

    X_Asset* CurrentlySelectedAsset() const { return currentlySelectedAsset.Get(); }
    /// Where the panel begins on the screen, from the left, while it shows.
    std::optional<float> LeftEdgeOnScreen() const;

    void OnAssetSelected(X_Asset* newAsset, bool refreshToggles);
    /// Shows and hides every section for the selected asset.
    void Refresh();
    void CloseSecondaryPanels();
    void SetAnimationTime(float seconds);
    /// Opens the phone's property menu, with the settings that have no section here yet.
    void OpenAllSettings();
    /// The dialogue creator for the selected asset, or closed where it is open.
    void ToggleDialogue();
    /// The victory section, and the team section where the asset has a side to choose.
    void RefreshTeamRelatedPanels();
    void WinWhenDefendedEnabledChanged(bool isEnabled);
    /// The victory text names the team just marked.
    void OnTeamChanged(int teamIndex);

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Update() override;
    void FitSections();
    Task<> StartUp();

    static inline Ref<FoldoutsViewController> instance;

    Ref<SceneObject> content;
    Ref<ToggleGroup> toggleGroup;
    Ref<Image> currentSelectedThumbnail;
    Ref<TextLabel> currentSelectedName;
    Ref<SceneObject> controlToggle;
    Ref<SceneObject> controlsSection;
    Ref<SceneObject> skinSection;
    Ref<SceneObject> behaviorsSection;
    Ref<SceneObject> teamSection;
    Ref<MenuTeam> menuTeam;
    Ref<WinWhenDefendedStatsItem> winWhenDefendedStatsItem;
    Ref<SceneObject> textSection;
    Ref<SceneObject> victorySection;
    Ref<SceneObject> progressionSection;
    Ref<SceneObject> audioSection;
    Ref<StatsPanelController> statsSection;
    Ref<FoldoutWidgetNewBehaviourButton> behaviourSection;
    Ref<SceneObject> chatToggle;
    Ref<SceneObject> lootSection;
    Ref<SceneObject> exchangeSection;
    Ref<SceneObject> unlockSection;
    Ref<SceneObject> weaponSection;
    Ref<SkinPanelController> skinPanel;
    Ref<MenuWeapons_WeaponSelect> weaponSelectLibrary;  ///< The weapon list that the weapons section opens.
    /// The scrolling column of the sections, as tall as they are until the panel's room runs out.
    Ref<UiRect> sections;
    Ref<UiRect> sectionsContent;
    float roomBesideSections = 0;  ///< Of the panel's height, what the picture, the name and the buttons take.
    Ref<DamagePanelController> damageSection;
    std::vector<Ref<FoldoutToggleButton>> foldouts;
    Ref<X_Asset> currentlySelectedAsset;
    bool initialized = false;
};

}  // namespace tavrik
