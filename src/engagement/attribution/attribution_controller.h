#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engagement/attribution/attribution_config.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "hosted/attribution/attribution_sdk.h"

namespace tavrik {

/// Which kind of phone the phone edition stands for. It is of the Android kind; tests switch to the other.
enum class AttributionPlatform { Android, IOS };

/// Tells the attribution service of installs, launches, the user and a few product events, once the user has consented.
/// It wakes in the bootstrap scene and stays; Studio has none, and the web player does not start it. Each static
/// operation does nothing without it.
class AttributionController : public Component, private IAttributionConversionData {
public:
    static constexpr int ATTAuthorizationTimeoutSeconds = 60;
    static constexpr int ValidAttributionRequestResponseStatusCode = 200;

    static void Describe(Fields<AttributionController>& fields);

    static inline Ref<AttributionController> instance;
    static inline bool isSdkRunning = false;
    static inline const std::map<std::string, std::string> defaultEventValues;
    static inline AttributionPlatform platform = AttributionPlatform::Android;
    /// A link value that the service resolved, on a phone whose links do not come through the system.
    static inline Event<const std::string&> OnDeepLinkValue;

    /// Throws when it has already started.
    static void StartSDK();
    /// Dropped, with a line in the log, until the SDK runs.
    static void SendEvent(const std::string& eventName,
                          const std::optional<std::map<std::string, std::string>>& values = std::nullopt);
    static void EnablePartnerSharing();
    static void DisablePartnerSharing();
    /// Empty without a controller.
    static std::string AppId();
    /// The installation's id at the service; empty until the SDK has started once on this device.
    static std::string AttributionId();
    /// Throws when the SDK runs. Nothing calls it on these devices.
    static void WaitForATTAuthorization();

    void SetCUID(const std::string& userId);
    AttributionSdk& Sdk() { return *sdk; }
    /// For tests: takes in what the service would raise.
    void OnDeepLinkReceived(const AttributionDeepLink* link);
    void AttributionOnRequestResponse(const AttributionResponse* response);

private:
    void OnWake() override;
    void OnDestroy() override;
    static void SetExcludedPartners(const std::string& line, std::vector<std::string> partners);
    static Task<> SendAttributionIdToBackEnd();

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    std::string configName = "config/attribution";
    std::shared_ptr<const AttributionConfig> config;
    std::unique_ptr<AttributionSdk> sdk;
};

}  // namespace tavrik
