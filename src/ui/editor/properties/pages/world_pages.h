#pragma once

#include <vector>

#include "assets/model/script_controller.h"

namespace tavrik {

class Button;
class MenuStyles_StylingButton;
class SelectionButtonGroup;

/// The game menu's page around the tabs that set the world's look.
class MenuStyles : public Component, public IInit {
public:
    static void Describe(Fields<MenuStyles>& fields);

    std::vector<Ref<MenuStyles_StylingButton>> StyleButtons;  ///< The presets' tab fills it.

    Ref<Button> BackButton() const { return backButton; }
    void Init() override { IsInit = true; }
    void DeselectAsset();

private:
    void OnEnable() override { Init(); }

    Ref<Button> backButton;
};

/// The game menu's page around the terrain's brushes and tools.
class MenuTerraforming : public ScriptController {
public:
    static void Describe(Fields<MenuTerraforming>& fields);

    /// Chooses the first brush and the first tool.
    void Init() override;
    /// Shows or hides the brush's size and strength.
    void PressedSettingsButton();

private:
    Ref<SelectionButtonGroup> brushSelect;
    Ref<SelectionButtonGroup> toolSelect;
    Ref<SceneObject> settingsToolbar;  ///< Its widgets set their sliders up whenever it shows.
};

}  // namespace tavrik
