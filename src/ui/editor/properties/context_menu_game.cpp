/*
 * Opens the game-wide menu and keeps it exclusive with the asset menu: showing it deselects the
 * asset and hides the other menu. Terrain editing is bound to its page, so opening that page
 * starts the terraforming controls, and both hiding and resetting the menu end them if the page is
 * still active.
 */
#include "ui/editor/properties/context_menu_game.h"

#include "core/messages/conditions.h"
#include "editor/selection/select_and_drag.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/pages/world_pages.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(ContextMenuGame);

void ContextMenuGame::Describe(Fields<ContextMenuGame>& fields) {
    fields.Base<ContextMenu>();
    fields.Required("menuStyles", &ContextMenuGame::menuStyles);
    fields.Required("menuTerraforming", &ContextMenuGame::menuTerraforming);
    fields.Required("menuSaveGameMode", &ContextMenuGame::menuSaveGameMode);
    fields.Required("menuFriendlyFireMode", &ContextMenuGame::menuFriendlyFireMode);
    fields.Required("styleButton", &ContextMenuGame::styleButton);
    fields.Required("menuLoadOut", &ContextMenuGame::menuLoadOut);
    fields.Add("loadOutButton", &ContextMenuGame::loadOutButton);
    fields.Method("ShowStylesMenu", &ContextMenuGame::ShowStylesMenu);
    fields.Method("ShowTerraformingMenu", &ContextMenuGame::ShowTerraformingMenu);
    fields.Method("HideTerraformingMenu", &ContextMenuGame::HideTerraformingMenu);
    fields.Method("ShowSaveGameModeMenu", &ContextMenuGame::ShowSaveGameModeMenu);
    fields.Method("ShowFriendlyFireMenu", &ContextMenuGame::ShowFriendlyFireMenu);
    fields.Method("ShowLoadOutMenu", &ContextMenuGame::ShowLoadOutMenu);
}

void ContextMenuGame::Show() {
    // A refusal comes before any change, so the selection and the asset menu stay as they were.
    if (!ConditionHandler::ContextMenu.IsAllowed()) {
        return;
    }
    SelectAndDrag::SelectAsset(nullptr);
    ContextMenu::Show();
    if (Gui::ContextMenuAsset) {
        Gui::ContextMenuAsset->Hide();
    }
}

void ContextMenuGame::Hide() {
    ContextMenu::Hide();
    // Resetting here keeps terrain editing from running on behind a hidden menu.
    ResetMenu();
}

void ContextMenuGame::ResetMenu() {
    // The controls end just when their page is the active one, since ShowTerraformingMenu started
    // them with it.
    if (menuTerraforming->sceneObject->IsActiveSelf()) {
        HideTerraformingMenu();
    }
    ContextMenu::ResetMenu();
}

void ContextMenuGame::ShowStylesMenu() {
    OpenPage(*menuStyles->sceneObject);
}

void ContextMenuGame::ShowTerraformingMenu() {
    OpenPage(*menuTerraforming->sceneObject);
    TerraformingControls::StartControls();
}

void ContextMenuGame::HideTerraformingMenu() {
    // The qualified call goes to the base reset. The virtual one would come back through ResetMenu
    // above.
    ContextMenu::ResetMenu();
    TerraformingControls::EndControls();
}

}  // namespace tavrik
