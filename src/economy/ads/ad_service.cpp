/*
 * Plays rewarded video ads and reports ad views to the economy. The controller turns nine events
 * of the ads client into two, one for loading and one for playback, and a flow begun by
 * PlayRewardAds listens to both until EndFlow. The flow goes from LoadAd through the Ready state
 * to PlayAd, and a Rewarded event grants the reward. Two timed waits end a flow whose answer stays
 * away. AdService::Initialize has to come first, since it makes the controller and starts the
 * client; loads asked for before the client is ready wait in a queue.
 */
#include "economy/ads/ad_service.h"

#include "backend/accounts/authenticator.h"
#include "backend/rest/http_request_handler.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "core/preferences/preference_utils.h"
#include "economy/wallet/economy_records.h"
#include "economy/wallet/economy_service.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

const char* TextOf(bool value) {
    return value ? AdService::trueString : AdService::falseString;
}

// PostInGameAdsView fills this by position, with the creator first, while its own parameters begin
// with the game. All three are strings, so the compiler would not notice a swap.
struct InGameAdViewsRequest {
    std::string creatorUserId;
    std::string gameId;
    std::string sourceId;
    TAVRIK_RECORD(creatorUserId, gameId, sourceId)
};

}  // namespace

TAVRIK_REGISTER(AdConfig);

void MediationSettings::Describe(Fields<MediationSettings>& fields) {
    fields.Add("AndroidAppKey", &MediationSettings::AndroidAppKey);
}

void AdConfig::Describe(Fields<AdConfig>& fields) {
    fields.Add("MediationSettings", &AdConfig::MediationSettings);
    fields.Add("IsAdMediationTestSuiteEnabled", &AdConfig::IsAdMediationTestSuiteEnabled);
    fields.Add("IsAdapterDebuggingEnabled", &AdConfig::IsAdapterDebuggingEnabled);
}

// The static local keeps the loaded settings alive, so the reference stays good and later calls
// load nothing.
const AdConfig& AdConfig::Instance() {
    static const auto config = ResourceSet::App().Load<AdConfig>(ResourcesPath);
    return *config;
}

