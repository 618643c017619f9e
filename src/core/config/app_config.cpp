/*
 * Loads the deployment's settings and the optional build information from the app's resources.
 * AppConfig is taken to exist and is handed out as a reference, while AppInfo may be missing and
 * is handed out as a pointer that callers must check.
 */
#include "core/config/app_config.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(AppConfig);
TAVRIK_REGISTER(AppInfo);

AppConfig& AppConfig::Instance() {
    // Bound at the first call; later calls return the same object without asking the resources
    // again.
    static AppConfig& instance = *ResourceSet::App().Load<AppConfig>(ResourcesPath);
    return instance;
}

void AppConfig::Describe(Fields<AppConfig>& fields) {
    // Left out of the file, this stays Production, the member's default.
    fields.Add("environment", &AppConfig::environment);
    fields.Required("version", &AppConfig::version);
    fields.Required("versionCode", &AppConfig::versionCode);
    fields.Add("productionServerURL", &AppConfig::productionServerURL);
    fields.Add("stagingServerURL", &AppConfig::stagingServerURL);
    fields.Add("customBackendServerlessURL", &AppConfig::customBackendServerlessURL);
    fields.Add("customBackendServerlessRestURL", &AppConfig::customBackendServerlessRestURL);
    fields.Required("playerLoginClientId", &AppConfig::playerLoginClientId);
    fields.Required("supportEmail", &AppConfig::supportEmail);
    fields.Add("legacyUploadToken", &AppConfig::legacyUploadToken);
    fields.Add("attributionLinkDomain", &AppConfig::attributionLinkDomain);
    fields.Add("remoteConfigStagingEnvId", &AppConfig::remoteConfigStagingEnvId);
    fields.Add("remoteConfigProductionEnvId", &AppConfig::remoteConfigProductionEnvId);
    fields.Add("weaponCategoryIdProduction", &AppConfig::weaponCategoryIdProduction);
    fields.Add("weaponCategoryIdStaging", &AppConfig::weaponCategoryIdStaging);
    fields.Add("loadAssetBundlesFromLocalPaths", &AppConfig::loadAssetBundlesFromLocalPaths);
    fields.Add("webPlayerSimulatedGameId", &AppConfig::webPlayerSimulatedGameId);
}

const std::string& AppConfig::WeaponCategoryId() const {
    // Only one of the two ids is ever used in a deployment, so a wrong one shows up just in its
    // own environment.
    return IsProduction() ? weaponCategoryIdProduction : weaponCategoryIdStaging;
}

AppInfo* AppInfo::Instance() {
    ResourceSet& resources = ResourceSet::App();
    // Has takes the file name with its extension and Load the name without it, so both strings
    // must change together.
    return resources.Has("config/app_info.xml") ? resources.Load<AppInfo>("config/app_info").get() : nullptr;
}

void AppInfo::Describe(Fields<AppInfo>& fields) {
    fields.Add("BranchName", &AppInfo::BranchName);
}

}  // namespace tavrik
