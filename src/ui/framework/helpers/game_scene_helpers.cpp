#include "ui/framework/helpers/game_scene_helpers.h"

#include "core/facades/tavrik_network.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(DisableInMultiplayer);
TAVRIK_REGISTER(MenuSaveSettings);
TAVRIK_REGISTER(StyleSwitch);

void DisableInMultiplayer::OnEnable() {
    if (TavrikNetwork::IsInstalled() && !TavrikNetwork::OfflineMode()) {
        sceneObject->SetActive(false);
    }
}

void MenuSaveSettings::UpdateMenu() {
    // TODO(properties): add the field `enableStatsItem`, else the first menu item below this, and call its Setup.
}

void StyleSwitch::Describe(Fields<StyleSwitch>& fields) {
    fields.Method("SwitchStyle", &StyleSwitch::SwitchStyle);
}

void StyleSwitch::SwitchStyle() {
    // TODO(properties): select no asset in the editor (no drag, toggles refreshed), then open the styles menu of Gui's
    // game context menu.
}

}  // namespace tavrik
