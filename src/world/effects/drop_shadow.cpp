/*
 * Holds a projector just above an asset, facing down, so that its blob falls beneath it.
 * ApplyToAsset switches the projector, sizes it and places it at once, and LateUpdate then follows
 * the asset; a null asset switches it off.
 */
#include "world/effects/drop_shadow.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "engine/render/effects/projector.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(DropShadow);

void DropShadow::Describe(Fields<DropShadow>& fields) {
    fields.Requires<Projector>();
}

void DropShadow::ApplyToAsset(X_Asset* newAsset) {
    asset = newAsset;
    SetProjectorEnabled(asset.IsAlive());
    SetBlobShadowSize();
    LateUpdate();
}

void DropShadow::Disable() {
    ApplyToAsset(nullptr);
}

void DropShadow::SetProjectorEnabled(bool enabled) {
    GetComponent<Projector>()->SetEnabled(enabled);
}

void DropShadow::SetBlobShadowSize() {
    // An asset without an Anatomy leaves the size of the one before in place.
    if (asset && asset->Anatomy) {
        GetComponent<Projector>()->orthographicSize = asset->Anatomy->dropShadowSize;
    }
}

void DropShadow::LateUpdate() {
    constexpr float HeightAboveAsset = 0.3f;
    if (asset) {
        transform->SetPose(asset->transform->Position() + Vector3::Up * HeightAboveAsset, Quaternion::Euler(90, 0, 0));
    }
}

}  // namespace tavrik
