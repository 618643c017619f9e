#pragma once

#include "assets/gameplay/items/x_pickup_effect.h"

namespace tavrik {

/// The player wins by collecting every pickup that has this effect.
class X_WinWhenPickedUpAll : public X_PickupEffect {
public:
    void Init() override;
    void DoEffect(X_Asset* picker) override;
    bool IsPickable(X_Asset* picker) override;
};

}  // namespace tavrik
