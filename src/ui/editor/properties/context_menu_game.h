#pragma once

#include "ui/editor/properties/context_menu.h"

namespace tavrik {

class MenuStyles;
class MenuTerraforming;

/// The menu of what holds for the whole game. It is Gui::ContextMenuGame.
class ContextMenuGame : public ContextMenu {
public:
    static void Describe(Fields<ContextMenuGame>& fields);

    Ref<MenuStyles> Styles() const { return menuStyles; }
    Ref<Button> StyleButton() const { return styleButton; }

    /// Deselects the asset.
    void Show() override;
    void Hide() override;
    /// Also ends terrain editing.
    void ResetMenu() override;

    void ShowStylesMenu();
    void ShowTerraformingMenu();
    void HideTerraformingMenu();
    void ShowSaveGameModeMenu() { OpenPage(*menuSaveGameMode); }
    void ShowFriendlyFireMenu() { OpenPage(*menuFriendlyFireMode); }
    void ShowLoadOutMenu() { OpenPage(*menuLoadOut); }

private:
    Ref<MenuStyles> menuStyles;
    Ref<MenuTerraforming> menuTerraforming;
    Ref<SceneObject> menuSaveGameMode;
    Ref<SceneObject> menuFriendlyFireMode;
    Ref<Button> styleButton;
    Ref<SceneObject> menuLoadOut;
    Ref<Button> loadOutButton;
};

}  // namespace tavrik
