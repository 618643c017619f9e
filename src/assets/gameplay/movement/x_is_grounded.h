#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// Knows whether its asset stands on something, and carries a character along with what it stands on.
class X_IsGrounded : public X_Power, public IFixedUpdate, public ISubstateChange {
public:
    Ref<X_Asset> GroundedOn;
    Vector3 GroundedNormal;    ///< Zero in the air.
    float GroundDistance = 0;  ///< The gap below it, at the last check that found ground.

    void Init() override;
    bool IsGrounded() const { return isGrounded; }
    /// A change holds for a moment before the next check.
    void SetIsGrounded(bool value);
    bool CheckGrounded();

    void FixedUpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;

private:
    void MoveWithGround();
    bool TouchesAnythingBelow() const;
    void TellAnimator();

    float checkIntervalInSeconds = 1;
    Vector3 extends;  ///< Half the size of the box that is tried when the cast finds nothing.
    bool isGrounded = false;
    float timeInSeconds = 0;
    std::optional<Vector3> lastGroundedOnPosition;
};

}  // namespace tavrik
