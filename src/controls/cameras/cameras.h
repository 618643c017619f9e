#pragma once

#include <array>
#include <memory>

#include "controls/cameras/camera_type.h"
#include "controls/cameras/tavrik_camera.h"
#include "core/types/gui_state.h"
#include "engine/math/color.h"
#include "engine/object/event.h"

namespace tavrik {

class CameraUnderwater;
class EditorCamera;
class PlayerCameraAircraft;
class PlayerCameraBirdview;
class PlayerCameraBoat;
class PlayerCameraCar;
class PlayerCameraFirstperson;
class PlayerCameraThirdperson;
class SoundListener;
class TankMainCamera;
class Texture;

struct CameraChangedEventArgs {
    Ref<Camera> OldCamera;  ///< May be empty.
    Ref<Camera> NewCamera;
    CameraType NewCameraType = CameraType::World;
};

/// The game scene's camera rigs, of which exactly one is active. Every reference is empty without that scene.
class Cameras : public Component {
public:
    static void Describe(Fields<Cameras>& fields);

    static inline Ref<Cameras> instance;
    static inline Ref<tavrik::EditorCamera> EditorCamera;
    static inline Ref<tavrik::PlayerCameraBirdview> PlayerCameraBirdview;
    static inline Ref<tavrik::PlayerCameraFirstperson> PlayerCameraFirstperson;
    static inline Ref<tavrik::PlayerCameraThirdperson> PlayerCameraThirdperson;
    static inline Ref<tavrik::PlayerCameraAircraft> PlayerCameraAircraft;
    static inline Ref<tavrik::PlayerCameraBoat> PlayerCameraBoat;
    static inline Ref<tavrik::KillCamera> KillCamera;
    static inline Ref<tavrik::TankMainCamera> PlayerCameraTank;
    static inline Ref<tavrik::PlayerCameraCar> PlayerCameraCar;

    static inline Ref<Camera> ActiveCamera;
    static inline Ref<TavrikCamera> ActiveTavrikCamera;
    static inline Ref<SoundListener> ActiveAudioListener;

    /// Also raised when the type stays the same. It is emptied with the scene.
    static inline Event<const CameraChangedEventArgs&> ChangedCamera;

    static void Initialization();
    /// Empty when the scene has no such rig.
    static Ref<TavrikCamera> Rig(CameraType type);
    static CameraType CurrentCameraType();

    static void ChangeCamera(CameraType type);
    static void StartControls(CameraType type, X_Asset* asset);
    static void DisableCameras();
    /// Acts on GuiPhase::SubState.
    static void OnSubstateChange();

    /// The direction turned by the active camera's yaw alone.
    static Vector3 TransformDirection2D(Vector3 dir);
    static void SetBackgroundColor(Color color);
    /// Shows or hides the rigs' post effects; does nothing while the avatar creator is open.
    static void SetPostProcessing(bool isOn);
    /// Null without a game scene.
    static std::shared_ptr<Texture> ScreenshotRenderTexture();

private:
    void OnDestroy() override;

    std::array<Ref<TavrikCamera>, static_cast<int>(CameraType::Killer) + 1> CamerasLookup;
    Ref<CameraUnderwater> underWater;
    Vector2 screenshotSize{1024, 1024};
    std::shared_ptr<Texture> screenshotTexture;
};

}  // namespace tavrik
