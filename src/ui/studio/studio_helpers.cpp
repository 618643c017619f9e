/*
 * Connects small studio widgets to the engine's toggles, scroll views and pointer events. Each
 * Describe binds the fields that a layout fills in. After that, control comes from events: a
 * toggle's change recolours a label or fires a callback, the pointer entering or leaving tints,
 * unfolds or shows pictures, and a drag is passed on or dropped. The widgets share no state with
 * each other, though several may listen to the same toggle.
 */
#include "ui/studio/studio_helpers.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikStudioRadioButton);
TAVRIK_REGISTER(TavrikStudioSelectableButton);
TAVRIK_REGISTER(TavrikStudioScrollRect);
TAVRIK_REGISTER(ToggleLabel);
TAVRIK_REGISTER(ToggleToSelectableButtonAdapter);
TAVRIK_REGISTER(TavrikStudioToggleToolHover);
TAVRIK_REGISTER(ShowButtonsOnHover);
TAVRIK_REGISTER(StylingButtonHoverState);

void TavrikStudioRadioButton::Describe(Fields<TavrikStudioRadioButton>& fields) {
    fields.Required("label", &TavrikStudioRadioButton::label);
    fields.Required("toggle", &TavrikStudioRadioButton::toggle);
}

void TavrikStudioRadioButton::SetText(const std::string& text) {
    label->SetText(text);
}

bool TavrikStudioRadioButton::IsOn() const {
    return toggle->IsOn();
}

void TavrikStudioRadioButton::RegisterCallback(std::function<void(bool)> callback) {
    // Clearing drops listeners that other components added too. A ToggleLabel on the same toggle
    // subscribes in its first frame, so it keeps its colouring only if this runs before that.
    toggle->onValueChanged.Clear();
    toggle->onValueChanged.Add(this, std::move(callback));
}

void TavrikStudioSelectableButton::Describe(Fields<TavrikStudioSelectableButton>& fields) {
    fields.Base<SelectableButton>();
}

void TavrikStudioScrollRect::Describe(Fields<TavrikStudioScrollRect>& fields) {
    fields.Base<ScrollView>();
    fields.Add("m_AllowDrag", &TavrikStudioScrollRect::m_AllowDrag);
}

void TavrikStudioScrollRect::OnBeginDrag(PointerEvent& event) {
    // The flag is read afresh at the begin, the move and the end of a drag. Keep it steady during
    // one drag, so that the base class gets a begin and an end that match.
    if (m_AllowDrag) {
        ScrollView::OnBeginDrag(event);
    }
}

void TavrikStudioScrollRect::OnDrag(PointerEvent& event) {
    if (m_AllowDrag) {
        ScrollView::OnDrag(event);
    }
}

void TavrikStudioScrollRect::OnEndDrag(PointerEvent& event) {
    if (m_AllowDrag) {
        ScrollView::OnEndDrag(event);
    }
}

void ToggleLabel::Describe(Fields<ToggleLabel>& fields) {
    fields.Required("toggle", &ToggleLabel::toggle);
    fields.Add("isOffColor", &ToggleLabel::isOffColor);
    fields.Add("isOnColor", &ToggleLabel::isOnColor);
}

void ToggleLabel::OnFirstFrame() {
    label = GetComponent<TextLabel>();
    // No colour is applied here: the label keeps its own until the toggle reports a change.
    toggle->onValueChanged.Add(this, &ToggleLabel::OnToggled);
}

void ToggleLabel::OnToggled(bool on) {
    if (label) {
        label->color = on ? isOnColor : isOffColor;
    }
}

void ToggleToSelectableButtonAdapter::Describe(Fields<ToggleToSelectableButtonAdapter>& fields) {
    fields.Add("callback", &ToggleToSelectableButtonAdapter::callback);
    fields.Method("OnToggleValueChanged", &ToggleToSelectableButtonAdapter::OnToggleValueChanged);
}

void ToggleToSelectableButtonAdapter::OnWake() {
    button = GetComponent<SelectableButton>();
    if (button) {
        button->IsInit = true;  // It has no button of its own to look for.
    }
}

void ToggleToSelectableButtonAdapter::OnToggleValueChanged(bool isOn) {
    // Turning off is ignored. When a choice moves from one toggle to another, the first reports
    // false and the second true, so one callback fires, not two.
    if (isOn) {
        callback();
    }
}

void TavrikStudioToggleToolHover::Describe(Fields<TavrikStudioToggleToolHover>& fields) {
    fields.Required("targetGraphic", &TavrikStudioToggleToolHover::targetGraphic);
    fields.Add("hoverColor", &TavrikStudioToggleToolHover::hoverColor);
    fields.Add("unhoveredColor", &TavrikStudioToggleToolHover::unhoveredColor);
}

void TavrikStudioToggleToolHover::OnPointerEnter(PointerEvent&) {
    targetGraphic->color = hoverColor;
}

void TavrikStudioToggleToolHover::OnPointerExit(PointerEvent&) {
    targetGraphic->color = unhoveredColor;
}

void ShowButtonsOnHover::Describe(Fields<ShowButtonsOnHover>& fields) {
    fields.Add("sceneObjects", &ShowButtonsOnHover::sceneObjects);
}

void ShowButtonsOnHover::Scale(float scale) {
    for (const Ref<SceneObject>& object : sceneObjects) {
        if (object) {
            // Scale 1 replaces whatever scale the layout gave, so a button laid out at 0.8 comes
            // back at full size after the first hover.
            object->transform->SetLocalScale(Vector3{scale, scale, scale});
        }
    }
}

void StylingButtonHoverState::Describe(Fields<StylingButtonHoverState>& fields) {
    fields.Add("HoverBorder", &StylingButtonHoverState::HoverBorder);
    fields.Add("HoverFill", &StylingButtonHoverState::HoverFill);
}

void StylingButtonHoverState::Show(bool shown) {
    for (const Ref<Image>& image : {HoverBorder, HoverFill}) {
        // Either picture may be absent. The whole scene object is switched, so anything nested
        // under the picture appears and disappears with it.
        if (image) {
            image->sceneObject->SetActive(shown);
        }
    }
}

}  // namespace tavrik
