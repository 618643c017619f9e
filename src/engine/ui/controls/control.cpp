/*
 * Counts hovers and presses, tracks selection, and turns them into one state that decides how a
 * control looks. The callbacks change these fields and call RefreshLook, which fades from the look
 * now shown to the wanted one. Show writes a look to the target graphic, the highlight and the
 * transform, and records it in shownLook for the next fade. Dim sets the alpha of the graphics
 * below and has to run before Show, which reads isDimmed.
 */
#include "engine/ui/controls/control.h"

#include <algorithm>

#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/events/pointers.h"

namespace tavrik {

TAVRIK_REGISTER(Control);

void StateColors::Describe(Fields<StateColors>& fields) {
    fields.Add("normal", &StateColors::normal);
    fields.Add("hovered", &StateColors::hovered);
    fields.Add("pressed", &StateColors::pressed);
    fields.Add("selected", &StateColors::selected);
    fields.Add("disabled", &StateColors::disabled);
    fields.Add("multiplier", &StateColors::multiplier);
    fields.Add("fadeSeconds", &StateColors::fadeSeconds);
}

Color StateColors::For(InteractionState state) const {
    // Indexed by the enum's value, so the list must keep the order of InteractionState.
    const Color color = std::array{normal, hovered, pressed, selected, disabled}[static_cast<int>(state)];
    // The multiplier changes the brightness only; the state's own alpha is kept.
    return (color * multiplier).WithAlpha(color.a);
}

void Control::Describe(Fields<Control>& fields) {
    fields.Base<UiComponent>();
    fields.Add("interactable", &Control::interactable);
    fields.Add("targetGraphic", &Control::targetGraphic);
    fields.Add("highlight", &Control::highlight);
    fields.Add("colors", &Control::colors);
    fields.Add("pressedScale", &Control::pressedScale);
    fields.Add("disabledAlpha", &Control::disabledAlpha);
    fields.Add("isDimmed", &Control::isDimmed);  // A clone has the tints of its original.
    fields.Method("SetInteractable", &Control::SetInteractable);
    fields.Method("Select", &Control::Select);
}

void Control::OnWake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Control::OnEnable() {
    Dim(!interactable);
    // Shown at once, without a fade, so that the control appears in its settled look.
    Show(WantedLook());
}

void Control::OnDisable() {
    // The exit and release that belong to these counts may come after the disabling or not at all,
    // so they start again from zero.
    hoverCount = pressCount = 0;
    isSelected = false;
    lookFade.Stop();
    Show(WantedLook());
    if (Pointers::Selected() == sceneObject) {
        Pointers::Select(nullptr);
    }
}

void Control::SetInteractable(bool isInteractable) {
    if (std::exchange(interactable, isInteractable) == isInteractable) {
        return;
    }
    if (!interactable && Pointers::Selected() == sceneObject) {
        Pointers::Select(nullptr);
    }
    RefreshLook();
}

bool Control::AcceptsInput() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*this);
}

bool Control::Takes(const PointerEvent& event) const {
    return event.button == PointerButton::Left && AcceptsInput();
}

void Control::SetColors(const StateColors& newColors) {
    colors = newColors;
    RefreshLook();
}

InteractionState Control::State() const {
    if (!interactable) {
        return InteractionState::Disabled;
    }
    // The order decides which state wins: a pressed control is often hovered and selected as well,
    // and shows as pressed.
    if (IsPressed()) {
        return InteractionState::Pressed;
    }
    if (hoverCount > 0) {
        return InteractionState::Hovered;
    }
    return isSelected ? InteractionState::Selected : InteractionState::Normal;
}

void Control::Select() {
    Pointers::Select(sceneObject);
}

