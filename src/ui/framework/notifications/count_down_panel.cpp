/*
 * Drives a popup whose delete button must be held down. Pressing swaps the description for a
 * countdown, letting go swaps them back, and a completed hold calls OnDelete, which subclasses
 * override. The button's press events carry all of this, so Init has to bind them before the popup
 * is of use. Cancel and Escape only hide it.
 */
#include "ui/framework/notifications/count_down_panel.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/buttons/long_press_button.h"

namespace tavrik {

TAVRIK_REGISTER(CountDownPanel);

void CountDownPanel::Describe(Fields<CountDownPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("cancelButton", &CountDownPanel::cancelButton);
    fields.Required("deleteButton", &CountDownPanel::deleteButton);
    fields.Required("descriptionPanel", &CountDownPanel::descriptionPanel);
    fields.Required("countdownPanel", &CountDownPanel::countdownPanel);
    fields.Required("descriptionText", &CountDownPanel::descriptionText);
    fields.Required("countDownText", &CountDownPanel::countDownText);
}

void CountDownPanel::Init() {
    IsInit = true;
    // OnWake calls Init, and so may the owner through IInit. Without this guard, a second call
    // would subscribe every handler again, and one hold would then call OnDelete twice.
    if (std::exchange(isBound, true)) {
        return;
    }
    cancelButton->onClick.Add(this, &CountDownPanel::Hide);
    deleteButton->OnStartPress.Add(this, &CountDownPanel::StartCountdown);
    deleteButton->OnCancelPress.Add(this, &CountDownPanel::EndCountdown);
    deleteButton->OnEndPress.Add(this, &CountDownPanel::OnHeld);
    deleteButton->OnPressFillChanged.Add(this, &CountDownPanel::OnPressFillChanged);
}

Task<> CountDownPanel::OnDelete() {
    co_return;
}

void CountDownPanel::Update() {
    if (Input::WasPressed(KeyCode::Escape)) {
        Hide();
    }
}

Task<> CountDownPanel::ShowRoutine() {
    // An earlier showing may have ended in the middle of a hold, so the description is put back
    // and the text returns to the full duration before the popup slides in.
    EndCountdown();
    OnPressFillChanged(0);
    co_await AnimatedPanel::ShowRoutine();
}

Task<> CountDownPanel::HideRoutine() {
    state = PanelStates::Inactive;
    // A hold that ran out while the popup leaves would still delete.
    deleteButton->CancelPress();
    co_await AnimateOut();
    sceneObject->SetActive(false);
}

void CountDownPanel::StartCountdown() {
    // The popup keeps its size, so the button stays under the finger.
    countdownPanel->GetComponent<UiRect>()->SetHeight(descriptionPanel->GetComponent<UiRect>()->Height());
    descriptionPanel->SetActive(false);
    countdownPanel->SetActive(true);
}

void CountDownPanel::EndCountdown() {
    descriptionPanel->SetActive(true);
    countdownPanel->SetActive(false);
}

void CountDownPanel::OnHeld() {
    EndCountdown();
    // The returned task is not awaited, so this handler does not wait for the deletion to finish.
    // The popup is not hidden here either; that is left to the override.
    OnDelete();
}

void CountDownPanel::OnPressFillChanged(float fill) {
    // Rounds the remaining time up, so the number reaches 0 only when the hold is complete. With a
    // PressDuration of 3, a fill of 0.5 leaves 1.5 seconds and shows "2".
    countDownText->SetText(std::to_string(CeilToInt((1 - fill) * deleteButton->PressDuration)));
}

}  // namespace tavrik
