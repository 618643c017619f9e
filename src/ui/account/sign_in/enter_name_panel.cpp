/*
 * Asks for a user name, checks it and creates the user. Ask opens the panel and waits until it is
 * closed; Submit validates the name, first by length and then by a query, and closes the panel
 * only once the user has been created. Any failure leaves the panel open with an error and frees
 * the button for another try.
 */
#include "ui/account/sign_in/enter_name_panel.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "core/diagnostics/logging.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/input_field.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(EnterNamePanel);

void EnterNamePanel::Describe(Fields<EnterNamePanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("errorText", &EnterNamePanel::errorText);
    fields.Required("nameInput", &EnterNamePanel::nameInput);
    fields.Required("errorBorder", &EnterNamePanel::errorBorder);
    fields.Required("submitButtonText", &EnterNamePanel::submitButtonText);
    fields.Required("submitButtonLoading", &EnterNamePanel::submitButtonLoading);
    fields.Method("Submit", &EnterNamePanel::SubmitUserNameAsync);
}

Task<> EnterNamePanel::Ask() {
    UiManager::OpenPanel<EnterNamePanel>(UiLayer::Popup);
    // The panel has to be opened first, as the condition would otherwise hold at once and Ask
    // would end without an answer.
    co_await Until([] { return !UiManager::IsPanelOpen<EnterNamePanel>(); });
}

Task<> EnterNamePanel::ShowRoutine() {
    HideError();
    SetBusy(false);
    // Set silently, so that clearing the last input does not count as typing.
    nameInput->SetTextSilently("");
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::UserSignUpUsernameScreen);
    return AnimatedPanel::ShowRoutine();
}

Task<> EnterNamePanel::SubmitUserNameAsync() {
    // Ignores a click during a running request, and one that comes when the panel is on no layer.
    if (isBusy || !UiManager::GetLayer(*this)) {
        co_return;
    }
    HideError();
    SetBusy(true);
    // Taken once, so the name that is checked is also the one that is created, even if the field
    // changes while the query runs.
    const std::string username = nameInput->Text();
    try {
        // A refused name has already put its own error on display, so nothing more is done for it
        // here.
        if (co_await ValidateUsername(username)) {
            co_await Authenticator::CreateUserAsync(username);
            Hide();
        }
    } catch (const std::exception& error) {
        // Catches failures of both the check and the creation. The log gets the technical text,
        // the user a general one.
        Logging::LogCrashReportError(error.what());
        ShowError("username.creation_failed");
    }
    // Reached after success, refusal and exception alike, so the button cannot stay locked.
    SetBusy(false);
}

Task<bool> EnterNamePanel::ValidateUsername(std::string username) {
    // Checked before the query to spare a request: "ab" has 2 characters, fewer than 3, and is
    // refused at once, while "abc" goes on to the server.
    if (CharacterCount(username) < MinUserNameLength) {
        ShowError("The minimum length for the username is {0}", {ToText(MinUserNameLength)});
        co_return false;
    }
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getUserByUsername", {{"username", username}});
    // An entirely empty answer says nothing about the name, so it is reported as a connection
    // problem and not taken as a free name.
    if (answer.IsEmpty()) {
        ShowError("Check your connection and restart Tavrik");
        co_return false;
    }
    // The name is free when the answer holds no user under it.
    const bool isFree = answer.At("data.getUserByUsername").IsEmpty();
    if (!isFree) {
        ShowError("This username is not available");
    }
    co_return isFree;
}

void EnterNamePanel::ShowError(const std::string& key, std::vector<std::string> arguments) {
    errorText->sceneObject->SetActive(true);
    errorText->SetText(key, LocalizationDataType::Default, std::move(arguments));
    errorBorder->SetActive(true);
}

void EnterNamePanel::HideError() {
    errorText->sceneObject->SetActive(false);
    errorBorder->SetActive(false);
}

void EnterNamePanel::SetBusy(bool busy) {
    isBusy = busy;
    submitButtonText->SetActive(!busy);
    submitButtonLoading->SetActive(busy);
}

}  // namespace tavrik
