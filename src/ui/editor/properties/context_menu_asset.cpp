/*
 * Fits the asset menu to the selected asset: which buttons show, what they look like and what its
 * pages hold. UpdateMenu is the way in; it returns to the main page when the selection has
 * changed, then lets ContextMenu::UpdateMenu call back into SetButtonsActive, and last updates the
 * pages. The buttons are decided by which parts the asset has and whether it is playable. An
 * update is not purely visual, since it also disables the drop of an asset that may not have one.
 * The click handlers look up the selection again or use what the last update stored.
 */
#include "ui/editor/properties/context_menu_asset.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/props/x_spawn.h"
#include "assets/gameplay/props/x_trap_asset.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/model/x_assets.h"
#include "catalogue/elements/game_element_cache.h"
#include "catalogue/localization/assets_localization_service.h"
#include "core/config/app_config.h"
#include "core/config/edition.h"
#include "core/facades/tavrik_selection.h"
#include "core/messages/conditions.h"
#include "editor/selection/select_and_drag.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "ui/editor/behaviours/behaviour_panels.h"
#include "ui/editor/properties/asset_buttons.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/properties/pages/choice_pages.h"
#include "ui/editor/properties/pages/menu_progression.h"
#include "ui/editor/properties/pages/sound_page.h"
#include "ui/editor/properties/pages/text_pages.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogues/dialogue.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

// Having a Health part is not enough; it must be enabled too. An asset whose health is switched
// off still has stats by HasStats, but may not drop loot.
bool CanBeDestroyed(const X_Asset& asset) {
    return asset.Health && asset.Health->IsHealthEnabled();
}

bool HasStats(X_Asset& asset) {
    return asset.Health || asset.Move || asset.Rotate || asset.Rigid || asset.GetPickedUp || asset.As<X_TrapAsset>() ||
           asset.GetComponent<X_Spawn>();
}

// Either source is enough: a character whose Custom part has a WeaponsHolder, or an asset with
// GetPickedUpWeapon. A character without that holder can still pass by the second.
bool HasWeapons(const X_Asset& asset) {
    const X_Custom* custom = asset.CharacterAsset ? asset.CharacterAsset->Custom.Get() : nullptr;
    return (custom && custom->WeaponsHolder) || asset.GetPickedUpWeapon;
}

}  // namespace

TAVRIK_REGISTER(ContextMenuAsset);

void ContextMenuAsset::Describe(Fields<ContextMenuAsset>& fields) {
    // Brings in menuMain and the Show, Hide, ResetMenu and CloseMenu methods. Show is virtual, so
    // calling it through the base's entry still reaches the override below.
    fields.Base<ContextMenu>();
    fields.Required("assetInfoButtonImage", &ContextMenuAsset::assetInfoButtonImage);
    fields.Required("assetName", &ContextMenuAsset::assetName);
    fields.Required("menuControls", &ContextMenuAsset::menuControls);
    fields.Required("menuSkins", &ContextMenuAsset::menuSkins);
    fields.Required("menuTeam", &ContextMenuAsset::menuTeam);
    fields.Required("menuBehaviours", &ContextMenuAsset::menuBehaviours);
    fields.Required("menuProgression", &ContextMenuAsset::menuProgression);
    fields.Required("menuSoundBubblePanel", &ContextMenuAsset::menuSoundBubblePanel);
    fields.Required("menuTextAssetPanel", &ContextMenuAsset::menuTextAssetPanel);
    fields.Required("menuPlayableButton", &ContextMenuAsset::menuPlayableButton);
    fields.Required("menuControlsButton", &ContextMenuAsset::menuControlsButton);
    fields.Required("menuTeamButton", &ContextMenuAsset::menuTeamButton);
    fields.Required("menuTeamButtonFlag", &ContextMenuAsset::menuTeamButtonFlag);
    fields.Required("menuStatsButton", &ContextMenuAsset::menuStatsButton);
    fields.Required("menuSkinsButton", &ContextMenuAsset::menuSkinsButton);
    fields.Required("menuSkinButtonColorImage", &ContextMenuAsset::menuSkinButtonColorImage);
    fields.Required("menuDialogueButton", &ContextMenuAsset::menuDialogueButton);
    fields.Method("OpenDialogueCreator", &ContextMenuAsset::OpenDialogueCreator);
    // This button and contextualTutorialsButton are not required, so the code checks them for null
    // before use. The required references are used without a check.
    fields.Add("menuBehavioursButton", &ContextMenuAsset::menuBehavioursButton);
    fields.Method("OpenBehavioursList", &ContextMenuAsset::OpenBehavioursList);
    fields.Required("menuAiButton", &ContextMenuAsset::menuAiButton);
    fields.Required("menuProgressionButton", &ContextMenuAsset::menuProgressionButton);
    fields.Required("menuWeaponsButton", &ContextMenuAsset::menuWeaponsButton);
    fields.Required("menuExchangeButton", &ContextMenuAsset::menuExchangeButton);
    fields.Required("menuWinConditionButton", &ContextMenuAsset::menuWinConditionButton);
    fields.Required("snappingButton", &ContextMenuAsset::snappingButton);
    fields.Required("dropLootButton", &ContextMenuAsset::dropLootButton);
    fields.Required("audioVolumeButton", &ContextMenuAsset::audioVolumeButton);
    fields.Required("menuGateConfigButton", &ContextMenuAsset::menuGateConfigButton);
    fields.Required("customizableTextButton", &ContextMenuAsset::customizableTextButton);
    fields.Required("customizableTextColorButton", &ContextMenuAsset::customizableTextColorButton);
    fields.Add("contextualTutorialsButton", &ContextMenuAsset::contextualTutorialsButton);
    fields.Method("OpenContextualTutorial", &ContextMenuAsset::OpenContextualTutorial);
}

