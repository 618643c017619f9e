/*
 * Connects Studio's toggles with the windows they show, lets a group switch its toggles off, and
 * runs a button with two states. A toggle's change reaches TavrikStudioToggleButton, which shows
 * or hides its window and then passes the value on through its own event. The group polls the
 * mouse in Update and, on a press away from the interface, turns off its toggles except the
 * excluded ones. ToggleText is independent of both: it keeps its own currentState and redraws from
 * it.
 */
#include "ui/studio/studio_toggles.h"

#include <algorithm>

#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/control_utils.h"
#include "engine/input/input.h"
#include "engine/io/format.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikStudioToggleButton);
TAVRIK_REGISTER(TavrikStudioToggleGroup);
TAVRIK_REGISTER(ToggleText);

void TavrikStudioToggleButton::Describe(Fields<TavrikStudioToggleButton>& fields) {
    fields.Add("toggle", &TavrikStudioToggleButton::toggle);
    fields.Add("opensWindow", &TavrikStudioToggleButton::opensWindow);
    fields.Add("windowToOpen", &TavrikStudioToggleButton::windowToOpen);
    fields.Add("rootSceneObjectLayoutRebuild", &TavrikStudioToggleButton::rootSceneObjectLayoutRebuild);
    fields.Add("onToggleValueChanged", &TavrikStudioToggleButton::onToggleValueChanged);
}

void TavrikStudioToggleButton::OnFirstFrame() {
    if (!toggle) {
        Logging::LogError(Format("Missing toggle on {0} please add one.", sceneObject->name));
        // With no toggle there is nothing to listen to, so the component switches itself off after
        // the error.
        SetEnabled(false);
        return;
    }
    toggle->onValueChanged.Add(this, &TavrikStudioToggleButton::OnToggleValueChanged);
}

void TavrikStudioToggleButton::OnToggleValueChanged(bool isOn) {
    // The window is switched before the event is raised, so listeners find it already in its new
    // state. Both the flag and a window are needed; the event is raised either way.
    if (opensWindow && windowToOpen) {
        windowToOpen->SetActive(isOn);
    }
    onToggleValueChanged(isOn);
}

void TavrikStudioToggleButton::OnDestroy() {
    if (toggle) {
        toggle->onValueChanged.RemoveAll(this);
    }
}

void TavrikStudioToggleGroup::Describe(Fields<TavrikStudioToggleGroup>& fields) {
    fields.Base<ToggleGroup>();
    fields.Add("disableOnClickOff", &TavrikStudioToggleGroup::disableOnClickOff);
    fields.Add("excludedToggles", &TavrikStudioToggleGroup::excludedToggles);
}

void TavrikStudioToggleGroup::Update() {
    // The cheap tests come first, so the pointer is looked up only in a frame with a press and
    // only if the group wants it.
    if (disableOnClickOff && Input::WasPressed(KeyCode::MouseLeft) &&
        !TavrikEventSystemHelper::IsPointerOverSceneObject()) {
        SetAllTogglesToFalse(false);
    }
}

void TavrikStudioToggleGroup::SetAllTogglesToFalse(bool overrideExceptions) {
    // Loops over a copy, because SetOn can run listeners that add toggles to the group or remove
    // them.
    for (const Ref<Toggle> toggle : std::vector(Toggles())) {
        // With toggles A, B and C and B excluded, false turns off A and C, and true turns off all
        // three.
        if (toggle && (overrideExceptions || !IsExcluded(toggle, excludedToggles))) {
            toggle->SetOn(false);
        }
    }
}

bool TavrikStudioToggleGroup::IsExcluded(const Toggle* toggle,
                                         const std::vector<Ref<TavrikStudioToggleButton>>& togglesToCompare) {
    // The group holds bare toggles and the exclusion list holds the buttons around them, so each
    // button's own toggle is compared. Empty entries are skipped, and an empty list excludes
    // nothing.
    return std::ranges::any_of(togglesToCompare, [toggle](const Ref<TavrikStudioToggleButton>& button) {
        return button && button->toggle == toggle;
    });
}

void ToggleText::Describe(Fields<ToggleText>& fields) {
    fields.Add("button", &ToggleText::button);
    fields.Add("textLabel", &ToggleText::textLabel);
    fields.Add("icon", &ToggleText::icon);
    fields.Add("startsOn", &ToggleText::startsOn);
    fields.Add("localizationKeyOn", &ToggleText::localizationKeyOn);
    fields.Add("localizationKeyOff", &ToggleText::localizationKeyOff);
    fields.Add("onSprite", &ToggleText::onSprite);
    fields.Add("offSprite", &ToggleText::offSprite);
}

void ToggleText::OnFirstFrame() {
    if (button) {
        button->onClick.Add(this, &ToggleText::OnButtonClick);
    }
    // startsOn decides the state here, whatever currentState held before the first frame.
    currentState = startsOn;
    UpdateOnStateChange();
}

void ToggleText::OnDestroy() {
    if (button) {
        button->onClick.RemoveAll(this);
    }
}

void ToggleText::ToggleState() {
    currentState = !currentState;
    UpdateOnStateChange();
}

// Draws from currentState without changing it. Code that sets that public field directly has to
// call this afterwards.
void ToggleText::UpdateOnStateChange() {
    if (textLabel) {
        textLabel->SetText(Localize(currentState ? localizationKeyOn : localizationKeyOff));
    }
    // Both sprites are required, so that an icon with only one of them keeps its picture instead
    // of going blank in the other state.
    if (icon && onSprite && offSprite) {
        icon->sprite = currentState ? onSprite : offSprite;
    }
}

}  // namespace tavrik
