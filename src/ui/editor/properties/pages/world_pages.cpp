/*
 * Sets up the pages for the world's style and terrain. The style page offers a way to clear the
 * selection; the terrain page starts with the first brush and tool chosen and toggles its settings
 * toolbar on request.
 */
#include "ui/editor/properties/pages/world_pages.h"

#include "editor/selection/select_and_drag.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

TAVRIK_REGISTER(MenuStyles);
TAVRIK_REGISTER(MenuTerraforming);

void MenuStyles::Describe(Fields<MenuStyles>& fields) {
    fields.Required("backButton", &MenuStyles::backButton);
    fields.Method("DeselectAsset", &MenuStyles::DeselectAsset);
}

void MenuStyles::DeselectAsset() {
    SelectAndDrag::SelectAsset(nullptr);
}

void MenuTerraforming::Describe(Fields<MenuTerraforming>& fields) {
    fields.Add("brushSelect", &MenuTerraforming::brushSelect);
    fields.Add("toolSelect", &MenuTerraforming::toolSelect);
    fields.Add("settingsToolbar", &MenuTerraforming::settingsToolbar);
    fields.Method("PressedSettingsButton", &MenuTerraforming::PressedSettingsButton);
}

void MenuTerraforming::Init() {
    // Without this a second call would throw away the chosen brush and tool and go back to the
    // first ones.
    if (IsInit) {
        return;
    }
    ScriptController::Init();
    for (SelectionButtonGroup* row : {brushSelect.Get(), toolSelect.Get()}) {
        // Either row may be left unset, and the other is still set up.
        if (row) {
            row->Init();
            row->SelectButton(0);
        }
    }
}

void MenuTerraforming::PressedSettingsButton() {
    if (TerraformingControls::IsControlled) {
        settingsToolbar->SetActive(!settingsToolbar->IsActiveSelf());
    }
}

}  // namespace tavrik
