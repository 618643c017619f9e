#pragma once

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class JoystickKnob;
class Touchscreen;

/// What a button of a tank's dashboard does.
enum class TankDashboardButtonType { Fire = 0, Start = 1, Headlights = 2, ChangeCamera = 3, ChangeAmmunation = 4 };

/// A button of a tank's dashboard. Its click acts on every tank in the scene that can be driven here and that nobody
/// drives from outside: Start switches the engine on or off, Ammunition chooses the next shell, and Headlights switch
/// the lights of every tank.
class TankUIDashboardButton : public Component, public PointerClickListener {
public:
    static void Describe(Fields<TankUIDashboardButton>& fields);

    TankDashboardButtonType buttonType = TankDashboardButtonType::Start;

    void OnPointerClick(PointerEvent& event) override;
    void Click();
};

/// Feeds a tank's on-screen sticks into the touch screen's axes, and its fire button into the attack button.
class TankMobileUI : public Component {
public:
    static void Describe(Fields<TankMobileUI>& fields);

    Ref<JoystickKnob> moveJoystick;
    Ref<JoystickKnob> lookJoystick;
    Ref<tavrik::Touchscreen> touchscreen;

    void Initialization(tavrik::Touchscreen* device) { touchscreen = device; }
    void Fire(bool isDown);

private:
    void Update() override;
    bool searched = false;
};

}  // namespace tavrik