// Each handler is added under this object as its key, which is how the destructor finds them
// again. The handlers copy the two local lambdas, because those are gone once the constructor
// returns.
RewardedVideoAdController::RewardedVideoAdController(AdService& owner) : service(&owner) {
    AdMediation& sdk = service->Sdk();
    const auto loading = [this](VideoAdLoadingStatus status, const AdInfo& info, std::optional<AdError> error) {
        OnAdLoadingStateUpdate(VideoAdLoadingState{.LoadingStatus = status, .Info = info, .Error = std::move(error)});
    };
    const auto playback = [this](VideoAdPlaybackStatus status, const AdInfo& info, AdPlacementInfo placement,
                                 std::optional<AdError> error) {
        OnAdPlaybackStateUpdate(VideoAdPlaybackState{
            .PlaybackStatus = status, .Info = info, .Placement = std::move(placement), .Error = std::move(error)});
    };
    sdk.OnAdAvailable.Add(this, [loading](const AdInfo& info) {
        Logging::Log("[AdService][RewardedVideos] Ad available! Info: " + info.ToText(), LogLevel::Debug);
        loading(VideoAdLoadingStatus::Available, info, std::nullopt);
    });
    sdk.OnAdUnavailable.Add(this, [loading] {
        Logging::Log("[AdService][RewardedVideos] Ad unavailable", LogLevel::Debug);
        loading(VideoAdLoadingStatus::Unavailable, {}, std::nullopt);
    });
    sdk.OnAdReady.Add(this, [loading](const AdInfo& info) {
        Logging::Log("[AdService][RewardedVideos] Ad ready! Info: " + info.ToText(), LogLevel::Debug);
        loading(VideoAdLoadingStatus::Ready, info, std::nullopt);
    });
    // Of the four loading events only this one carries an error, so OnLoadingState recognises a
    // failed load by HasError and needs no branch for LoadingFailed.
    sdk.OnAdLoadFailed.Add(this, [loading](const AdError& error) {
        Logging::Log("[AdService][RewardedVideos] Ad load failed! Error: " + error.ToText(), LogLevel::Debug);
        loading(VideoAdLoadingStatus::LoadingFailed, {}, error);
    });
    sdk.OnAdOpened.Add(this, [playback](const AdInfo& info) {
        Logging::Log("[AdService][RewardedVideos] Ad opened! Info: " + info.ToText(), LogLevel::Debug);
        playback(VideoAdPlaybackStatus::Opened, info, {}, std::nullopt);
    });
    sdk.OnAdClosed.Add(this, [playback](const AdInfo& info) {
        Logging::Log("[AdService][RewardedVideos] Ad closed! Info: " + info.ToText(), LogLevel::Debug);
        playback(VideoAdPlaybackStatus::Closed, info, {}, std::nullopt);
    });
    sdk.OnAdShowFailed.Add(this, [playback](const AdError& error, const AdInfo& info) {
        Logging::Log(
            "[AdService][RewardedVideos] Ad show failed! Error: " + error.ToText() + "; Info: " + info.ToText(),
            LogLevel::Debug);
        playback(VideoAdPlaybackStatus::PlaybackFailed, info, {}, error);
    });
    sdk.OnAdRewarded.Add(this, [playback](const AdPlacementInfo& placement, const AdInfo& info) {
        Logging::Log(
            "[AdService][RewardedVideos] Ad rewarded! Placement: " + placement.ToText() + "; Info: " + info.ToText(),
            LogLevel::Debug);
        playback(VideoAdPlaybackStatus::Rewarded, info, placement, std::nullopt);
    });
    // A click is passed on to listeners, but OnPlaybackState has no branch for it, so it neither
    // ends the flow nor earns the reward.
    sdk.OnAdClicked.Add(this, [playback](const AdPlacementInfo& placement, const AdInfo& info) {
        Logging::Log(
            "[AdService][RewardedVideos] Ad clicked! Placement: " + placement.ToText() + "; Info: " + info.ToText(),
            LogLevel::Debug);
        playback(VideoAdPlaybackStatus::Clicked, info, placement, std::nullopt);
    });
}

// The client belongs to the service and outlives this controller, so handlers left in it would
// call into a destroyed object.
RewardedVideoAdController::~RewardedVideoAdController() {
    if (service) {
        AdMediation& sdk = service->Sdk();
        sdk.OnAdAvailable.RemoveAll(this);
        sdk.OnAdUnavailable.RemoveAll(this);
        sdk.OnAdReady.RemoveAll(this);
        sdk.OnAdLoadFailed.RemoveAll(this);
        sdk.OnAdOpened.RemoveAll(this);
        sdk.OnAdClosed.RemoveAll(this);
        sdk.OnAdShowFailed.RemoveAll(this);
        sdk.OnAdRewarded.RemoveAll(this);
        sdk.OnAdClicked.RemoveAll(this);
    }
}

bool RewardedVideoAdController::IsAdAvailable() const {
    return service->Sdk().IsRewardedVideoAvailable();
}

// Handlers and the time limit are in place before LoadAd, so that even an answer given during that
// call finds them. The limit also covers the time that the load spends waiting for the client to
// start.
void RewardedVideoAdController::PlayRewardAds(Handler<> reward, const std::string& placement) {
    if (isPlayingAd) {
        return;
    }
    grantReward = std::move(reward);
    currentPlacement = placement;
    isPlayingAd = true;
    isRewarded = false;
    // The new number goes to LimitLoad, and it makes waits left from earlier flows harmless.
    ++flow;
    OnAdLoadingStateUpdate.Add(this, &RewardedVideoAdController::OnLoadingState);
    OnAdPlaybackStateUpdate.Add(this, &RewardedVideoAdController::OnPlaybackState);
    loadLimit = LimitLoad(flow);
    LoadAd(placement);
}

