#pragma once

#include "engine/math/color.h"

namespace tavrik {

template <class T>
class Fields;

/// The sizes and colours of Studio's transform handles. Sizes are in the handles' own units, before the handles are
/// scaled to keep their size on the screen; names that end in Visible shape what is drawn, and the others the invisible
/// shapes that the pointer picks. Red is x, green y and blue z.
struct HandlesValues {
    static void Describe(Fields<HandlesValues>& fields);

    static constexpr Color FromBytes(int r, int g, int b, int a) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }

    float LockedHeight = 150;  ///< A unit's height in the pixels of a screen 1080 high.
    float PositionBottomRadius = 0.1f;
    float PositionTopRadius = 0.02f;
    float PositionBottomRadiusVisible = 0.02f;
    float PositionTopRadiusVisible = 0.02f;
    float PositionConeHeight = 0.4f;
    float PositionConeRadius = 0.2f;
    float ScaleBottomRadius = 0.1f;
    float ScaleTopRadius = 0.02f;
    float ScaleBottomRadiusVisible = 0.02f;  ///< Also of the ticks around a ring.
    float ScaleTopRadiusVisible = 0.02f;
    float ScaleBoxSize = 0.25f;
    float ScaleCentreBoxSize = 0.35f;
    float TorusRadius = 2;
    float TorusSickness = 0.1f;
    float TorusRadiusVisible = 2;
    float TorusSicknessVisible = 0.02f;
    float SmallDivider = 0.1f;
    float BigDivider = 0.4f;
    float SmallDividerDisplacement = 0;
    float BigDividerDisplacement = 0.1f;
    Color BlueAxisNormal = FromBytes(9, 11, 140, 128);
    Color GreenAxisNormal = FromBytes(14, 178, 16, 128);
    Color RedAxisNormal = FromBytes(177, 16, 19, 128);
    Color UniformNormal = FromBytes(187, 187, 187, 128);
    Color BlueAxisHighlight = FromBytes(0, 10, 255, 255);
    Color GreenAxisHighlight = FromBytes(13, 238, 20, 255);
    Color RedAxisHighlight = FromBytes(248, 0, 5, 255);
    Color UniformHighlight = FromBytes(255, 255, 255, 255);
    float DistanceFromRoot = 0.5f;  ///< Where the shafts begin.
    float HighlightedMultiplier = 1.2f;
    float NotHighlightedMultiplier = 0.8f;
};

}  // namespace tavrik
