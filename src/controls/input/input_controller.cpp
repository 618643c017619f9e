/*
 * Stands between the input device and the code that listens for buttons. Handlers subscribe to
 * this controller's own events, and Use hooks forwarding lambdas onto the chosen device, so a
 * device can be swapped without anyone subscribing again.
 */
#include "controls/input/input_controller.h"

#include "controls/controls.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

// Event is asked first because a handler added twice would run twice for one press.
template <class... Args>
void AddOnce(Event<Args...>& event, const Handler<Args...>& handler) {
    if (!event.Contains(handler)) {
        event.Add(handler);
    }
}

}  // namespace

TAVRIK_REGISTER(InputController);

void InputController::Initialization() {
    if (Controls::UseDesktopControls()) {
        ChangeInputDevice<KeyboardAndMouse>();
    } else {
        ChangeInputDevice<Touchscreen>();
    }
}

void InputController::Use(InputDevice& device) {
    // Unhooks the old device while inputDevice still points to it. It also matters when the same
    // device is chosen again, as each press would otherwise be forwarded twice.
    ClearAllSubscriptions();
    inputDevice = &device;
    // Each lambda is registered under this, the key by which ClearAllSubscriptions finds it again.
    device.ButtonPressed.Add(this, [this](GameButton button) { pressed(button); });
    device.ButtonPressedLong.Add(this, [this](GameButton button) { pressedLong(button); });
    device.ButtonReleased.Add(this, [this](GameButton button) { released(button); });
    device.ButtonHeldState.Add(this, [this](GameButton button, bool isHeld) { heldState(button, isHeld); });
}

void InputController::ClearAllSubscriptions() {
    // There is no device yet on the first call from Use. Afterwards inputDevice stays set, so axes
    // and button states can still be read though events no longer arrive.
    if (inputDevice) {
        inputDevice->ButtonPressed.RemoveAll(this);
        inputDevice->ButtonPressedLong.RemoveAll(this);
        inputDevice->ButtonReleased.RemoveAll(this);
        inputDevice->ButtonHeldState.RemoveAll(this);
    }
}

void InputController::SubscribeButtonPressed(const ButtonHandler& handler) {
    AddOnce(pressed, handler);
}

void InputController::SubscribeButtonPressedLong(const ButtonHandler& handler) {
    AddOnce(pressedLong, handler);
}

void InputController::SubscribeButtonReleased(const ButtonHandler& handler) {
    AddOnce(released, handler);
}

void InputController::SubscribeButtonHeldState(const Handler<GameButton, bool>& handler) {
    AddOnce(heldState, handler);
}

const std::type_info* InputController::GetActiveInputDeviceType() const {
    const InputDevice* device = inputDevice;
    // Dereferencing makes typeid give the concrete class, such as Touchscreen, and not
    // InputDevice.
    return device ? &typeid(*device) : nullptr;
}

}  // namespace tavrik
