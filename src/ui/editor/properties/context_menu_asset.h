#pragma once

#include <memory>

#include "ui/editor/properties/context_menu.h"

namespace tavrik {

struct ContextualTutorialsData;
class ExchangeMenuButton;
class Image;
class MenuBehaviours;
class MenuControls;
class MenuProgression;
class MenuSkins;
class MenuSoundBubblePanel;
class MenuTeam;
class MenuTextAssetPanel;
class SnappingButton;
class TextLabel;

/// The selected asset's menu, which offers a button for each thing that can be set on it. It is Gui::ContextMenuAsset.
class ContextMenuAsset : public ContextMenu {
public:
    static void Describe(Fields<ContextMenuAsset>& fields);

    Ref<MenuTeam> GetMenuTeam() const { return menuTeam; }

    void Show() override;
    void UpdateMenu() override;
    /// The dialogue creator, for the selected asset.
    void OpenDialogueCreator();
    /// The behaviours list of the selected asset, over the menu.
    void OpenBehavioursList();
    /// The video lesson of the selected asset's element, watched or not.
    void OpenContextualTutorial();

private:
    void SetButtonsActive(X_Asset& asset) override;
    void SetTeamButton(X_Asset& asset);
    void SetSkinsButton(X_Asset& asset);
    void SetContextualTutorialsButton(const X_Asset& asset);

    Ref<X_Asset> shownAsset;
    Ref<Image> assetInfoButtonImage;
    Ref<TextLabel> assetName;

    Ref<MenuControls> menuControls;
    Ref<MenuSkins> menuSkins;
    Ref<MenuTeam> menuTeam;
    Ref<MenuBehaviours> menuBehaviours;
    Ref<MenuProgression> menuProgression;
    Ref<MenuSoundBubblePanel> menuSoundBubblePanel;
    Ref<MenuTextAssetPanel> menuTextAssetPanel;

    Ref<SceneObject> menuPlayableButton;
    Ref<SceneObject> menuControlsButton;
    Ref<SceneObject> menuTeamButton;
    Ref<Image> menuTeamButtonFlag;
    Ref<SceneObject> menuStatsButton;
    Ref<SceneObject> menuSkinsButton;
    Ref<Image> menuSkinButtonColorImage;
    Ref<SceneObject> menuDialogueButton;
    Ref<SceneObject> menuBehavioursButton;  ///< Only in a development run.
    Ref<SceneObject> menuAiButton;
    Ref<SceneObject> menuProgressionButton;
    Ref<SceneObject> menuWeaponsButton;
    Ref<ExchangeMenuButton> menuExchangeButton;
    Ref<SceneObject> menuWinConditionButton;
    Ref<SnappingButton> snappingButton;
    Ref<SceneObject> dropLootButton;
    Ref<SceneObject> audioVolumeButton;
    Ref<SceneObject> menuGateConfigButton;
    Ref<SceneObject> customizableTextButton;
    Ref<SceneObject> customizableTextColorButton;
    Ref<SceneObject> contextualTutorialsButton;  ///< Optional.
    std::shared_ptr<ContextualTutorialsData> contextualTutorialsData;
};

}  // namespace tavrik
