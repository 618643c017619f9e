/*
 * Rounds dragged positions to grid crossings and moves a picture of the cells along the ground
 * with them. Initialization must come first, because it finds the renderer that the other calls
 * use. Two switches decide what is seen: the toggle sets the picture's object active, and a drag
 * enables its renderer.
 */
#include "editor/placement/grid.h"

#include "engine/math/scalar.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "world/ground/ground_height.h"

namespace tavrik {

TAVRIK_REGISTER(Grid);

void Grid::Describe(Fields<Grid>& fields) {
    fields.Add("gridsize", &Grid::gridsize);
    fields.Add("gridOn", &Grid::gridOn);
    fields.Add("rotationSnap", &Grid::rotationSnap);
}

void Grid::Initialization() {
    // The picture may be switched off in the scene, so inactive children are searched too.
    gridVisualization = GetComponentInChildren<Renderer>(Include::Inactive);
    SetGridToggle(gridOn);
    StopDrag();
}

void Grid::SetGridToggle(bool isOn) {
    gridOn = isOn;
    gridVisualization->sceneObject->SetActive(isOn);
}

void Grid::StartDrag() {
    constexpr float CellsShown = 20;
    // Follows the current cell size: with 0.5 the scale is 10.
    gridVisualization->transform->SetLocalScale({gridsize * CellsShown, gridsize * CellsShown, 1});
    gridVisualization->SetEnabled(gridOn);
}

void Grid::StopDrag() {
    gridVisualization->SetEnabled(false);
}

Vector3 Grid::GridPosition(Vector3 position) {
    if (gridOn) {
        // With cells of 0.5, x = 1.3 gives 2.6, rounds to 3 and becomes 1.5. The cell size must
        // not be zero.
        position.x = Round(position.x / gridsize) * gridsize;
        position.z = Round(position.z / gridsize) * gridsize;
        MovedInGrid(position);
    }
    return position;
}

void Grid::MovedInGrid(Vector3 position) {
    constexpr float AboveGround = 0.02f;
    const float ground = GroundHeight::GetHeightAtWorldPosExact(position.XZ());
    // The height passed in is replaced. The small gap keeps the picture from lying in the same
    // plane as flat ground.
    gridVisualization->transform->SetPosition(position.WithY(ground + AboveGround));
}

}  // namespace tavrik
