#pragma once

#include "core/facades/tavrik_game_world.h"

namespace tavrik {

/// Answers from the game scene's ground and assets.
class TavrikAppGameWorld : public TavrikGameWorld::IImplementation {
public:
    Bounds WorldBounds() override;
    bool ShouldDisplayInvisibleAssets() override;
    float FindFlatBelowHeight(Vector3 origin) override;
    float GetHeightAtWorldPosExact(Vector2 worldXZ) override;
    float GetHeightOnTerrain(X_Asset* asset) override;
};

}  // namespace tavrik
