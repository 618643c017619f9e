#pragma once

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// Slides its object along a straight line, and then calls back.
class X_LerpMove : public X_Power, public IUpdate {
public:
    void StartLerpToPos(Vector3 startPosition, Vector3 targetPosition, float duration,
                        std::function<void(SceneObject&)> onEnd);
    void UpdateMe() override;

private:
    float lerp = 1;
    Vector3 start;
    Vector3 target;
    float seconds = 1;
    std::function<void(SceneObject&)> onLerpEnd;
};

}  // namespace tavrik
