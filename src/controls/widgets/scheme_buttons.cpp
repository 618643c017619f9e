/*
 * Holds the small widgets of the control schemes. Presses go out either as events or as state that
 * others read, such as the attacking finger kept in a static of ControlsInterface. The ability and
 * reload buttons poll their source each frame and hand a fill and a waiting flag to the shared
 * Show, which spots the end of a wait. Their setters choose the source and hide the button when
 * there is none.
 */
#include "controls/widgets/scheme_buttons.h"

#include <cmath>

#include "assets/gameplay/characters/x_ability.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "controls/controls.h"
#include "controls/schemes/controls_interface.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(SchemeButton);
TAVRIK_REGISTER(AttackButton);
TAVRIK_REGISTER(SimpleControlsButton);
TAVRIK_REGISTER(AbilityButton);
TAVRIK_REGISTER(ReloadButton);
TAVRIK_REGISTER(ColorToggleButton);
TAVRIK_REGISTER(AttackAreaMobile);

void SchemeButton::Describe(Fields<SchemeButton>& fields) {
    fields.Base<Button>();
    fields.Add("onPressed", &SchemeButton::onPressed);
    fields.Add("onHeld", &SchemeButton::onHeld);
}

void SchemeButton::OnPointerDown(PointerEvent& event) {
    Button::OnPointerDown(event);
    if (Takes(event)) {
        onPressed();
        onHeld(true);
    }
}

void SchemeButton::OnPointerUp(PointerEvent& event) {
    Button::OnPointerUp(event);
    // The base has handled the lift by now, so this passes on what is left of the press and not a
    // plain false.
    onHeld(IsPressed());
}

void AttackButton::OnPointerDown(PointerEvent& event) {
    ControlsInterface::AttackingFingerID = event.pointerId;
}

void AttackButton::OnPointerUp(PointerEvent&) {
    ControlsInterface::AttackingFingerID.reset();
}

void CooldownButton::Describe(Fields<CooldownButton>& fields) {
    fields.Required("fillImage", &CooldownButton::fillImage);
    fields.Required("cooldown", &CooldownButton::cooldown);
}

void CooldownButton::Show(float fill, bool isWaiting, const char* readyClip) {
    // The clip plays only on the change from waiting to ready. A button that is ready when first
    // shown plays nothing, since the flag starts false.
    if (std::exchange(isCoolingDown, isWaiting) && !isWaiting) {
        cooldown->Play(readyClip);
    }
    fillImage->fillAmount = fill;
}

void AbilityButton::SetButtonAbility(const std::shared_ptr<X_Ability>& newAbility) {
    ability = newAbility;
    sceneObject->SetActive(newAbility != nullptr);
}

void AbilityButton::Update() {
    // The button does not keep the ability alive. Once it is gone the fill stays as last shown.
    if (const auto shown = ability.lock()) {
        Show(shown->cooldownFill(), shown->cooldownFill() < 1, "CooldownReady");
    }
}

void ReloadButton::SetButtonReload(X_Weapon_Ammunition* ammunition) {
    weapon = ammunition;
    sceneObject->SetActive(ammunition != nullptr);
}

void ReloadButton::Update() {
    if (weapon) {
        // The reload's fill is turned round: a CooldownFill of 0.25 shows 0.75. Outside a reload
        // the image is empty.
        Show(weapon->IsReloading ? 1 - weapon->CooldownFill() : 0, weapon->IsReloading,
             Controls::UseDesktopControls() ? "CooldownAltReady" : "CooldownReady");
    }
}

void ColorToggleButton::Describe(Fields<ColorToggleButton>& fields) {
    fields.Add("HighlightColor", &ColorToggleButton::HighlightColor);
    fields.Add("DefaultColor", &ColorToggleButton::DefaultColor);
    fields.Required("Icon", &ColorToggleButton::Icon);
    fields.Required("Background", &ColorToggleButton::Background);
}

void ColorToggleButton::ToggleButton(bool isOn) {
    isPressed = isOn;
    Paint();
}

void ColorToggleButton::SetColor(Color color) {
    DefaultColor = color;
    Paint();
}

// Works from the stored state, so a new colour set while the button is on keeps it lit. The icon
// is made opaque because the background's colour may not be.
void ColorToggleButton::Paint() {
    Icon->color = isPressed ? DefaultColor.WithAlpha(1) : HighlightColor;
    Background->color = isPressed ? HighlightColor : DefaultColor;
}

void AttackAreaMobile::OnWake() {
    // Each frame scales from this size and not from the last frame's, so the swelling does not
    // build up.
    startSize = transform->LocalScale();
}

void AttackAreaMobile::Update() {
    // The sine over 20 keeps the scale between 0.95 and 1.05 of the starting size.
    transform->SetLocalScale(startSize * (1 + static_cast<float>(std::sin(Clock::Now())) / 20));
}

}  // namespace tavrik
