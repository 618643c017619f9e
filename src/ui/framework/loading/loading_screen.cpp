/*
 * Runs the loading cover: OnShow resets the bar and the text, ShowRoutine plays the entrance, and
 * Update moves the visible bar towards the shared `LoadingFill`. Callers elsewhere report progress
 * through static functions, which reach the panel through `instance`, set at each showing. The
 * body stays hidden from OnShow until ShowRoutine has settled the orientation, and an orientation
 * change after that hides it again.
 */
#include "ui/framework/loading/loading_screen.h"

#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/config/web_feature_toggles_config.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/orientation/orientation_handler.h"

namespace tavrik {

namespace {

constexpr const char* UISplashScreenShowAnimation = "UISplashScreenShow";
constexpr const char* UISplashScreenIdleAnimation = "UISplashScreenIdle";
constexpr const char* UICCSplashScreenDisappearAnimation = "UICCSplashScreenDisappear";
constexpr const char* UISplashScreenResetAnimation = "UISplashScreenReset";
constexpr float BarsPerSecond = 3;

}  // namespace

TAVRIK_REGISTER(LoadingScreen);

void LoadingScreen::Describe(Fields<LoadingScreen>& fields) {
    fields.Base<UIPanel>();
    fields.Required("anim", &LoadingScreen::anim);
    fields.Required("bodyContainer", &LoadingScreen::bodyContainer);
    fields.Required("loadingBar", &LoadingScreen::loadingBar);
    fields.Required("fillBar", &LoadingScreen::fillBar);
    fields.Required("progressBarText", &LoadingScreen::progressBarText);
    fields.Required("progressBarSubText", &LoadingScreen::progressBarSubText);
    fields.Add("tavrikLogo", &LoadingScreen::tavrikLogo);
}

// This tests that the panel and its bar object exist, not that the bar is active. A showing with
// the bar hidden still accepts fill and text.
bool LoadingScreen::HasLoadingBar() {
    return instance && instance->loadingBar;
}

void LoadingScreen::SetLoadingFill(float fill) {
    // Only a higher value gets through: after 0.6, a report of 0.4 leaves the target at 0.6.
    // OnShow is what brings it back to 0.
    if (HasLoadingBar() && fill > LoadingFill) {
        LoadingFill = fill;
    }
}

void LoadingScreen::SetProgressBarText(std::string text, std::string subText) {
    if (HasLoadingBar()) {
        instance->progressBarText->SetText(std::move(text));
        instance->progressBarSubText->SetText(std::move(subText));
    }
}

void LoadingScreen::SetLoadingAvatarState() {
    SetLoadingText(Localize(LoadingTextKey) + " Avatar");
    IsLoadingAvatar = true;
}

void LoadingScreen::OnWake() {
    IsInit = true;
    // The logo is an optional field, so a template without one also ends here and keeps its
    // contents as they are.
    if (!tavrikLogo || !TavrikProduct::IsStudio() || WebFeatureTogglesService::IsStudioFeaturePlayScreenEnabled()) {
        return;
    }
    for (Transform* part : tavrikLogo->transform->Children()) {
        DestroyNow(part->sceneObject);
    }
    Instantiate(StudioLogo, tavrikLogo->transform);
}

void LoadingScreen::OnEnable() {
    OrientationHandler::Instance().Changed.Add(this, &LoadingScreen::OnOrientationChanged);
}

void LoadingScreen::OnDisable() {
    OrientationHandler::Instance().Changed.RemoveAll(this);
}

void LoadingScreen::Update() {
    // The drawn fill follows the target at up to 3 a second, so a jump from 0 to 1 takes about a
    // third of a second. Unscaled time keeps it moving while the game's time is slowed or stopped.
    fillBar->fillAmount = MoveTowards(fillBar->fillAmount, LoadingFill, BarsPerSecond * Clock::UnscaledDeltaTime());
}

void LoadingScreen::OnShow(const UiData& data) {
    // Has to come before SetLoadingText below, which goes through `instance` and would do nothing
    // on the first showing.
    instance = this;
    screenOrientation = OrientationHandler::Instance().CurrentOrientation;
    // The bar starts over here, so that progress made while the logo appears is kept.
    LoadingFill = 0;
    fillBar->fillAmount = 0;
    const auto* loading = data.As<LoadingUiData>();
    loadingBar->SetActive(!loading || !loading->HideLoadingBar);
    if (loading) {
        // A hidden bar silences the text even if a key is given, and an empty key gives a blank
        // line instead of being looked up.
        const bool isSilent = loading->HideLoadingBar || loading->LoadingTextKey.empty();
        progressBarText->SetText(isSilent ? "" : Localize(loading->LoadingTextKey));
    } else {
        SetLoadingText(Localize(DefaultLoadingText));
    }
    bodyContainer->SetActive(false);
}

Task<> LoadingScreen::ShowRoutine() {
    state = PanelStates::Transition;
    // The reset pose is applied and given a frame while the body is still hidden, so the end of
    // the last showing does not flash up.
    anim->ShowPose(UISplashScreenResetAnimation, 1);
    co_await NextFrame();
    if (!TavrikProduct::IsStudio() && OrientationHandler::IsScreenOrientationAvailable()) {
        // Outside Studio, the entrance waits for portrait wherever the orientation can be read.
        // The body is still inactive during this wait.
        co_await Until([] { return OrientationHandler::Instance().IsPortrait(); });
    }
    // Taken again because the wait may have ended in another orientation than OnShow saw.
    // OnOrientationChanged compares against this value, and a stale one would make it hide the
    // body wrongly.
    screenOrientation = OrientationHandler::Instance().CurrentOrientation;
    bodyContainer->SetActive(true);
    co_await anim->PlayToEnd(UISplashScreenShowAnimation);
    IsLoadingAvatar = false;
    anim->Play(UISplashScreenIdleAnimation);
    state = PanelStates::Active;
}

Task<> LoadingScreen::HideRoutine() {
    state = PanelStates::Transition;
    // The clip is awaited first, so the base's own hiding begins only after it has played out.
    co_await anim->PlayToEnd(UICCSplashScreenDisappearAnimation);
    co_await UIPanel::HideRoutine();
}

void LoadingScreen::OnOrientationChanged(ScreenOrientation orientation) {
    if (screenOrientation != orientation) {
        bodyContainer->SetActive(false);
    }
}

}  // namespace tavrik
