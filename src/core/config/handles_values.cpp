/*
 * Ties the name of each size and colour of the transform handles to its member, so that data can
 * replace the defaults written in HandlesValues. Describe only lists these pairs and reads no
 * value itself. The strings repeat the members' spelling, and data that sets them must keep to it.
 */
#include "core/config/handles_values.h"

#include "engine/templates/fields.h"

namespace tavrik {

void HandlesValues::Describe(Fields<HandlesValues>& fields) {
    fields.Add("LockedHeight", &HandlesValues::LockedHeight);
    fields.Add("PositionBottomRadius", &HandlesValues::PositionBottomRadius);
    fields.Add("PositionTopRadius", &HandlesValues::PositionTopRadius);
    // By default the picked shaft is wider at its foot than the drawn one, 0.1 against 0.02, which
    // makes a thin line easier to hit.
    fields.Add("PositionBottomRadiusVisible", &HandlesValues::PositionBottomRadiusVisible);
    fields.Add("PositionTopRadiusVisible", &HandlesValues::PositionTopRadiusVisible);
    fields.Add("PositionConeHeight", &HandlesValues::PositionConeHeight);
    fields.Add("PositionConeRadius", &HandlesValues::PositionConeRadius);
    fields.Add("ScaleBottomRadius", &HandlesValues::ScaleBottomRadius);
    fields.Add("ScaleTopRadius", &HandlesValues::ScaleTopRadius);
    fields.Add("ScaleBottomRadiusVisible", &HandlesValues::ScaleBottomRadiusVisible);
    fields.Add("ScaleTopRadiusVisible", &HandlesValues::ScaleTopRadiusVisible);
    fields.Add("ScaleBoxSize", &HandlesValues::ScaleBoxSize);
    fields.Add("ScaleCentreBoxSize", &HandlesValues::ScaleCentreBoxSize);
    fields.Add("TorusRadius", &HandlesValues::TorusRadius);
    fields.Add("TorusSickness", &HandlesValues::TorusSickness);
    // Both rings have the radius 2 by default, so the drawn one runs inside the picked one;
    // changing just one radius would part them.
    fields.Add("TorusRadiusVisible", &HandlesValues::TorusRadiusVisible);
    fields.Add("TorusSicknessVisible", &HandlesValues::TorusSicknessVisible);
    fields.Add("SmallDivider", &HandlesValues::SmallDivider);
    fields.Add("BigDivider", &HandlesValues::BigDivider);
    fields.Add("SmallDividerDisplacement", &HandlesValues::SmallDividerDisplacement);
    fields.Add("BigDividerDisplacement", &HandlesValues::BigDividerDisplacement);
    // By default these four are half transparent, with an alpha of 128 / 255 or about 0.5, and the
    // highlights below are opaque.
    fields.Add("BlueAxisNormal", &HandlesValues::BlueAxisNormal);
    fields.Add("GreenAxisNormal", &HandlesValues::GreenAxisNormal);
    fields.Add("RedAxisNormal", &HandlesValues::RedAxisNormal);
    fields.Add("UniformNormal", &HandlesValues::UniformNormal);
    fields.Add("BlueAxisHighlight", &HandlesValues::BlueAxisHighlight);
    fields.Add("GreenAxisHighlight", &HandlesValues::GreenAxisHighlight);
    fields.Add("RedAxisHighlight", &HandlesValues::RedAxisHighlight);
    fields.Add("UniformHighlight", &HandlesValues::UniformHighlight);
    fields.Add("DistanceFromRoot", &HandlesValues::DistanceFromRoot);
    fields.Add("HighlightedMultiplier", &HandlesValues::HighlightedMultiplier);
    fields.Add("NotHighlightedMultiplier", &HandlesValues::NotHighlightedMultiplier);
}

}  // namespace tavrik
