/*
 * Turns a character that is, or may become, the player to the level heading of the editor camera,
 * and leaves an asset that fails the checks as it is.
 */
#include "editor/placement/new_asset_facing.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_transform.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace tavrik {

void TurnNewPlayerIntoView(X_Asset& asset) {
    const X_FactionAsset* figure = asset.FactionAsset;
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    // A current player that is this very figure still passes, so it may already be registered.
    if (!figure || !figure->Controls || (player && player != figure) || !Cameras::EditorCamera || !asset.Transform) {
        return;
    }
    const Vector3 view = Cameras::EditorCamera->Camera->transform->Forward();
    const Vector3 level{view.x, 0, view.z};
    // Looking straight down, (0, -1, 0) flattens to length 0, which gives no heading to normalize.
    if (level.Length() < 1e-3f) {
        return;
    }
    // An asset faces along minus its forward axis.
    asset.Transform->SetInitialRotation(Quaternion::LookRotation(-level.Normalized()));
}

}  // namespace tavrik
