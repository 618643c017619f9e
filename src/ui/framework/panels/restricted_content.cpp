/*
 * Applies a condition to an object by hiding it or disabling its control. The concrete classes
 * supply IsRestricted, and CheckRestriction acts only when that is true. The account-based classes
 * check when enabled, and again at each successful login while they are enabled.
 */
#include "ui/framework/panels/restricted_content.h"

#include "backend/accounts/authenticator.h"
#include "core/config/launch_options.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/control.h"

namespace tavrik {

TAVRIK_REGISTER(LoggedInRestrictedContent);
TAVRIK_REGISTER(NotLoggedInRestrictedContent);
TAVRIK_REGISTER(TavrikPlayerRestrictedContent);
TAVRIK_REGISTER(ForceDisabledContent);

void RestrictedContent::Describe(Fields<RestrictedContent>& fields) {
    fields.Add("restrictionType", &RestrictedContent::restrictionType);
}

void RestrictedContent::CheckRestriction() {
    if (IsRestricted()) {
        RestrictContent(true);
    }
}

void RestrictedContent::RestrictContent(bool restricts) {
    const auto control = GetComponent<Control>();
    // Inactive on an object without a Control falls back to hiding the object.
    if (restrictionType == RestrictionType::Inactive && control) {
        control->SetInteractable(!restricts);
    } else {
        sceneObject->SetActive(!restricts);
    }
}

bool LoggedInRestrictedContent::IsRestricted() const {
    // An anonymous user counts as not signed in. NotLoggedInRestrictedContent negates this and
    // inherits the login listener, so signing in to an account restricts guest content.
    return !Authenticator::HasUser() || Authenticator::IsAnonymous();
}

void LoggedInRestrictedContent::OnEnable() {
    Authenticator::OnLoginSuccess.Add(this, &RestrictedContent::CheckRestriction);
    CheckRestriction();
}

void LoggedInRestrictedContent::OnDisable() {
    Authenticator::OnLoginSuccess.RemoveAll(this);
}

bool TavrikPlayerRestrictedContent::IsRestricted() const {
    return LaunchOptions::IsGamePlayer();
}

}  // namespace tavrik
