/*
 * Passes a tank's on-screen controls on by two routes. A dashboard button calls the tank
 * controllers it finds in the scene directly. The sticks and the fire control instead write to a
 * Touchscreen device, as axes each frame and as a button press or release, so code that reads the
 * device need not know of these widgets.
 */
#include "controls/widgets/tank_widgets.h"

#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/tank_gun_controller.h"
#include "controls/input/input_device.h"
#include "controls/widgets/joystick_knob.h"
#include "engine/scene/scene_element.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(TankUIDashboardButton);
TAVRIK_REGISTER(TankMobileUI);

void TankUIDashboardButton::Describe(Fields<TankUIDashboardButton>& fields) {
    fields.Add("buttonType", &TankUIDashboardButton::buttonType);
    fields.Method("Click", &TankUIDashboardButton::Click);
}

void TankUIDashboardButton::OnPointerClick(PointerEvent&) {
    Click();
}

void TankUIDashboardButton::Click() {
    for (TankController* tank : FindComponents<TankController>(Include::Inactive)) {
        // Headlights come before the control check, so they switch on each tank found, inactive
        // ones included. The other buttons need a tank that can be controlled and has no external
        // controller.
        if (buttonType == TankDashboardButtonType::Headlights) {
            tank->ToggleHeadlights();
            continue;
        }
        if (!tank->canControl || tank->externalController) {
            continue;
        }
        switch (buttonType) {
            case TankDashboardButtonType::Start:
                // One button does both: it stops a running engine and starts a stopped one.
                tank->engineRunning ? tank->KillEngine() : tank->StartEngine();
                break;
            case TankDashboardButtonType::ChangeAmmunation:
                if (tank->gunController) {
                    tank->gunController->ChangeAmmunation();
                }
                break;
            default:
                break;
        }
    }
}

void TankMobileUI::Describe(Fields<TankMobileUI>& fields) {
    fields.Add("moveJoystick", &TankMobileUI::moveJoystick);
    fields.Add("lookJoystick", &TankMobileUI::lookJoystick);
    fields.Method("Fire", &TankMobileUI::Fire);
}

void TankMobileUI::Update() {
    if (!touchscreen && !searched) {
        // Set even if the search finds nothing, so the scene is searched once and not in each
        // frame.
        searched = true;
        touchscreen = FindComponent<Touchscreen>();
    }
    if (!touchscreen) {
        return;
    }
    // Either stick may be absent, and its axes are then left alone. A stick at rest still writes
    // its zeros, which ends the movement after a lift.
    if (lookJoystick) {
        const Vector2 look = lookJoystick->TouchValue();
        touchscreen->SetAxis(GameAxis::LookHorizontal, look.x);
        touchscreen->SetAxis(GameAxis::LookVertical, look.y);
    }
    if (moveJoystick) {
        const Vector2 move = moveJoystick->TouchValue();
        touchscreen->SetAxis(GameAxis::MoveHorizontal, move.x);
        touchscreen->SetAxis(GameAxis::MoveVertical, move.y);
    }
}

void TankMobileUI::Fire(bool isDown) {
    // The device is looked up in Update, so a call before that does nothing.
    if (touchscreen) {
        isDown ? touchscreen->PressButton(GameButton::Attack) : touchscreen->ReleaseButton(GameButton::Attack);
    }
}

}  // namespace tavrik
