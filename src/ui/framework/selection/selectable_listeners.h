#pragma once

#include <vector>

#include "engine/ui/controls/toggle.h"

namespace tavrik {

/// One way to hear of a button or a toggle being used. Null and other controls are ignored.
namespace SelectableListenerExtension {

/// A button's action runs on every click; a toggle's only on its next change.
void AddSelectableListener(Control* selectable, const Handler<>& action);
void RemoveSelectableListener(Control* selectable, const Handler<>& action);
/// Raises the toggle's event even if it already has that state.
void SetToggleForceOnValueChanged(Toggle& toggle, bool state);

}  // namespace SelectableListenerExtension

/// A toggle group that also knows those of its toggles that are hidden.
class ToggleGroupWrapper : public ToggleGroup {
public:
    static void Describe(Fields<ToggleGroupWrapper>& fields);

    const std::vector<Ref<Toggle>>& GetAllToggles() const { return presetToggles; }
    /// 0 when none is on.
    int GetFirstActiveToggleIndex() const;

private:
    std::vector<Ref<Toggle>> presetToggles;
};

}  // namespace tavrik
