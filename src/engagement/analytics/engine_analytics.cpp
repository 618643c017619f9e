/*
 * Runs the second analytics sink on one client object that lives for the whole run in an optional,
 * which is empty until Initialize fills it. The other functions test that optional, so calling
 * them earlier does no harm but also leaves no trace. Two pieces of work, posting the installation
 * id and deleting collected data, run as coroutines that their callers start and do not wait for.
 */
#include "engagement/analytics/engine_analytics.h"

#include "backend/cloud/cloud_manager.h"
#include "backend/graphql/queries.h"
#include "core/config/app_config.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/object/immortal.h"
#include "hosted/cloud_analytics.h"
#include "hosted/hosted_call.h"

namespace tavrik {
namespace {

constexpr const char* EngineUserIdKey = "engine.cloud_userid";

struct EngineSink {
    std::optional<CloudAnalytics> client;
};

std::optional<CloudAnalytics>& EngineClient() {
    return Immortal<EngineSink>().client;
}

// Started after the client exists, because it reads the id through the optional without a test.
// The wait is for the GraphQL layer, which may come up later than analytics.
Task<> SendEngineAnalyticsIdToBackEnd() {
    co_await Until([] { return static_cast<bool>(Queries::Instance()); });
    const std::vector<GraphArguments> externalIds{
        {{"idSource", ExternalIdSource::ENGINE_ANALYTICS_ID}, {"externalId", EngineClient()->InstallationId()}}};
    Queries::Instance()->PostMutation("updateUserMeExternalIds", {{"input", {{"externalIds", externalIds}}}});
}

Task<> DeleteEngineAnalyticsData() {
    // The caller does not wait for this task, so a CloudError is turned into a crash report here.
    try {
        co_await EngineClient()->DeleteCollectedData();
    } catch (const CloudError& error) {
        Logging::LogCrashReportError(
            Format("Something went wrong while Engine Analytics Services OptIn/OptOut process: {0}", error.what()));
    }
}

}  // namespace

void EngineAnalytics::Initialize() {
    if (IsInitialized()) {
        throw std::logic_error("[EngineAnalytics] Attempting to initialize more than one time");
    }
    const std::string environment = ToLower(EnumName(AppConfig::Instance().environment));
    // The client starts with collection off, so nothing is gathered until
    // SetEngineAnalyticsCollectionEnabled(true) is called.
    EngineClient().emplace(CloudAnalytics::Settings{.rootUrl = WebConstants::RootURL(),
                                                    .sink = "engine/" + environment,
                                                    .installationId = CloudFactory::InstallationId(EngineUserIdKey),
                                                    .keepsValueKinds = true,
                                                    .isCollecting = false});
    SendEngineAnalyticsIdToBackEnd();
    Logging::Log("[EngineAnalytics] Initialized with environment " + environment, LogLevel::Debug);
}

bool EngineAnalytics::IsInitialized() {
    return EngineClient().has_value();
}

// A choice made before Initialize is not remembered, so switching on has to come after it.
void EngineAnalytics::SetEngineAnalyticsCollectionEnabled(bool enabled) {
    if (!enabled) {
        Logging::Log("[EngineAnalytics] Opt out", LogLevel::Debug);
    }
    if (IsInitialized()) {
        EngineClient()->SetAnalyticsCollectionEnabled(enabled);
    }
}

std::string EngineAnalytics::UserId() {
    return EngineClient() ? EngineClient()->InstallationId() : "";
}

void EngineAnalytics::OptOut() {
    SetEngineAnalyticsCollectionEnabled(false);
}

// Collection stops before the deletion is requested, so that no new events follow the deleted
// ones. The stored keys go even when the client was never initialised.
void EngineAnalytics::DefinitiveOptOut() {
    OptOut();
    if (IsInitialized()) {
        DeleteEngineAnalyticsData();
    }
    DeleteEngineCloudPreferences();
}

void EngineAnalytics::DeleteEngineCloudPreferences() {
    for (const char* key : {EngineUserIdKey, "engine.services.analytics.consent_status",
                            "engine.services.analytics.pipl_consent_status"}) {
        Preferences::DeleteKey(key);
    }
}

// Events that arrive before Initialize are dropped, not queued.
void EngineAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (IsInitialized()) {
        EngineClient()->LogEvent(name, parameters);
    }
}

}  // namespace tavrik
