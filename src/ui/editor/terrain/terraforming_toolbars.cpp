/*
 * Turns a press in a terraforming toolbar into a choice of brush or tool, found by the name of the
 * button's object. The base class updates the selection first, and the choice follows.
 */
#include "ui/editor/terrain/terraforming_toolbars.h"

#include "editor/terrain/terraforming_controls.h"
#include "engine/templates/fields.h"
#include "ui/editor/properties/pages/world_pages.h"
#include "ui/framework/selection/selectable_button.h"

namespace tavrik {

TAVRIK_REGISTER(TerraformingCanvas);
TAVRIK_REGISTER(TerraformingToolbarBrush);
TAVRIK_REGISTER(TerraformingToolbarTool);

void TerraformingToolbar::SelectButton(SelectableButton* button) {
    if (!button) {
        return;
    }
    SelectionButtonGroup::SelectButton(button);
    Choose(button->sceneObject->name);
    // Read after the base's call, which may have cleared it. The toolbar then needs a
    // MenuTerraforming above it.
    if (!SelectedButton) {
        GetComponentInParent<MenuTerraforming>()->PressedSettingsButton();
    }
}

void TerraformingToolbarBrush::Choose(const std::string& buttonName) {
    TerraformingControls::SelectBrush(buttonName);
}

void TerraformingToolbarTool::Choose(const std::string& buttonName) {
    TerraformingControls::SelectTool(buttonName);
}

}  // namespace tavrik
