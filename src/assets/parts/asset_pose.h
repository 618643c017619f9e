#pragma once

#include "engine/math/quaternion.h"
#include "engine/object/ref.h"

namespace tavrik {

class X_Asset;

/// All that moving, lifting, turning or scaling can change of an asset. It goes by the id, so that an undo also finds
/// an asset that was made anew in the meantime.
struct AssetPose {
    static AssetPose Of(const X_Asset& asset);
    /// Makes the asset's present place the one that a test play and the terrain tools go by.
    static void Settle(X_Asset& asset);

    bool IsCurrent() const;
    /// Gives the asset; empty when it is not in the scene.
    Ref<X_Asset> Restore() const;

    bool operator==(const AssetPose&) const = default;

    int id = 0;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    float minY = 0;
};

}  // namespace tavrik
