#pragma once

#include "core/facades/facade.h"
#include "engine/math/geometry.h"

namespace tavrik {

class X_Asset;

/// The size and the heights of the world.
class TavrikGameWorld : public Facade<TavrikGameWorld> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// A cube about the origin, as wide as the terrain.
        virtual Bounds WorldBounds() = 0;
        /// While building, unless a cover picture is being taken.
        virtual bool ShouldDisplayInvisibleAssets() = 0;
        /// The height of the first ground or asset below the point; 0 when there is none within 2000 units.
        virtual float FindFlatBelowHeight(Vector3 origin) = 0;
        /// The terrain's height, by a ray; 0 beside the terrain.
        virtual float GetHeightAtWorldPosExact(Vector2 worldXZ) = 0;
        /// Where the asset rests while it is dragged over the terrain and other assets.
        virtual float GetHeightOnTerrain(X_Asset* asset) = 0;
    };

    static Bounds WorldBounds() { return Installed().WorldBounds(); }
    static bool ShouldDisplayInvisibleAssets() { return Installed().ShouldDisplayInvisibleAssets(); }
    static float FindFlatBelowHeight(Vector3 origin) { return Installed().FindFlatBelowHeight(origin); }
    static float GetHeightAtWorldPosExact(Vector2 worldXZ) { return Installed().GetHeightAtWorldPosExact(worldXZ); }
    static float GetHeightOnTerrain(X_Asset* asset) { return Installed().GetHeightOnTerrain(asset); }
};

}  // namespace tavrik
