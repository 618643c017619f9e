/*
 * Gives each setting for placing dragged assets the name by which data sets it.
 */
#include "core/config/placement_settings.h"

#include "engine/templates/fields.h"

namespace tavrik {

void PlacementSettings::Describe(Fields<PlacementSettings>& fields) {
    // The strings follow the members' spelling, capitals included: ImprovedPlacement, but
    // dragSpeed.
    fields.Add("ImprovedPlacement", &PlacementSettings::ImprovedPlacement);
    fields.Add("NewPositionSolver", &PlacementSettings::NewPositionSolver);
    fields.Add("LiftedMinimumHeight", &PlacementSettings::LiftedMinimumHeight);
    fields.Add("DragRelativeToPivot", &PlacementSettings::DragRelativeToPivot);
    fields.Add("dragSpeed", &PlacementSettings::dragSpeed);
    fields.Add("snapSpeed", &PlacementSettings::snapSpeed);
    fields.Add("snappingAffectsGizmoAndFreeform", &PlacementSettings::snappingAffectsGizmoAndFreeform);
}

}  // namespace tavrik
