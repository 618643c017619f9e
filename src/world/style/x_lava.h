#pragma once

#include "assets/gameplay/props/x_water.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// Water that smoulders around the player, and flares up on whoever it burns.
class X_Lava : public X_Water, public IUpdate, public IDamage {
public:
    static void Describe(Fields<X_Lava>& fields);

    bool hasAmbient = true;

    void UpdateMe() override;
    void OnDealDamage(X_Asset* damageTaker) override;
};

}  // namespace tavrik
