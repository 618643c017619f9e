#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/io/json.h"
#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// One ad that the ads service has filled.
struct AdInfo {
    std::string adId;
    std::string placement;
    int durationSeconds = 0;

    std::string ToText() const;
};

/// A placement as the ads service keeps it for this user: what a watched ad of it rewards, and how many ads it hands
/// out in a period.
struct AdPlacementInfo {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
    int capLimit = 0;  ///< No cap when 0.
    int capPeriodMinutes = 0;
    int shown = 0;  ///< Ads handed to this user in the cap's current period.
    bool isCapped = false;

    std::string ToText() const;
};

struct AdError {
    int statusCode = 0;  ///< Of the service's answer; 0 when none came.
    std::string description;

    std::string ToText() const;
};

/// The client of the rewarded-video ads service (`ads/v1/` of the backend). A load is told the user, the metadata and
/// the consent, and is filled with one ad or not; the app's presenter shows the ad, and its end is reported, which the
/// service alone decides to reward. Everything happens on the main thread; each step raises one of the events.
class AdMediation : public Object {
public:
    /// Shows an ad over the whole screen, and calls back once it is closed, telling whether it ran to its end.
    using Presenter = std::function<void(const AdInfo& ad, std::function<void(bool watchedToTheEnd)> closed)>;

    AdMediation(std::string rootUrl, std::function<std::string()> tokenSource);

    /// Throws when called a second time. The app key goes only into requests, never into a log.
    void Init(std::string appKey);
    bool IsInitialized() const { return isInitialized; }
    /// A new user's placements are fetched again.
    void SetUserId(std::string id);
    void SetMetaData(const std::string& key, const std::string& value) { metaData[key] = value; }
    void SetConsent(bool hasConsent) { consent = hasConsent; }
    /// Sent with every later load, and kept by the service beside it.
    void SetServerParameters(std::map<std::string, std::string> parameters) {
        serverParameters = std::move(parameters);
    }
    void ClearServerParameters() { serverParameters.clear(); }
    void SetPresenter(Presenter shows) { presenter = std::move(shows); }

    void LoadRewardedVideo(std::string placement);
    bool IsRewardedVideoAvailable() const { return ready.has_value(); }
    void ShowRewardedVideo(std::string placement);

    /// As the service last told it: fetched for each user, and again with each load's answer. None for a placement
    /// that the service does not keep.
    std::optional<AdPlacementInfo> GetPlacementInfo(const std::string& placement) const;
    /// Whether a load of the placement would be refused for now. A capped load is answered with no fill.
    bool IsPlacementCapped(const std::string& placement) const;
    /// Asks the service for this user's placements; `OnPlacementsUpdated` tells when they have come.
    void RefreshPlacements();

    Event<> OnInitialized;
    Event<const AdInfo&> OnAdAvailable;
    Event<> OnAdUnavailable;
    Event<const AdInfo&> OnAdReady;
    Event<const AdError&> OnAdLoadFailed;
    Event<const AdInfo&> OnAdOpened;
    Event<const AdInfo&> OnAdClosed;
    Event<const AdError&, const AdInfo&> OnAdShowFailed;
    /// With the placement's record; one the service does not keep has its name alone.
    Event<const AdPlacementInfo&, const AdInfo&> OnAdRewarded;
    Event<const AdPlacementInfo&, const AdInfo&> OnAdClicked;
    Event<> OnPlacementsUpdated;

private:
    Task<> Load(std::string placement);
    Task<> Complete(AdInfo ad, bool watchedToTheEnd);
    Task<> FetchPlacements();
    AdPlacementInfo PlacementRecord(const std::string& placement) const;
    void KeepPlacement(const Json& record);
    std::string RequestBody(const std::string& placement) const;

    std::string rootUrl;
    std::function<std::string()> tokenSource;
    std::string appKey;
    bool isInitialized = false;
    std::string userId;
    std::map<std::string, std::string> metaData;
    std::map<std::string, std::string> serverParameters;
    bool consent = false;
    Presenter presenter;
    std::optional<AdInfo> ready;
    std::map<std::string, AdPlacementInfo> placements;
    TaskHandle fetchingPlacements;
    TaskHandle loading;
    TaskHandle completing;
};

}  // namespace tavrik
