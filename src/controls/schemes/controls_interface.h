#pragma once

#include <optional>

#include "assets/model/x_item.h"
#include "controls/cameras/camera_type.h"
#include "engine/math/vector.h"

namespace tavrik {

class Canvas;
class ClipPlayer;
class InputDesktop;
class InputMobile;
class TavrikCamera;
class X_FactionAsset;

/// A control scheme. In every frame it turns fingers, or keys and the mouse, into values that the played asset's
/// X_Controls reads. The base has what all share: turning the view, and when the scheme shows and listens.
class ControlsInterface : public X_Item {
public:
    static void Describe(Fields<ControlsInterface>& fields);

    static constexpr const char* ShowAnimation = "InterfaceIn";

    static inline std::optional<int> SwipingFingerID;
    static inline std::optional<int> AttackingFingerID;

    CameraType cameraType = CameraType::PlayerThirdPerson;
    Ref<X_FactionAsset> ControlledAsset;
    bool IsActive = false;
    bool blockMouseGrab = false;  ///< The next frame with input locks the cursor.

    Vector2 Swipe;                    ///< This frame's turn of the view, in degrees.
    bool InteractButtonDown = false;  ///< The reader clears it.

    static bool IsSwiping() { return SwipingFingerID.has_value(); }
    /// The rig of its camera type.
    Ref<TavrikCamera> ActiveCamera() const;

    void Init() override;
    void SetScale(float multiplier);
    virtual void ResetButtons();
    virtual void Activate(bool onOff);
    /// Also starts its camera on the asset.
    virtual void SetPlayer(X_FactionAsset* asset);
    void LockInputForOneFrame() { inputLockedInOneFrame = true; }

    /// These two put it away for a dialogue or a cutscene, and bring it back.
    void HideControls();
    void ShowControls();

    virtual void InputsMobile();
    virtual void InputsDesktop();
    /// A frame in which the player may do nothing.
    virtual void InputsLocked() = 0;

protected:
    virtual void OnFrame();
    virtual void HideOrShowControlsCanvas();
    virtual void HandleSwipeInputMouse();
    virtual void HandleSwipeInput();
    /// The touch screen's or the desktop's.
    const SceneElement& ActiveHalf() const;

    bool isCanvasEnabled = false;

private:
    void Update() final { OnFrame(); }
    void SwitchHalves();
    void FindSwipingFinger();
    void EndSwipe();

    Ref<ClipPlayer> ControlsInterfaceAnimator;
    std::vector<Ref<Transform>> mobileInterfaces;  ///< What the user's size setting scales.
    Ref<InputMobile> mobileControls;
    Ref<InputDesktop> desktopControls;
    Ref<Canvas> canvas;
    Vector2 oldSwipePosition;
    bool inputLockedInOneFrame = false;
};

}  // namespace tavrik