// The user and privacy choices are sent again before each load, so a change since the last ad
// counts. The placement is copied into the handler, which may run long after this call returns.
void RewardedVideoAdController::LoadAd(const std::string& placement) {
    Logging::Log("[AdService][RewardedVideos] Loading Ad...", LogLevel::Debug);
    service->UpdateUserInfo();
    service->CallWhenSdkIsInitialized({this, [this, placement] { service->Sdk().LoadRewardedVideo(placement); }});
}

void RewardedVideoAdController::PlayAd(const std::string& placement) {
    Logging::Log("[AdService][RewardedVideos] Playing Ad (Placement: " + placement + ")...", LogLevel::Debug);
    service->Sdk().ShowRewardedVideo(placement);
}

bool RewardedVideoAdController::IsPlacementCapped(const std::string& placement) const {
    return service->Sdk().IsPlacementCapped(placement);
}

void RewardedVideoAdController::SetServerParameters(const std::map<std::string, std::string>& parameters) {
    service->Sdk().SetServerParameters(parameters);
}

void RewardedVideoAdController::ClearServerParameters() {
    service->Sdk().ClearServerParameters();
}

void RewardedVideoAdController::OnLoadingState(const VideoAdLoadingState& state) {
    loadLimit.Stop();
    if (state.HasError()) {
        EndFlow();
        ShowPlaybackError();
    } else if (state.LoadingStatus == VideoAdLoadingStatus::Ready) {
        // The loading state names no placement, so the one kept by PlayRewardAds is used.
        PlayAd(currentPlacement);
    } else if (state.LoadingStatus == VideoAdLoadingStatus::Unavailable) {
        // Without an ad, the flow ends here, or it would wait for ever and refuse every later ad.
        EndFlow();
        ShowPlaybackError();
    }
}

// The reward may come before or after the close. If the ad closes first, the flow stays open for
// WaitForRewardedEventTimeOut: with 5 seconds, a reward 2 seconds after the close is granted,
// while one after 6 finds the flow ended and nobody listening.
void RewardedVideoAdController::OnPlaybackState(const VideoAdPlaybackState& state) {
    if (state.HasError() || state.PlaybackStatus == VideoAdPlaybackStatus::PlaybackFailed) {
        ShowPlaybackError();
        EndFlow();
    } else if (state.PlaybackStatus == VideoAdPlaybackStatus::Rewarded) {
        // The flow still counts as playing while the callback runs, so a PlayRewardAds call made
        // inside the callback is ignored.
        GrantReward();
        EndFlow();
    } else if (state.PlaybackStatus == VideoAdPlaybackStatus::Closed) {
        if (isRewarded) {
            EndFlow();
        } else {
            closeWait = WaitForReward(flow);
        }
    }
}

// Ends the flow without a reward if none came in time. The number is compared because a newer flow
// may have begun: a wait from flow 3 does nothing once flow 4 runs.
Task<> RewardedVideoAdController::WaitForReward(int waitedFlow) {
    co_await RealSeconds(WaitForRewardedEventTimeOut);
    if (waitedFlow == flow) {
        EndFlow();
    }
}

Task<> RewardedVideoAdController::LimitLoad(int waitedFlow) {
    co_await RealSeconds(LoadTimeOut);
    // The number alone is not enough, since it stays the same after a flow ends until the next
    // begins. Without isPlayingAd, a flow already over could still report an error.
    if (waitedFlow == flow && isPlayingAd) {
        Logging::LogError("[AdService][RewardedVideos] The ad did not load in time");
        EndFlow();
        ShowPlaybackError();
    }
}

