#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class Renderer;

/// The cells that dragged assets keep to, and their picture under the drag. Controls holds the scene's.
class Grid : public Component {
public:
    static void Describe(Fields<Grid>& fields);

    float gridsize = 1;
    bool gridOn = true;

    void Initialization();
    void SetGridToggle(bool isOn);
    void SwitchGridToggle() { SetGridToggle(!gridOn); }
    void StartDrag();
    void StopDrag();

    /// The nearest crossing at the same height, to which the picture moves; the position itself with the grid off.
    Vector3 GridPosition(Vector3 position);
    void MovedInGrid(Vector3 position);
    /// The step of turning, in degrees.
    float RotationSnap() const { return gridOn ? rotationSnap : 1; }

private:
    Ref<Renderer> gridVisualization;
    float rotationSnap = 15;
};

}  // namespace tavrik
