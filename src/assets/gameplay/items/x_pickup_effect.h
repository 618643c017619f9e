#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

/// One thing that a pickup does to whoever takes it.
class X_PickupEffect : public X_Power {
public:
    virtual void DoEffect(X_Asset* picker) = 0;
    virtual bool IsPickable(X_Asset* picker) = 0;
};

}  // namespace tavrik