void ContextMenuAsset::Show() {
    // The base class asks the same, but without this check a blocked menu would still hide the
    // game's menu.
    if (ConditionHandler::ContextMenu.IsAllowed()) {
        ContextMenu::Show();
        // Comes after this menu is shown, because ContextMenu::Hide calls ShowTopButtons when it
        // finds no context menu open.
        Gui::ContextMenuGame->Hide();
    }
}

void ContextMenuAsset::UpdateMenu() {
    const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset;
    // With nothing selected the menu keeps its last content, and shownAsset keeps its last value.
    if (!asset) {
        return;
    }
    // An open page belongs to the asset that it was opened for.
    if (std::exchange(shownAsset, asset) != asset) {
        // Turning to the main page can call UpdateMenu again from ContextMenuMain::OnEnable. The
        // exchange has already stored the new asset, so that inner call sees no change and does
        // not reset again.
        ResetMenu();
    }
    // Calls SetButtonsActive below. It also returns to the main page for an asset that is not a
    // character, so a page stays open across updates only while the same character is selected.
    ContextMenu::UpdateMenu();
    assetInfoButtonImage->sprite = asset->icon;
    assetName->SetText(AssetsLocalizationService::Instance().GetName(asset->slug));
    // The pages are updated whether or not they show. menuTeam is not among them because
    // SetTeamButton updates it.
    menuControls->UpdateMenu();
    menuSkins->UpdateMenu();
    menuBehaviours->UpdateMenu();
    menuProgression->UpdateMenu();
    menuSoundBubblePanel->UpdateMenu();
    menuTextAssetPanel->UpdateMenu();
}

void ContextMenuAsset::OpenDialogueCreator() {
    if (X_Asset* asset = TavrikSelection::SelectedAsset(); asset && Gui::DialogueCreator) {
        Gui::DialogueCreator->OpenDialogueCreator(asset);
    }
}

void ContextMenuAsset::OpenBehavioursList() {
    if (X_Asset* asset = TavrikSelection::SelectedAsset(); asset && asset->aiDesignerAgent) {
        // Opens as a popup through UiManager and not through OpenPage, so the menu's current page
        // stays as it is.
        UiManager::OpenPanel<BehavioursListUIPanel>(PanelDataFor(*asset), UiLayer::Popup);
    }
}

void ContextMenuAsset::SetContextualTutorialsButton(const X_Asset& asset) {
    // Cleared first, so that no tutorial of the previous asset remains when a service is absent,
    // the slug has no cached element or this is Studio. The button then hides and
    // OpenContextualTutorial does nothing.
    contextualTutorialsData = nullptr;
    const auto tutorials = ContextualTutorialsService::Instance();
    const auto cache = GameElementCache::Instance();
    if (tutorials && cache && !TavrikProduct::IsStudio()) {
        if (const GameElement* element = cache->GetCachedGameElement(asset.slug)) {
            contextualTutorialsData = tutorials->GetContextualTutorialsData(element->Tutorial());
        }
    }
    if (contextualTutorialsButton) {
        contextualTutorialsButton->SetActive(contextualTutorialsData != nullptr);
    }
}

