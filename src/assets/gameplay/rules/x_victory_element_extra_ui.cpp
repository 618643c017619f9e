#include "assets/gameplay/rules/x_victory_element_extra_ui.h"

#include "assets/model/x_asset.h"
#include "engine/templates/fields.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(X_VictoryElementExtraUi);

void X_VictoryElementExtraUi::RefreshFor(X_Asset& asset) {
    Ref<X_VictoryElementExtraUi> marker = asset.GetComponent<X_VictoryElementExtraUi>();
    if (!marker && Gui::IsEditorMode() && asset.IsWinElement()) {
        marker = asset.AddComponent<X_VictoryElementExtraUi>();
    }
    if (marker) {
        marker->Refresh();
    }
}

void X_VictoryElementExtraUi::OnWake() {
    InjectAsset(GetComponent<X_Asset>());
}

void X_VictoryElementExtraUi::OnSubstateChange(GuiSubstate substate) {
    Refresh();
    X_ElementExtraUi::OnSubstateChange(substate);
}

void X_VictoryElementExtraUi::Refresh() {
    if (!Gui::IsEditorMode() || !asset || (!ui3d && !asset->IsWinElement())) {
        return;
    }
    // TODO(hud): without ui3d, CreateUi(ResourcesLoader::Resources().VictoryElementIndicatorTemplate); then have that
    // VictoryElement3DUi Refresh with the asset.
}

}  // namespace tavrik
