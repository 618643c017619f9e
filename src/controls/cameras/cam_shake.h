#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class Camera;

/// Jolts the active camera across its view, for hits and shots.
class CamShake : public Component {
public:
    static inline bool UseCamShake = true;

    /// Of two shakes at once, the stronger holds.
    static void StartShake(float magnitude);
    static bool isShaking() { return currentMagnitude > 0; }

private:
    void LateUpdate() override;
    void OnDestroy() override;

    static inline float currentSpeed = 0;  ///< In a sixtieth of a second.
    static inline float currentMagnitude = 0;
    static inline Vector3 randomPos;
    static inline Ref<Camera> activeCam;
};

}  // namespace tavrik
