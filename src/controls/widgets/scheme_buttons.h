#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/ui/controls/button.h"

namespace tavrik {

class ClipPlayer;
class Image;
class X_Ability;
class X_Weapon_Ammunition;

/// A button of a control scheme. It acts as the finger lands, not as it lifts.
class SchemeButton : public Button {
public:
    static void Describe(Fields<SchemeButton>& fields);

    Event<> onPressed;
    Event<bool> onHeld;  ///< At the press, and at its end.

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
};

/// Notes the finger that holds it as the attacking one.
class AttackButton : public Component, public PointerDownListener, public PointerUpListener {
public:
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
};

/// A pedal.
class SimpleControlsButton : public Component, public PointerDownListener, public PointerUpListener {
public:
    float InputValue = 0;

    void OnPointerDown(PointerEvent&) override { InputValue = 1; }
    void OnPointerUp(PointerEvent&) override { InputValue = 0; }

private:
    void OnDisable() override { InputValue = 0; }
};

/// Shows a wait as a fill, and plays a clip when it is over.
class CooldownButton : public Component {
public:
    static void Describe(Fields<CooldownButton>& fields);

protected:
    void Show(float fill, bool isWaiting, const char* readyClip);

private:
    Ref<Image> fillImage;
    Ref<ClipPlayer> cooldown;
    bool isCoolingDown = false;
};

class AbilityButton : public CooldownButton {
public:
    /// Null hides the button.
    void SetButtonAbility(const std::shared_ptr<X_Ability>& newAbility);

private:
    void Update() override;

    std::weak_ptr<X_Ability> ability;
};

class ReloadButton : public CooldownButton {
public:
    /// Null hides the button.
    void SetButtonReload(X_Weapon_Ammunition* ammunition);

private:
    void Update() override;

    Ref<X_Weapon_Ammunition> weapon;
};

/// Swaps the colours of a button's icon and background while it is on.
class ColorToggleButton : public Component {
public:
    static void Describe(Fields<ColorToggleButton>& fields);

    void ToggleButton(bool isOn);
    void SetColor(Color color);

private:
    void Paint();

    Color HighlightColor = Color::White;
    Color DefaultColor = Color::From({14, 13, 24});
    Ref<Image> Icon;
    Ref<Image> Background;
    bool isPressed = false;
};

/// Makes a touch area breathe.
class AttackAreaMobile : public Component {
private:
    void OnWake() override;
    void Update() override;

    Vector3 startSize;
};

}  // namespace tavrik
