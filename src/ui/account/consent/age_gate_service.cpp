/*
 * Turns an age into a stored status, validated or blocked, and passes the outcome on to
 * third-party services and the login. Handlers set MinimumAge first, then report the age once.
 */
#include "ui/account/consent/age_gate_service.h"

#include "backend/accounts/authenticator.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_constants.h"
#include "core/preferences/preference_utils.h"
#include "engagement/consent/third_party_services_manager.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"

namespace tavrik {

// A stored Blocked status also counts as a completed check.
AgeGateService::AgeGateService()
    : AgeCheckCompleted(TavrikPreferenceUtils::GetAgeValidationStatus() != AgeGateStatus::NotValidated) {
    if (instance) {
        Logging::LogError(Format("There is already an instance of {0}", "AgeGateService"));
    }
    instance = this;
}

void AgeGateService::AgeGateCheckComplete(int age) {
    // Must come first, as the status read next is the one stored here. With a minimum of 13, age
    // 13 is validated and 12 is blocked.
    SetAgeGateStatus(age >= MinimumAge);
    const AgeGateStatus status = TavrikPreferenceUtils::GetAgeValidationStatus();
    if (status == AgeGateStatus::NotValidated) {
        Logging::LogCrashReportException("Age check marked complete but status value is 'NotValidated'");
    }
    ThirdPartyServicesManager::Instance().UserPassedAgeGate(status == AgeGateStatus::Blocked);
    AgeCheckCompleted = true;
}

void AgeGateService::SetAgeGateStatus(bool isValidAge) {
    const AgeGateStatus status = isValidAge ? AgeGateStatus::Validated : AgeGateStatus::Blocked;
    Preferences::SetInt(TavrikPreferenceConstants::AgeGateCheckKey, static_cast<int>(status));
    // Only a blocked user with an account is logged out, and nothing here waits for that to
    // finish.
    if (!isValidAge && !Authenticator::IsAnonymous()) {
        Authenticator::LogoutAsync();
    }
    TavrikPreferenceUtils::OnAgeValidationStatusUpdated();
}

}  // namespace tavrik