void ContextMenuAsset::OpenContextualTutorial() {
    if (const auto tutorials = ContextualTutorialsService::Instance(); tutorials && contextualTutorialsData) {
        tutorials->DisplayContextualTutorial(contextualTutorialsData);
    }
}

void ContextMenuAsset::SetButtonsActive(X_Asset& asset) {
    SetContextualTutorialsButton(asset);
    if (menuBehavioursButton) {
        menuBehavioursButton->SetActive(!AppConfig::Instance().IsProduction() && asset.aiDesignerAgent);
    }
    const X_FactionAsset* figure = asset.FactionAsset;
    const bool isPlayable = PlayableButton::IsPlayable(figure);
    // Take a figure with Controls, DropLoot and enabled health that is not playable: the playable
    // and loot buttons show, the controls button does not. Once it is made playable, the controls
    // button appears, the loot button goes and its drop is disabled.
    const bool mayDropLoot = asset.DropLoot && !isPlayable && CanBeDestroyed(asset);

    // Needs only Controls, not that the figure is playable, or there would be no button to make it
    // so.
    menuPlayableButton->SetActive(figure && figure->Controls);
    menuControlsButton->SetActive(isPlayable);
    menuStatsButton->SetActive(HasStats(asset));
    menuAiButton->SetActive(asset.CharacterAsset.IsAlive());
    menuProgressionButton->SetActive(figure && figure->Progression);
    menuWinConditionButton->SetActive(asset.WinWhenDefended.IsAlive());
    customizableTextButton->SetActive(asset.CustomizableText.IsAlive());
    customizableTextColorButton->SetActive(asset.CustomizableText.IsAlive());
    audioVolumeButton->SetActive(asset.AudioBubble.IsAlive());
    // Also needs a current player asset, and the asset itself must not be playable.
    menuDialogueButton->SetActive(asset.Dialogue && X_Assets::CurrentPlayerAsset && !isPlayable);
    menuWeaponsButton->SetActive(HasWeapons(asset));
    menuGateConfigButton->SetActive(asset.Lockable.IsAlive());
    dropLootButton->SetActive(mayDropLoot);
    // Changes the asset and not just the menu. Nothing here enables the drop again once the asset
    // qualifies, which is why PlayableButton::TogglePlayable remembers the loot before it
    // switches.
    if (asset.DropLoot && !mayDropLoot) {
        asset.DropLoot->DisableDrop();
    }
    menuExchangeButton->ChangeItem(asset.GetPickedUp);
    snappingButton->Refresh();
    SetTeamButton(asset);
    SetSkinsButton(asset);
}

void ContextMenuAsset::SetTeamButton(X_Asset& asset) {
    const bool isDefended = asset.WinWhenDefended && asset.WinWhenDefended->IsEnabled();
    // A Faction part alone does not show the button; the asset must also be defended, destructible
    // or a figure.
    menuTeamButton->SetActive(asset.Faction && (isDefended || CanBeDestroyed(asset) || asset.FactionAsset));
    // An asset without a Faction part is treated as DamageAll, which has no flag. One that is set
    // to DamageAll and can be destroyed shows the button without the flag.
    const Faction side = asset.Faction ? asset.Faction->Faction() : Faction::DamageAll;
    menuTeamButtonFlag->sceneObject->SetActive(side != Faction::DamageAll);
    menuTeamButtonFlag->color = GameManager::Factions().GetFactionColor(side);
    menuTeam->UpdateMenu();
}

void ContextMenuAsset::SetSkinsButton(X_Asset& asset) {
    // One skin is no choice, so the button needs two or more. An asset with X_FactionAndSkins does
    // not get it however many skins it has.
    const bool hasChoice =
        asset.Skins && asset.Skins->assetSkins.size() >= 2 && !asset.GetComponent<X_FactionAndSkins>();
    menuSkinsButton->SetActive(hasChoice);
    // The current skin is read only here, where Skins is known to be set and to hold at least two.
    if (hasChoice) {
        menuSkinButtonColorImage->color = asset.Skins->GetCurrentSkin()->color;
    }
}

}  // namespace tavrik
