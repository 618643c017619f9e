#pragma once

#include "assets/weapons/x_weapon_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// Turns the local player's weapon to the aim, for a body that does not aim by itself.
class X_Weapon_ThirdpersonAnim : public X_Weapon_Power, public ILateUpdate {
public:
    static void Describe(Fields<X_Weapon_ThirdpersonAnim>& fields);

    Vector3 forwardRotationShift{0, 180, 0};
    bool Enabled = true;

    void LateUpdateMe() override;

private:
    bool ShouldAim() const;
};

}  // namespace tavrik
