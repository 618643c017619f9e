#pragma once

#include "backend/records/data.h"
#include "engine/math/vector.h"

namespace tavrik {

/// One flight of the camera, as a savegame stores it.
struct CutsceneData : Data {
    std::string Title;
    float Duration = 0;  ///< In seconds.
    Vector3 CamPositionStart;
    Vector3 CamPositionEnd;
    Vector3 CamEulerStart;
    Vector3 CamEulerEnd;
    bool IsCameraLocalToPlayer = false;

    TAVRIK_DERIVED_RECORD(Data, Title, Duration, CamPositionStart, CamPositionEnd, CamEulerStart, CamEulerEnd,
                          IsCameraLocalToPlayer)
};

}  // namespace tavrik
