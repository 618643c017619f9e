#pragma once

#include "engine/object/event.h"
#include "engine/platform/browser.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Buttons to sign in or sign up with a player account, inside another screen.
class EPLAuthenticationView : public Component {
public:
    static void Describe(Fields<EPLAuthenticationView>& fields);

    /// Must come before a sign-in.
    void Init(Handler<> onLoginSuccess) { onLoginSuccessCallback = std::move(onLoginSuccess); }
    void Show(bool shown);

private:
    void OpenEngineSignUpSignIn(bool signUp);
    Task<> TryEngineAccountLogin(BrowserMessage message);
    void InvokeCallbackAndHidePanel();

    Handler<> onLoginSuccessCallback;
};

}  // namespace tavrik
