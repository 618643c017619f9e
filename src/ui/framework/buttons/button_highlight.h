#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Draws the eye to something: the image on its object swells and fades over it, once a second.
class ButtonHighlight : public Component {
public:
    /// While it pulses, this only changes the target. A 3D one is in the world, and any other on the screen.
    void StartHighlight(Transform* newTarget, bool is3D);
    void StopHighlight();

private:
    Task<> Pulse();

    Ref<Transform> target;
    bool isTarget3D = false;
    TaskHandle highlightRoutine;
};

}  // namespace tavrik
