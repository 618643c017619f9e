#pragma once

#include <string>

#include "engine/templates/resources.h"

namespace tavrik {

enum class WebEnvType { Staging, Production };

/// What a deployment settles, in content/config/app.xml.
class AppConfig : public ConfigAsset {
public:
    static constexpr const char* ResourcesPath = "config/app";

    static AppConfig& Instance();
    static void Describe(Fields<AppConfig>& fields);

    bool IsProduction() const { return environment == WebEnvType::Production; }
    const std::string& WeaponCategoryId() const;
    bool HasEditorGameToBePlayed() const { return !webPlayerSimulatedGameId.empty(); }

    WebEnvType environment = WebEnvType::Production;  ///< Staging also brings the debug panel.
    std::string version;                              ///< As users see it.
    std::string versionCode;

    /// The root that an environment's addresses hang off. Empty for the server inside the app.
    std::string productionServerURL;
    std::string stagingServerURL;
    /// In staging, these replace the GraphQL and the REST address unless they are empty.
    std::string customBackendServerlessURL;
    std::string customBackendServerlessRestURL;
    std::string playerLoginClientId;  ///< By which the player-login service knows this app.
    std::string supportEmail;
    std::string legacyUploadToken;  ///< For a deployment that takes uploads without a user; the local server does not.

    std::string attributionLinkDomain;
    std::string remoteConfigStagingEnvId;
    std::string remoteConfigProductionEnvId;
    std::string weaponCategoryIdProduction;
    std::string weaponCategoryIdStaging;
    bool loadAssetBundlesFromLocalPaths = false;
    std::string webPlayerSimulatedGameId;  ///< A game to play as if the web player had been opened for it.
};

/// Where a build came from, in content/config/app_info.xml.
class AppInfo : public ConfigAsset {
public:
    /// Null in a build without that file.
    static AppInfo* Instance();
    static void Describe(Fields<AppInfo>& fields);

    std::string BranchName;
};

}  // namespace tavrik
