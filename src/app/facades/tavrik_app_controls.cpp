/*
 * Forwards control and camera settings from the TavrikControls facade to the static settings and
 * objects that use them. No static initialiser installs it, so the program has to call
 * InstallTavrikAppControls itself.
 */
#include "app/facades/tavrik_app_controls.h"

#include <memory>

#include "controls/cameras/cam_shake.h"
#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "controls/schemes/aim_assist.h"
#include "controls/schemes/controls_interface.h"
#include "controls/schemes/gameplay_controls.h"
#include "core/facades/tavrik_controls.h"

namespace tavrik {
namespace {

class TavrikAppControls : public TavrikControls::IImplementation {
public:
    bool UseDesktopControls() override { return Controls::UseDesktopControls(); }
    void SetControlsScale(float scale) override {
        // The scale lives on the active controls interface, so a call made while there is none has
        // no effect and is not kept for later. The speed, aim and shake settings below are statics
        // and can be set at any time.
        if (Controls::GameplayControls && Controls::GameplayControls->activeControlsInterface) {
            Controls::GameplayControls->activeControlsInterface->SetScale(scale);
        }
    }
    void SetSwipeSpeed(float speed) override { Controls::SwipeSpeed = speed; }
    void SetAimAssistStrength(float strength) override { AimAssist::AimAssistStrenght = strength; }
    void SetUseCameraShake(bool use) override { CamShake::UseCamShake = use; }
    void SetPostProcessing(bool use) override { Cameras::SetPostProcessing(use); }
};

}  // namespace

void InstallTavrikAppControls() {
    TavrikControls::Initialize(std::make_unique<TavrikAppControls>());
}

}  // namespace tavrik