// Grants at most once in a flow; PlayRewardAds clears isRewarded for the next. With an empty
// handler nothing is called or logged, but the flow still counts as rewarded.
void RewardedVideoAdController::GrantReward() {
    if (isRewarded) {
        return;
    }
    if (grantReward) {
        grantReward();
        TavrikAnalytics::LogParameterEvent("premium_item_adreward_successful", {{"gameId", currentPlacement}});
    }
    isRewarded = true;
    grantReward = {};
}

// May be called repeatedly, as only the first call in a flow has an effect. Removing the handlers
// matters: otherwise a Ready event from a plain LoadAd would start playing an ad that no flow
// asked for.
void RewardedVideoAdController::EndFlow() {
    if (!isPlayingAd) {
        return;
    }
    isPlayingAd = false;
    closeWait.Stop();
    loadLimit.Stop();
    OnAdLoadingStateUpdate.RemoveAll(this);
    OnAdPlaybackStateUpdate.RemoveAll(this);
}

void RewardedVideoAdController::ShowPlaybackError() {
    MessageBroker::Instance().Publish(AdPlaybackErrorEvent{});
}

// Makes the client but does not start it; Initialize does that. The token is given as a function,
// so the client can ask for the current one instead of keeping the one from this moment.
AdService::AdService() {
    if (instance) {
        throw std::logic_error("There is already an instance of AdService");
    }
    instance = this;
    sdk = std::make_unique<AdMediation>(WebConstants::RootURL(), [] { return Authenticator::AuthToken(); });
}

AdService::~AdService() {
    Shutdown();
}

// RewardedVideoAds() may be used only after this, because the controller does not exist before.
// The handler for OnInitialized is added before StartSdk, so the client's answer cannot be missed.
void AdService::Initialize(const AdConfig& config) {
    if (std::exchange(isInitialized, true)) {
        return;
    }
    Logging::Log("[AdService] Initializing...", LogLevel::Debug);
    adMediationAppKey = config.MediationSettings.AndroidAppKey;
    // The presenter is looked up when an ad is to be shown, so the app may set it after this call.
    // Without one, the ad is closed at once with false, and the client is not left waiting.
    sdk->SetPresenter([](const AdInfo& ad, std::function<void(bool)> closed) {
        if (presenter) {
            presenter(ad, std::move(closed));
        } else {
            closed(false);
        }
    });
    sdk->OnInitialized.Add(this, &AdService::OnSdkInitialized);
    rewardedVideoAds = std::make_unique<RewardedVideoAdController>(*this);
    StartSdk();
}

void AdService::StartSdk() {
    switch (sdkInitializationStatus) {
        case SdkInitStatus::Initializing:
            Logging::LogError("[AdService] AdMediation SDK is still initializing!");
            return;
        case SdkInitStatus::Ready: {
            const Event<> waiting = std::exchange(sdkInitializationCallback, {});
            waiting();
            return;
        }
        case SdkInitStatus::Uninitialized:
            // Set before Init, because an answer during Init sets Ready, and a later assignment
            // would overwrite it. The user and privacy choices also go in before the start.
            sdkInitializationStatus = SdkInitStatus::Initializing;
            UpdateUserInfo();
            Logging::Log("[AdService] Initializing AdMediation SDK...", LogLevel::Debug);
            sdk->Init(adMediationAppKey);
            return;
    }
}

void AdService::OnSdkInitialized() {
    sdkInitializationStatus = SdkInitStatus::Ready;
    Logging::Log("[AdService] AdMediation SDK initialized", LogLevel::Debug);
    // The status is already Ready and the list is moved out before it runs. A callback that calls
    // CallWhenSdkIsInitialized is therefore run at once and does not change the list being walked.
    const Event<> waiting = std::exchange(sdkInitializationCallback, {});
    waiting();
}

