/*
 * Colours the inventory's button from its toggle and pulses a badge on request. The two components
 * do not call each other: one listens to the toggle's change event from its first frame on, and
 * the other runs its pulse as a task whose handle tells whether one is still going.
 */
#include "controls/widgets/inventory_widgets.h"

#include "controls/controls.h"
#include "engine/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(InventoryToggle);
TAVRIK_REGISTER(InventoryNotificationHandler);

void InventoryToggle::Describe(Fields<InventoryToggle>& fields) {
    fields.Add("HighlightColor", &InventoryToggle::HighlightColor);
    fields.Add("DefaultColor", &InventoryToggle::DefaultColor);
    fields.Required("Icon", &InventoryToggle::Icon);
    fields.Required("Background", &InventoryToggle::Background);
    fields.Required("Toggle", &InventoryToggle::Toggle);
}

void InventoryToggle::OnFirstFrame() {
    Toggle->onValueChanged.Add(this, &InventoryToggle::OnValueChanged);
}

void InventoryToggle::SetColor(Color color) {
    DefaultColor = color;
    OnValueChanged(false);
}

void InventoryToggle::OnValueChanged(bool isOn) {
    // Under desktop controls the button keeps its unlit colours even while the toggle is on.
    const bool isLit = isOn && !Controls::UseDesktopControls();
    // The background's colour may be translucent, so the icon takes it at full alpha.
    Icon->color = isLit ? DefaultColor.WithAlpha(1) : HighlightColor;
    Background->color = isLit ? HighlightColor : DefaultColor;
}

void InventoryNotificationHandler::Describe(Fields<InventoryNotificationHandler>& fields) {
    fields.Required("notificationTarget", &InventoryNotificationHandler::notificationTarget);
    fields.Add("timeToLerp", &InventoryNotificationHandler::timeToLerp);
}

void InventoryNotificationHandler::ShowNotification() {
    // A request during a pulse is dropped. A second pulse would read the swollen scale as its
    // resting one and leave the badge too large.
    if (IsActiveAndEnabled() && !pulse.IsRunning()) {
        notificationTarget->SetActive(true);
        // Not a routine: hiding the controls would leave the badge swollen.
        pulse = Pulse();
    }
}

void InventoryNotificationHandler::HideNotification() {
    if (IsActiveAndEnabled()) {
        notificationTarget->SetActive(false);
    }
}

Task<> InventoryNotificationHandler::Pulse() {
    constexpr float Swell = 1.5f;
    const Vector3 rest = notificationTarget->transform->LocalScale();
    // Up in one timeToLerp and down in the next. With 0.25 the scale is 1.25 times rest at 0.125,
    // 1.5 at 0.25 and 1.25 again at 0.375.
    for (float time = 0; time < 2 * timeToLerp; time += Clock::DeltaTime()) {
        notificationTarget->transform->SetLocalScale(Lerp(rest, rest * Swell, PingPong(time, timeToLerp) / timeToLerp));
        co_await NextFrame();
    }
    // The last frame seldom falls exactly on the end, so the resting scale is put back outright.
    notificationTarget->transform->SetLocalScale(rest);
}

}  // namespace tavrik
