#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

/// On the child object that holds a character's view point and the arms seen from it.
class X_FirstPerson : public X_Power, public ISprint, public IControls {
public:
    static inline int FIRST_PERSON_WEAPON_LAYER = 24;

    bool IsFirstPerson = false;

    void Init() override;
    /// In degrees: x turns the character, y raises the view.
    void Swipe(Vector2 swipe);
    /// True shows the whole character, false the first-person view.
    void DisplayAsset(bool onOff);

    void OnStartSprint() override;
    void OnEndSprint() override {}
    void OnStartControls(ControlsInterface* controls) override;
    void OnEndControls(ControlsInterface* controls) override;

private:
    float defaultYRot = 0;
};

}  // namespace tavrik
