#pragma once

#include "assets/weapons/x_weapon_power.h"
#include "core/timing/update_roles.h"
#include "engine/math/color.h"

namespace tavrik {

class Light;
class Renderer;

/// A light that shines while the scope is raised. The weapon's magazine is its battery.
class X_Weapon_Flashlight : public X_Weapon_Power, public IUpdate, public IRestoreSnapshot, public IScope {
public:
    static void Describe(Fields<X_Weapon_Flashlight>& fields);

    float UseAmmoPerSecond = 4;
    float ChargeAmmoPerSecond = 9;

    bool IsLightActive() const { return isLightActive; }

    void Init() override;
    void UpdateMe() override;
    void OnRestoreSnapshot() override;
    void OnStartScope() override;
    void OnEndScope() override { SetLight(false); }

private:
    void SetLight(bool on);
    void SetBrightness(float share);
    void AddCharge(int cartridges);

    Ref<SceneObject> lights;
    Ref<Renderer> ambient;  ///< The visible beam.
    Ref<Light> spotLight;
    bool isLightActive = false;
    float lightIntensity = 0;
    Color ambientColor;
    float flashlightDuration = 0;  ///< Since the battery last changed.
};

}  // namespace tavrik
