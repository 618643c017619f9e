/*
 * Takes a snapshot of an asset's placement and puts it back later. Of reads the values, IsCurrent
 * compares them with the asset as it is now, and Restore writes them back. Both look the asset up
 * by id and cope with its absence.
 */
#include "assets/parts/asset_pose.h"

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_equipping.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_transform.h"
#include "engine/scene/transform.h"

namespace tavrik {

AssetPose AssetPose::Of(const X_Asset& asset) {
    return {asset.id, asset.transform->Position(), asset.transform->Rotation(), asset.Transform->CreatedScale,
            asset.X_SelectAndDrag->MinY};
}

void AssetPose::Settle(X_Asset& asset) {
    asset.Transform->InitialPosition = asset.transform->Position();
    asset.Transform->CalculateRelativeYPosToGround();
}

bool AssetPose::IsCurrent() const {
    const Ref<X_Asset> asset = X_Assets::GetAssetById(id);
    return asset && Of(*asset) == *this;
}

Ref<X_Asset> AssetPose::Restore() const {
    const Ref<X_Asset> asset = X_Assets::GetAssetById(id);
    if (!asset) {
        return nullptr;
    }
    // A shrunken asset is brought back to size before the saved scale is written, so that the
    // saved scale has the last word.
    if (asset->Equipping && asset->Equipping->IsSmalledDown) {
        asset->Equipping->SmallAssetDown(false);
    }
    asset->X_SelectAndDrag->DragTowardsSnappingPoint(position);
    asset->X_SelectAndDrag->MinY = minY;
    asset->Transform->SetInitialRotation(rotation);
    asset->Transform->ScaleDirectly(scale);
    // Comes last, because it takes the position just restored as the initial one.
    Settle(*asset);
    return asset;
}

}  // namespace tavrik
