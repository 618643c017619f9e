/*
 * Turns the user's age, consent and data-sharing choices into switches for analytics, partner
 * sharing, the attribution SDK and ads. Init reads the stored choices, UserPassedAgeGate can rule
 * out sharing, and UserAcceptedGDPR starts what those answers permit. The two toggles store a
 * changed choice and apply it at once. Partner sharing goes on or off through SetPartnerSharing
 * alone, which also records the last value so that it can be sent again.
 */
#include "engagement/consent/third_party_services_manager.h"

#include <stdexcept>
#include <utility>

#include "backend/cloud/cloud_manager.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_utils.h"
#include "economy/ads/ad_service.h"
#include "engagement/analytics/analytics_events.h"
#include "engagement/analytics/engine_analytics.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engagement/attribution/attribution_controller.h"
#include "engine/io/format.h"
#include "engine/object/immortal.h"
#include "hosted/cloud_analytics.h"

namespace tavrik {

namespace {

// The flag is set before the guarded work runs, so a second call throws even if the first one
// failed halfway.
void RequireFirstCall(bool& hasBeenCalled, std::string_view attempt) {
    if (std::exchange(hasBeenCalled, true)) {
        throw std::logic_error(Format("[ThirdPartyServicesManager] attempting to {0} more than 1 time", attempt));
    }
}

void LogConsentStep(const std::string& step) {
    Logging::Log("[ThirdPartyServicesManager] " + step, LogLevel::Debug);
}

void SetAnalyticsCollection(bool enabled) {
    // Cloud analytics is left alone on the web and where CloudManager has none; the engine's own
    // switch is set in every case.
    if (!TavrikPlatform::IsWeb() && CloudManager::Analytics()) {
        CloudManager::Analytics()->SetAnalyticsCollectionEnabled(enabled);
    }
    EngineAnalytics::SetEngineAnalyticsCollectionEnabled(enabled);
}

}  // namespace

ThirdPartyServicesManager& ThirdPartyServicesManager::Instance() {
    return Immortal<ThirdPartyServicesManager>();
}

void ThirdPartyServicesManager::Init() {
    RequireFirstCall(isAppStarted, "call Init()");
    isDoNotSellMyDataEnabled = TavrikPreferenceUtils::IsDoNotSellMyDataEnabled();
    isShareDataWithThirdPartiesEnabled = TavrikPreferenceUtils::IsShareDataWithThirdPartiesEnabled();
    // The callback asks the manager each time it runs, so analytics sees the services as started
    // from the moment StartAllServices sets the flag.
    TavrikAnalytics::hasInitializedServices = [] { return Instance().HasInitializedServices(); };
    LogConsentStep(Format("Init Do Not Sell My Data={0}", isDoNotSellMyDataEnabled));
}

void ThirdPartyServicesManager::UserPassedAgeGate(bool isUnderage) {
    RequireFirstCall(passedAgeGate, "call UserPassedAgeGate()");
    userIsUnderage = isUnderage;
    LogConsentStep(Format("User passed age gate, isUnderage={0}", isUnderage));
    // An underage user is also caught by IsUnderage in EnablePartnerSharing, so accepting the
    // terms later does not turn sharing on, even when the stored choice allows it.
    if (isUnderage || isDoNotSellMyDataEnabled) {
        SetPartnerSharing(false);
    }
}

void ThirdPartyServicesManager::UserAcceptedGDPR() {
    RequireFirstCall(passedGDPR, "call UserAcceptedGDPR()");
    LogConsentStep("User accepted GDPR");
    if (isDoNotSellMyDataEnabled) {
        LogConsentStep("DoNotSellMyData is enabled, skipping startup of tracking services");
    } else if (!hasInitializedServices) {
        StartAllServices();
    }
    // Partners are told the stored choices at every start, and not only in the run that made them.
    SetPartnerSharing(isPartnerSharingOn);
    // StartSDK may throw; the consent event and the ad service below would then be skipped.
    AttributionController::StartSDK();
    OnConsentGiven();
    // Creates ads only if there is no ad service yet, here or elsewhere. The member shares
    // ownership of the one made here.
    if (!adService && !AdService::Instance()) {
        adService = std::make_shared<AdService>();
        adService->Initialize(AdConfig::Instance());
    }
}

void ThirdPartyServicesManager::ToggleDoNotSellMyData(bool doNotSell) {
    isDoNotSellMyDataEnabled = doNotSell;
    TavrikPreferenceUtils::SetDoNotSellMyDataEnabled(doNotSell);
    LogConsentStep(Format("Do not share my data={0}", doNotSell));
    if (doNotSell) {
        // Logged before this call switches collection off below.
        TavrikAnalytics::LogEvent(TavrikAnalyticsEvents::DataSharingOptedOut);
    } else if (!hasInitializedServices) {
        // StartAllServices has already set collection and sharing. Going on would reach
        // SetPartnerSharing(false) and undo the sharing it may just have enabled.
        StartAllServices();
        return;
    }
    SetAnalyticsCollection(!doNotSell);
    SetPartnerSharing(false);
    if (doNotSell) {
        ToggleShareDataWithThirdParties(false);
    }
}

void ThirdPartyServicesManager::ToggleShareDataWithThirdParties(bool isEnabled) {
    isShareDataWithThirdPartiesEnabled = isEnabled;
    TavrikPreferenceUtils::SetShareDataWithThirdPartiesEnabled(isEnabled);
    LogConsentStep(Format("Share my data with third parties={0}", isEnabled));
    if (isEnabled) {
        EnablePartnerSharing();
    } else {
        SetPartnerSharing(false);
    }
}

void ThirdPartyServicesManager::AccountDeleted() {
    EngineAnalytics::DefinitiveOptOut();
}

bool ThirdPartyServicesManager::IsUnderage() const {
    // The stored status makes a user blocked in an earlier run count as underage before the age
    // gate is answered in this one.
    return userIsUnderage || TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::Blocked;
}

void ThirdPartyServicesManager::StartAllServices() {
    // This call also sets hasInitializedServices, which the callers test first because a second
    // start throws.
    RequireFirstCall(hasInitializedServices, "initialize the services");
    LogConsentStep("Starting all services");
    SetAnalyticsCollection(true);
    EnablePartnerSharing();
}

void ThirdPartyServicesManager::EnablePartnerSharing() {
    // The exchange stands last so that the single permission is used up only when all other
    // conditions hold. If sharing is off when the services start, the flag stays false and a later
    // ToggleShareDataWithThirdParties(true) can still enable it.
    if (!IsUnderage() && !isDoNotSellMyDataEnabled && isShareDataWithThirdPartiesEnabled &&
        !std::exchange(hasEnabledPartnerSharing, true)) {
        SetPartnerSharing(true);
    }
}

void ThirdPartyServicesManager::SetPartnerSharing(bool on) {
    isPartnerSharingOn = on;
    on ? AttributionController::EnablePartnerSharing() : AttributionController::DisablePartnerSharing();
}

}  // namespace tavrik
