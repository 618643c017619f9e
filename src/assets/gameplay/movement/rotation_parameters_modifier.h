#pragma once

#include <cmath>

namespace tavrik {

/// A movement input as seen from the direction of the aiming stick, so that walking across the aim plays a strafe.
class RotationParametersModifier {
public:
    RotationParametersModifier(double moveX, double moveY, double secondaryJoystick_X, double secondaryJoystick_Y) {
        // From straight up, counter-clockwise.
        const double angle = std::atan2(-secondaryJoystick_X, secondaryJoystick_Y);
        new_MoveX = std::cos(angle) * moveX + std::sin(angle) * moveY;
        new_MoveY = std::cos(angle) * moveY - std::sin(angle) * moveX;
    }

    double GetNewMove_X() const { return new_MoveX; }
    double GetNewMove_Y() const { return new_MoveY; }

private:
    double new_MoveX;
    double new_MoveY;
};

}  // namespace tavrik
