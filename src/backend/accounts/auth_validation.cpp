/*
 * Checks a sign-up form from the cheapest test to the dearest: the form of the email, the length
 * of the password, and last a request for the email's existing providers. The first failure ends
 * it, so each check raises one event, either the approval or the error.
 */
#include "backend/accounts/auth_validation.h"

#include "backend/cloud/cloud_manager.h"
#include "backend/web/web_utils.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "engine/io/text.h"
#include "hosted/cloud_authentication.h"

namespace tavrik {

Task<> AuthValidation::ValidateSignupForm(std::string email, std::string password) {
    if (!TextValidationUtil::IsValidEmail(email)) {
        co_return Refuse("The email address is badly formatted");
    }
    // 7 characters are refused and 8 pass. The text below names the 8 itself, so it must change
    // together with MinPasswordLength.
    if (CharacterCount(password) < MinPasswordLength) {
        co_return Refuse("The minimum length for the password is 8");
    }
    std::vector<std::string> providers;
    try {
        providers = co_await CloudManager::Auth()->FetchProvidersForEmailAsync(email);
    } catch (const std::exception& error) {
        Logging::Log("Provider fetch encountered an error.", LogLevel::Debug);
        co_return OnValidateSignupFormError(error.what());
    }
    Logging::Log("Provider fetch completed!", LogLevel::Debug);
    if (!providers.empty()) {
        co_return Refuse("The email address is already in use by another account");
    }
    OnValidateSignupForm();
}

void AuthValidation::Refuse(const char* textKey) {
    // The full stop is added after the translation, so the text keys are written without one.
    OnValidateSignupFormError(Localize(textKey) + ".");
}

}  // namespace tavrik
