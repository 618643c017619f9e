/*
 * Signs a user in through the player account's web page and reports success to the screen that
 * contains these buttons. A button opens the page in a web view, whose messages come back to
 * TryEngineAccountLogin. A success opens a confirmation popup, and only that popup's handler runs
 * the callback given to Init and hides the view.
 */
#include "ui/account/sign_in/epl_authentication_view.h"

#include "backend/accounts/authenticator.h"
#include "backend/accounts/engine_account.h"
#include "engine/templates/fields.h"
#include "ui/account/sign_in/login_panel.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shell/web_view_panel.h"

namespace tavrik {

TAVRIK_REGISTER(EPLAuthenticationView);

void EPLAuthenticationView::Describe(Fields<EPLAuthenticationView>& fields) {
    fields.Method("OpenEngineSignUpSignIn", &EPLAuthenticationView::OpenEngineSignUpSignIn);
}

void EPLAuthenticationView::Show(bool shown) {
    sceneObject->SetActive(shown);
}

void EPLAuthenticationView::OpenEngineSignUpSignIn(bool signUp) {
    // signUp chooses the address of the page; the messages of both pages are handled by the same
    // method.
    const WebViewUiData page{.ResponseMessageReceivedCallback = {this, &EPLAuthenticationView::TryEngineAccountLogin},
                             .Url = Authenticator::PlayerAccount().GetAccountLoginUrl(signUp)};
    UiManager::OpenPanel<WebViewPanel>(page, UiLayer::System);
}

Task<> EPLAuthenticationView::TryEngineAccountLogin(BrowserMessage message) {
    // The result has three cases: a failure opens the error popup, a success the confirmation, and
    // one that is neither opens nothing and leaves the view as it is.
    const AccountResult result = co_await Authenticator::TryEngineAccountLogin(message, true);
    if (result.HasFailed()) {
        const GenericNotificationData failure{.TitleLocaKey = "notification.error.title",
                                              .MessageLocaKey = "Login failed. Please try again later",
                                              .ConfirmButtonLocaKey = "Ok"};
        UiManager::OpenPanel<GenericNotificationPopup>(failure, UiLayer::Popup);
    } else if (result) {
        // Checked before the popup opens, because the popup's handler calls the callback without a
        // test of its own.
        if (!onLoginSuccessCallback) {
            throw std::logic_error("EPLAuthenticationView was used before Init");
        }
        UiManager::OpenPanel<LoginSuccessfulPanel>(Handler<>(this, &EPLAuthenticationView::InvokeCallbackAndHidePanel),
                                                   UiLayer::Popup);
    }
}

void EPLAuthenticationView::InvokeCallbackAndHidePanel() {
    // Runs before the view is hidden, so the owner is told while the view is still active.
    onLoginSuccessCallback();
    Show(false);
}

}  // namespace tavrik
