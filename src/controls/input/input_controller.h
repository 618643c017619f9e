#pragma once

#include <typeinfo>

#include "controls/input/input_device.h"
#include "engine/scene/scene_object.h"

namespace tavrik {

/// Owns the current input device, and the subscriptions, which outlast a change of device. Subscribing a handler twice
/// does nothing.
class InputController : public Component {
public:
    using ButtonHandler = Handler<GameButton>;

    Ref<InputDevice> inputDevice;

    /// Selects the keyboard with desktop controls, and else the touch screen.
    void Initialization();

    template <std::derived_from<InputDevice> T>
    void ChangeInputDevice() {
        Use(*sceneObject->GetOrAddComponent<T>());
    }

    void SubscribeButtonPressed(const ButtonHandler& handler);
    void SubscribeButtonPressedLong(const ButtonHandler& handler);
    void SubscribeButtonReleased(const ButtonHandler& handler);
    void SubscribeButtonHeldState(const Handler<GameButton, bool>& handler);
    void UnsubscribeButtonPressed(const ButtonHandler& handler) { pressed.Remove(handler); }
    void UnsubscribeButtonPressedLong(const ButtonHandler& handler) { pressedLong.Remove(handler); }
    void UnsubscribeButtonReleased(const ButtonHandler& handler) { released.Remove(handler); }
    /// Nothing of the current device is passed on any more. The subscriptions hold for the next.
    void ClearAllSubscriptions();

    float GetAxis(GameAxis axis) const { return inputDevice ? inputDevice->GetAxis(axis) : 0; }
    bool IsButtonDown(GameButton button) const { return inputDevice && inputDevice->IsButtonDown(button); }
    /// Null without a device.
    const std::type_info* GetActiveInputDeviceType() const;

private:
    void Use(InputDevice& device);

    Event<GameButton> pressed;
    Event<GameButton> pressedLong;
    Event<GameButton> released;
    Event<GameButton, bool> heldState;
};

}  // namespace tavrik
