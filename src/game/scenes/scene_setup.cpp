/*
 * Registers `SceneSetup` with the engine and ties the names of its two fields to the members that
 * hold them.
 */
#include "game/scenes/scene_setup.h"

#include "engine/templates/fields.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/grid_layout.h"

namespace tavrik {

TAVRIK_REGISTER(SceneSetup);

void SceneSetup::Describe(Fields<SceneSetup>& fields) {
    fields.Add("buttonsGrid", &SceneSetup::buttonsGrid);
    fields.Add("scrollRectsToDrag", &SceneSetup::scrollRectsToDrag);
}

}  // namespace tavrik
