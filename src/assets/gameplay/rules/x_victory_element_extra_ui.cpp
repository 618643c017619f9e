/*
 * Puts a marker on win elements in the editor, and fills the icons of an older panel. RefreshFor
 * adds the marker component when an asset first needs it, and Refresh makes its ui once and then
 * hands it the asset on each later call. Outside the editor, Refresh changes nothing.
 */
#include "assets/gameplay/rules/x_victory_element_extra_ui.h"

#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/model/x_asset.h"
#include "assets/parts/asset_indicators.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "core/types/gui_state.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "game/play/resources_loader.h"
#include "world/effects/followers.h"

namespace tavrik {

TAVRIK_REGISTER(X_VictoryElementExtraUi);
TAVRIK_REGISTER(VictoryElement3DUiOld);

void X_VictoryElementExtraUi::RefreshFor(X_Asset& asset) {
    Ref<X_VictoryElementExtraUi> marker = asset.GetComponent<X_VictoryElementExtraUi>();
    if (!marker && GuiPhase::IsEditorMode() && asset.IsWinElement()) {
        marker = asset.AddComponent<X_VictoryElementExtraUi>();
    }
    // A marker that exists is refreshed even if the asset is no longer a win element, so that its
    // ui learns of the change.
    if (marker) {
        marker->Refresh();
    }
}

void X_VictoryElementExtraUi::OnWake() {
    // Refresh gives up without an asset, so the marker takes the one on its own object as soon as
    // it wakes.
    InjectAsset(GetComponent<X_Asset>());
}

void X_VictoryElementExtraUi::OnSubstateChange(GuiSubstate substate) {
    // Comes first, so that a ui made here already exists when the base class handles the substate.
    Refresh();
    X_ElementExtraUi::OnSubstateChange(substate);
}

void X_VictoryElementExtraUi::Refresh() {
    // Being a win element matters only until the ui is made. After that, each call in the editor
    // reaches it.
    if (!GuiPhase::IsEditorMode() || !asset || (!ui3d && !asset->IsWinElement())) {
        return;
    }
    if (!ui3d) {
        CreateUi(ResourcesLoader::Resources().VictoryElementIndicatorTemplate);
    }
    ui3d->Refresh(asset);
}

void VictoryElement3DUiOld::Describe(Fields<VictoryElement3DUiOld>& fields) {
    fields.Required("billboard", &VictoryElement3DUiOld::billboard);
    fields.Required("victoryIcon", &VictoryElement3DUiOld::victoryIcon);
    fields.Required("timerPanel", &VictoryElement3DUiOld::timerPanel);
    fields.Required("victoryPanel", &VictoryElement3DUiOld::victoryPanel);
    fields.Required("content", &VictoryElement3DUiOld::content);
    fields.Method("SetEditorCamera", &VictoryElement3DUiOld::SetEditorCamera);
    fields.Method("ToggleVisibility", &VictoryElement3DUiOld::ToggleVisibility);
}

void VictoryElement3DUiOld::SetEditorCamera() {
    billboard->SetCameraTransform(Cameras::EditorCamera->transform);
}

void VictoryElement3DUiOld::SetIcons(const X_Asset& asset) {
    victoryPanel->SetActive(true);
    // The timer shows only for an element that is to be defended and is switched on; other win
    // elements get the victory panel alone.
    timerPanel->SetActive(asset.WinWhenDefended && asset.WinWhenDefended->IsEnabled());
    UpdateTeamColor(asset);
}

void VictoryElement3DUiOld::UpdateTeamColor(const X_Asset& asset) {
    victoryIcon->color = GameManager::Factions().GetFactionColor(FactionManager::FactionOf(asset));
}

void VictoryElement3DUiOld::ToggleVisibility(bool active) {
    content->SetActive(active);
}

}  // namespace tavrik
