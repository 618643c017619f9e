#pragma once

#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/graphics/graphic.h"

namespace tavrik {

enum class InteractionState { Normal, Hovered, Pressed, Selected, Disabled };

/// How a control tints its target graphic in each state.
struct StateColors {
    static void Describe(Fields<StateColors>& fields);

    Color normal = Color::White;
    Color hovered = Color::White;
    Color pressed{0.8f, 0.8f, 0.8f};
    Color selected = Color::White;
    Color disabled = Color::White;
    float multiplier = 1;
    float fadeSeconds = 0.1f;

    Color For(InteractionState state) const;
};

/// What buttons, toggles, sliders and fields share: they can be hovered, pressed, selected and disabled, and show it.
/// A subclass that overrides a callback calls its base's.
class Control : public UiComponent,
                public PointerEnterListener,
                public PointerExitListener,
                public PointerDownListener,
                public PointerUpListener,
                public SelectListener,
                public DeselectListener {
public:
    static void Describe(Fields<Control>& fields);

    Ref<Graphic> targetGraphic;  ///< The one on its own object when empty.
    Ref<Graphic> highlight;      ///< Shown only while hovered or pressed.
    float pressedScale = 1;
    float disabledAlpha = 0.4f;  ///< Of every graphic at and below it.

    /// Its own flag.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool isInteractable);
    /// It is enabled and interactable, and no canvas group forbids it.
    bool AcceptsInput() const;

    const StateColors& Colors() const { return colors; }
    void SetColors(const StateColors& newColors);
    InteractionState State() const;
    bool IsPressed() const { return pressCount > 0; }

    void Select();
    /// The nearest control that accepts input in that direction on the screen, under the same root canvas.
    Ref<Control> Neighbour(Vector2 direction) const;

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Whether the event is the left button's or a finger's, and the control accepts input.
    bool Takes(const PointerEvent& event) const;

private:
    struct Look {
        Color tint = Color::White;
        float highlight = 0;
        float scale = 1;
    };

    Look WantedLook() const;
    void RefreshLook();
    Task<> FadeLook(Look from, Look to);
    void Show(const Look& look);
    void Dim(bool dims);

    bool interactable = true;
    StateColors colors;

    int hoverCount = 0;
    int pressCount = 0;
    bool isSelected = false;
    bool isDimmed = false;
    Look shownLook;
    Vector3 restingScale;
    TaskHandle lookFade;
};

}  // namespace tavrik
