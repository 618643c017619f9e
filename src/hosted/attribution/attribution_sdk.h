#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// What the attribution service made of the link, if any, that led to this launch.
struct AttributionDeepLink {
    enum class Status { Found, NotFound, Error };
    enum class Error { None, Timeout, Network, HttpStatusCode, Unexpected };

    Status status = Status::NotFound;
    Error error = Error::None;
    std::string deepLinkValue;  ///< Only when found.
    int httpStatusCode = 0;     ///< Of an HttpStatusCode error.

    /// Such as {"status":"FOUND","deepLinkValue":"game/sky-steps"}, for logs.
    std::string ToText() const;
    /// Reads what `ToText` writes; nothing for anything else.
    static std::optional<AttributionDeepLink> FromText(std::string_view text);
    std::string ErrorText() const;
};

/// The answer to one of the client's requests: 0 when none came.
struct AttributionResponse {
    int statusCode = 0;
    std::string description;
};

/// Hears what the service attributed the launch to.
class IAttributionConversionData {
public:
    virtual ~IAttributionConversionData() = default;
    /// Of the install, as JSON.
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    /// Of a later launch, as JSON.
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The client of the attribution service (`attribution/v1/` of the backend). The installation is a random id, made at
/// the first start and kept in `attribution/installation.json`; the client keeps its own log in `attribution/sdk.log`.
/// Nothing is sent before `StartSDK`: what is set before is sent with the launch. Requests go one at a time, in order;
/// one that fails is logged and dropped. The dev key goes only into the requests' header, never into a log or file.
class AttributionSdk : public Object {
public:
    static constexpr double DeepLinkTimeoutSeconds = 10;
    static constexpr const char* KeyHeader = "X-Attribution-Key";
    static constexpr const char* FolderName = "attribution";

    /// `platformAppId` is how the device knows the app, used when `InitSDK` is given none.
    AttributionSdk(std::string rootUrl, std::string dataFolder, std::string platformAppId);

    void SetIsDebug(bool isDebug);
    bool IsDebug() const { return isDebug; }
    /// Throws when called a second time.
    void InitSDK(std::string devKey, std::string appId, IAttributionConversionData* receiver);
    /// Reports the launch. Throws before `InitSDK` and when called a second time.
    void StartSDK();
    bool IsStarted() const { return isStarted; }

    void SetCustomerUserId(std::string id);
    void SendEvent(std::string name, std::map<std::string, std::string> values);
    /// The partners that may not receive this installation's data; one empty name excludes none.
    void SetSharingFilterForPartners(std::vector<std::string> partners);
    /// Empty until the SDK has started once on this device.
    std::string GetAttributionId() const;
    const std::string& AppId() const { return appId; }
    /// A device that asks for tracking authorisation would wait this long for it before the launch; this one asks
    /// nobody. Throws once started.
    void WaitForATTUserAuthorization(double seconds);
    double AuthorizationWaitSeconds() const { return authorizationWaitSeconds; }

    /// Writes a line to the client's own log.
    void Log(std::string_view tag, std::string_view text);
    std::string LogPath() const;

    /// After the launch's answer, or its failure.
    Event<const AttributionDeepLink&> OnDeepLinkReceived;
    /// After each request.
    Event<const AttributionResponse&> OnRequestResponse;

private:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        bool isLaunch = false;
    };

    std::string Folder() const;
    void Enqueue(Request request);
    Task<> SendQueue();
    Task<> Send(Request request);
    void ConcludeLaunch(int statusCode, const std::string& error, const std::string& body);
    void UpdateInstallation(std::string body);
    std::string LoadOrMakeInstallation();
    void MarkLaunched();

    std::string rootUrl;
    std::string dataFolder;
    std::string platformAppId;
    std::string devKey;
    std::string appId;
    IAttributionConversionData* receiver = nullptr;
    bool isDebug = false;
    bool isInitialized = false;
    bool isStarted = false;
    bool hasLaunchedBefore = false;
    double authorizationWaitSeconds = 0;
    std::string installationId;
    std::string customerUserId;
    std::vector<std::string> excludedPartners;
    std::deque<Request> queue;
    Task<> sending;
};

}  // namespace tavrik
