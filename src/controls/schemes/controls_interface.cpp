/*
 * Decides in every frame whether a scheme shows and listens, and turns finger or mouse movement
 * into a turn of the view. Activate and SetPlayer both call Init first, so either may come first.
 * OnFrame then sets the canvas and locks the input, skips it or passes it to the desktop or the
 * touch method. The swiping finger is static and so shared by all schemes: when one resets its
 * buttons, the swipe ends for the others too.
 */
#include "controls/schemes/controls_interface.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "controls/input/mouse_cursor_handler.h"
#include "controls/schemes/gameplay_controls.h"
#include "controls/schemes/input_desktop.h"
#include "core/facades/tavrik_object_registry.h"
#include "core/messages/conditions.h"
#include "core/preferences/settings.h"
#include "core/types/gui_state.h"
#include "engine/animation/clip_player.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/key_finger.h"
#include "game/play/cutscene_manager.h"
#include "ui/framework/layouts/platform_switch.h"
#include "ui/framework/loading/loading_screen.h"

namespace tavrik {

namespace {

constexpr float PixelsPerSwipe = 20;
constexpr float SwipeFieldOfView = 60;  ///< A narrower view turns more slowly.
constexpr float LandscapeSwipeLine = 0.36f;

float SwipeFactor() {
    // With a field of view of 30 and a SwipeSpeed of 1 the factor is 0.5, so a drag of 40 pixels
    // gives 40 / 20 * 0.5 = 1.
    return Cameras::ActiveCamera->fieldOfView / SwipeFieldOfView * Controls::SwipeSpeed;
}

}  // namespace

void ControlsInterface::Describe(Fields<ControlsInterface>& fields) {
    fields.Base<X_Item>();
    fields.Requires<Canvas>();
    fields.Add("cameraType", &ControlsInterface::cameraType);
    fields.Add("ControlsInterfaceAnimator", &ControlsInterface::ControlsInterfaceAnimator);
    fields.Add("mobileInterfaces", &ControlsInterface::mobileInterfaces);
}

Ref<TavrikCamera> ControlsInterface::ActiveCamera() const {
    // Looked up at each call, so a change of cameraType takes effect at once.
    return Cameras::Rig(cameraType);
}

void ControlsInterface::Init() {
    if (IsInit) {
        return;
    }
    X_Item::Init();
    canvas = GetComponent<Canvas>();
    // Stays off until HideOrShowControlsCanvas finds that the game is being played.
    canvas->SetEnabled(false);
    // A template may lack one of the halves; SwitchHalves and ActiveHalf then treat the scheme as
    // a single piece.
    mobileControls = GetComponentInChildren<InputMobile>(Include::Inactive);
    desktopControls = GetComponentInChildren<InputDesktop>(Include::Inactive);
    for (PlatformSwitch* platformSwitch : GetComponentsInChildren<PlatformSwitch>(Include::Inactive)) {
        platformSwitch->UpdateForPlatform();
    }
    SetScale(Settings::ControlsScale());
    // Virtual: a joystick scheme's override already runs here, before the rest of its own Init. It
    // can rely on described fields but not on what that Init looks up later.
    ResetButtons();
}

void ControlsInterface::SetScale(float multiplier) {
    for (Transform* panel : mobileInterfaces) {
        panel->SetLocalScale(Vector3::One * multiplier);
    }
}

void ControlsInterface::ResetButtons() {
    Swipe = {};
    SwipingFingerID.reset();
    AttackingFingerID.reset();
    InteractButtonDown = false;
}

void ControlsInterface::SwitchHalves() {
    if (mobileControls && desktopControls) {
        mobileControls->sceneObject->SetActive(!Controls::UseDesktopControls());
        desktopControls->sceneObject->SetActive(Controls::UseDesktopControls());
    }
}

const SceneElement& ControlsInterface::ActiveHalf() const {
    if (!mobileControls || !desktopControls) {
        // Callers search the returned element for widgets, so without two halves the search covers
        // the whole scheme.
        return *this;
    }
    return Controls::UseDesktopControls() ? *desktopControls->sceneObject : *mobileControls->sceneObject;
}

void ControlsInterface::Activate(bool onOff) {
    Init();
    ResetButtons();
    IsActive = onOff;
    if (onOff) {
        SetScale(Settings::ControlsScale());
        SwitchHalves();
        // Each run fades its controls in, so that none starts with them left see-through by the last.
        if (ControlsInterfaceAnimator) {
            ControlsInterfaceAnimator->Play(ShowAnimation);
        }
        return;
    }
    // Drops a lock that ShowControls asked for and that no frame has carried out yet.
    if (MouseCursorHandler::IsLocked()) {
        blockMouseGrab = false;
    }
    sceneObject->SetActive(false);
}

void ControlsInterface::SetPlayer(X_FactionAsset* asset) {
    Init();
    ControlledAsset = asset;
    // The next frame that could read input is skipped, so a key or touch that goes down in it does
    // not act on the new asset.
    inputLockedInOneFrame = true;
    SwitchHalves();
    Cameras::StartControls(cameraType, asset);
}

void ControlsInterface::HideControls() {
    // Needed here because OnFrame returns before its own InputsLocked call once IsActive is false.
    InputsLocked();
    IsActive = false;
    sceneObject->SetActive(false);
}

void ControlsInterface::ShowControls() {
    IsActive = true;
    blockMouseGrab = true;  // Hiding it freed the cursor.
    sceneObject->SetActive(true);
    if (ControlsInterfaceAnimator) {
        ControlsInterfaceAnimator->Play(ShowAnimation);
    }
}

void ControlsInterface::OnFrame() {
    // Comes before the test of IsActive, so that an inactive scheme also gets its canvas turned
    // off.
    HideOrShowControlsCanvas();
    if (!IsActive) {
        return;
    }
    // An asset without Health counts as able to act.
    if (!ConditionHandler::Controls.IsAllowed() || !ControlledAsset ||
        (ControlledAsset->Health && !ControlledAsset->Health->IsAbleToAct())) {
        InputsLocked();
        return;
    }
    // Stands below the checks above, so a request made during a dialogue waits for the first frame
    // with input instead of being lost.
    if (std::exchange(blockMouseGrab, false)) {
        MouseCursorHandler::Lock();
    }
    if (std::exchange(inputLockedInOneFrame, false)) {
        return;
    }
    if (Controls::UseDesktopControls()) {
        InputsDesktop();
    } else {
        InputsMobile();
    }
}

void ControlsInterface::HideOrShowControlsCanvas() {
    const Ref<CutsceneManager> cutscenes = TavrikObjectRegistry::GetCutsceneManager();
    isCanvasEnabled = IsActive && GuiPhase::IsGameplayActive() && !(cutscenes && cutscenes->IsCutsceneRunning) &&
                      !GuiPhase::IsPauseMenuOpen && !LoadingScreen::IsVisible();
    canvas->SetEnabled(isCanvasEnabled);
}

void ControlsInterface::InputsMobile() {
    // Finding comes first, so that a new touch has its starting position stored in the same frame.
    FindSwipingFinger();
    HandleSwipeInput();
}

void ControlsInterface::FindSwipingFinger() {
    if (IsSwiping()) {
        // A finger that is no longer listed counts as lifted. No other finger takes over in that
        // frame; the search starts in the next one.
        if (const Touch* touch = Input::FindTouch(*SwipingFingerID); !touch || touch->HasEnded()) {
            EndSwipe();
            Controls::GameplayControls->OnEndSwipe();
        }
        return;
    }
    // Only touches to the right of this line turn the view. On a landscape screen 1000 pixels wide
    // it lies at 360, in portrait at half the width.
    const float line =
        Screen::IsPortrait() ? static_cast<float>(Screen::Width() / 2) : Screen::Size().x * LandscapeSwipeLine;
    for (const Touch& touch : Input::Touches()) {
        // A key that presses a button must not keep the mouse from looking around.
        if (touch.phase == TouchPhase::Began && touch.position.x > line && !touch.isGesture &&
            !KeyFinger::IsKey(touch.fingerId)) {
            SwipingFingerID = touch.fingerId;
            Controls::GameplayControls->OnStartSwipe();
            return;
        }
    }
}

void ControlsInterface::EndSwipe() {
    SwipingFingerID.reset();
    // The old position goes too, so nothing of this swipe carries over into the next.
    Swipe = oldSwipePosition = {};
}

void ControlsInterface::HandleSwipeInput() {
    Swipe = {};
    if (const Touch* touch = IsSwiping() ? Input::FindTouch(*SwipingFingerID) : nullptr) {
        // In its first frame a touch has no earlier position to compare with; a difference taken
        // then would make the view jump. Later, moving from x 700 to 740 gives 2 before the
        // factor.
        if (touch->phase != TouchPhase::Began) {
            Swipe = (touch->position - oldSwipePosition) / PixelsPerSwipe * SwipeFactor();
        }
        oldSwipePosition = touch->position;
    }
}

void ControlsInterface::InputsDesktop() {
    if (MouseCursorHandler::IsLocked()) {
        HandleSwipeInputMouse();
    } else {
        // With a free cursor the mouse points at the interface, so the view has to rest.
        EndSwipe();
    }
}

void ControlsInterface::HandleSwipeInputMouse() {
    const float sensitivity = MouseCursorHandler::IsLocked() ? Settings::Sensitivity() : 1;
    Swipe = Vector2{Input::Axis("Mouse X"), Input::Axis("Mouse Y")} * sensitivity * SwipeFactor();
}

}  // namespace tavrik
