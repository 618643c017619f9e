/*
 * Small components that react to clicks and to the tab key's command: one repeats a click on
 * buttons found at the same point, one opens a label's links, and one moves the selection between
 * controls.
 */
#include "ui/framework/helpers/pointer_helpers.h"

#include "engine/platform/desktop.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(ClickThroughUIHelper);
TAVRIK_REGISTER(OpenHyperlinks);
TAVRIK_REGISTER(InputFieldTabulator);

void ClickThroughUIHelper::Describe(Fields<ClickThroughUIHelper>& fields) {
    fields.Add("buttonsCountLimit", &ClickThroughUIHelper::buttonsCountLimit);
}

void ClickThroughUIHelper::StartClickCooldown() {
    readyAt = Clock::Now() + ClickCooldownTime;
}

void ClickThroughUIHelper::OnPointerClick(PointerEvent& event) {
    if (Clock::Now() < readyAt) {
        return;
    }
    // Set before the click is passed on, so that a click which comes back to this helper meanwhile
    // is dropped.
    StartClickCooldown();
    int clicked = 0;
    for (SceneObject* object : Pointers::UiAt(event.position)) {
        // A button on its own object has had this click already.
        const Ref<Button> button = object && object != sceneObject ? object->GetComponent<Button>() : nullptr;
        if (button) {
            button->OnPointerClick(event);
            // The count is at least 1 here, so a limit of 0 never matches and the loop reaches
            // every button. With a limit of 2 it ends after the second.
            if (++clicked == buttonsCountLimit) {
                return;
            }
        }
    }
}

void OpenHyperlinks::OnPointerClick(PointerEvent& event) {
    TextLabel& label = *GetComponent<TextLabel>();
    // Yields an index into the label's links, or nothing where the tap hit none.
    if (const auto link = label.LinkAt(event.position)) {
        OpenLink(label.Links()[*link]);
    }
}

void InputFieldTabulator::Describe(Fields<InputFieldTabulator>& fields) {
    fields.Method("Tab", &InputFieldTabulator::Tab);
}

void InputFieldTabulator::Tab(bool backward) {
    const Ref<SceneObject> selected = Pointers::Selected();
    const Ref<Control> current = selected ? selected->GetComponent<Control>() : nullptr;
    // Backward looks up and forward looks down. With nothing selected, or no control on the
    // selected object, there is no neighbour.
    const Ref<Control> next = current ? current->Neighbour({0, backward ? 1.0f : -1.0f}) : nullptr;
    if (const Ref<InputField> field = next.As<InputField>()) {
        field->Activate();
    } else if (next) {
        next->Select();
    }
}

}  // namespace tavrik
