#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/pointer_listeners.h"
#include "ui/framework/selection/selectable_button.h"

namespace tavrik {

class Image;
class TextLabel;
class Toggle;

/// Studio's radio button: one choice of a group, with its label.
class TavrikStudioRadioButton : public Component {
public:
    static void Describe(Fields<TavrikStudioRadioButton>& fields);

    Ref<TextLabel> label;
    Ref<Toggle> toggle;

    void SetText(const std::string& text);
    bool IsOn() const;
    /// In place of every other listener.
    void RegisterCallback(std::function<void(bool)> callback);
};

/// A button of a selection group that keeps no chosen look of its own.
class TavrikStudioSelectableButton : public SelectableButton {
public:
    static void Describe(Fields<TavrikStudioSelectableButton>& fields);

    void SelectButton() override {}
    void DeselectButton() override {}
};

/// A scroll view that a drag moves only while it is allowed to.
class TavrikStudioScrollRect : public ScrollView {
public:
    static void Describe(Fields<TavrikStudioScrollRect>& fields);

    bool m_AllowDrag = true;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
};

/// A label, on the same object, in one colour while its toggle is on and another while it is off.
class ToggleLabel : public Component {
public:
    static void Describe(Fields<ToggleLabel>& fields);

    Ref<Toggle> toggle;
    Color isOffColor = Color::Gray;
    Color isOnColor = Color::White;

private:
    void OnFirstFrame() override;
    void OnToggled(bool on);

    Ref<TextLabel> label;
};

/// Lets a toggle's turning on press the selectable button beside it.
class ToggleToSelectableButtonAdapter : public Component {
public:
    static void Describe(Fields<ToggleToSelectableButtonAdapter>& fields);

    Event<> callback;

    void OnToggleValueChanged(bool isOn);

private:
    void OnWake() override;

    Ref<SelectableButton> button;
};

/// Tints a tool's picture while the pointer is over it.
class TavrikStudioToggleToolHover : public Component, public PointerEnterListener, public PointerExitListener {
public:
    static void Describe(Fields<TavrikStudioToggleToolHover>& fields);

    Ref<Image> targetGraphic;
    Color hoverColor = Color::White;
    Color unhoveredColor = Color::Gray;

    void OnPointerEnter(PointerEvent&) override;
    void OnPointerExit(PointerEvent&) override;
};

/// Unfolds its buttons while the pointer is over it; they stay active, folded to nothing.
class ShowButtonsOnHover : public Component, public PointerEnterListener, public PointerExitListener {
public:
    static void Describe(Fields<ShowButtonsOnHover>& fields);

    std::vector<Ref<SceneObject>> sceneObjects;

    void OnPointerEnter(PointerEvent&) override { Scale(1); }
    void OnPointerExit(PointerEvent&) override { Scale(0); }

private:
    void Scale(float scale);
};

/// The border and fill of a styling button's hover.
class StylingButtonHoverState : public Component {
public:
    static void Describe(Fields<StylingButtonHoverState>& fields);

    Ref<Image> HoverBorder;
    Ref<Image> HoverFill;

    void ShowHover() { Show(true); }
    void HideHover() { Show(false); }

private:
    void Show(bool shown);
};

}  // namespace tavrik
