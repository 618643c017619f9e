/*
 * Turns keys and on-screen controls into game buttons and axes. Both devices report through
 * PressButton and ReleaseButton, which keep the set of buttons that are down, raise the events and
 * time long presses. The keyboard polls its key map in each Update, while the touch screen polls
 * only Escape and has its axes set from outside.
 */
#include "controls/input/input_device.h"

#include "core/config/input_mapping.h"
#include "core/facades/tavrik_selection.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/scenes/scene_controller.h"

namespace tavrik {

TAVRIK_REGISTER(KeyboardAndMouse);
TAVRIK_REGISTER(Touchscreen);

void InputDevice::PressButton(GameButton button) {
    // Recorded before the routine and the event: AwaitLongPress gives up as soon as it finds the
    // button up, and a handler may ask IsButtonDown.
    buttonStates.insert(button);
    StartRoutine(AwaitLongPress(button));
    ButtonPressed(button);
}

void InputDevice::ReleaseButton(GameButton button) {
    buttonStates.erase(button);
    ButtonReleased(button);
}

Task<> InputDevice::AwaitLongPress(GameButton button) {
    // A button pressed at 10 s raises the long press in the first frame at or after 11.45 s. If a
    // check before then finds it up, the routine ends without an event.
    const double end = Clock::Now() + LONG_BUTTON_PRESS_THRESHOLD;
    while (Clock::Now() < end) {
        if (!IsButtonDown(button)) {
            co_return;
        }
        co_await NextFrame();
    }
    ButtonPressedLong(button);
}

void KeyboardAndMouse::Update() {
    const InputMapping& keys = InputMapping::Current();
    // These three stand before the condition check so that the menu, leaving a test play and
    // Escape still respond while controls are disallowed.
    Check(keys.menu, GameButton::OpenPauseMenu);
    Check(keys.stopPlayModeDraft, GameButton::StopPlayModeDraft);
    Check(keys.escape, GameButton::Escape);
    if (!ConditionHandler::Controls.IsAllowed()) {
        return;
    }
    Check(keys.deleteSelection, GameButton::CreatorDelete);
    Check(keys.screenshot, GameButton::TakeScreenshot);
    Check(keys.multiSelect, GameButton::CreatorMultiselect);
    Check(keys.duplicate, GameButton::CreatorClone);
    Check(keys.toggleKeybindingsPanel, GameButton::ShowHideControls);
    Check(keys.mirror, GameButton::SendToMobile);
    Check(keys.publish, GameButton::OpenPublishMenu);
    // What follows edits the scene, so it is limited to build mode. It acts at once on the key
    // going down and raises no GameButton.
    if (!GuiPhase::IsBuildMode()) {
        return;
    }
    if (keys.undo.Down()) {
        SceneController::Undo();
    }
    if (keys.focus.Down()) {
        TavrikSelection::Focus();
    }
    if (keys.copy.Down()) {
        TavrikSelection::Copy();
    }
    if (keys.paste.Down()) {
        TavrikSelection::Paste();
    }
    if (keys.selectAll.Down()) {
        TavrikSelection::SelectAll();
    }
    const std::pair<const KeyMapping*, GizmoHotkey> gizmoKeys[] = {{&keys.freeTransform, GizmoHotkey::FreeTransform},
                                                                   {&keys.move, GizmoHotkey::Move},
                                                                   {&keys.rotate, GizmoHotkey::Rotate},
                                                                   {&keys.scale, GizmoHotkey::Scale}};
    for (const auto& [binding, hotkey] : gizmoKeys) {
        if (binding->Down()) {
            OnGizmoHotkey(hotkey);
        }
    }
}

void KeyboardAndMouse::Check(const KeyMapping& binding, GameButton button) {
    if (binding.Down()) {
        PressButton(button);
    } else if (binding.Up()) {
        ReleaseButton(button);
    }
    // Sent whether or not anything changed, and after the press or release of the same frame.
    ButtonHeldState(button, binding.Held());
}

float KeyboardAndMouse::GetAxis(GameAxis axis) const {
    // Indexed by the value of GameAxis, so the names must stay in that enum's order.
    constexpr const char* Names[] = {"Mouse X", "Mouse Y", "Horizontal", "Vertical"};
    return ConditionHandler::Controls.IsAllowed() ? Input::Axis(Names[static_cast<int>(axis)]) : 0;
}

void Touchscreen::Update() {
    if (Input::WasPressed(KeyCode::Escape)) {
        PressButton(GameButton::Escape);
    } else if (Input::WasReleased(KeyCode::Escape)) {
        ReleaseButton(GameButton::Escape);
    }
}

void Touchscreen::SetAxis(GameAxis axis, float value) {
    // An input of 1.3 is stored as 1. The value stays until the next call, so a released control
    // has to set 0 itself.
    axes[static_cast<int>(axis)] = Clamp(value, -1, 1);
}

}  // namespace tavrik
