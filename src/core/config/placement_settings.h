#pragma once

namespace tavrik {

template <class T>
class Fields;

/// How a dragged asset finds its place. UiManager holds one for each edition.
struct PlacementSettings {
    static void Describe(Fields<PlacementSettings>& fields);

    bool ImprovedPlacement = true;    ///< It follows surfaces, and not just a level plane.
    bool NewPositionSolver = true;    ///< It is pushed out of its neighbours, and not just raised over them.
    bool LiftedMinimumHeight = true;  ///< It keeps the height that it was lifted to.
    bool DragRelativeToPivot = true;  ///< The surface is sought behind its foot, and not behind the pointer.
    float dragSpeed = 17;             ///< The rate at which it eases to its destination, per second.
    float snapSpeed = 17;             ///< In units a second.
    bool snappingAffectsGizmoAndFreeform = true;
};

}  // namespace tavrik
