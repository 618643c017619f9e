#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class Camera;
class X_Asset;

/// A camera rig: its own object, below that the LocalContainer, and in that the camera.
class TavrikCamera : public Component {
public:
    static constexpr float groundCameraOffest = 0.2f;  ///< Kept above the terrain.

    bool IsPositioningEnabled = true;
    bool IsRotationEnabled = true;
    bool IsInit = false;
    Ref<tavrik::Camera> Camera;
    Ref<Transform> LocalContainer;
    float ScopeMultiplier = 1;
    float ShakeMultiplier = 1;

    virtual void Init();
    /// For the active rig, after every update and the animation, and before anything's late update. Bodies glide
    /// between fixed steps, so following them here is smooth at any frame rate.
    virtual void OnLateFrame();
    virtual void CamGroundCollision();
    /// In degrees.
    virtual void Swipe(float /*x*/, float /*y*/) {}
    virtual void StartControls(X_Asset* newAsset);
    /// After the asset changed its size or weapon.
    virtual void Refresh() {}
    virtual void EndControls() {}
    /// Jumps to the asset without easing.
    virtual void Teleport() {}
    /// One of these two comes in every fixed step.
    virtual void MoveCharacter(float /*moveX*/, float /*moveY*/) {}
    virtual void StandCharacter() {}

protected:
    void OnFirstFrame() override { Init(); }

    Ref<X_Asset> asset;
};

/// The base of the rigs that follow a played asset. They see as far as the fog lets them.
class PlayerCamera : public TavrikCamera {
public:
    void StartControls(X_Asset* newAsset) override;

protected:
    bool HasBody() const;
    Vector3 BodyCenter() const;
};

/// A rig that may sink into the ground while Studio flies it.
class MainCamera : public TavrikCamera {
public:
    void CamGroundCollision() override;
};

/// Moved by KillCamController.
class KillCamera : public TavrikCamera {};

/// Marks an object among the rigs that only embellishes their picture, and that the user may switch off.
class PostEffect : public Component {};

/// The share of the way to go in this frame, for an easing that goes `share` of the way every `interval` seconds.
float ShareThisFrame(float share, float interval = 1.f / 60);

}  // namespace tavrik
