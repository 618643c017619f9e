/*
 * Switches three scene objects so that at most one is active: the Filled state matches none of
 * them and hides all three, and waking applies the stored state through the same path.
 */
#include "engine/ui/list_states.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ListStates);

void ListStates::Describe(Fields<ListStates>& fields) {
    fields.Base<UiComponent>();
    fields.Add("state", &ListStates::state);
    fields.Required("loading", &ListStates::loading);
    fields.Required("empty", &ListStates::empty);
    fields.Required("failed", &ListStates::failed);
}

void ListStates::Show(ListState newState) {
    state = newState;
    loading->SetActive(state == ListState::Loading);
    empty->SetActive(state == ListState::Empty);
    failed->SetActive(state == ListState::Failed);
}

}  // namespace tavrik
