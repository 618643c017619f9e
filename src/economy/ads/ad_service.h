#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/object/event.h"
#include "engine/templates/resources.h"
#include "hosted/ads/ad_mediation.h"

namespace tavrik {

template <class T>
class Fields;

/// The ads client's own settings.
struct MediationSettings {
    static void Describe(Fields<MediationSettings>& fields);

    std::string AndroidAppKey;  ///< Names the app to the ads service.
};

/// The ads' settings: `content/config/ad_config.xml`. The app key is the account's, set for each build.
class AdConfig : public ConfigAsset {
public:
    static constexpr const char* AdsPlacementForCreatorAds = "CreatorAds";
    static constexpr const char* AdsPlacementForSuperLike = "DefaultRewardedVideo";
    static constexpr const char* ResourcesPath = "config/ad_config";

    static void Describe(Fields<AdConfig>& fields);
    /// Loaded on first use.
    static const AdConfig& Instance();

    tavrik::MediationSettings MediationSettings;
    bool IsAdMediationTestSuiteEnabled = false;
    bool IsAdapterDebuggingEnabled = false;
};

enum class VideoAdLoadingStatus { Undefined, Available, Unavailable, Ready, LoadingFailed };
enum class VideoAdPlaybackStatus { Undefined, Opened, Closed, PlaybackFailed, Clicked, Rewarded };

struct VideoAdLoadingState {
    VideoAdLoadingStatus LoadingStatus = VideoAdLoadingStatus::Undefined;
    AdInfo Info;
    std::optional<AdError> Error;
    bool HasError() const { return Error.has_value(); }
};

struct VideoAdPlaybackState {
    VideoAdPlaybackStatus PlaybackStatus = VideoAdPlaybackStatus::Undefined;
    AdInfo Info;
    AdPlacementInfo Placement;
    std::optional<AdError> Error;
    bool HasError() const { return Error.has_value(); }
};

using VideoAdLoadingEvent = Event<const VideoAdLoadingState&>;
using VideoAdPlaybackEvent = Event<const VideoAdPlaybackState&>;

class AdService;

/// One rewarded-video flow at a time: load, play, reward at most once, and clean up. What every feature uses.
class RewardedVideoAdController : public Object {
public:
    static inline double WaitForRewardedEventTimeOut = 5.0;
    /// Without an answer within this, a load counts as failed, so that a lost request never blocks later ads.
    static inline double LoadTimeOut = 30.0;

    explicit RewardedVideoAdController(AdService& service);
    ~RewardedVideoAdController() override;

    VideoAdLoadingEvent OnAdLoadingStateUpdate;
    VideoAdPlaybackEvent OnAdPlaybackStateUpdate;

    /// Returns at once. The callback runs at most once, only when the user has earned the reward; a request while a
    /// flow runs is ignored.
    void PlayRewardAds(Handler<> grantReward, const std::string& placement);
    bool IsAdAvailable() const;
    bool IsPlayingAd() const { return isPlayingAd; }
    void LoadAd(const std::string& placement);
    void PlayAd(const std::string& placement = AdConfig::AdsPlacementForSuperLike);
    bool IsPlacementCapped(const std::string& placement) const;
    /// Sent with every later load, until cleared.
    void SetServerParameters(const std::map<std::string, std::string>& parameters);
    void ClearServerParameters();

private:
    void OnLoadingState(const VideoAdLoadingState& state);
    void OnPlaybackState(const VideoAdPlaybackState& state);
    Task<> WaitForReward(int flow);
    Task<> LimitLoad(int flow);
    void GrantReward();
    void EndFlow();
    static void ShowPlaybackError();

    AdService* service = nullptr;
    bool isPlayingAd = false;
    bool isRewarded = false;
    Handler<> grantReward;
    std::string currentPlacement;
    int flow = 0;  ///< Counts the flows, so that an old wait cannot end a newer one.
    TaskHandle closeWait;
    TaskHandle loadLimit;
};

/// Wraps the ads client: starts it once, tells it the user and the privacy choices before each load, and reports the
/// ads watched in creators' games to the economy.
class AdService : public Object {
public:
    enum class SdkInitStatus { Uninitialized, Initializing, Ready };

    static constexpr const char* IsChildDirected = "is_child_directed";
    static constexpr const char* IsDeviceIdOptOut = "is_deviceid_optout";
    static constexpr const char* GoogleFamilySelfCertifiedSdks = "Google_Family_Self_Certified_SDKS";
    static constexpr const char* EngineAdsCoppa = "EngineAds_coppa";
    static constexpr const char* DoNotSell = "do_not_sell";
    static constexpr const char* FalseString = "false";
    static constexpr const char* trueString = "true";
    static constexpr const char* falseString = FalseString;

    /// Throws while there is another.
    AdService();
    ~AdService() override;
    static Ref<AdService> Instance() { return instance; }
    /// For the app: what shows an ad over the screen.
    static inline AdMediation::Presenter presenter;

    /// The first call only.
    void Initialize(const AdConfig& config);
    void CallWhenSdkIsInitialized(Handler<> callback);
    void PrepareAdPlayback(Handler<> callback);
    void UpdateUserInfo();
    std::optional<AdPlacementInfo> GetPlacementInfo(const std::string& placement) const;
    /// Reports an ad watched in a creator's game for the traded element, unless the game is the user's own or a draft.
    void PostInGameAdsView(std::string gameId, std::string creatorId, std::string sourceId);
    void ValidateAdMediationIntegration();
    void LaunchAdMediationTestSuite() {}
    void Shutdown();

    AdMediation& Sdk() { return *sdk; }
    RewardedVideoAdController& RewardedVideoAds() { return *rewardedVideoAds; }

private:
    void StartSdk();
    void OnSdkInitialized();
    Task<> PostAdView(std::string body);

    static inline Ref<AdService> instance;
    std::unique_ptr<AdMediation> sdk;
    std::unique_ptr<RewardedVideoAdController> rewardedVideoAds;
    SdkInitStatus sdkInitializationStatus = SdkInitStatus::Uninitialized;
    Event<> sdkInitializationCallback;
    bool isInitialized = false;
    std::string adMediationAppKey;
    TaskHandle posting;
};

}  // namespace tavrik
