/*
 * Runs the shop's rewarded ads from offer to reward. A request panel hides itself and asks the ad
 * service for an ad, whose reward callback leads on: for a super like it opens the reward panel,
 * which then makes the claim itself; for an element it claims at the backend first and opens the
 * reward panel only on a matching answer. The overlay counts an ad down with game time stopped and
 * reports once whether it ran to the end. The test popup instead drives loading and playing step
 * by step through the controller's state events.
 */
#include "ui/menu/shop/ad_panels.h"

#include "backend/graphql/queries.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/elements/game_element_cache.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "economy/ads/ad_service.h"
#include "economy/super_likes/super_likes_service.h"
#include "engine/animation/clip_player.h"
#include "engine/io/enum_names.h"
#include "engine/io/format.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shop/super_likes_ui.h"

namespace tavrik {

namespace {

void PlayUnlocked(const Ref<ClipPlayer>& animation) {
    if (animation) {
        animation->Play(AdsForAssetRewardPanel::ItemUnlockedClip);
    }
}

}  // namespace

TAVRIK_REGISTER(AdOverlayPanel);
TAVRIK_REGISTER(AdsForSuperLikeRequestPanel);
TAVRIK_REGISTER(AdsForSuperLikeRewardPanel);
TAVRIK_REGISTER(AdsForAssetRequestPanel);
TAVRIK_REGISTER(AdsForAssetRewardPanel);
TAVRIK_REGISTER(TestRewardedVideoAdPopup);

void AdOverlayPanel::Describe(Fields<AdOverlayPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("countdownText", &AdOverlayPanel::countdownText);
    fields.Required("hintText", &AdOverlayPanel::hintText);
    fields.Required("progress", &AdOverlayPanel::progress);
    fields.Method("Close", &AdOverlayPanel::Close);
}

void AdOverlayPanel::Present(const AdInfo& ad, std::function<void(bool)> closed) {
    UiManager::OpenPanel<AdOverlayPanel>(AdOverlayUiData{.Ad = ad, .Closed = std::move(closed)}, {}, UiLayer::Overlay,
                                         false, true);
}

Task<> AdOverlayPanel::ShowRoutine() {
    const auto* data = UIData.As<AdOverlayUiData>();
    closed = data ? data->Closed : nullptr;
    hasRun = false;
    // The scale is kept before it is zeroed, for HideRoutine to put back. A game that was already
    // slowed or paused so returns to that pace and not to 1.
    timeScaleBefore = Clock::TimeScale();
    Clock::SetTimeScale(0);
    sceneObject->SetActive(true);
    state = PanelStates::Active;
    // Without data the countdown lasts 0 seconds: the loop is skipped and the ad counts as run
    // straight away.
    countdown = Countdown(data ? data->Ad.durationSeconds : 0);
    co_return;
}

Task<> AdOverlayPanel::Countdown(int seconds) {
    hintText->SetText(Localize("ads.overlay.hint"));
    for (int left = seconds; left > 0; --left) {
        countdownText->SetPlainText(std::to_string(left));
        // Fills by the share already elapsed: for 5 seconds it shows 0 at left = 5, 0.2 at 4 and
        // 0.8 at 1. The full bar is set after the loop.
        progress->fillAmount = 1 - static_cast<float>(left) / static_cast<float>(std::max(1, seconds));
        // The wait has to be in real time, because ShowRoutine has set the time scale to 0 and
        // scaled time stands still.
        co_await RealSeconds(1);
    }
    progress->fillAmount = 1;
    countdownText->SetPlainText("");
    hintText->SetText(Localize("ads.overlay.done"));
    hasRun = true;
}

void AdOverlayPanel::Close() {
    countdown.Stop();
    // The callback is taken out before it is called, so the HideRoutine that follows cannot answer
    // false as well, and a second Close finds nothing to call. Game time is still stopped while it
    // runs.
    if (const auto done = std::exchange(closed, nullptr)) {
        done(hasRun);
    }
    Hide();
}

Task<> AdOverlayPanel::HideRoutine() {
    Clock::SetTimeScale(timeScaleBefore);
    // A callback that is still here means the panel was hidden without Close. The answer is then
    // false, however far the countdown got.
    if (const auto done = std::exchange(closed, nullptr)) {
        done(false);
    }
    co_await UIPanel::HideRoutine();
}

void AdsForSuperLikeRequestPanel::Describe(Fields<AdsForSuperLikeRequestPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("Confirm", &AdsForSuperLikeRequestPanel::Confirm);
    fields.Method("Hide", &AdsForSuperLikeRequestPanel::Hide);
}

void AdsForSuperLikeRequestPanel::Confirm() {
    Hide();
    if (const auto ads = AdService::Instance()) {
        // OnRewarded is static, so opening the reward does not depend on this panel, which is
        // hidden by then.
        ads->RewardedVideoAds().PlayRewardAds(&AdsForSuperLikeRequestPanel::OnRewarded,
                                              AdConfig::AdsPlacementForSuperLike);
    } else {
        MessageBroker::Instance().Publish(AdPlaybackErrorEvent{});
    }
}

void AdsForSuperLikeRequestPanel::OnRewarded() {
    UiManager::OpenPanel<AdsForSuperLikeRewardPanel>(UiLayer::Popup);
}

void AdsForSuperLikeRewardPanel::Describe(Fields<AdsForSuperLikeRewardPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Add("superLikesExplosionParticles", &AdsForSuperLikeRewardPanel::superLikesExplosionParticles);
    fields.Add("superLikesParticlesToLinkToAttractor",
               &AdsForSuperLikeRewardPanel::superLikesParticlesToLinkToAttractor);
    fields.Add("unlockAnimation", &AdsForSuperLikeRewardPanel::unlockAnimation);
    fields.Method("Hide", &AdsForSuperLikeRewardPanel::Hide);
}

Task<> AdsForSuperLikeRewardPanel::ShowRoutine() {
    sceneObject->SetActive(true);
    // The burst stays hidden until OnClaimed confirms the claim. The unlock animation below does
    // not wait for that answer.
    if (superLikesExplosionParticles) {
        superLikesExplosionParticles->sceneObject->SetActive(false);
    }
    // Showing the panel is what makes the claim, so it should be opened only once an ad has earned
    // one.
    SuperLikesService::Instance()->TryClaimFreeSuperLike({this, &AdsForSuperLikeRewardPanel::OnClaimed});
    PlayUnlocked(unlockAnimation);
    state = PanelStates::Active;
    co_return;
}

void AdsForSuperLikeRewardPanel::OnClaimed(const ClaimFreeSuperLikeRequest& request) {
    // The request's own error is checked first, and the purchase status is read only without one.
    // Both kinds of failure show the same dialogue and differ in what is logged.
    if (request.HasError()) {
        Logging::LogError("[SuperLikes] Claim Request ERROR: " + request.ErrorMessage());
        SuperLikesUI::ShowUnknownErrorDialogue();
    } else if (request.PurchaseStatus == PurchaseStatus::Success) {
        MessageBroker::Instance().Publish(
            AttachSuperLikeParticleAttractorEvent{.UIParticleSystem = superLikesParticlesToLinkToAttractor});
        if (superLikesExplosionParticles) {
            superLikesExplosionParticles->sceneObject->SetActive(true);
            superLikesExplosionParticles->Play();
        }
    } else {
        SuperLikesUI::ShowUnknownErrorDialogue();
        Logging::LogError("[SuperLikes] Claim Request ERROR: " + EnumName(request.PurchaseStatus));
    }
}

void AdsForAssetRequestPanel::Describe(Fields<AdsForAssetRequestPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("titleText", &AdsForAssetRequestPanel::titleText);
    fields.Required("assetIcon", &AdsForAssetRequestPanel::assetIcon);
    fields.Method("Confirm", &AdsForAssetRequestPanel::Confirm);
    fields.Method("Hide", &AdsForAssetRequestPanel::Hide);
}

void AdsForAssetRequestPanel::OnShow(const UiData& data) {
    if (const auto* asset = data.As<AdsForAssetUIData>()) {
        targetElement = asset->targetElement;
        titleText->SetText(Localize("asset.ads.request.title", {{"0", targetElement.title}}));
        RemoteTextureUtil::LoadGameElementIcon(assetIcon, targetElement.slug, ImageSizes::Small);
    }
}

void AdsForAssetRequestPanel::Confirm() {
    Hide();
    const auto ads = AdService::Instance();
    if (!ads) {
        MessageBroker::Instance().Publish(AdPlaybackErrorEvent{});
        return;
    }
    // The copy pins the element that was offered, since another OnShow may change targetElement
    // while the ad plays.
    const GameElement element = targetElement;
    ads->RewardedVideoAds().PlayRewardAds({this, [element] { Grant(element); }}, AdConfig::AdsPlacementForSuperLike);
}

// The element is taken by value because the coroutine goes on after its caller has returned, when
// a reference could dangle.
Task<> AdsForAssetRequestPanel::Grant(GameElement element) {
    const GraphAnswer answer =
        co_await Queries::Instance()->PostMutation(ClaimGameElementWithAds, {{GameElementId, element.id}});
    try {
        // An id other than the one sent ends the grant quietly, while an answer that throws when
        // read is logged. Either way nothing is unlocked and no reward panel opens.
        if (answer.Find<std::string>("data.claimGameElementWithAds.gameElementId") != element.id) {
            co_return;
        }
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(
            Format("Unable to parse response'{0}' mutation. JObject: '{1}'; Exception: {2}", ClaimGameElementWithAds,
                   answer.ToText(), error.what()));
        co_return;
    }
    // The local cache changes only after the backend has confirmed, so it does not run ahead of
    // what was granted.
    GameElementCache::UnlockGameElement(element.id);
    UiManager::OpenPanel<AdsForAssetRewardPanel>(AdsForAssetUIData{.targetElement = element}, UiLayer::Popup);
    GameElementCache::OnFetchUnlockedGameElementsComplete();
}

void AdsForAssetRewardPanel::Describe(Fields<AdsForAssetRewardPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("titleText", &AdsForAssetRewardPanel::titleText);
    fields.Required("assetIcon", &AdsForAssetRewardPanel::assetIcon);
    fields.Add("unlockAnimation", &AdsForAssetRewardPanel::unlockAnimation);
    fields.Method("Hide", &AdsForAssetRewardPanel::Hide);
}

void AdsForAssetRewardPanel::OnShow(const UiData& data) {
    if (const auto* asset = data.As<AdsForAssetUIData>()) {
        targetElement = asset->targetElement;
        titleText->SetText(Localize("asset.ads.reward.title", {{"0", targetElement.title}}));
        RemoteTextureUtil::LoadGameElementIcon(assetIcon, targetElement.slug, ImageSizes::Small);
    }
}

// Makes no claim of its own, unlike the super like's reward panel: Grant has unlocked the element
// before opening this one.
Task<> AdsForAssetRewardPanel::ShowRoutine() {
    sceneObject->SetActive(true);
    PlayUnlocked(unlockAnimation);
    state = PanelStates::Active;
    co_return;
}

void TestRewardedVideoAdPopup::Describe(Fields<TestRewardedVideoAdPopup>& fields) {
    fields.Base<UIPanel>();
    fields.Required("playAdButton", &TestRewardedVideoAdPopup::playAdButton);
    fields.Required("backButton", &TestRewardedVideoAdPopup::backButton);
    fields.Required("statusText", &TestRewardedVideoAdPopup::statusText);
    fields.Required("placementInput", &TestRewardedVideoAdPopup::placementInput);
    fields.Method("Play", &TestRewardedVideoAdPopup::Play);
    fields.Method("GoBack", &TestRewardedVideoAdPopup::GoBack);
}

void TestRewardedVideoAdPopup::OnWake() {
    statusText->SetPlainText("");
    placementInput->SetTextSilently(AdConfig::AdsPlacementForSuperLike);
    playAdButton->onClick.Add(this, &TestRewardedVideoAdPopup::Play);
    backButton->onClick.Add(this, &TestRewardedVideoAdPopup::GoBack);
}

void TestRewardedVideoAdPopup::OnDestroy() {
    // Takes the handlers off the controller, which would otherwise still hold them for a popup
    // that is gone.
    End();
}

void TestRewardedVideoAdPopup::Append(const std::string& line) {
    statusText->SetPlainText(statusText->Text() + line + "\n");
}

void TestRewardedVideoAdPopup::Play() {
    const auto ads = AdService::Instance();
    // One run at a time: the flag stays set until End. Play itself only starts the loading, and
    // OnLoadingState plays the ad once it is Ready.
    if (isPlayingAd || !ads) {
        return;
    }
    isPlayingAd = true;
    statusText->SetPlainText("");
    Append("[Add Info] Initiating Ad Playback");
    RewardedVideoAdController& controller = ads->RewardedVideoAds();
    // The handlers go on before LoadAd, so that a state reported during that call is not missed.
    controller.OnAdLoadingStateUpdate.Add(this, &TestRewardedVideoAdPopup::OnLoadingState);
    controller.OnAdPlaybackStateUpdate.Add(this, &TestRewardedVideoAdPopup::OnPlaybackState);
    controller.LoadAd(placementInput->Text());
}

void TestRewardedVideoAdPopup::OnLoadingState(const VideoAdLoadingState& state) {
    Append("[Add Info] Ad Loading State: " + std::string(EnumName(state.LoadingStatus)));
    if (state.HasError()) {
        Append("[Add Info] Error: " + state.Error->ToText());
        End();
    } else if (state.LoadingStatus == VideoAdLoadingStatus::Ready) {
        Append("[Add Info] Playing ad... (Placement: " + placementInput->Text() + ")");
        AdService::Instance()->RewardedVideoAds().PlayAd(placementInput->Text());
    }
}

void TestRewardedVideoAdPopup::OnPlaybackState(const VideoAdPlaybackState& state) {
    Append("[Add Info] Ad Playback State: " + std::string(EnumName(state.PlaybackStatus)));
    if (state.HasError()) {
        Append("[Add Info] Error: " + state.Error->ToText());
        End();
    } else if (state.PlaybackStatus == VideoAdPlaybackStatus::Closed) {
        // Only an error or Closed ends the run. Rewarded does not, so the states that come after
        // the reward are still written down.
        End();
    } else if (state.PlaybackStatus == VideoAdPlaybackStatus::Rewarded) {
        Append("[Add Info] Got reward! " + state.Placement.ToText());
    }
}

void TestRewardedVideoAdPopup::End() {
    // An error, Closed, GoBack and OnDestroy can all lead here. Taking the flag lets the first of
    // them in a run do the work, and the others return without a second closing line.
    if (!std::exchange(isPlayingAd, false)) {
        return;
    }
    if (const auto ads = AdService::Instance()) {
        ads->RewardedVideoAds().OnAdLoadingStateUpdate.RemoveAll(this);
        ads->RewardedVideoAds().OnAdPlaybackStateUpdate.RemoveAll(this);
    }
    Append("[Add Info] Finished Ad Playback");
}

void TestRewardedVideoAdPopup::GoBack() {
    End();
    Hide();
}

}  // namespace tavrik
