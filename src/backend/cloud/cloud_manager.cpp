/*
 * Creates the hosted-service clients and gives the rest of the app static access to them through
 * the first manager made. `Init` has to run before the clients exist, and it starts restoring the
 * stored session without waiting for it. `HasInit` is therefore true before the session is known;
 * code that depends on the session waits for `CloudInitTask`.
 */
#include "backend/cloud/cloud_manager.h"

#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/guid.h"
#include "engine/io/preferences.h"
#include "hosted/cloud_analytics.h"
#include "hosted/cloud_authentication.h"
#include "hosted/cloud_remote_config.h"

namespace tavrik {
namespace {

// Without its stored session the app still runs, with a new anonymous user.
Task<> CheckCloudDependencies(Ref<CloudAuthentication> auth) {
    try {
        co_await auth->RestoreSession();
    } catch (const IoError& error) {
        Logging::LogCrashReportError(Format("Could not resolve all Cloud dependencies: {0}", error.what()));
    }
}

}  // namespace

std::unique_ptr<CloudAuthentication> CloudFactory::CreateAuthentication() {
    return std::make_unique<CloudAuthentication>(WebConstants::RootURL());
}

std::unique_ptr<CloudRemoteConfig> CloudFactory::CreateRemoteConfig() {
    return std::make_unique<CloudRemoteConfig>(WebConstants::RootURL(), JoinPath(DataFolder(), "remote_config.json"));
}

std::unique_ptr<CloudAnalytics> CloudFactory::CreateAnalytics() {
    return std::make_unique<CloudAnalytics>(
        CloudAnalytics::Settings{WebConstants::RootURL(), "cloud", InstallationId("cloud.installation_id")});
}

std::string CloudFactory::InstallationId(const std::string& preferenceKey) {
    // The first call for a key stores a new id, and later calls find it and return the same one.
    if (Preferences::GetString(preferenceKey).empty()) {
        Preferences::SetString(preferenceKey, Guid::New().ToText());
    }
    return Preferences::GetString(preferenceKey);
}

CloudManager::CloudManager() {
    if (!instance) {
        instance = this;
    }
}

CloudManager::~CloudManager() {
    // `UserId` is shared by all managers, so only the one that is the instance clears it.
    if (instance == this) {
        UserId.clear();
    }
}

void CloudManager::Init() {
    auth = CloudFactory::CreateAuthentication();
    analytics = CloudFactory::CreateAnalytics();
    // Needs `auth` to exist already, since the task works on that client.
    initTask = CheckCloudDependencies(auth.get());
}

Ref<CloudAuthentication> CloudManager::Auth() {
    return instance ? instance->auth.get() : nullptr;
}

Ref<CloudAnalytics> CloudManager::Analytics() {
    return instance ? instance->analytics.get() : nullptr;
}

bool CloudManager::IsLoggedInWithEnginePlayerLogin() {
    // The order matters: `HasInit` guards against an absent client, and the second test against
    // nobody being signed in.
    return HasInit() && Auth()->CurrentUser() && Auth()->CurrentUser()->UserId.starts_with("engine:");
}

}  // namespace tavrik
