/*
 * Answers questions about the game world's size, visibility and heights from the ground, the
 * assets and the editor's placement code. The three height calls use different searches, so they
 * are not interchangeable.
 */
#include "app/facades/tavrik_app_game_world.h"

#include "assets/model/x_assets.h"
#include "core/facades/tavrik_game_state.h"
#include "editor/placement/height_line.h"
#include "ui/publishing/cover/game_cover_creator_manager.h"
#include "world/ground/ground.h"
#include "world/ground/ground_height.h"

namespace tavrik {

Bounds TavrikAppGameWorld::WorldBounds() {
    // All three axes get the same extent, height included: a Scale of 2 and a Size of 100 make 200
    // each way.
    return Bounds::FromSize({}, Vector3::One * (Ground::Scale * Ground::Size));
}

bool TavrikAppGameWorld::ShouldDisplayInvisibleAssets() {
    return TavrikGameState::SubState() == GuiSubstate::EditorActive && !GameCoverCreatorManager::IsCapturingCover();
}

float TavrikAppGameWorld::FindFlatBelowHeight(Vector3 origin) {
    return X_Assets::FindFlatBelowHeight(origin);
}

float TavrikAppGameWorld::GetHeightAtWorldPosExact(Vector2 worldXZ) {
    return GroundHeight::GetHeightAtWorldPosExact(worldXZ);
}

float TavrikAppGameWorld::GetHeightOnTerrain(X_Asset* asset) {
    // Uses the hover-drag search of HeightLine, not the ground lookup above. The asset is
    // dereferenced, so it must not be null.
    return HeightLine::FindHoverDragHeight(*asset);
}

}  // namespace tavrik
