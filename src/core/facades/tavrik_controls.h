#pragma once

#include "core/config/edition.h"
#include "core/facades/facade.h"

namespace tavrik {

/// What the user's settings change in the game's controls and cameras. Without an implementation, as in a test of the
/// settings alone, nothing is applied and the controls are those of the platform.
class TavrikControls : public Facade<TavrikControls> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// A mouse and keys, rather than the touch controls.
        virtual bool UseDesktopControls() = 0;
        /// Of the on-screen controls in use.
        virtual void SetControlsScale(float scale) = 0;
        virtual void SetSwipeSpeed(float speed) = 0;
        virtual void SetAimAssistStrength(float strength) = 0;
        virtual void SetUseCameraShake(bool use) = 0;
        virtual void SetPostProcessing(bool use) = 0;
    };

    static bool UseDesktopControls() {
        return IsInstalled() ? Installed().UseDesktopControls() : !TavrikPlatform::IsMobile();
    }
    static void SetControlsScale(float scale) { IfInstalled(&IImplementation::SetControlsScale, scale); }
    static void SetSwipeSpeed(float speed) { IfInstalled(&IImplementation::SetSwipeSpeed, speed); }
    static void SetAimAssistStrength(float strength) { IfInstalled(&IImplementation::SetAimAssistStrength, strength); }
    static void SetUseCameraShake(bool use) { IfInstalled(&IImplementation::SetUseCameraShake, use); }
    static void SetPostProcessing(bool use) { IfInstalled(&IImplementation::SetPostProcessing, use); }

private:
    template <class Value>
    static void IfInstalled(void (IImplementation::*apply)(Value), Value value) {
        if (IsInstalled()) {
            (Installed().*apply)(value);
        }
    }
};

}  // namespace tavrik
