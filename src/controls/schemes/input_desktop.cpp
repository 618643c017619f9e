/*
 * Turns the key names written in a scheme's template into mappings and tests those mappings
 * against the current input. A definition string is parsed each time a mapping is asked for, and
 * the result is a plain value with no state. Held, pressed and released differ only in the input
 * test they hand to one shared helper.
 */
#include "controls/schemes/input_desktop.h"

#include <cstdlib>

#include "engine/input/input.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

// Anything that names no real input tests false instead of failing: a mouse number outside 0 to 2,
// including the default -1, or a name for which no key is found.
bool TestMapping(const InputDesktop::Mapping& mapping, bool (*test)(KeyCode)) {
    constexpr KeyCode MouseButtons[] = {KeyCode::MouseLeft, KeyCode::MouseRight, KeyCode::MouseMiddle};
    if (mapping.input == InputDesktop::InputType::Mouse) {
        return mapping.intValue >= 0 && mapping.intValue < std::ssize(MouseButtons) &&
               test(MouseButtons[mapping.intValue]);
    }
    const auto key = KeyCodeNamed(mapping.stringValue);
    return key && test(*key);
}

}  // namespace

TAVRIK_REGISTER(InputMobile);
TAVRIK_REGISTER(CharacterControls);
TAVRIK_REGISTER(InputDesktop);
TAVRIK_REGISTER(InputDesktopMappingCar);
TAVRIK_REGISTER(InputDesktopMappingTank);
TAVRIK_REGISTER(InputDesktopMappingJoystick);

// The prefix must match exactly, case included. "mouse_1" gives mouse button 1, which TestMapping
// reads as the right button, while "Space" is kept whole as a key name.
InputDesktop::Mapping InputDesktop::ParseMappingDefinition(const std::string& definition) {
    constexpr std::string_view MousePrefix = "mouse_";
    if (definition.starts_with(MousePrefix)) {
        return {.input = InputType::Mouse, .intValue = std::atoi(definition.c_str() + MousePrefix.size())};
    }
    return {.stringValue = definition};
}

bool InputDesktop::GetHeld(const Mapping& mapping) {
    return TestMapping(mapping, &Input::IsHeld);
}

bool InputDesktop::GetDown(const Mapping& mapping) {
    return TestMapping(mapping, &Input::WasPressed);
}

bool InputDesktop::GetUp(const Mapping& mapping) {
    return TestMapping(mapping, &Input::WasReleased);
}

void InputDesktopMappingSteering::Describe(Fields<InputDesktopMappingSteering>& fields) {
    fields.Add("up", &InputDesktopMappingSteering::up);
    fields.Add("down", &InputDesktopMappingSteering::down);
    fields.Add("left", &InputDesktopMappingSteering::left);
    fields.Add("right", &InputDesktopMappingSteering::right);
    fields.Add("interact", &InputDesktopMappingSteering::interact);
}

// Templates call the first two buttons button1 and button2; JumpMapping and AttackMapping read
// them as jump and attack.
void InputDesktopMappingJoystick::Describe(Fields<InputDesktopMappingJoystick>& fields) {
    fields.Base<InputDesktopMappingSteering>();
    fields.Add("button1", &InputDesktopMappingJoystick::button1);
    fields.Add("button2", &InputDesktopMappingJoystick::button2);
    fields.Add("sprint", &InputDesktopMappingJoystick::sprint);
    fields.Add("scope", &InputDesktopMappingJoystick::scope);
    fields.Add("ability1", &InputDesktopMappingJoystick::ability1);
    fields.Add("ability2", &InputDesktopMappingJoystick::ability2);
    fields.Add("ability3", &InputDesktopMappingJoystick::ability3);
    fields.Add("reload", &InputDesktopMappingJoystick::reload);
    fields.Add("inventory", &InputDesktopMappingJoystick::inventory);
}

}  // namespace tavrik
