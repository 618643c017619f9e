/*
 * Disables or hides an object when its subclass's IsRestricted says so. CheckRestriction asks that
 * question and RestrictContent carries out the answer; the login variant asks on being enabled and
 * again on each successful login while enabled.
 */
#include "ui/menu/shell/restricted_content.h"

#include "backend/accounts/authenticator.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/control.h"
#include "game/web_player/game_player_manager.h"

namespace tavrik {

TAVRIK_REGISTER(LoggedInRestrictedContent);
TAVRIK_REGISTER(NotLoggedInRestrictedContent);
TAVRIK_REGISTER(TavrikPlayerRestrictedContent);
TAVRIK_REGISTER(ForceDisabledContent);

void RestrictedContent::Describe(Fields<RestrictedContent>& fields) {
    fields.Add("restrictionType", &RestrictedContent::restrictionType);
}

void RestrictedContent::CheckRestriction() {
    // An object that is not restricted is left in the state it already has.
    if (IsRestricted()) {
        RestrictContent(true);
    }
}

void RestrictedContent::RestrictContent(bool restricts) {
    const auto control = GetComponent<Control>();
    // Inactive greys out a control but keeps it in view. Without a Control on the object, this
    // type also falls back to switching the whole object off.
    if (restrictionType == RestrictionType::Inactive && control) {
        control->SetInteractable(!restricts);
    } else {
        sceneObject->SetActive(!restricts);
    }
}

bool LoggedInRestrictedContent::IsRestricted() const {
    // An anonymous user counts as not logged in.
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
    return GamePlayerManager::IsGamePlayer();
}

}  // namespace tavrik
