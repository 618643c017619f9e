/*
 * Keeps its content restricted while the stored age status is anything but validated, checking
 * once on waking and again at each update of that status.
 */
#include "ui/account/consent/age_restricted_content.h"

#include "core/preferences/preference_utils.h"
#include "engine/object/event.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(AgeRestrictedContent);

bool AgeRestrictedContent::IsRestricted() const {
    return TavrikPreferenceUtils::GetAgeValidationStatus() != AgeGateStatus::Validated;
}

void AgeRestrictedContent::OnWake() {
    TavrikPreferenceUtils::AgeValidationStatusUpdated().Add(this, &AgeRestrictedContent::Apply);
    Apply();
}

}  // namespace tavrik
