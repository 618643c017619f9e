#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

class Material;

/// A volume to swim in. Its surface is at its object's height.
class X_Water : public X_Power, public ITriggerEnter, public ITriggerExit {
public:
    static void Describe(Fields<X_Water>& fields);

    bool isGlobal = false;  ///< It covers the whole world.
    std::shared_ptr<Material> materialMobile;
    float WaterFriction = 0.2f;

    void Init() override;
    /// A global water has a collider only during gameplay.
    void RefreshCollider();
    float SurfaceHeight() const;
    void WaterSplashBig(Vector3 position);

    void TriggerEnter(Collider& other) override;
    void TriggerExit(Collider& other) override;

protected:
    void OnDestroy() override;
};

}  // namespace tavrik
