/*
 * Connects the app to the attribution SDK through a single controller object that survives scene
 * changes. OnWake creates and initialises the SDK and subscribes to its events and to the user's
 * login; StartSDK, called separately, sets it running, and only then does SendEvent pass anything
 * on. The static functions reach the SDK through the shared instance, which is null on the
 * desktop, so most of them quietly do less there. SDK results come back through event handlers and
 * the on... callbacks, which mainly log; deep links may also be handed on to the app.
 */
#include "engagement/attribution/attribution_controller.h"

#include <stdexcept>

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "core/config/app_config.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engagement/analytics/engine_analytics.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(AttributionController);

void AttributionController::Describe(Fields<AttributionController>& fields) {
    fields.Add("config", &AttributionController::configName);
}

// Both early exits come before the instance is set. A duplicate or desktop controller therefore
// never owns an SDK, and its OnDestroy leaves the shared state alone.
void AttributionController::OnWake() {
    if (instance) {
        Destroy(this);
        return;
    }
    if (TavrikPlatform::IsDesktop()) {
        Logging::Log("[Attribution] Unsupported platform: DesktopStandalone. Controller will be terminated.",
                     LogLevel::Warning);
        Destroy(this);
        return;
    }
    instance = this;
    // Without this the controller, and the SDK it owns, would go away with the scene it was
    // created in.
    sceneObject->KeepAcrossScenes();
    config = ResourceSet::App().Load<AttributionConfig>(configName);

    const bool isIos = platform == AttributionPlatform::IOS;
    sdk = std::make_unique<AttributionSdk>(WebConstants::RootURL(), DataFolder(), config->AndroidAppId);
    sdk->SetIsDebug(AppConfig::Instance().environment == WebEnvType::Staging);
    // Only the iOS kind passes an app ID to InitSDK; elsewhere it is empty. The ID is logged on
    // the next line, but the dev key must not be.
    const std::string appId = isIos ? config->IOSAppId : "";
    Logging::Log("[Attribution] Initializing with app ID:  " + appId, LogLevel::Debug);
    // The controller passes itself as the receiver of the conversion and app-open callbacks at the
    // end of the file.
    sdk->InitSDK(isIos ? config->IOSDevKey : config->AndroidDevKey, appId, this);
    // The handlers take pointers, but here they get the address of a reference, so their null
    // branches serve other callers.
    sdk->OnDeepLinkReceived.Add(this, [this](const AttributionDeepLink& link) { OnDeepLinkReceived(&link); });
    sdk->OnRequestResponse.Add(
        this, [this](const AttributionResponse& response) { AttributionOnRequestResponse(&response); });

    Authenticator::OnReceivedUserFromDB.Add(this, [this] { SetCUID(Authenticator::CurrentUser.id); });
    // An anonymous user's record arrives without that event.
    Authenticator::OnCloudLogin.Add(this, [this] {
        if (Authenticator::IsAnonymous()) {
            SetCUID(Authenticator::CurrentUser.id);
        }
    });
    // Covers a user who was known before the subscriptions above were made, whose events have
    // already passed.
    if (Authenticator::HasUser()) {
        SetCUID(Authenticator::CurrentUser.id);
    }
}

void AttributionController::OnDestroy() {
    // Only the registered controller clears the shared state. Resetting the running flag lets a
    // later controller start its own SDK without StartSDK throwing.
    if (instance == this) {
        instance = nullptr;
        isSdkRunning = false;
    }
}

void AttributionController::SetCUID(const std::string& userId) {
    sdk->SetCustomerUserId(userId);
    Logging::Log("[Attribution] Setting CUID:  " + userId, LogLevel::Debug);
}

// Must run once per controller: a second call throws. On the web, or without a controller, it
// returns before that check.
void AttributionController::StartSDK() {
    if (TavrikPlatform::IsWeb()) {
        Logging::Log("[Attribution] Unsupported platform: DesktopStandalone/WebGL. Skipping SDK start.",
                     LogLevel::Warning);
        return;
    }
    // Studio's consent comes too, where there is no controller.
    if (!instance) {
        return;
    }
    if (isSdkRunning) {
        throw std::logic_error("Attribution SDK is already running");
    }
    // The user may be known before their record has arrived.
    if (Authenticator::HasUser()) {
        // The user id is set before the start, so that the SDK already has it when it begins to
        // run.
        instance->SetCUID(Authenticator::CurrentUser.id);
    }
    instance->sdk->StartSDK();
    Logging::LogCrashReport("[Attribution] Started SDK");
    // The task is not awaited; it may finish long after StartSDK has returned.
    SendAttributionIdToBackEnd();
    // Set last, so that if the SDK's start throws, the flag stays false and another attempt is
    // possible.
    isSdkRunning = true;
}

Task<> AttributionController::SendAttributionIdToBackEnd() {
    // The GraphQL layer may not exist yet. The attribution id is read after this wait, so it is
    // the one current at that time, and empty if the controller has gone.
    co_await Until([] { return static_cast<bool>(Queries::Instance()); });
    // Any platform other than Android is reported as iOS.
    const ExternalIdSource source = platform == AttributionPlatform::Android ? ExternalIdSource::ATTRIBUTION_ID_ANDROID
                                                                             : ExternalIdSource::ATTRIBUTION_ID_IOS;
    const std::vector<GraphArguments> externalIds{{{"idSource", source}, {"externalId", AttributionId()}}};
    co_await Queries::Instance()->PostMutation("updateUserMeExternalIds", {{"input", {{"externalIds", externalIds}}}});
}

