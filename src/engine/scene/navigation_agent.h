#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Walks its object straight towards a destination at its speed, keeping a height over the ground that the world
/// reports. There is no path finding: nothing stands in its way.
class NavigationAgent : public Component {
public:
    static void Describe(Fields<NavigationAgent>& fields);

    /// The height of the ground under a place; level ground at 0 until the world sets it.
    static inline float (*GroundHeight)(Vector2 place) = nullptr;

    float speed = 3.5f;
    float baseOffset = 0;  ///< Above the ground.
    bool isStopped = false;

    void SetDestination(Vector3 destination);
    Vector3 Destination() const { return destination; }
    bool HasDestination() const { return hasDestination; }
    /// Along the ground to the destination; 0 without one.
    float RemainingDistance() const;
    /// Moves it there at once, on the ground.
    void Warp(Vector3 position);

private:
    void Update() override;
    float HeightAt(Vector2 place) const;

    Vector3 destination;
    bool hasDestination = false;
};

}  // namespace tavrik
