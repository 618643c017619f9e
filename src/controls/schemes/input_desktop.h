#pragma once

#include <map>
#include <string>

#include "engine/input/key_code.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Marks the half of a scheme that shows on a touch screen.
class InputMobile : public Component {};

/// Marks a scheme as a character's.
class CharacterControls : public Component {};

/// Marks the half of a scheme that shows with keys and mouse.
class InputDesktop : public Component {
public:
    enum class InputType { Keyboard, Mouse };

    /// A key by its name, or a mouse button by its number. A template writes "Space" or "mouse_1".
    struct Mapping {
        InputType input = InputType::Keyboard;
        std::string stringValue;
        int intValue = -1;
    };

    static Mapping ParseMappingDefinition(const std::string& definition);
    static bool GetHeld(const Mapping& mapping);
    static float GetHeldAsFloat(const Mapping& mapping) { return GetHeld(mapping) ? 1 : 0; }
    static bool GetDown(const Mapping& mapping);
    static bool GetUp(const Mapping& mapping);
};

/// The keys that a scheme's template names for steering. The schemes themselves read InputMapping.
class InputDesktopMappingSteering : public InputDesktop {
public:
    static void Describe(Fields<InputDesktopMappingSteering>& fields);

    Mapping UpMapping() const { return ParseMappingDefinition(up); }
    Mapping DownMapping() const { return ParseMappingDefinition(down); }
    Mapping LeftMapping() const { return ParseMappingDefinition(left); }
    Mapping RightMapping() const { return ParseMappingDefinition(right); }
    Mapping InteractMapping() const { return ParseMappingDefinition(interact); }

private:
    std::string up, down, left, right, interact;
};

class InputDesktopMappingCar : public InputDesktopMappingSteering {};
class InputDesktopMappingTank : public InputDesktopMappingSteering {};

class InputDesktopMappingJoystick : public InputDesktopMappingSteering {
public:
    static void Describe(Fields<InputDesktopMappingJoystick>& fields);

    Mapping JumpMapping() const { return ParseMappingDefinition(button1); }
    Mapping AttackMapping() const { return ParseMappingDefinition(button2); }
    Mapping SprintMapping() const { return ParseMappingDefinition(sprint); }
    Mapping ScopeMapping() const { return ParseMappingDefinition(scope); }
    Mapping Ability1Mapping() const { return ParseMappingDefinition(ability1); }
    Mapping Ability2Mapping() const { return ParseMappingDefinition(ability2); }
    Mapping ReloadMapping() const { return ParseMappingDefinition(reload); }
    Mapping InventoryMapping() const { return ParseMappingDefinition(inventory); }

private:
    std::string button1, button2, sprint, scope, ability1, ability2, ability3, reload, inventory;
};

}  // namespace tavrik
