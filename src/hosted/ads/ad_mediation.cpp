/*
 * Loads one rewarded video at a time from the ads service, hands it to the presenter and reports
 * its end. Load fills ready, ShowRewardedVideo takes the ad out of it, and Complete posts how the
 * viewing went and raises the closing events. FetchPlacements and Load both pass placement records
 * through KeepPlacement into one map, which the cap and reward lookups read. A user id and Init
 * may come in either order, and the placements are fetched once both are there.
 */
#include "hosted/ads/ad_mediation.h"

#include "engine/io/json.h"
#include "engine/net/http.h"

namespace tavrik {

namespace {

constexpr double RequestTimeoutSeconds = 30;

}  // namespace

std::string AdInfo::ToText() const {
    return "{adId: " + adId + ", placement: " + placement + ", seconds: " + std::to_string(durationSeconds) + "}";
}

// A placement without a reward name, such as the one PlacementRecord makes up, prints its name
// alone. Otherwise 5 gems with 3 ads per 60 minutes, all shown, give {name: menu, reward: 5 gems,
// cap: 3 in 60 min, shown: 3, capped}.
std::string AdPlacementInfo::ToText() const {
    if (rewardName.empty()) {
        return "{name: " + name + "}";
    }
    return "{name: " + name + ", reward: " + std::to_string(rewardAmount) + " " + rewardName + ", cap: " +
           (capLimit == 0 ? std::string("none")
                          : std::to_string(capLimit) + " in " + std::to_string(capPeriodMinutes) + " min") +
           ", shown: " + std::to_string(shown) + (isCapped ? ", capped}" : "}");
}

std::string AdError::ToText() const {
    return "{status: " + std::to_string(statusCode) + ", description: " + description + "}";
}

// The request paths are appended to the root URL as they are, so it must end with a slash. The
// token source is called anew for each request, so a renewed token is used from the next one on.
AdMediation::AdMediation(std::string root, std::function<std::string()> tokens)
    : rootUrl(std::move(root)), tokenSource(std::move(tokens)) {}

void AdMediation::Init(std::string key) {
    if (std::exchange(isInitialized, true)) {
        throw std::logic_error("The ads client is initialised already");
    }
    appKey = std::move(key);
    if (!userId.empty()) {
        RefreshPlacements();
    }
    OnInitialized();
}

void AdMediation::SetUserId(std::string id) {
    if (id == userId) {
        return;
    }
    userId = std::move(id);
    // Caps and counts belong to one user, so the old user's records go before the new ones are
    // asked for.
    placements.clear();
    if (isInitialized && !userId.empty()) {
        RefreshPlacements();
    }
}

std::optional<AdPlacementInfo> AdMediation::GetPlacementInfo(const std::string& placement) const {
    const auto found = placements.find(placement);
    return found == placements.end() ? std::nullopt : std::optional(found->second);
}

AdPlacementInfo AdMediation::PlacementRecord(const std::string& placement) const {
    return GetPlacementInfo(placement).value_or(AdPlacementInfo{.name = placement});
}

bool AdMediation::IsPlacementCapped(const std::string& placement) const {
    const auto found = placements.find(placement);
    return found != placements.end() && found->second.isCapped;
}

void AdMediation::RefreshPlacements() {
    fetchingPlacements = FetchPlacements();
}

void AdMediation::KeepPlacement(const Json& record) {
    // The fields are read before the map is touched, so a missing or mistyped one throws and
    // leaves the stored record as it was.
    AdPlacementInfo info{.name = record.at("name").get<std::string>(),
                         .rewardName = record.at("rewardName").get<std::string>(),
                         .rewardAmount = record.at("rewardAmount").get<int>(),
                         .capLimit = record.at("capLimit").get<int>(),
                         .capPeriodMinutes = record.at("capPeriodMinutes").get<int>(),
                         .shown = record.at("shown").get<int>(),
                         .isCapped = record.at("isCapped").get<bool>()};
    placements[info.name] = std::move(info);
}

Task<> AdMediation::FetchPlacements() {
    const HttpResponse response =
        co_await Http::Send({.method = "GET",
                             .url = rootUrl + "ads/v1/placements",
                             .headers = {{"Authorization", "Bearer " + tokenSource()}, {"X-Ads-App-Key", appKey}},
                             .timeoutSeconds = RequestTimeoutSeconds});
    if (!response.IsValid()) {
        // The placements stay as the last answer had them; a load tells them again.
        co_return;
    }
    try {
        const Json answer = ParseJson(response.body, "the ad placements");
        for (const Json& record : answer.at("placements")) {
            KeepPlacement(record);
        }
    } catch (const std::exception&) {
        co_return;
    }
    OnPlacementsUpdated();
}

std::string AdMediation::RequestBody(const std::string& placement) const {
    // Started as an object so that an empty map is sent as {}; a default Json would go out as
    // null.
    Json meta = Json::object();
    for (const auto& [key, value] : metaData) {
        meta[key] = value;
    }
    Json parameters = Json::object();
    for (const auto& [key, value] : serverParameters) {
        parameters[key] = value;
    }
    return Json({{"placement", placement},
                 {"userId", userId},
                 {"metaData", meta},
                 {"consent", consent},
                 {"serverParameters", parameters}})
        .dump();
}

void AdMediation::LoadRewardedVideo(std::string placement) {
    // A load asked for while another runs is dropped, its placement too, so two answers can't
    // compete for ready.
    if (!loading.IsRunning()) {
        loading = Load(std::move(placement));
    }
}

Task<> AdMediation::Load(std::string placement) {
    // The ad of an earlier load is given up here, so none is available until this load is filled.
    ready.reset();
    const HttpResponse response = co_await Http::Send({.method = "POST",
                                                       .url = rootUrl + "ads/v1/loads",
                                                       .headers = {{"Authorization", "Bearer " + tokenSource()},
                                                                   {"Content-Type", "application/json"},
                                                                   {"X-Ads-App-Key", appKey}},
                                                       .body = RequestBody(placement),
                                                       .timeoutSeconds = RequestTimeoutSeconds});
    if (!response.IsValid()) {
        OnAdLoadFailed(AdError{response.statusCode, response.error.empty() ? response.body : response.error});
        co_return;
    }
    try {
        const Json answer = ParseJson(response.body, "the ad's answer");
        // Read before the fill is looked at, so a refused load still brings the placement's counts
        // and cap up to date.
        if (answer.contains("placementInfo")) {
            KeepPlacement(answer.at("placementInfo"));
            OnPlacementsUpdated();
        }
        // An answer without "filled" counts as no fill. The error then carries the answer's own
        // status, such as 200, as the request itself went through.
        if (!answer.value("filled", false)) {
            OnAdUnavailable();
            OnAdLoadFailed(AdError{response.statusCode, answer.value("capped", false)
                                                            ? "The placement has had its ads for now"
                                                            : "No ad to show"});
            co_return;
        }
        ready = AdInfo{.adId = answer.at("adId").get<std::string>(),
                       .placement = placement,
                       .durationSeconds = answer.at("durationSeconds").get<int>()};
    } catch (const std::exception& error) {
        OnAdLoadFailed(AdError{response.statusCode, error.what()});
        co_return;
    }
    OnAdAvailable(*ready);
    OnAdReady(*ready);
}

void AdMediation::ShowRewardedVideo(std::string placement) {
    if (!ready || !presenter) {
        // No request was made, so the status is 0. When only the presenter is missing, the loaded
        // ad stays ready for a later try.
        OnAdShowFailed(AdError{0, ready ? "Nothing can show an ad" : "No ad is loaded"},
                       AdInfo{.placement = placement});
        return;
    }
    // Taken out before it is shown, so one load serves one showing. The ad then carries the
    // placement it is shown for, by which Complete looks up the reward.
    AdInfo ad = *std::exchange(ready, std::nullopt);
    ad.placement = placement;
    OnAdOpened(ad);
    presenter(ad, [this, self = Ref<AdMediation>(this), ad](bool watchedToTheEnd) {
        if (self) {
            completing = Complete(ad, watchedToTheEnd);
        }
    });
}

Task<> AdMediation::Complete(AdInfo ad, bool watchedToTheEnd) {
    const HttpResponse response = co_await Http::Send({.method = "POST",
                                                       .url = rootUrl + "ads/v1/loads/" + ad.adId,
                                                       .headers = {{"Authorization", "Bearer " + tokenSource()},
                                                                   {"Content-Type", "application/json"},
                                                                   {"X-Ads-App-Key", appKey}},
                                                       .body = Json({{"rewarded", watchedToTheEnd}}).dump(),
                                                       .timeoutSeconds = RequestTimeoutSeconds});
    // Stays false when the request fails, the body can't be parsed or the field is missing, so a
    // reward needs the service's plain yes. OnAdClosed follows in these cases too, and comes after
    // OnAdRewarded when there is one.
    bool isRewarded = false;
    if (response.IsValid()) {
        try {
            isRewarded = ParseJson(response.body, "the ad's end").value("rewarded", false);
        } catch (const std::exception&) {
            isRewarded = false;
        }
    }
    if (isRewarded) {
        OnAdRewarded(PlacementRecord(ad.placement), ad);
    }
    OnAdClosed(ad);
}

}  // namespace tavrik