Ref<Control> Control::Neighbour(Vector2 direction) const {
    const Canvas* canvas = Canvas::RootOf(*this);
    if (!canvas) {
        return nullptr;
    }
    const Vector2 here = GetRect().ScreenRect().Center();
    Ref<Control> best;
    float bestScore = 0;
    for (const Ref<Control>& other : canvas->GetComponentsInChildren<Control>()) {
        const Vector2 way = other->GetRect().ScreenRect().Center() - here;
        // At least one unit ahead: this leaves out the control itself, whose way is zero, and
        // keeps the division below from a zero length.
        if (other->AcceptsInput() && !other->transform->IsChildOf(transform) && Dot(way, direction) >= 1) {
            // The nearer and the straighter ahead, the better.
            const float score = Dot(way, direction) / way.LengthSquared();
            // With a unit direction, a control 100 ahead scores 0.01, and one 100 ahead and 100
            // aside scores 0.005.
            if (score > bestScore) {
                bestScore = score;
                best = other;
            }
        }
    }
    return best;
}

void Control::OnPointerEnter(PointerEvent&) {
    ++hoverCount;
    RefreshLook();
}

void Control::OnPointerExit(PointerEvent&) {
    // An exit whose enter was forgotten by OnDisable leaves the count at zero.
    hoverCount = std::max(hoverCount - 1, 0);
    RefreshLook();
}

void Control::OnPointerDown(PointerEvent& event) {
    if (Takes(event)) {
        ++pressCount;
        RefreshLook();
        Select();
    }
}

void Control::OnPointerUp(PointerEvent& event) {
    if (event.button == PointerButton::Left) {
        // A press that OnPointerDown refused was not counted, so its release must not go below
        // zero.
        pressCount = std::max(pressCount - 1, 0);
        RefreshLook();
    }
}

void Control::OnSelect() {
    isSelected = true;
    RefreshLook();
}

void Control::OnDeselect() {
    isSelected = false;
    RefreshLook();
}

Control::Look Control::WantedLook() const {
    const InteractionState state = State();
    const bool isPressed = state == InteractionState::Pressed;
    return {.tint = colors.For(state),
            .highlight = isPressed || state == InteractionState::Hovered ? 1.f : 0.f,
            .scale = isPressed ? pressedScale : 1};
}

void Control::RefreshLook() {
    // An inactive control starts no fade; OnEnable shows the right look later.
    if (IsActiveAndEnabled()) {
        Dim(!interactable);
        // Two fades at once would overwrite each other's look in every frame.
        lookFade.Stop();
        lookFade = StartRoutine(FadeLook(shownLook, WantedLook()));
    }
}

Task<> Control::FadeLook(Look from, Look to) {
    // Time already counts one frame at the start. With fadeSeconds at 0 the loop is skipped and
    // the final look is shown directly.
    for (float elapsed = Clock::UnscaledDeltaTime(); elapsed < colors.fadeSeconds;
         elapsed += Clock::UnscaledDeltaTime()) {
        const float t = elapsed / colors.fadeSeconds;
        Show({Lerp(from.tint, to.tint, t), Lerp(from.highlight, to.highlight, t), Lerp(from.scale, to.scale, t)});
        co_await NextFrame();
    }
    Show(to);
}

void Control::Show(const Look& look) {
    if (targetGraphic) {
        // A disabled colour of its own takes the place of the dimming.
        const bool fades = isDimmed && colors.disabled == Color::White;
        targetGraphic->tint = look.tint.WithAlpha(look.tint.a * (fades ? disabledAlpha : 1));
    }
    if (highlight) {
        highlight->tint.a = look.highlight;
    }
    if (look.scale != shownLook.scale) {
        // A scale that someone else has written since is the new one to come back to.
        if (transform->LocalScale() != restingScale * shownLook.scale) {
            restingScale = transform->LocalScale();
        }
        // With a resting scale of 2 and a pressedScale of 0.9, the press shows 1.8 and the release
        // returns to 2.
        transform->SetLocalScale(restingScale * look.scale);
    }
    shownLook = look;
}

void Control::Dim(bool dims) {
    // Alphas are written only when the flag changes, so one set by other code in between survives
    // a mere refresh.
    if (std::exchange(isDimmed, dims) == dims) {
        return;
    }
    for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>(Include::Inactive)) {
        // A control nested in this one dims its own graphics by its own flag.
        if (graphic->GetComponentInParent<Control>() == this) {
            graphic->tint.a = dims ? disabledAlpha : 1;
        }
    }
}

}  // namespace tavrik
