#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Turns its object clockwise.
class Spinner : public Component {
private:
    void Update() override;
};

/// Makes its object throb.
class Pulsate : public Component {
private:
    void Update() override;
};

/// Scales an object of the world so that a unit of it keeps its height on the screen.
class LockScreenSize : public Component {
public:
    static void Describe(Fields<LockScreenSize>& fields);

    float HeightOnScreen = 100;  ///< In the pixels of a screen that is `refHeight` tall.
    float refHeight = 1080;

private:
    void Update() override;
};

/// Shifts a backdrop with the mouse.
class MoveRelativeToMouse : public Component {
public:
    static void Describe(Fields<MoveRelativeToMouse>& fields);

private:
    void Update() override;

    int moveModifier = 0;  ///< The pixels it moves while the mouse crosses the screen.
};

}  // namespace tavrik
