#pragma once

#include "assets/gameplay/movement/x_move.h"
#include "core/timing/update_roles.h"

namespace tavrik {

class X_BoatAsset;

/// A boat's stick: thrust along the hull and a turn about its mast, only while it is in water.
class X_Drive_Boat : public X_Move, public ISubstateChange, public IControls {
public:
    static void Describe(Fields<X_Drive_Boat>& fields);

    float forwardAcceleration = 500;
    float turnAcceleration = 50;  ///< Degrees a second.
    Ref<X_BoatAsset> _boat;
    bool moveParticlePlaying = false;

    void Init() override;
    void MoveWithInput(Vector2 RawInput, float speedMultiplier) override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnStartControls(ControlsInterface*) override {}
    void OnEndControls(ControlsInterface*) override { StopSplash(); }

private:
    bool IsInWater() const;
    void AccelerationControls(float input);
    void TurnControls(float input);
    void UpdateSplash();
    void StopSplash();
};

/// Floats a hull: a few points stand for its volume, and each one under water is pushed up with its share.
class X_Boat_Bouncy : public X_Power, public IFixedUpdate {
public:
    static void Describe(Fields<X_Boat_Bouncy>& fields);

    static constexpr float Dampfer = 0.1f;
    static constexpr float WaterDensity = 1000;

    float density = 500;
    int slicesPerAxis = 2;
    bool isConcave = false;
    int voxelsLimit = 16;

    float voxelHalfHeight = 0;
    Vector3 localArchimedesForce;
    std::vector<Vector3> voxels;
    bool isMeshCollider = false;

    void Init() override;
    void FixedUpdateMe() override;
};

}  // namespace tavrik
