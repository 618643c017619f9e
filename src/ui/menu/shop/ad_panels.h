#pragma once

#include <functional>

#include "catalogue/elements/game_element.h"
#include "economy/ads/ad_service.h"
#include "hosted/ads/ad_mediation.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class ClipPlayer;
class Image;
class InputField;
class ParticleSystem;
class TextLabel;

struct AdOverlayUiData : IUiData {
    AdInfo Ad;
    std::function<void(bool watchedToTheEnd)> Closed;
};

/// Shows a rewarded ad over the whole screen: its countdown, and a close button that gives up the reward until the
/// ad has run. The game stands still meanwhile.
class AdOverlayPanel : public UIPanel {
public:
    static void Describe(Fields<AdOverlayPanel>& fields);
    /// The ads client's presenter: opens the panel on the Overlay layer.
    static void Present(const AdInfo& ad, std::function<void(bool)> closed);

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Close(); }
    void Close();

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> Countdown(int seconds);

    Ref<TextLabel> countdownText;
    Ref<TextLabel> hintText;
    Ref<Image> progress;
    std::function<void(bool)> closed;
    bool hasRun = false;
    float timeScaleBefore = 1;
    TaskHandle countdown;
};

/// Offers a rewarded ad for one more free super like while the day's wait runs.
class AdsForSuperLikeRequestPanel : public AnimatedPanel {
public:
    static void Describe(Fields<AdsForSuperLikeRequestPanel>& fields);
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

    void Confirm();
    static void OnRewarded();
};

/// Claims the super like that an ad has earned, and celebrates it.
class AdsForSuperLikeRewardPanel : public UIPanel {
public:
    static void Describe(Fields<AdsForSuperLikeRewardPanel>& fields);
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    Task<> ShowRoutine() override;
    void OnClaimed(const struct ClaimFreeSuperLikeRequest& request);

    Ref<ParticleSystem> superLikesExplosionParticles;
    Ref<ParticleSystem> superLikesParticlesToLinkToAttractor;
    Ref<ClipPlayer> unlockAnimation;
};

struct AdsForAssetUIData : IUiData {
    GameElement targetElement;
};

/// Offers a rewarded ad for an element of the library that is locked until one is watched.
class AdsForAssetRequestPanel : public AnimatedPanel {
public:
    static constexpr const char* ClaimGameElementWithAds = "claimGameElementWithAds";
    static constexpr const char* GameElementId = "gameElementId";

    static void Describe(Fields<AdsForAssetRequestPanel>& fields);
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

    void Confirm();
    /// After the ad: the backend unlocks the element, and the reward panel shows it.
    static Task<> Grant(GameElement element);

private:
    void OnShow(const UiData& data) override;

    Ref<TextLabel> titleText;
    Ref<Image> assetIcon;
    GameElement targetElement;
};

/// An element that an ad has unlocked.
class AdsForAssetRewardPanel : public UIPanel {
public:
    static constexpr const char* ItemUnlockedClip = "ItemUnlocked";

    static void Describe(Fields<AdsForAssetRewardPanel>& fields);
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    void OnShow(const UiData& data) override;
    Task<> ShowRoutine() override;

    Ref<TextLabel> titleText;
    Ref<Image> assetIcon;
    Ref<ClipPlayer> unlockAnimation;
    GameElement targetElement;
};

/// For trying a placement out from the debug options: plays one ad for the placement typed, and writes each state that
/// the ads client reports.
class TestRewardedVideoAdPopup : public UIPanel {
public:
    static void Describe(Fields<TestRewardedVideoAdPopup>& fields);

    void Play();
    void GoBack();
    bool IsPlayingAd() const { return isPlayingAd; }

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnLoadingState(const VideoAdLoadingState& state);
    void OnPlaybackState(const VideoAdPlaybackState& state);
    void Append(const std::string& line);
    void End();

    Ref<Button> playAdButton;
    Ref<Button> backButton;
    Ref<TextLabel> statusText;
    Ref<InputField> placementInput;
    bool isPlayingAd = false;
};

}  // namespace tavrik
