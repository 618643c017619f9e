/*
 * Declares the component that links a two-finger gesture to the camera's touch controller through
 * two references filled in from scene data, plus an empty component that only carries its type.
 */
#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class CameraTouchController;
class TwoFingerGesture;

/// Hands the two-finger gesture to the editor's camera.
class TavrikTouchController : public Component {
public:
    static void Describe(Fields<TavrikTouchController>& fields);

    Ref<CameraTouchController> cameraTouchController;
    Ref<TwoFingerGesture> ManipulationGesture;

    void Initialization();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformed();
};

class AssetTouchController : public Component {};

}  // namespace tavrik
