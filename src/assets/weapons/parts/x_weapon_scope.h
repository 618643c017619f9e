#pragma once

#include "assets/weapons/x_weapon_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

class Camera;

/// Lets the weapon be raised to aim, which narrows the player's view and the firearm's spread.
class X_Weapon_Scope : public X_Weapon_Power,
                       public IUpdate,
                       public IRestoreSnapshot,
                       public ISubstateChange,
                       public IDead {
public:
    static void Describe(Fields<X_Weapon_Scope>& fields);

    static constexpr float ScopeSpeed = 10;
    static constexpr float DEFAULT_FOV = 60;

    float ScopeZoom = 30;          ///< The degrees taken off the field of view.
    float ScopingAccuracy = 0.8f;  ///< The share taken off the spread.
    float SpeedWhileScoping = 0.63f;
    bool IsScoping = false;

    bool IsFullyScoped() const;

    virtual void StartScope();
    virtual void EndScope();

    void UpdateMe() override;
    void OnDead() override {
        EndScope();
        Reset();
    }
    void OnRestoreSnapshot() override { Reset(); }
    void OnSubstateChange(GuiSubstate) override { Reset(); }

private:
    void OnDestroy() override { Reset(); }

    void FindCameras();
    void Reset();
    void SetFieldOfView(float degrees);

    Ref<Camera> cam;
    Ref<Camera> weaponCam;
    double lastScopeTime = 0;
};

}  // namespace tavrik
