/*
 * Shows icons above an asset in the editor for its behaviour and its part in winning. The canvas
 * takes the icon elements under one parent and, on its first frame, places itself over the asset
 * it is a child of. Each element's Refresh then reads the asset's present state and switches its
 * objects on or off.
 */
#include "assets/parts/asset_indicators.h"

#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/model/x_asset.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "core/facades/x_asset_storage.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "game/play/faction_manager.h"
#include "world/effects/followers.h"

namespace tavrik {

TAVRIK_REGISTER(Behavior3DUi);

void Behavior3DUi::Refresh(X_Asset* asset) {
    sceneObject->SetActive(asset->HasBehavior());
}

TAVRIK_REGISTER(VictoryElement3DUi);

void VictoryElement3DUi::Describe(Fields<VictoryElement3DUi>& fields) {
    fields.Required("victoryIcon", &VictoryElement3DUi::victoryIcon);
    fields.Required("timerIcon", &VictoryElement3DUi::timerIcon);
}

void VictoryElement3DUi::Refresh(X_Asset* asset) {
    victoryIcon->sceneObject->SetActive(asset->IsWinElement());
    timerIcon->SetActive(asset->WinWhenDefended && asset->WinWhenDefended->IsEnabled());
    // Without a faction the icon keeps the colour it had.
    if (asset->Faction) {
        victoryIcon->color = XAssetStorage::Factions().GetFactionColor(asset->Faction->Faction());
    }
}

TAVRIK_REGISTER(Canvas3DUi);

void Canvas3DUi::Describe(Fields<Canvas3DUi>& fields) {
    fields.Required("elementsParent", &Canvas3DUi::elementsParent);
}

void Canvas3DUi::AddElement(Element3DUi* element) {
    element->transform->SetParent(elementsParent, Keep::LocalPose);
    element->transform->SetLocalPose({}, {}, Vector3::One);
}

void Canvas3DUi::OnFirstFrame() {
    const X_Asset& asset = *GetComponentInParent<X_Asset>();
    if (Cameras::EditorCamera) {
        GetComponent<Billboard>()->SetCameraTransform(Cameras::EditorCamera->Camera->transform);
    }
    transform->SetPosition(asset.transform->Position() + Vector3::Up * GetAssetHeight(asset));
    // Cancels the asset's scale, so that icons look equally large on all assets: at scale 2 the
    // canvas is halved. The floor of 0.01 keeps a scale of zero from dividing by zero.
    transform->SetLocalScale(transform->LocalScale() / std::max(asset.transform->LocalScale().x, 0.01f));
}

// Measured from the asset's position, not from the ground: with the top of the bounds at 5 and the
// position at 1, the result is 5 - 1 + 2 = 6.
float Canvas3DUi::GetAssetHeight(const X_Asset& asset) const {
    constexpr float Clearance = 2;
    return asset.GetAssetBound().Max().y - asset.transform->Position().y + Clearance;
}

}  // namespace tavrik