// The callback runs inside this call when the client is ready, and otherwise later from
// OnSdkInitialized, so callers must cope with both.
void AdService::CallWhenSdkIsInitialized(Handler<> callback) {
    if (sdkInitializationStatus == SdkInitStatus::Ready) {
        callback();
        return;
    }
    sdkInitializationCallback.Add(callback);
}

void AdService::PrepareAdPlayback(Handler<> callback) {
    UpdateUserInfo();
    CallWhenSdkIsInitialized(std::move(callback));
}

std::optional<AdPlacementInfo> AdService::GetPlacementInfo(const std::string& placement) const {
    return sdk->GetPlacementInfo(placement);
}

// Anyone whose age is not validated is treated as a child: the four child keys and do_not_sell
// become "true", and consent is false whatever the stored choices say.
void AdService::UpdateUserInfo() {
    using namespace TavrikPreferenceUtils;
    Logging::Log("[AdService] Updating user info...", LogLevel::Debug);
    const std::string userId = Authenticator::HasUser() ? Authenticator::CurrentUser.id : "";
    sdk->SetUserId(userId);
    const bool isAdult = GetAgeValidationStatus() == AgeGateStatus::Validated;
    for (const char* key : {IsChildDirected, IsDeviceIdOptOut, GoogleFamilySelfCertifiedSdks, EngineAdsCoppa}) {
        sdk->SetMetaData(key, TextOf(!isAdult));
    }
    // An adult's data may be sold only if the opt-out is off and the sharing status is exactly 1;
    // a status of 0, for example, gives "true" here.
    const bool doNotSell = !isAdult || IsDoNotSellMyDataEnabled() || ShareWithThirdPartiesLimitedLocationStatus() != 1;
    sdk->SetMetaData(DoNotSell, TextOf(doNotSell));
    const bool consent = isAdult && GDPRValidationStatus() == 1;
    sdk->SetConsent(consent);
    Logging::Log("[AdService][User] ID: " + userId, LogLevel::Debug);
    Logging::Log(std::string("[AdService][User] Is Adult: ") + TextOf(isAdult), LogLevel::Debug);
    Logging::Log(std::string("[AdService][User] Do Not Sell My Data: ") + TextOf(doNotSell), LogLevel::Debug);
    Logging::Log(std::string("[AdService][User] GDPR Consent: ") + TextOf(consent), LogLevel::Debug);
}

void AdService::PostInGameAdsView(std::string gameId, std::string creatorId, std::string sourceId) {
    if (creatorId.empty() || creatorId == Authenticator::CurrentUser.id) {
        return;
    }
    posting = PostAdView(ToJsonText(InGameAdViewsRequest{creatorId, gameId, sourceId}));
}

// The body is taken by value, so the coroutine owns it across the wait. A failed report is logged
// and not sent again.
Task<> AdService::PostAdView(std::string body) {
    const HttpResponse response = co_await HttpRequestHandler::PostAsync(
        body, WebConstants::ECONOMY_URL() + WebConstants::InGameAdsView, EconomyService::GetJsonAuthHeader());
    Logging::Log(Format("[AdService] {0}; Response: {1}", "PostInGameAdsView", response.ToText()), LogLevel::Debug);
    if (!response.IsValid()) {
        Logging::LogCrashReportException(Format("{0} failed. Reason: {1}", "PostInGameAdsView", response.ToText()));
    }
}

// Only writes to the log whether the client has started; it changes nothing.
void AdService::ValidateAdMediationIntegration() {
    Logging::Log("[AdService] Validating AdMediation integration...", LogLevel::Debug);
    Logging::Log(Format("[AdService] Ads client started: {0}", TextOf(sdk->IsInitialized())), LogLevel::Debug);
}

// The controller goes first, while the client still exists, because its destructor removes
// handlers from it. A second call, such as the destructor's, finds nothing left to reset.
void AdService::Shutdown() {
    Logging::Log("[AdService] Shutting down...", LogLevel::Debug);
    rewardedVideoAds.reset();
}

}  // namespace tavrik
