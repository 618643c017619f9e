#pragma once

#include "engine/io/record.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace tavrik {

/// Where the player respawns. Play saves store it.
struct SavepointData {
    int SavepointId = 0;  ///< The asset that was reached.
    Vector3 SavedPosition;
    Quaternion SavedRotation;
    Vector3 SavedScale;
    TAVRIK_RECORD(SavepointId, SavedPosition, SavedRotation, SavedScale)

    /// One at the world's origin stands for none.
    bool IsEmpty() const { return SavedPosition == Vector3::Zero; }
};

}  // namespace tavrik
