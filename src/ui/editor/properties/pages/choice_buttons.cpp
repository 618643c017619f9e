/*
 * Connects the choice buttons to their pages. As it wakes, a button adds a click listener that
 * finds the page among its parents and hands itself over; the page then reads the value that the
 * button carries.
 */
#include "ui/editor/properties/pages/choice_buttons.h"

#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/editor/properties/pages/choice_pages.h"

namespace tavrik {
namespace {

// The page is looked up at the click, not on waking, so a button must sit below a Page by the time
// it is clicked.
template <class Page, class Choice>
void TellPageOfClicks(Choice* choice, void (Page::*choose)(const Choice&)) {
    choice->template GetComponent<Button>()->onClick.Add(
        choice, [choice, choose] { (*choice->template GetComponentInParent<Page>().*choose)(*choice); });
}

}  // namespace

TAVRIK_REGISTER(ChoiceButton);
TAVRIK_REGISTER(ControlsButton);
TAVRIK_REGISTER(SkinsButton);
TAVRIK_REGISTER(BehaviourButton);
TAVRIK_REGISTER(FactionButton);

void ChoiceButton::Describe(Fields<ChoiceButton>& fields) {
    fields.Base<TavrikToggle>();
    fields.Required("image", &ChoiceButton::image);
    fields.Required("label", &ChoiceButton::label);
    fields.Required("whenChosen", &ChoiceButton::whenChosen);
}

void ChoiceButton::SetChosen(bool isChosen) {
    isChosen ? On() : Off();
    whenChosen->SetActive(isChosen);
}

void ControlsButton::OnWake() {
    TellPageOfClicks(this, &MenuControls::SetControls);
}

void SkinsButton::OnWake() {
    TellPageOfClicks(this, &MenuSkins::SetSkin);
}

// The pages' code fills in the other buttons' values, but this one comes from the layout, as
// MenuBehaviours makes no buttons.
void BehaviourButton::Describe(Fields<BehaviourButton>& fields) {
    fields.Base<ChoiceButton>();
    fields.Add("behaviour", &BehaviourButton::behaviour);
}

void BehaviourButton::OnWake() {
    TellPageOfClicks(this, &MenuBehaviours::SetBehaviour);
}

void FactionButton::OnWake() {
    TellPageOfClicks(this, &MenuTeam::SetTeam);
}

}  // namespace tavrik
