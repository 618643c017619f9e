/*
 * Makes the component's events bindable under the names below; templates refer to these strings,
 * so renaming one breaks the bindings that use it.
 */
#include "core/components/component_messages.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ComponentMessages);

void ComponentMessages::Describe(Fields<ComponentMessages>& fields) {
    fields.Add("onWake", &ComponentMessages::onWake);
    fields.Add("onFirstFrame", &ComponentMessages::onFirstFrame);
    fields.Add("onEnabled", &ComponentMessages::onEnabled);
    fields.Add("onDisabled", &ComponentMessages::onDisabled);
    fields.Add("onDestroyed", &ComponentMessages::onDestroyed);
}

}  // namespace tavrik
