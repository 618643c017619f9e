#pragma once

namespace tavrik {

/// The ways of looking at the world. Each has one rig in the game scene.
enum class CameraType {
    World,
    PlayerBirdView,
    PlayerFirstPerson,
    PlayerThirdPerson,
    PlayerAircraft,
    PlayerBoat,
    PlayerTank,
    Car,
    Killer
};

}  // namespace tavrik
