#pragma once

#include "controls/cameras/tavrik_camera.h"
#include "engine/math/quaternion.h"
#include "engine/object/event.h"

namespace tavrik {

struct SaveGame;

/// The rig of build mode. Its own object has the yaw, the container the tilt, and the camera's local z is the zoom.
/// While Studio flies it, all of that is on its own object.
class EditorCamera : public MainCamera {
public:
    static void Describe(Fields<EditorCamera>& fields);

    Ref<Transform> cameraContainer;

    // A second after it moved, unless a new gesture has begun.
    Event<> onScrolled;
    Event<> onRotated;

    /// Whether the mouse flies it, rather than orbiting.
    static bool IsFlying();

    void SetupCamera(const SaveGame& saveGame);
    /// Within 0..360.
    float GetCameraTilt() const;
    void SetCameraTilt(float degrees);
    void SmoothGoTo(Vector3 position, Quaternion rotation, float seconds);
    bool IsGliding() const { return glide.IsRunning(); }
    void StartPlaymode();
    void StopPlaymode() { SmoothGoTo(savePositionBeforePlay, saveRotationBeforePlay, 1); }

private:
    void Update() override;
    Task<> RaiseLater(Event<>* hook);

    Vector3 savePositionBeforePlay;
    Quaternion saveRotationBeforePlay;
    Vector3 checkScrollMovement;
    Quaternion checkRotationMovement;
    TaskHandle glide;
};

}  // namespace tavrik
