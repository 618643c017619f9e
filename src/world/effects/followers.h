#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class Renderer;
class X_Asset;

/// Floats in front of the camera that was active when it woke.
class CameraUIFollower : public Component {
public:
    static void Describe(Fields<CameraUIFollower>& fields);

    float Distance = 10;

private:
    void OnWake() override;
    void Update() override;

    Ref<Transform> cameraTransform;
};

/// A mark on the ground beside an asset, in the asset's colour, shown in the editor.
class PowerTargetLine : public Component {
public:
    /// The mode in which the mark turns with its asset.
    static constexpr int LocalMode = 1;

    bool IsInit = false;

    void Initialization(X_Asset* newAsset, Vector3 newOffset, float newAngle, int mode);

private:
    void LateUpdate() override;

    Ref<X_Asset> asset;
    Ref<Renderer> renderer;
    Vector3 offset;
    float angle = 0;
    int localGlobal = 0;
};

/// Turns as a camera does.
class Billboard : public Component {
public:
    static void Describe(Fields<Billboard>& fields);

    void SetCameraTransform(Transform* camera) { cameraTransform = camera; }

private:
    void Update() override;

    Ref<Transform> cameraTransform;
};

}  // namespace tavrik
