/*
 * Fetches the remote configuration with a limited number of timed attempts, and keeps the version
 * of the terms ready for the rest of the app. Each attempt starts a fetch and then polls
 * `isDataFetched`, which only a successful, activated fetch sets. When all attempts run out,
 * `isFetchSkipped` is set and the version comes from what is stored locally.
 */
#include "backend/cloud/remote_config_controller.h"

#include "backend/cloud/cloud_manager.h"
#include "core/config/app_config.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_constants.h"
#include "core/timing/async_utils.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/object/immortal.h"

namespace tavrik {
namespace {

constexpr double ProductionCacheDurationHours = 12;

}  // namespace

// `ParseRemoteConfig` reads from `service`, so `service` must stay declared before `remoteConfig`.
RemoteConfigController::RemoteConfigController()
    : service(CloudFactory::CreateRemoteConfig()), remoteConfig{ParseRemoteConfig()} {}

RemoteConfigController& RemoteConfigController::Instance() {
    return Immortal<RemoteConfigController>();
}

Task<> RemoteConfigController::FetchDataAsync(int retries, int timeoutMilliseconds) {
    // Only an initialisation still under way stops the fetch. Before `CloudManager::Init` the
    // handle counts as succeeded, so the fetch goes ahead.
    if (CloudManager::CloudInitTask().IsRunning()) {
        Logging::LogCrashReportError(
            "[RemoteConfigHandler] Could not fetch the remote config: the hosted services are not initialized. Status: "
            "Pending");
        co_return;
    }
    Logging::Log("[RemoteConfigHandler][FetchData]", LogLevel::Debug);
    service->SetDefaults({});
    co_await FetchDataWithRetriesAsync(retries, timeoutMilliseconds);
}

Task<> RemoteConfigController::FetchDataWithRetriesAsync(int retries, int timeoutMilliseconds) {
    const Ref<RemoteConfigController> self = this;
    for (int attempt = 1; attempt <= retries + 1; ++attempt) {
        // Deliberately not awaited, so a fetch that hangs cannot hold up start-up beyond the
        // time-out. With 2 retries and 5000 ms there are 3 attempts, and the wait is about 15
        // seconds at worst.
        FetchOnce();
        const auto outcome = co_await AsyncUtils::WaitUntilWithTimeoutAsync(
            {}, [self] { return !self || self->isDataFetched; }, AsyncUtils::UsualPollDelayMs, timeoutMilliseconds);
        // Leaves the loop when the data is there, and also when the controller is gone, in which
        // case no member may be touched any more.
        if (outcome != AsyncUtils::Result::TimedOut) {
            co_return;
        }
        Logging::Log(Format("[RemoteConfigHandler] Fetch data timed out after attempt #{0}", attempt), LogLevel::Debug);
    }
    isFetchSkipped = true;
    remoteConfig.RemoteGdprVersion = ParseRemoteConfig();
    Logging::LogCrashReport(
        Format("[RemoteConfigHandler] Could not load the remote config after {0} attempts", retries + 1));
}

Task<> RemoteConfigController::FetchOnce() {
    Logging::Log("[RemoteConfigHandler][FetchDataAsync]", LogLevel::Debug);
    // In production the 12 hours are passed on in seconds, 43200; elsewhere the cache duration is
    // 0.
    co_await service->FetchAsync(AppConfig::Instance().IsProduction() ? ProductionCacheDurationHours * SecondsPerHour
                                                                      : 0);
    FetchComplete();
}

// Every outcome but success is only logged. The flag stays down, so the waiting loop lets the
// attempt's time run out before it tries again.
void RemoteConfigController::FetchComplete() {
    const CloudRemoteConfigInfo& info = service->Info();
    if (info.Status == LastFetchStatus::Success) {
        Logging::Log("[RemoteConfigHandler][FetchComplete] Success!");
        ActivateConfig();
    } else if (info.Status == LastFetchStatus::Pending) {
        Logging::LogError("Latest Fetch call still pending.");
    } else if (info.LastFetchFailureReason == FetchFailureReason::Throttled) {
        Logging::Log("Fetch throttled until " + info.ThrottledEndTime.ToIso());
    } else if (info.LastFetchFailureReason == FetchFailureReason::Error) {
        Logging::LogError("Fetch failed for unknown reason");
    }
}

void RemoteConfigController::ActivateConfig() {
    // Activation comes first because the parsing reads the service's active values. The flag is
    // raised last, so whoever polls it finds the new version in place.
    service->Activate();
    remoteConfig.RemoteGdprVersion = ParseRemoteConfig();
    isDataFetched = true;
}

// With a remote "7" the result is 7. With "seven" and an accepted version 6 it is 6, the same as
// the accepted one.
int RemoteConfigController::ParseRemoteConfig() const {
    // Values are kept between runs, so one that is no number counts as none rather than failing every start.
    return ParseInt(service->GetValue(RemoteConfigParameters::GdprVersion).StringValue)
        .value_or(Preferences::GetInt(TavrikPreferenceConstants::GDPRVersionKey));
}

}  // namespace tavrik