void AttributionController::SendEvent(const std::string& eventName,
                                      const std::optional<std::map<std::string, std::string>>& values) {
    // Events sent before the start are dropped, not kept for later.
    if (!isSdkRunning || !instance) {
        Logging::Log("[Attribution] Attribution is not started. Skipping send event...", LogLevel::Debug);
        return;
    }
    std::vector<std::string> pairs;
    // The pairs are built only for the log; for a=1 and b=2 it shows [a=1;b=2]. Missing values are
    // replaced by the defaults, while a map that is present but empty is sent as it is.
    for (const auto& [key, value] : values.value_or(defaultEventValues)) {
        pairs.push_back(key + "=" + value);
    }
    Logging::Log("[Attribution] Sending Event: " + eventName + " Values: [" + Join(pairs, ";") + "]", LogLevel::Debug);
    instance->sdk->SendEvent(eventName, values.value_or(defaultEventValues));
}

// Writes the line to the crash report even without a controller. A standard exception from the SDK
// is reported and goes no further, so a change of the sharing choice does not interrupt its
// caller.
void AttributionController::SetExcludedPartners(const std::string& line, std::vector<std::string> partners) {
    Logging::LogCrashReport(line);
    try {
        if (instance) {
            instance->sdk->SetSharingFilterForPartners(std::move(partners));
        }
    } catch (const std::exception& failure) {
        Logging::LogCrashReportException(failure);
    }
}

void AttributionController::DisablePartnerSharing() {
    SetExcludedPartners("[Attribution] Disabling partner data sharing", {"all"});
}

void AttributionController::EnablePartnerSharing() {
    SetExcludedPartners("[Attribution] Enabling partner data sharing", {""});
}

std::string AttributionController::AppId() {
    // The config is tested as well, because OnWake sets the instance before it loads the config.
    return instance && instance->config ? instance->config->GetAppId() : "";
}

std::string AttributionController::AttributionId() {
    return instance ? instance->sdk->GetAttributionId() : "";
}

// Has to come before StartSDK, and throws if the SDK is already running. Without a controller it
// only logs.
void AttributionController::WaitForATTAuthorization() {
    if (isSdkRunning) {
        throw std::logic_error("Attribution ATT wait interval setting should be called before starting the SDK");
    }
    Logging::Log("Waiting for iOS ATT Authorization");
    if (instance) {
        instance->sdk->WaitForATTUserAuthorization(ATTAuthorizationTimeoutSeconds);
    }
}

void AttributionController::AttributionOnRequestResponse(const AttributionResponse* response) {
    Logging::Log(Format("[Attribution] Response status code {0}",
                        response ? std::to_string(response->statusCode) : std::string()),
                 LogLevel::Debug);
    // A missing response is treated like a failed one: both lines are logged, with empty text. A
    // response with the expected status logs only its code.
    if (!response || response->statusCode != ValidAttributionRequestResponseStatusCode) {
        Logging::Log("[Attribution] Response description: " + (response ? response->description : std::string()),
                     LogLevel::Debug);
    }
}

// Sorts a link by its status. A null link is reported as an exception but not thrown, a failed
// lookup is logged as an error, and a link that was not found is just a debug line.
void AttributionController::OnDeepLinkReceived(const AttributionDeepLink* link) {
    Logging::Log(Format("[AttributionController] Opening Attribution deeplink with args {0}",
                        link ? link->ToText() : std::string("null")),
                 LogLevel::Debug);
    if (!link) {
        Logging::LogCrashReportException("Received Attribution deeplink with null arguments");
        return;
    }
    switch (link->status) {
        case AttributionDeepLink::Status::NotFound:
            Logging::Log("Deep link not found " + link->deepLinkValue, LogLevel::Debug);
            return;
        case AttributionDeepLink::Status::Error:
            Logging::Log(Format("Deep link error:\n{0}", link->ErrorText()), LogLevel::Error);
            return;
        case AttributionDeepLink::Status::Found:
            // A link can be found and still carry no value; there is then nothing to open.
            if (link->deepLinkValue.empty()) {
                return;
            }
            Logging::Log("[AttributionController] deeplink value: " + link->deepLinkValue, LogLevel::Debug);
            // On the Android kind the same link reaches the app through the system's link activation.
            if (platform == AttributionPlatform::IOS) {
                OnDeepLinkValue(link->deepLinkValue);
            }
            return;
    }
}

// This and the three callbacks below change no state: each writes what it received to the SDK's
// own log and to the app's debug log.
void AttributionController::onConversionDataSuccess(const std::string& conversionData) {
    sdk->Log("onConversionDataSuccess", conversionData);
    Logging::Log("onConversionDataSuccess: " + conversionData, LogLevel::Debug);
}

void AttributionController::onConversionDataFail(const std::string& error) {
    sdk->Log("onConversionDataFail", error);
    Logging::Log("onConversionDataFail: " + error, LogLevel::Debug);
}

void AttributionController::onAppOpenAttribution(const std::string& attributionData) {
    sdk->Log("onAppOpenAttribution", attributionData);
    Logging::Log("onAppOpenAttribution: " + attributionData, LogLevel::Debug);
}

void AttributionController::onAppOpenAttributionFailure(const std::string& error) {
    sdk->Log("onAppOpenAttributionFailure", error);
    Logging::Log("onAppOpenAttributionFailure " + error, LogLevel::Debug);
}

}  // namespace tavrik
