#pragma once

#include <memory>

#include "controls/cameras/camera_type.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class Button;
class KillCamConfig;
class KillCamera;
class X_Asset;

/// The overlay of the kill cam.
class KillCamUI : public Component {
public:
    static void Describe(Fields<KillCamUI>& fields);

    void ShowKillCamUI(X_Asset* killer, X_Asset* victim);
    void HideKillCamUI();

private:
    void Skip();

    Ref<Button> skipKillCamButton;
    Ref<SceneObject> loadOutEntrance;
};

/// Shows the player who defeated them, or only waits for their fall. X_Die goes on once killCamEnded is set.
class KillCamController : public Component {
public:
    static void Describe(Fields<KillCamController>& fields);

    static constexpr float DeathAnimationDuration = 2.5f;

    /// The game scene's.
    static inline Ref<KillCamController> instance;

    std::shared_ptr<tavrik::KillCamConfig> KillCamConfig;
    Ref<tavrik::KillCamera> KillCamera;
    bool killCamEnded = true;
    Ref<X_Asset> killer;

    void PlayKillCamPanAndZoom(X_Asset* killerAsset, X_Asset* victim);
    void PlayKillCamDeathAnimation(X_Asset* killerAsset, X_Asset* victim);
    void SkipKillCam() { isSkipKillCam = true; }
    void StopKillCam();
    void OnRestoreSnapshot();

    bool ShouldSkip(X_Asset* victim) const;
    /// From the active camera; zero without a killer.
    Vector3 CameraAimDirection(X_Asset* killerAsset) const;

private:
    void OnWake() override { instance = this; }
    void InitKillCam(X_Asset* killerAsset, X_Asset* victim);
    Task<> PanAndZoom(Ref<X_Asset> victim);
    Task<> WaitForDeathAnimation();
    void HandOver();
    void TurnToKiller();
    bool HasOverlay() const;

    Ref<KillCamUI> overlay;
    bool isSkipKillCam = false;
    CameraType oldCameraType = CameraType::World;
};

}  // namespace tavrik
