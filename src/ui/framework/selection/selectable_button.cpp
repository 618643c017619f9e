/*
 * Buttons that show whether they are selected, by an extra object and by colours that depend on
 * the variant. Press does not change the state itself but hands the button to the group above it.
 * MarkSelected is the shared step beneath each variant's SelectButton and DeselectButton: it runs
 * Init, so the button is looked up before its colours are read, and records the state.
 */
#include "ui/framework/selection/selectable_button.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

TAVRIK_REGISTER(SelectableButton);
TAVRIK_REGISTER(MultiHighlightableButton);
TAVRIK_REGISTER(SelectableButtonContextMenu);

void SelectableButton::Describe(Fields<SelectableButton>& fields) {
    fields.Add("Reclick", &SelectableButton::Reclick);
    fields.Add("whenSelected", &SelectableButton::whenSelected);
    fields.Method("Press", &SelectableButton::Press);
}

void SelectableButton::Init() {
    // The look-up happens once. The flag is set before it, so a search that finds nothing is not
    // repeated.
    if (!std::exchange(IsInit, true)) {
        button = GetComponentInChildren<Button>(Include::Inactive);
    }
}

void SelectableButton::MarkSelected(bool selected) {
    Init();
    IsSelected = selected;
    if (whenSelected) {
        whenSelected->SetActive(selected);
    }
}

void SelectableButton::SelectButton() {
    MarkSelected(true);
    // The graphic is recoloured only in Deselect mode: the normal colour means selected here, and
    // the disabled colour means not selected.
    if (Reclick == ReclickType::Deselect && button->targetGraphic) {
        button->targetGraphic->color = button->Colors().normal;
    }
}

void SelectableButton::DeselectButton() {
    MarkSelected(false);
    if (Reclick == ReclickType::Deselect && button->targetGraphic) {
        button->targetGraphic->color = button->Colors().disabled;
    } else if (Reclick == ReclickType::Nothing && button) {
        button->SetInteractable(true);
    }
}

void SelectableButton::Press() {
    // Needs a SelectionButtonGroup above it, as the result is used straight away.
    GetComponentInParent<SelectionButtonGroup>()->SelectButton(this);
}

int SelectableButton::SiblingIndex() const {
    return transform->SiblingIndex();
}

// Can be called before anything else has run Init. A Button must exist on the object or below it,
// since a reference is returned.
Button& SelectableButton::GetButton() {
    Init();
    return *button;
}

void MultiHighlightableButton::Describe(Fields<MultiHighlightableButton>& fields) {
    fields.Base<SelectableButton>();
    fields.Required("selectableImage", &MultiHighlightableButton::selectableImage);
    fields.Add("isDefaultOn", &MultiHighlightableButton::isDefaultOn);
}

void MultiHighlightableButton::Init() {
    SelectableButton::Init();
    // This part is outside the base's once-only guard, so every call paints an unselected button
    // in the normal colour again, unless it is on by default.
    if (!isDefaultOn && !IsSelected) {
        selectableImage->color = button->Colors().normal;
    }
}

void MultiHighlightableButton::SelectButton() {
    MarkSelected(true);
    // The hovered colour doubles as the selected one, and Reclick plays no part in this variant.
    selectableImage->color = button->Colors().hovered;
}

void MultiHighlightableButton::DeselectButton() {
    MarkSelected(false);
    selectableImage->color = button->Colors().normal;
}

void SelectableButtonContextMenu::Describe(Fields<SelectableButtonContextMenu>& fields) {
    fields.Base<SelectableButton>();
    fields.Add("buttonIcon", &SelectableButtonContextMenu::buttonIcon);
}

void SelectableButtonContextMenu::Init() {
    SelectableButton::Init();
    for (const Ref<Image>& image : button->GetComponentsInChildren<Image>(Include::Inactive)) {
        // The first image with a sprite becomes the icon, and those without one are passed over.
        // An icon set in the template, or found by an earlier call, is kept.
        if (!buttonIcon && image->sprite) {
            buttonIcon = image;
        }
    }
}

void SelectableButtonContextMenu::SelectButton() {
    SelectableButton::SelectButton();
    // The icon goes black when selected and white when not, on top of whatever the base does to
    // the button's own graphic.
    buttonIcon->color = Color::Black;
}

void SelectableButtonContextMenu::DeselectButton() {
    SelectableButton::DeselectButton();
    buttonIcon->color = Color::White;
}

}  // namespace tavrik
