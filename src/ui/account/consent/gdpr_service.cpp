/*
 * Decides at start-up whether a stored acceptance of the terms still holds, and carries a new one
 * to the economy and the backend. The stored version is compared with the one in the remote
 * config, and IsGDPRValidated returns false when the user has to be asked. OnAcceptGDPRAsync then
 * handles the answer. Both paths complete through GDPRCheckComplete, which reports the consent to
 * the partner services and publishes the login event.
 */
#include "ui/account/consent/gdpr_service.h"

#include "backend/accounts/authenticator.h"
#include "backend/cloud/remote_config_controller.h"
#include "backend/graphql/queries.h"
#include "backend/rest/http_request_handler.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "core/preferences/preference_constants.h"
#include "core/preferences/preference_utils.h"
#include "economy/wallet/economy_service.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engagement/consent/third_party_services_manager.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"

namespace tavrik {

namespace {

constexpr const char* TermsVersionKey = TavrikPreferenceConstants::GDPRVersionKey;
constexpr int TermsValidated = 1;

int RemoteTermsVersion() {
    return RemoteConfigController::Instance().Config().RemoteGdprVersion;
}

// The caller does not await this task, so a refusal by the economy is logged without holding up
// the acceptance.
Task<> ReportEconomyRefusal(Task<HttpResponse> request) {
    if (const HttpResponse response = co_await request; !response.IsValid()) {
        Logging::LogCrashReportException(
            Format("Unable to send accepted TOS PATCH request. Reason: {0}", response.ToText()));
        co_return;
    }
    // The record fetched at start-up still says the terms are not accepted, which would refuse every purchase.
    if (const auto economy = EconomyService::Instance()) {
        co_await economy->RequestEconomyUser();
    }
}

}  // namespace

GDPRService::GDPRService()
    : GDPRCheckCompleted(TavrikPreferenceUtils::GDPRValidationStatus() == TermsValidated),
      GDPRVersion(Preferences::GetInt(TermsVersionKey, 1)) {
    // A second service is logged as an error but still takes the place of the first.
    if (instance) {
        Logging::LogError(Format("There is already an instance of {0}", "GDPRService"));
    }
    instance = this;
    // The hook looks up the current instance at each call, and answers false when there is none.
    TavrikAnalytics::isGdprCheckCompleted = [] { return instance && instance->GDPRCheckCompleted; };
}

bool GDPRService::IsGDPRValidated() {
    const bool isAccessible = IsRemoteAccessible();
    // Must come before any comparison, since it makes sure that a version is stored. On a first
    // run with remote version 3 it stores 3, so no change is found and the user is not told of an
    // update.
    UpdateGdprVersion(isAccessible);
    if (!GDPRCheckCompleted) {
        GDPRVersion = isAccessible ? RemoteTermsVersion() : Preferences::GetInt(TermsVersionKey);
        IsVersionChanged = isAccessible && IsGDPRVersionChanged();
        return false;
    }
    // Without the remote version a stored acceptance cannot be confirmed, so the answer is false
    // although GDPRCheckCompleted stays true.
    if (!isAccessible) {
        return false;
    }
    // A count of 0 becomes 1 here, and GDPRCheckComplete then raises it to 2 if it has not yet run
    // for this service.
    if (TavrikPreferenceUtils::NumSessions() == 0) {
        TavrikPreferenceUtils::SetNumSessions(1);
    }
    if (!IsGDPRVersionChanged()) {
        GDPRCheckComplete();
        return true;
    }
    // With version 2 stored and 3 remote, this stores 0 and sets GDPRVersion to 3 for the next
    // acceptance to send. After a restart, the 0 still differs from 3.
    Preferences::SetInt(TermsVersionKey, 0);
    IsVersionChanged = true;
    GDPRVersion = RemoteTermsVersion();
    return false;
}

void GDPRService::UpdateGdprVersion(bool isRemoteAccessible) {
    if (Preferences::HasKey(TermsVersionKey)) {
        GDPRVersion = Preferences::GetInt(TermsVersionKey);
    } else {
        // This branch fills only the preference and leaves the GDPRVersion member alone.
        Preferences::SetInt(TermsVersionKey, isRemoteAccessible ? RemoteTermsVersion() : 1);
    }
}

bool GDPRService::IsGDPRVersionChanged() {
    return RemoteTermsVersion() != Preferences::GetInt(TermsVersionKey);
}

bool GDPRService::IsRemoteAccessible() {
    // Only a failed last fetch counts as inaccessible; with any other status the config's version
    // is used as it stands.
    return RemoteConfigController::GetRemoteLastFetchStatus() != LastFetchStatus::Failure;
}

Task<> GDPRService::OnAcceptGDPRAsync() {
    try {
        LogGDPRAccepted();
        FireAgeRestrictedEvent();
        co_await SendAcceptedTOSRequest();
        // Not awaited, so the check completes without waiting for the backend's answer.
        ForwardGDPRAcknowledgeToBackend(GDPRVersion);
        GDPRCheckComplete();
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(
            Format("[{0}] GDPR acceptance failed. Reason: {1}", "GDPRService", error.what()));
    }
}

void GDPRService::GDPRCheckComplete() {
    GDPRCheckCompleted = true;
    // The start-up check and a later acceptance may both get here. The flag lets the consent be
    // reported and the session be counted once per service, while the login event goes out each
    // time.
    if (!std::exchange(hasReportedConsent, true)) {
        ThirdPartyServicesManager::Instance().UserAcceptedGDPR();
        TavrikPreferenceUtils::SetNumSessions(TavrikPreferenceUtils::NumSessions() + 1);
    }
    MessageBroker::Instance().Publish(UserLoginEvent{});
}

void GDPRService::LogGDPRAccepted() {
    TavrikAnalytics::LogStringEvent(TavrikAnalyticsEvents::GdprAccepted, "date_time",
                                    DateTime::Now().ToText("MM/dd/yyyy HH:mm:ss"));
}

void GDPRService::FireAgeRestrictedEvent() {
    const bool isOldEnough = TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::Validated;
    TavrikAnalytics::LogEvent(isOldEnough ? TavrikAnalyticsEvents::AgeRestrictedNo
                                          : TavrikAnalyticsEvents::AgeRestrictedYes);
}

Task<> GDPRService::SendAcceptedTOSRequest() {
    // The age gate may just have signed a minor out.
    co_await Until([] { return Authenticator::IsAuthenticationComplete && Authenticator::HasUser(); });
    // Built only after the wait, because the address needs the signed-in user's id and the header
    // needs the token.
    ReportEconomyRefusal(HttpRequestHandler::PatchAsync(
        R"({"acceptedTOS":true})", WebConstants::ECONOMY_URL() + "/users/" + Authenticator::CurrentUser.id,
        {{"Authorization", "Bearer " + Authenticator::AuthToken()},
         {"Content-Type", "application/json"},
         {"Accept", "application/json"}}));
}

Task<> GDPRService::ForwardGDPRAcknowledgeToBackend(int version) {
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation(
        Queries::GetFormattedSortingQueryName(MutationEnum::UpdateUserMeGDPRVersion),
        {{"input", {{"acceptedGdprVersion", version}}}});
    // A refusal clears the stored acceptance but does not touch GDPRCheckCompleted, so the current
    // run goes on. The version is stored only on success.
    Preferences::SetInt(TavrikPreferenceConstants::GDPRKey, answer.Succeeded() ? TermsValidated : 0);
    if (answer.Succeeded()) {
        Preferences::SetInt(TermsVersionKey, version);
    } else {
        Logging::LogCrashReportException(
            Format("Unable to send accepted GDPR version to backend. Reason: {0}", answer.ToText()));
    }
}

}  // namespace tavrik
