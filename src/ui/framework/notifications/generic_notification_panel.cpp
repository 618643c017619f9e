/*
 * Shows a message with confirm and cancel actions and runs at most one of them per showing.
 * ShowRoutine fills the labels and callbacks from the data and opens the panel for an answer;
 * buttons and keys then all lead to Answer. During a running game the controls are blocked from
 * ShowRoutine until the hide animation has ended.
 */
#include "ui/framework/notifications/generic_notification_panel.h"

#include "core/config/edition.h"
#include "core/facades/tavrik_game_state.h"
#include "core/messages/conditions.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/text/rich_translation_text.h"

namespace tavrik {

namespace {

bool IsGameSceneLoaded() {
    // IsInstalled is asked first, so the state is not queried at all where none is installed.
    return TavrikGameState::IsInstalled() && TavrikGameState::IsAvailable();
}

/// An empty key hides the label, which would otherwise keep the text of the last showing.
void ShowKeyIn(RichTranslationText* label, const std::string& key, const std::vector<std::string>& arguments = {}) {
    // The labels are optional in the template, so a layout may leave any of them out.
    if (!label) {
        return;
    }
    label->sceneObject->SetActive(!key.empty());
    if (!key.empty()) {
        label->SetText(key, LocalizationDataType::Default, arguments);
    }
}

}  // namespace

TAVRIK_REGISTER(GenericNotificationPanel);
TAVRIK_REGISTER(GenericNotificationPopup);

void GenericNotificationPanel::Describe(Fields<GenericNotificationPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Add("title", &GenericNotificationPanel::title);
    fields.Add("message", &GenericNotificationPanel::message);
    fields.Add("confirmButtonLabel", &GenericNotificationPanel::confirmButtonLabel);
    fields.Add("cancelButtonLabel", &GenericNotificationPanel::cancelButtonLabel);
    fields.Add("confirmButton", &GenericNotificationPanel::confirmButton);
    fields.Add("cancelButton", &GenericNotificationPanel::cancelButton);
    fields.Add("closeButton", &GenericNotificationPanel::closeButton);
}

void GenericNotificationPanel::OnWake() {
    if (confirmButton) {
        confirmButton->onClick.Add(this, &GenericNotificationPanel::OnConfirm);
    }
    // Closing counts as cancelling: both buttons run the same callback.
    for (Button* button : {cancelButton, closeButton}) {
        if (button) {
            button->onClick.Add(this, &GenericNotificationPanel::OnCancel);
        }
    }
}

void GenericNotificationPanel::OnDestroy() {
    // A panel destroyed while it is open never reaches the end of HideRoutine, and its block on
    // the controls would outlive it.
    ConditionHandler::Controls.Allow(InstanceId());
}

void GenericNotificationPanel::Update() {
    // The keys below, Return to confirm and Escape to cancel, are read here only in the Studio
    // edition.
    if (!TavrikProduct::IsStudio()) {
        return;
    }
    if (Input::WasPressed(KeyCode::Return)) {
        OnConfirm();
    }
    // The editor hands the key to the topmost panel by itself.
    if (Input::WasPressed(KeyCode::Escape) && !(IsGameSceneLoaded() && TavrikGameState::State() == GuiState::Editor)) {
        ConsumeEscapeKey();
    }
}

Task<> GenericNotificationPanel::ShowRoutine() {
    if (IsGameSceneLoaded() && TavrikGameState::IsRunning()) {
        ConditionHandler::Controls.Block(InstanceId());
    }
    const auto* data = UIData.As<GenericNotificationData>();
    // Without matching data, an empty set is applied. That hides the labels and the cancel button
    // and replaces the callbacks of the previous showing.
    Apply(data ? *data : GenericNotificationData{});
    // Set after Apply, so an answer cannot run the last showing's callback, and before the
    // animation, so the user can answer while the panel is still coming in.
    awaitsAnswer = true;
    co_await AnimatedPanel::ShowRoutine();
}

Task<> GenericNotificationPanel::HideRoutine() {
    // Cleared before the animation, so a press while the panel is leaving is ignored.
    awaitsAnswer = false;
    co_await AnimatedPanel::HideRoutine();
    ConditionHandler::Controls.Allow(InstanceId());
}

void GenericNotificationPanel::Apply(const GenericNotificationData& data) {
    ShowKeyIn(title, data.TitleLocaKey);
    ShowKeyIn(message, data.MessageLocaKey, data.MessageLocaParams);
    ShowKeyIn(confirmButtonLabel, data.ConfirmButtonLocaKey);
    ShowKeyIn(cancelButtonLabel, data.CancelButtonLocaKey);
    if (cancelButton) {
        // The button itself goes too, not just its label. The close button is left alone and still
        // cancels.
        cancelButton->sceneObject->SetActive(!data.CancelButtonLocaKey.empty());
    }
    confirmActionCallback = data.ConfirmButtonCallback;
    cancelActionCallback = data.CancelButtonCallback;
}

// The handler is taken by value, because the action may show this panel again, and Apply would
// then overwrite the member while it is being run.
void GenericNotificationPanel::Answer(Handler<> action) {
    if (awaitsAnswer) {
        // Hiding comes first, so that an action which shows this panel again is not undone by a
        // Hide after it.
        Hide();
        action();
    }
}

}  // namespace tavrik
