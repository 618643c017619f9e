#include "assets/parts/x_element_extra_ui.h"

#include "assets/model/x_asset.h"
#include "core/facades/tavrik_game_world.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_ElementExtraUi);

void X_ElementExtraUi::InjectAsset(X_Asset* owner) {
    asset = owner;
}

Ref<Canvas3DUi> X_ElementExtraUi::GetCanvas() {
    // TODO(hud): without one, canvas3DUi = GetComponentInChildren<Canvas3DUi>(), or else an instance of
    // ResourcesLoader::Resources().Canvas3DUi under this transform, on the asset layer.
    return canvas3DUi;
}

void X_ElementExtraUi::CreateMark(Element3DUi&) {
    // TODO(hud): ui3d = an instance of the template under this transform, on the asset layer; then
    // GetCanvas()->AddElement with it.
}

void X_ElementExtraUi::ToggleVisibility() {
    if (ui3d.IsAlive()) {
        ToggleVisibility(TavrikGameWorld::ShouldDisplayInvisibleAssets());
    }
}

void X_ElementExtraUi::ToggleVisibility(bool) {
    // TODO(hud): when there is a ui3d, activate or deactivate its parent's object.
}

}  // namespace tavrik
