/*
 * Turns the user's choice into the result that the opener of the panel awaits.
 */
#include "savegames/cloud/force_unlock_panel.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ForceUnlockPanel);

void ForceUnlockPanel::Describe(Fields<ForceUnlockPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("ForceUnlock", &ForceUnlockPanel::ForceUnlock);
    fields.Method("Close", &ForceUnlockPanel::Close);
}

void ForceUnlockPanel::ForceUnlock() {
    // Must come before Hide, whose routine answers false for the other ways of closing.
    UIData.As<Data>()->forceUnlockTask.SetResult(true);
    Hide();
}

Task<> ForceUnlockPanel::HideRoutine() {
    UIData.As<Data>()->forceUnlockTask.SetResult(false);
    return AnimatedPanel::HideRoutine();
}

}  // namespace tavrik
