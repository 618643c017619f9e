/*
 * Reads and stores which parts of the guided tutorial are done, as text values in the preferences,
 * and ends a running part. Ending clears the shared flags and saves before it raises the event, so
 * listeners see the finished state.
 */
#include "engagement/tutorials/tavrik_tutorial_state.h"

#include "backend/web/web_utils.h"
#include "core/preferences/preference_constants.h"
#include "core/types/gui_state.h"
#include "engine/io/enum_names.h"
#include "engine/io/preferences.h"

namespace tavrik {

namespace {

bool IsDone(const char* key) {
    return Preferences::GetString(key) == TavrikPreferenceConstants::TutorialCompletedValue;
}

}  // namespace

bool TavrikTutorialState::IsEditorTutorialDone() {
    return IsDone(TavrikPreferenceConstants::TutorialKey);
}

bool TavrikTutorialState::IsPlayTutorialDone() {
    return IsDone(TavrikPreferenceConstants::PlayTutorialKey);
}

void TavrikTutorialState::TutorialFinished(TutorialStepsEnum step) {
    IsRunning = false;
    InTestPlay = false;
    // Compares the enum's numbers: `Shoot` (66) stores nothing, `Publish` (67) and `End` (128) do.
    // A step added later must be numbered with this in mind.
    if (step >= TutorialStepsEnum::Publish) {
        Preferences::SetString(TavrikPreferenceConstants::PlayTutorialKey,
                               TavrikPreferenceConstants::TutorialCompletedValue);
        if (GuiPhase::IsEditorMode()) {
            Preferences::SetString(TavrikPreferenceConstants::TutorialKey,
                                   TavrikPreferenceConstants::TutorialCompletedValue);
        }
        Preferences::Save();
    }
    OnFinished();
}

std::string TavrikTutorialState::StepSnakeCase(TutorialStepsEnum step) {
    return SnakeCaseHelper::GetSnakeCase(EnumName(step));
}

}  // namespace tavrik
