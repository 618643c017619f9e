#pragma once

#include <memory>
#include <vector>

#include "assets/model/x_power.h"

namespace tavrik {

class Material;
class Mesh;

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
    /// A global water's surface leaves out the squares of the ground that lie wholly above it, which hide it there from
    /// every eye above the ground: a rasteriser that shades each fragment before it tests its depth would shade all of
    /// it. Called after every frame's updates.
    void FitSurfaceToGround();

    void TriggerEnter(Collider& other) override;
    void TriggerExit(Collider& other) override;

protected:
    void OnDestroy() override;
    void LateUpdate() override { FitSurfaceToGround(); }

private:
    std::shared_ptr<Mesh> wholeSurface;
    std::vector<bool> leftOut;  ///< Of the ground's chunks, those that its surface leaves out.
};

}  // namespace tavrik
