/*
 * Lets callers attach one plain action to either a button or a toggle. A toggle's event passes a
 * bool, so the action is wrapped, and a shared list remembers which wrapper belongs to which
 * toggle and action. Removal looks the wrapper up there, and the wrapper takes the same path when
 * it fires. The group at the end works on a list of toggles bound by its template.
 */
#include "ui/framework/selection/selectable_listeners.h"

#include "engine/object/immortal.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"

namespace tavrik {

namespace {

struct ToggleListener {
    Ref<Toggle> toggle;
    Handler<> action;
    Handler<bool> wrapper;
};

std::vector<ToggleListener>& ToggleListeners() {
    return Immortal<std::vector<ToggleListener>>();
}

}  // namespace

void SelectableListenerExtension::AddSelectableListener(Control* selectable, const Handler<>& action) {
    if (auto* button = dynamic_cast<Button*>(selectable)) {
        button->onClick.Add(action);
    } else if (auto* toggle = dynamic_cast<Toggle*>(selectable)) {
        const Handler<bool> wrapper{toggle, [toggle, action] {
                                        // Removal comes first so that an action which adds itself
                                        // again stays registered. The other way round, its new
                                        // entry would be removed as well.
                                        RemoveSelectableListener(toggle, action);
                                        action();
                                    }};
        toggle->onValueChanged.Add(wrapper);
        ToggleListeners().push_back({toggle, action, wrapper});
    }
}

void SelectableListenerExtension::RemoveSelectableListener(Control* selectable, const Handler<>& action) {
    if (auto* button = dynamic_cast<Button*>(selectable)) {
        button->onClick.Remove(action);
    }
    std::erase_if(ToggleListeners(), [&](const ToggleListener& listener) {
        const bool matches = listener.toggle && listener.toggle.Get() == selectable && listener.action == action;
        if (matches) {
            listener.toggle->onValueChanged.Remove(listener.wrapper);
        }
        // Entries whose toggle reference is empty go too, whichever control was passed.
        return matches || !listener.toggle;
    });
}

void SelectableListenerExtension::SetToggleForceOnValueChanged(Toggle& toggle, bool state) {
    if (toggle.IsOn() == state) {
        toggle.onValueChanged(state);
    } else {
        toggle.SetOn(state);
    }
}

TAVRIK_REGISTER(ToggleGroupWrapper);

void ToggleGroupWrapper::Describe(Fields<ToggleGroupWrapper>& fields) {
    fields.Base<ToggleGroup>();
    fields.Add("presetToggles", &ToggleGroupWrapper::presetToggles);
}

int ToggleGroupWrapper::GetFirstActiveToggleIndex() const {
    for (int index = 0; index < std::ssize(presetToggles); ++index) {
        if (presetToggles[index]->IsOn()) {
            return index;
        }
    }
    // Index 0 is also the answer when the first toggle is on, so callers cannot tell the two cases
    // apart.
    return 0;
}

}  // namespace tavrik
