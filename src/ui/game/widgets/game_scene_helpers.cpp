/*
 * Small helpers for the game scene: one switches its object off in networked play, one sets up the
 * statistics item of a menu, and one opens the styles menu.
 */
#include "ui/game/widgets/game_scene_helpers.h"

#include "core/facades/tavrik_network.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/properties/widgets/stats_item.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(DisableInMultiplayer);
TAVRIK_REGISTER(MenuSaveSettings);
TAVRIK_REGISTER(StyleSwitch);

void DisableInMultiplayer::OnEnable() {
    // Offline mode counts as playing alone, even with the network installed. The test runs at each
    // enabling, so switching the object on again doesn't get round it.
    if (TavrikNetwork::IsInstalled() && !TavrikNetwork::OfflineMode()) {
        sceneObject->SetActive(false);
    }
}

void MenuSaveSettings::Describe(Fields<MenuSaveSettings>& fields) {
    fields.Add("enableStatsItem", &MenuSaveSettings::enableStatsItem);
}

void MenuSaveSettings::UpdateMenu() {
    // A reference set in the layout wins; a found one is kept for later calls.
    if (!enableStatsItem) {
        enableStatsItem = GetComponentInChildren<StatsItem>();
    }
    enableStatsItem->Setup();
}

void StyleSwitch::Describe(Fields<StyleSwitch>& fields) {
    fields.Method("SwitchStyle", &StyleSwitch::SwitchStyle);
}

void StyleSwitch::SwitchStyle() {
    Gui::ContextMenuGame->Show();
    Gui::ContextMenuGame->ShowStylesMenu();
}

}  // namespace tavrik
