/*
 * Switches buttons, panels and texts between their idle and loading looks. Start and stop calls
 * set every part outright instead of toggling it, so repeating one does no harm, and the button
 * and the panel return themselves for chaining.
 */
#include "ui/game/widgets/loading_widgets.h"

#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"

namespace tavrik {

TAVRIK_REGISTER(LoadingButton);
TAVRIK_REGISTER(LoadingHolder);
TAVRIK_REGISTER(LoadingGrid);
TAVRIK_REGISTER(IngameLoadingText);

void LoadingButton::Describe(Fields<LoadingButton>& fields) {
    fields.Base<TavrikButton>();
    fields.Required("buttonLabel", &LoadingButton::buttonLabel);
    fields.Add("buttonIcon", &LoadingButton::buttonIcon);
    fields.Required("loadingSpinner", &LoadingButton::loadingSpinner);
}

LoadingButton& LoadingButton::SetLoading(bool loading) {
    // Locked while loading, so that a second press can't start the action again.
    GetComponent<Button>()->SetInteractable(!loading);
    buttonLabel->SetActive(!loading);
    // The icon is optional, unlike the label and the spinner, which Describe requires.
    if (buttonIcon) {
        buttonIcon->SetActive(!loading);
    }
    loadingSpinner->SetActive(loading);
    return *this;
}

void LoadingHolder::Describe(Fields<LoadingHolder>& fields) {
    fields.Base<Panel>();
    fields.Required("loadingSpinner", &LoadingHolder::loadingSpinner);
}

LoadingHolder& LoadingHolder::StartLoading() {
    // The flag is set before Show and cleared before Hide, so code that runs within either already
    // reads the new state.
    IsLoading = true;
    Show();
    loadingSpinner->SetActive(true);
    return *this;
}

LoadingHolder& LoadingHolder::StopLoading() {
    IsLoading = false;
    loadingSpinner->SetActive(false);
    Hide();
    return *this;
}

void IngameLoadingText::Show() {
    sceneObject->SetActive(true);
}

void IngameLoadingText::Hide() {
    sceneObject->SetActive(false);
}

}  // namespace tavrik
