#pragma once

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

class X_Water;

/// On every movable asset: which water it is in, and the drag of that water.
class X_UnderWater : public X_Power, public IUpdate, public IFixedUpdate, public ISubstateChange {
public:
    bool HasJumpedOutOfWater = false;  ///< And has not landed yet.
    bool IsHeadUnderWater = false;

    Ref<X_Water> InsideWater() const { return insideWater; }
    void SetInsideWater(X_Water* water);
    bool IsUnderWater() const { return isUnderWater; }
    void SetIsUnderWater(bool value);
    float timeSinceJumpedOutOfWater() const;

    void UpdateMe() override;
    void FixedUpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;

private:
    bool Touches(X_Water& water) const;
    void ShowSwimming(bool swimming);

    Ref<X_Water> insideWater;
    bool isUnderWater = false;
    double jumpOutOfWaterTime = 0;
    float waterSpeedMulti = 1;
    float waterSpeedMultiLight = 1;
};

}  // namespace tavrik
